#pragma once

#include <QIODevice>

// Standard error with the program's name at the start of every line, so that a
// message can be told apart from other programs' in a script's log. Whatever is
// written goes out at once.
class NamedStderr : public QIODevice
{
public:
    explicit NamedStderr(QByteArray prefix);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    QByteArray m_prefix;
    bool m_atLineStart = true;
};
