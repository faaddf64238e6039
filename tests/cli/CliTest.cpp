// The command line as a script sees it: help, version, refused options, JSON
// output and the shell completion, all made from the one command table.
#include "cli/CliCommand.h"
#include "support/CliRun.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Prefix that every line of standard error must start with, colon and space included;
// expectNamedLines and the exact unknown-option message are both checked against it.
const QString Named = QStringLiteral("tessera-cli: ");

// Keeps the order cliCommands() gives, so the completion test can compare lists element by
// element; hidden commands are left out unless withHidden is true.
QStringList commandNames(bool withHidden = false)
{
    QStringList names;
    for (const CliCommand &command : cliCommands())
        if (withHidden || !command.hidden)
            names.append(command.name);
    return names;
}

// Every line of standard error begins with the program's name.
void expectNamedLines(const CliRun &run)
{
    // SkipEmptyParts drops the empty piece after the final newline, which would otherwise fail
    // startsWith; an empty standard error passes with no checks at all.
    for (const QString &line : run.err.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.startsWith(Named)) << line.toStdString();
}

QJsonObject parsedJson(const CliRun &run)
{
    QJsonParseError error;
    // Parses the raw stdOut bytes, but prints the decoded out when parsing fails; a non-object
    // document yields an empty object, so later value() lookups fail their comparisons instead of
    // crashing.
    const QJsonDocument document = QJsonDocument::fromJson(run.stdOut, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_TRUE(document.isObject());
    return document.object();
}

} // namespace

TEST(CliHelp, ProgramHelpListsEveryCommandAndVersionIsTheProjects)
{
    // All three spellings must give the same program help, with exit 0 and nothing on standard
    // error.
    for (const char *help : {"--help", "-h", "help"}) {
        const CliRun run = runCli({QLatin1String(help)});
        EXPECT_EQ(run.exitCode, 0) << help;
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: tessera-cli COMMAND")));
        EXPECT_TRUE(run.err.isEmpty());
        for (const QString &name : commandNames())
            EXPECT_TRUE(run.out.contains(QStringLiteral("\n  ") + name + u' ')) << name.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("\n  completion ")));
    }
    const CliRun version = runCli({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // TESSERA_VERSION is joined to the literal at compile time; the trailing space requires that
    // more text follows the version.
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("tessera-cli " TESSERA_VERSION " ")));

    const CliRun none = runCli({});
    // No arguments at all counts as bad usage: exit 2, empty standard output, and only
    // name-prefixed lines on standard error.
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.out.isEmpty());
    expectNamedLines(none);
}

TEST(CliHelp, EveryCommandHasCompleteHelpThatFitsTheTerminal)
{
    // Goes over the unfiltered table, so hidden commands must have complete help too.
    for (const CliCommand &command : cliCommands()) {
        SCOPED_TRACE(command.name.toStdString());
        for (const QString &flag : {QStringLiteral("--help"), QStringLiteral("-h")}) {
            const CliRun run = runCli({command.name, flag});
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_TRUE(run.err.isEmpty());
            EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: tessera-cli ") + command.name + u' '));
            EXPECT_TRUE(run.out.contains(QStringLiteral("\nOptions:\n")));
            EXPECT_TRUE(run.out.contains(QStringLiteral("\nExit status:\n  0  ")));
            // Only each option's first name is looked for, with "--" put in front.
            for (const CliOption &option : command.options)
                EXPECT_TRUE(run.out.contains(QStringLiteral("--") + option.names.first()))
                    << option.names.first().toStdString();
            // Split without SkipEmptyParts, so blank lines are checked too; 79 characters is the
            // widest line allowed.
            for (const QString &line : run.out.split(u'\n'))
                EXPECT_LE(line.size(), 79) << line.toStdString();
        }
        // help COMMAND gives the same text.
        EXPECT_EQ(runCli({QStringLiteral("help"), command.name}).out, runCli({command.name, QStringLiteral("-h")}).out);
    }
    // The options the hand-made usage lacked are in the help now.
    EXPECT_TRUE(runCli({QStringLiteral("vars"), QStringLiteral("--help")}).out.contains(QStringLiteral("--separator")));
    // vars help must list both --separator and --yes.
    EXPECT_TRUE(runCli({QStringLiteral("vars"), QStringLiteral("--help")}).out.contains(QStringLiteral("--yes")));
    EXPECT_TRUE(runCli({QStringLiteral("inspect"), QStringLiteral("--help")}).out.contains(QStringLiteral("--bank")));
}

