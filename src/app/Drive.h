#pragma once

#include "core/common/Prompts.h"

#include <QString>

class TFTesseraeFirmWare;

// A configurator run without a person at the screen, for the installation check:
// every message goes to standard error instead of a box (and counts as a failure),
// every question is answered No.
class DrivenPrompts : public Prompts
{
public:
    void error(const QString &text) override { report(text); }
    void warning(const QString &text) override { report(text); }
    void information(const QString &text) override { report(text); }
    bool confirm(const QString &text) override
    {
        report(text);
        return false;
    }
    void generalError(const QString &text) override { report(text); }
    QString saveFileName(const QString &, const QString &, const QString &, const QString &) override { return {}; }

    bool failed = false;

private:
    void report(const QString &text);
};

// Once the event loop runs: clicks New Configuration, types name into its dialog,
// confirms it, and closes the main window (which saves the settings). The program
// then ends; it ends with 1 when a message was shown or the configuration did not
// become active.
void driveNewConfiguration(TFTesseraeFirmWare &window, DrivenPrompts &prompts, const QString &name);
