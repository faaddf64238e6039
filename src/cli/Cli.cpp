/*
 * Holds one parsed command line for a tessera-cli command: positional words, option values by
 * name, a set of flags, the output and error streams and the shared Ports. The error helpers print
 * a message and return the matching exit code.
 */
#include "cli/Cli.h"

#include <QDir>
#include <QFileInfo>

Cli::Cli(const QStringList &positional, QTextStream &o, QTextStream &e, Ports &p)
    : out(o)
    , err(e)
    , ports(p)
    , m_words(positional)
{}

std::optional<QString> Cli::option(const QString &name) const
{
    // setOption uses QHash::insert, so a repeated option keeps its last value.
    const auto found = m_options.constFind(name);
    if (found == m_options.constEnd())
        return std::nullopt;
    return *found;
}

bool Cli::flag(const QString &name) const
{
    return m_flags.contains(name);
}

void Cli::setOption(const QString &name, const QString &value)
{
    m_options.insert(name, value);
}

void Cli::setFlag(const QString &name)
{
    m_flags.insert(name);
}

QString Cli::absolutePath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

int Cli::usage(const QString &text)
{
    err << text << '\n';
    // The hint appears only after setCommand has named a command.
    if (!m_command.isEmpty())
        err << "try 'tessera-cli " << m_command << " --help'\n";
    err.flush();
    return ExitUsage;
}

int Cli::refuse(const QString &text)
{
    // Qt::endl also flushes, so the message is out before the code is returned.
    err << text << Qt::endl;
    return ExitRefused;
}

int Cli::fileError(const QString &text)
{
    err << text << Qt::endl;
    return ExitFileError;
}