// Bad usage: exit 2, a hint, nothing on standard output, and no file touched.
TEST(CliUsage, UnknownOptionsAndCommandsAreRefused)
{
    TestFolders folders;
    // A real configuration, so each refusal below comes from the option or command and not from a
    // missing folder.
    const QString config = folders.makeConfiguration(QStringLiteral("Line A"));
    // Covers an unknown trailing option, unknown long and short options, an option spelled in the
    // wrong case, and unknown top-level options, commands and help topics.
    const QList<QStringList> cases = {
        {"compile", config, "--json"},
        {"vars", "--help-me", config},
        {"params", config, "--Exe-folder", "x"},
        {"validate", config, "-x"},
        {"check-version", "--url"},
        {"--frobnicate"},
        {"frobnicate"},
        {"help", "frobnicate"},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("try 'tessera-cli "))) << run.err.toStdString();
        expectNamedLines(run);
    }
    // Repeats the first case to check the exact wording, since the loop only looks for the "try"
    // hint.
    const CliRun unknown = runCli({QStringLiteral("compile"), config, QStringLiteral("--json")});
    EXPECT_TRUE(unknown.err.startsWith(Named + QStringLiteral("compile: unknown option '--json'\n")))
        << unknown.err.toStdString();
    // The refused compile must not have written a bank file.
    EXPECT_FALSE(QFileInfo::exists(QDir(config).filePath(QStringLiteral("bin/bank1.bin"))));

    // Options may stand anywhere, with = or apart; --profile names the tool folder.
    const QString exe = folders.exeFolder();
    // The three spellings must behave the same; 49 lines matches the 49 parameters that params
    // --json reports below.
    for (const QStringList &args : {QStringList{"params", "--exe-folder", exe, config},
             QStringList{"params", config, "--profile=" + exe}, QStringList{"params", "--profile", exe, config}}) {
        const CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out.count(u'\n'), 49);
    }
    // new also accepts --profile in place of --exe-folder.
    const CliRun created = runCli({QStringLiteral("new"), QStringLiteral("Line B"), QStringLiteral("--profile"), exe});
    EXPECT_EQ(created.exitCode, 0) << created.err.toStdString();
}

TEST(CliJson, DataCommandsPrintOneDocument)
{
    TestFolders folders;
    const QString config = folders.makeConfiguration(QStringLiteral("Line A"));
    // Replaces the fresh configuration's files with the example files, so the data commands read
    // non-default content.
    for (const char *name : {"ParGen.xml", "OPC_UA_Server.xml"})
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(TESSERA_EXAMPLE_DIR "/") + QLatin1String(name), QDir(config).filePath(QLatin1String(name))));

    const CliRun params = runCli({QStringLiteral("params"), config, QStringLiteral("--json")});
    ASSERT_EQ(params.exitCode, 0) << params.err.toStdString();
    const QJsonObject p = parsedJson(params);
    // Values come back as JSON strings, for example "1000", not as numbers.
    EXPECT_EQ(p.value(QStringLiteral("parameters")).toObject().size(), 49);
    EXPECT_EQ(p.value(QStringLiteral("parameters"))[QStringLiteral("NTP_Poll_Time")], QJsonValue("1000"));
    // "file" must hold the same path as the test state's File_ParGen.
    EXPECT_EQ(p.value(QStringLiteral("file")), QJsonValue(folders.state.File_ParGen));

    const CliRun vars = runCli({QStringLiteral("vars"), config, QStringLiteral("--json")});
    ASSERT_EQ(vars.exitCode, 0) << vars.err.toStdString();
    const QJsonArray variables = parsedJson(vars).value(QStringLiteral("variables")).toArray();
    // The example variables file holds three entries; the first, T1, has its position as the
    // string "2".
    ASSERT_EQ(variables.size(), 3);
    EXPECT_EQ(variables[0][QStringLiteral("Name")], QJsonValue("T1"));
    EXPECT_EQ(variables[0][QStringLiteral("Position")], QJsonValue("2"));

    const CliRun valid = runCli({QStringLiteral("validate"), config, QStringLiteral("--json")});
    EXPECT_EQ(valid.exitCode, 0) << valid.err.toStdString();
    // When validation passes, "failed" is JSON null.
    EXPECT_EQ(parsedJson(valid), (QJsonObject{{"ok", true}, {"message", "OK"}, {"failed", QJsonValue()}}));

    // An empty value fails a rule and gives exit 1, which is different from the usage exit 2.
    ASSERT_EQ(runCli({QStringLiteral("params"), config, QStringLiteral("NTP_Poll_Time=")}).exitCode, 1);
    // params accepts PROFINET_NB_OUT=0 and writes it ("written" is present), but afterwards
    // validate fails and names the variables file, with a message starting "Error row".
    const CliRun invalid =
        runCli({QStringLiteral("params"), config, QStringLiteral("PROFINET_NB_OUT=0"), QStringLiteral("--json")});
    ASSERT_EQ(invalid.exitCode, 0) << invalid.err.toStdString();
    EXPECT_TRUE(parsedJson(invalid).contains(QStringLiteral("written")));
    const CliRun failing = runCli({QStringLiteral("validate"), config, QStringLiteral("--json")});
    EXPECT_EQ(failing.exitCode, 1);
    const QJsonObject f = parsedJson(failing);
    EXPECT_EQ(f.value(QStringLiteral("ok")), QJsonValue(false));
    EXPECT_TRUE(f.value(QStringLiteral("failed")).toString().endsWith(QStringLiteral("OPC_UA_Server.xml")));
    EXPECT_TRUE(f.value(QStringLiteral("message")).toString().startsWith(QStringLiteral("Error row")));

    // Puts back a value that lets compile succeed, so that both bank files exist for inspect.
    ASSERT_EQ(runCli({QStringLiteral("params"), config, QStringLiteral("PROFINET_NB_OUT=20")}).exitCode, 0);
    ASSERT_EQ(runCli({QStringLiteral("compile"), config}).exitCode, 0);
    for (const char *bank : {"bank1.bin", "bank2.bin"}) {
        const CliRun inspect = runCli(
            {QStringLiteral("inspect"), QDir(config).filePath(QStringLiteral("bin/") + QLatin1String(bank)), "--json"});
        EXPECT_EQ(inspect.exitCode, 0) << inspect.err.toStdString();
        const QJsonObject i = parsedJson(inspect);
        EXPECT_EQ(i.value(QStringLiteral("ok")), QJsonValue(true));
        // bank[4] is the digit in "bankN.bin", so "bank1.bin" expects bank 1 and "bank2.bin"
        // expects bank 2.
        EXPECT_EQ(i.value(QStringLiteral("bank")).toInt(), bank[4] - '0');
        EXPECT_GT(i.value(QStringLiteral("fields")).toArray().size(), 4);
        EXPECT_TRUE(i.value(QStringLiteral("failures")).toArray().isEmpty());
    }

    // ping: only the address is looked at here; nothing is sent to an unusable one.
    const CliRun ping = runCli({QStringLiteral("ping"), QStringLiteral("300.1.1.1"), QStringLiteral("--json")});
    EXPECT_EQ(ping.exitCode, 1);
    EXPECT_EQ(
        parsedJson(ping), (QJsonObject{{"host", "300.1.1.1"}, {"answered", false}, {"result", "unusable-address"}}));
    expectNamedLines(ping);
}

