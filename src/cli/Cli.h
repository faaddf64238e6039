#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

struct AppState;
struct Ports;

// Exit status of every command.
enum ExitCode {
    ExitDone = 0,      // done
    ExitRefused = 1,   // the configuration or the device said no
    ExitUsage = 2,     // bad usage
    ExitFileError = 3, // a file could not be read or written
};

// One command line, taken apart by the parser: the positional arguments and the
// options of the command's row in the table.
class Cli
{
public:
    Cli(const QStringList &positional, QTextStream &out, QTextStream &err, Ports &ports);

    // The value of --name VALUE (or --name=VALUE, or a synonym), when given.
    std::optional<QString> option(const QString &name) const;
    // Whether the flag --name was given.
    bool flag(const QString &name) const;
    // Whether --json was given.
    bool json() const { return flag(QStringLiteral("json")); }
    // The positional arguments.
    const QStringList &positional() const { return m_words; }

    // Sets what the parser found: an option's value, or a flag (no value).
    void setOption(const QString &name, const QString &value);
    void setFlag(const QString &name);
    void setPositional(const QStringList &words) { m_words = words; }
    // The command being run, named in the hint after a usage error.
    void setCommand(const QString &name) { m_command = name; }

    // A path as given, made absolute, never resolved through links.
    static QString absolutePath(const QString &path);

    // Prints a usage error and gives ExitUsage.
    int usage(const QString &text);
    // Prints a refusal and gives ExitRefused.
    int refuse(const QString &text);
    // Prints a file error and gives ExitFileError.
    int fileError(const QString &text);

    QTextStream &out;
    QTextStream &err;
    Ports &ports;

private:
    QStringList m_words;
    QString m_command;
    QHash<QString, QString> m_options;
    QSet<QString> m_flags;
};

// The commands, one function each. They take the words after the command name.
int cmdLangTemplate(Cli &cli);
int cmdNew(Cli &cli);
int cmdParams(Cli &cli);
int cmdValidate(Cli &cli);
int cmdVars(Cli &cli);
int cmdCompile(Cli &cli);
int cmdInspect(Cli &cli);
int cmdGsdml(Cli &cli);
int cmdPing(Cli &cli);
int cmdUpdaterXml(Cli &cli);
int cmdUpdate(Cli &cli);
int cmdCheckVersion(Cli &cli);
int cmdCompletion(Cli &cli);

// The variable half of `validate`, run only when the communication rules pass:
// prints the first failing message and gives ExitRefused, or gives ExitDone.
int validateVariables(Cli &cli, const QString &configDir);
// The same with the state that `validate` has already set up (its language table).
// With failure set, a failing message is stored there instead of printed.
int validateVariables(Cli &cli, AppState &state, const QString &configDir, QString *failure = nullptr);
