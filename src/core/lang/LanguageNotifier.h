#pragma once

#include <QObject>

// Announces that the language table has been refilled with another language.
// Every form connects its Set_Lang to languageChanged() when it is created, so
// that a language chosen at run time relabels each form at once.
class LanguageNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The table holds the texts of a newly loaded language.
    void languageChanged();
};