// The completion script is valid bash and offers the commands and their options.
TEST(CliCompletion, BashScriptOffersCommandsAndOptions)
{
    const CliRun script = runCli({QStringLiteral("completion"), QStringLiteral("bash")});
    ASSERT_EQ(script.exitCode, 0) << script.err.toStdString();
    const QString bash = QStandardPaths::findExecutable(QStringLiteral("bash"));
    ASSERT_FALSE(bash.isEmpty());
    const auto complete = [&](const QString &line) {
        // Adds a driver after the generated script: COMP_WORDS takes the words of the line and
        // COMP_CWORD points at the last one. If the line ends in a space, an empty word is added.
        // For "tessera-cli " that gives COMP_WORDS=(tessera-cli "") and COMP_CWORD=1. The driver
        // then calls _tessera_cli and prints one reply per line.
        const QString program = script.out
                                + QStringLiteral(R"(
COMP_WORDS=(%1); COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
[[ "%2" == *" " ]] && { COMP_WORDS+=(""); COMP_CWORD=$(( COMP_CWORD + 1 )); }
_tessera_cli; printf '%s\n' "${COMPREPLY[@]}"
)")
                                      .arg(line, line);
        const CliRun run = runProgram(bash, {QStringLiteral("-c"), program});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out.split(u'\n', Qt::SkipEmptyParts);
    };
    // Only the first replies are compared, so further entries may follow the visible commands,
    // which must come first and in table order.
    EXPECT_EQ(complete(QStringLiteral("tessera-cli ")).mid(0, commandNames().size()), commandNames());
    EXPECT_EQ(complete(QStringLiteral("tessera-cli chec")), QStringList{QStringLiteral("check-version")});
    const QStringList varsOptions = complete(QStringLiteral("tessera-cli vars --"));
    for (const char *option : {"--separator", "--bom", "--yes", "--json", "--exe-folder", "--profile", "--help"})
        EXPECT_TRUE(varsOptions.contains(QLatin1String(option))) << option;
    // The value after --bank completes to exactly 1 and 2.
    EXPECT_EQ(complete(QStringLiteral("tessera-cli inspect --bank ")), (QStringList{"1", "2"}));
    EXPECT_TRUE(complete(QStringLiteral("tessera-cli vars ")).contains(QStringLiteral("export")));

    // The build writes the same script for the package.
    QFile built(QStringLiteral(TESSERA_COMPLETION_PATH));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    // The script written at build time must match the output of "completion bash" byte for byte.
    EXPECT_EQ(QString::fromUtf8(built.readAll()), script.out);
}

// The README shows the program's help as it is.
TEST(CliHelp, TheReadmeShowsTheHelpAsItIs)
{
    QFile readme(QStringLiteral(TESSERA_README_PATH));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The README's help block begins after this HTML comment and the opening code fence.
    const QString marker = QStringLiteral("<!-- tessera-cli --help -->\n```\n");
    const qsizetype start = text.indexOf(marker);
    ASSERT_GE(start, 0);
    const qsizetype begin = start + marker.size();
    // The first closing fence after the block marks its end; everything in between, trailing
    // newline included, must equal the --help output.
    const qsizetype end = text.indexOf(QStringLiteral("```\n"), begin);
    ASSERT_GT(end, begin);
    EXPECT_EQ(text.mid(begin, end - begin), runCli({QStringLiteral("--help")}).out)
        << "update README.md from 'tessera-cli --help'";
}
