#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Cli;

// What the shell completes for an argument or an option's value.
enum class CliCompletion {
    None,      // free text: nothing offered
    Directory, // a folder
    File,      // a file
    Values,    // one of the listed values
};

// An option of a command: --name VALUE, or a flag --name when valueName is empty.
struct CliOption
{
    QStringList names; // long names without dashes, the first is the main one; one letter is a short name
    QString valueName; // e.g. "DIR"; empty for a flag
    QString help;      // one sentence, no final period
    CliCompletion completion = CliCompletion::None;
    QStringList values; // for CliCompletion::Values
};

// A positional argument of a command, as the help shows it.
struct CliArgument
{
    QString name; // e.g. "CONFIG_DIR"
    QString help;
    CliCompletion completion = CliCompletion::None;
    QStringList values; // for CliCompletion::Values
};

// One exit status of a command and what it means there.
struct CliExit
{
    int code;
    QString meaning;
};

// One command of tessera-cli. The parser, the help, the man page and the shell
// completion are all made from these rows: to add a command, add a row to
// cliCommands() and write its handler.
struct CliCommand
{
    QString name;
    QString summary;     // one line for the command list
    QStringList usage;   // the forms of the command line after "tessera-cli NAME"
    QString description; // what the command does, a paragraph (may be empty)
    QList<CliArgument> arguments;
    QList<CliOption> options; // --help is added to every command
    QList<CliExit> exits;
    std::function<int(Cli &)> handler;
    bool hidden = false; // left out of the help and the completion
};

// Every command, in the order the help lists them.
const QList<CliCommand> &cliCommands();
// The command called name, or nullptr.
const CliCommand *findCliCommand(const QString &name);

// Options that several commands share.
namespace CliOptions {
// --exe-folder DIR, with --profile DIR as its synonym: the tool folders.
CliOption exeFolder();
// --language NAME: texts from DIR/LANGUAGE/NAME.lng.
CliOption language();
// --json: the result as one JSON document on standard output.
CliOption json();
// --yes: answer Yes to a question the configurator would ask.
CliOption yes();
} // namespace CliOptions

// The help texts, formed from the table.
QString programHelp();
QString commandHelp(const CliCommand &command);
QString versionText();

// A bash completion script for tessera-cli, formed from the table.
QString bashCompletion();
