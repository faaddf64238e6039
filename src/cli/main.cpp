/*
 * Entry point of the command-line program. main refuses arguments that are not valid UTF-8, sets
 * up UTF-8 streams with a prefixed standard error, and calls run. run handles the program help and
 * --version, then looks the command up. It builds the ports that commands use and lets
 * parseCommand turn the remaining words into the Cli's positional arguments, options and flags.
 * Finally it calls the command's handler. The link port is a NoLinks, so no link is ever opened.
 */
#include "cli/Cli.h"
#include "cli/CliCommand.h"
#include "cli/CliPrompts.h"
#include "cli/NamedStderr.h"
#include "core/common/LinkOpener.h"
#include "core/common/Ports.h"
#include "core/common/ProcessLauncher.h"
#include "core/common/Product.h"
#include "core/options/LazyHttpGet.h"
#include "core/update/IcmpEchoClient.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QUtf8StringView>

#include <cstdio>

namespace {

class NoLinks : public LinkOpener
{
public:
    // Does nothing, so any link a command asks to open is silently dropped.
    void openLink(const QUrl &) override {}
};

QString hintFor(const QString &command)
{
    return command.isEmpty() ? QStringLiteral("try 'tessera-cli --help'")
                             : QStringLiteral("try 'tessera-cli %1 --help'").arg(command);
}

// Takes the words after the command apart by the command's row. Gives -1 when the
// command is to run, else the exit code (help printed, or bad usage reported).
int parseCommand(const CliCommand &command, const QStringList &words, Cli &cli)
{
    QCommandLineParser parser;
    // ParseAsOptions lets options follow positional words, as in "vars DIR --separator ;".
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const CliOption &option : command.options)
        parser.addOption(QCommandLineOption(option.names, option.help, option.valueName));
    // Help is added to every command's parser, whether or not the command's row lists it.
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));

    // QCommandLineParser expects the program name first, so one is put in front of the words.
    if (!parser.parse(QStringList{QStringLiteral("tessera-cli")} + words)) {
        const QStringList unknown = parser.unknownOptionNames();
        // An unknown option is shown with one dash when it is a single letter and with two
        // otherwise. Example: x becomes -x and json becomes --json.
        const QString why = unknown.isEmpty()
                                ? parser.errorText()
                                : QStringLiteral("unknown option '%1'")
                                      .arg((unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"))
                                           + unknown.first());
        cli.err << command.name << ": " << why << '\n' << hintFor(command.name) << Qt::endl;
        return ExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        cli.out << commandHelp(command);
        return ExitDone;
    }
    cli.setPositional(parser.positionalArguments());
    // Each option is stored under its first name only, so handlers have to look it up by that
    // name. An option without a value name is stored as a flag.
    for (const CliOption &option : command.options) {
        const QString &name = option.names.first();
        if (!parser.isSet(name))
            continue;
        if (option.valueName.isEmpty())
            cli.setFlag(name);
        else
            cli.setOption(name, parser.value(name));
    }
    // -1 is never an exit code, so it marks that the command should run.
    return -1;
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.isEmpty()) {
        err << "no command given\n" << hintFor(QString()) << Qt::endl;
        return ExitUsage;
    }
    const QString &first = arguments.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        // "help COMMAND" prints that command's help. "--help" or "-h" followed by more words still
        // prints the program help.
        if (arguments.size() > 1 && first == QLatin1String("help")) {
            if (const CliCommand *command = findCliCommand(arguments.at(1))) {
                out << commandHelp(*command);
                return ExitDone;
            }
            err << "unknown command '" << arguments.at(1) << "'\n" << hintFor(QString()) << Qt::endl;
            return ExitUsage;
        }
        out << programHelp();
        return ExitDone;
    }
    if (first == QLatin1String("--version")) {
        out << versionText();
        return ExitDone;
    }
    const CliCommand *command = findCliCommand(first);
    if (!command) {
        err << (first.startsWith(u'-') ? "unknown option '" : "unknown command '") << first << "'\n"
            << hintFor(QString()) << Qt::endl;
        return ExitUsage;
    }

    // Prompts write to standard error and start without assuming yes. --yes is applied only after
    // parsing.
    CliPrompts prompts(err, false);
    ProcessLauncher launcher;
    NoLinks links;
    LazyHttpGet http;
    IcmpEchoClient echo;
    Ports ports{prompts, launcher, links, http, echo};
    // The Cli starts with no positional words; parseCommand fills them in.
    Cli cli(QStringList(), out, err, ports);
    cli.setCommand(command->name);
    const QStringList words = arguments.mid(1);
    const int parsed = parseCommand(*command, words, cli);
    if (parsed >= 0)
        return parsed;
    prompts.setAssumeYes(cli.flag(QStringLiteral("yes")));
    return command->handler(cli);
}

} // namespace

int main(int argc, char *argv[])
{
    // Arguments that are not valid UTF-8 would be changed into U+FFFD and stored so.
    for (int i = 1; i < argc; ++i) {
        if (!QUtf8StringView(argv[i]).isValidUtf8()) {
            std::fprintf(stderr, "tessera-cli: argument %d is not valid UTF-8 text\n", i);
            return ExitUsage;
        }
    }
    // The UTF-8 check runs before QCoreApplication exists, so it reads argv directly and reports
    // with fprintf.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessera-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSERA_VERSION));

    // Standard error goes through NamedStderr, which is given the prefix here.
    NamedStderr errDevice(QByteArrayLiteral("tessera-cli: "));
    QTextStream out(stdout);
    QTextStream err(&errDevice);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);

    // The program name is dropped from the arguments, and both streams are flushed before the code
    // is returned.
    const int code = run(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}
