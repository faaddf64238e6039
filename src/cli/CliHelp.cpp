/*
 * Builds the help texts, version line and bash completion script from cliCommands(). wrap is the
 * line breaker used throughout. entry sets a name and its help in two columns, optionHead spells
 * an option's names, and exitLines numbers the exit statuses. bashCompletion writes one case arm
 * per visible command, and cmdCompletion prints the script or writes it to --output.
 */
#include "cli/Cli.h"
#include "cli/CliCommand.h"
#include "core/common/Product.h"
#include "core/common/SafeFile.h"

#include <QTextStream>

// The help, the version text and the shell completion, all formed from the command
// table so that they cannot drift apart. The help is plain text of at most 79
// columns; the man pages are made from it.

namespace {

constexpr qsizetype Width = 79;
constexpr qsizetype Column = 24; // where the help of an option or argument begins

// text broken into lines of at most Width columns, every line indented by indent
// blanks, the first one after `first` blanks instead.
QString wrap(const QString &text, qsizetype indent, qsizetype first = -1)
{
    // Words are never split, and a word wider than the line stands alone past column 79. An empty
    // text gives one line of `first` blanks. Example: with 75 columns used, a 4-letter word needs
    // 75+1+4=80>79, so it starts a new line at indent.
    if (first < 0)
        first = indent;
    QString result;
    QString line(first, u' ');
    qsizetype used = first;
    bool empty = true;
    // SkipEmptyParts collapses runs of blanks. Line ends inside text are not treated as breaks.
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The !empty test keeps an overlong first word on the current line instead of emitting an
        // empty line.
        if (!empty && used + 1 + word.size() > Width) {
            result += line + u'\n';
            line = QString(indent, u' ');
            used = indent;
            empty = true;
        }
        if (!empty) {
            line += u' ';
            ++used;
        }
        line += word;
        used += word.size();
        empty = false;
    }
    return result + line + u'\n';
}

// "  name            help", the help on the next line when the name is too long.
QString entry(const QString &name, const QString &help)
{
    const QString head = QStringLiteral("  ") + name;
    // The name plus two leading blanks needs two more blanks before column 24. Names over 20
    // characters therefore put the help on its own line, while "  --exe-folder DIR" (18) fits.
    if (head.size() + 2 > Column)
        return head + u'\n' + wrap(help, Column);
    // wrap indents the first line by Column too. mid(Column) drops those blanks so the padded head
    // takes their place.
    return head.leftJustified(Column, u' ') + wrap(help, Column).mid(Column);
}

QString optionSpelling(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString optionHead(const CliOption &option)
{
    QStringList shorts, longs;
    for (const QString &name : option.names) {
        // The value name follows only long names, and short names come first. Names {"o","output"}
        // with FILE give "-o, --output FILE".
        const QString spelled =
            optionSpelling(name)
            + (option.valueName.isEmpty() || name.size() == 1 ? QString() : u' ' + option.valueName);
        (name.size() == 1 ? shorts : longs).append(spelled);
    }
    return (shorts + longs).join(QStringLiteral(", "));
}

QString exitLines(const QList<CliExit> &exits)
{
    QString text;
    for (const CliExit &e : exits)
        text += wrap(e.meaning, 5).replace(2, 1, QString::number(e.code));
    return text;
}

} // namespace

QString versionText()
{
    // TESSERA_VERSION is a build-time macro, and Product supplies the rest.
    return QStringLiteral("tessera-cli %1 (%2 %3, software %4)\n")
        .arg(QStringLiteral(TESSERA_VERSION), Product::SW_Code, Product::SW_Desc, Product::SW_Version);
}

QString programHelp()
{
    QString text = QStringLiteral("usage: tessera-cli COMMAND [ARGUMENTS] [OPTIONS]\n"
                                  "       tessera-cli COMMAND --help\n"
                                  "       tessera-cli --help | --version\n\n");
    text += wrap(QStringLiteral("Configures the %1 %2 without a display, for scripts, batch commissioning and "
                                "continuous integration: the same files, checks and messages as the configurator.")
                     .arg(Product::SW_Code, Product::SW_Desc),
        0);
    text += QStringLiteral("\nCommands:\n");
    // Hidden commands still run but are left out of the list.
    for (const CliCommand &command : cliCommands())
        if (!command.hidden)
            text += entry(command.name, command.summary);
    text += QStringLiteral("\nOptions:\n");
    text += entry(QStringLiteral("-h, --help"), QStringLiteral("print this help; after a command, the command's help"));
    text += entry(QStringLiteral("--version"), QStringLiteral("print the version of tessera-cli"));
    text += QStringLiteral("\nTool folder:\n");
    text +=
        wrap(QStringLiteral("--exe-folder DIR (or --profile DIR) names the folder that holds Tessera.xml, PROJECTS, "
                            "LANGUAGE, MASTER and the updater. Without it tessera-cli uses the configurator's "
                            "folder: $TESSERA_PROFILE when set, else its own folder when Tessera.portable lies "
                            "beside it, else the user's application data folder (~/.local/share/Tessera on "
                            "Linux, %APPDATA%\\Tessera on Windows)."),
            0);
    text += QStringLiteral("\nExit status:\n");
    text += exitLines({
        {ExitDone, QStringLiteral("done")},
        {ExitRefused, QStringLiteral("the configuration or the device said no")},
        {ExitUsage, QStringLiteral("bad usage")},
        {ExitFileError, QStringLiteral("a file could not be read or written, or a check could not be made")},
    });
    text += u'\n'
            + wrap(QStringLiteral("Results go to standard output; messages go to standard error, each line beginning "
                                  "with \"tessera-cli: \"."),
                0);
    text += QStringLiteral("Run 'tessera-cli COMMAND --help' for a command's arguments and options.\n");
    return text;
}

QString commandHelp(const CliCommand &command)
{
    QString text;
    for (qsizetype i = 0; i < command.usage.size(); ++i) {
        // The first form is wrapped with 7 leading blanks and later lines with 11. mid(7) strips
        // the seven so "usage: " or seven blanks fill them.
        const QString form = wrap(QStringLiteral("tessera-cli ") + command.name + u' ' + command.usage.at(i), 11, 7);
        text += (i == 0 ? QStringLiteral("usage: ") : QStringLiteral("       ")) + form.mid(7);
    }
    if (!command.description.isEmpty())
        text += u'\n' + wrap(command.description, 0);
    if (!command.arguments.isEmpty()) {
        text += QStringLiteral("\nArguments:\n");
        for (const CliArgument &argument : command.arguments)
            text += entry(argument.name, argument.help);
    }
    text += QStringLiteral("\nOptions:\n");
    for (const CliOption &option : command.options)
        text += entry(optionHead(option), option.help);
    // --help is appended here, so command tables leave it out.
    text += entry(QStringLiteral("-h, --help"), QStringLiteral("print this help"));
    text += QStringLiteral("\nExit status:\n") + exitLines(command.exits);
    return text;
}

namespace {

QString words(const QStringList &list)
{
    return list.join(u' ');
}

// The shell code that offers what a completion kind names.
QString offer(CliCompletion completion, const QStringList &values)
{
    switch (completion) {
    case CliCompletion::Directory:
        return QStringLiteral("_tessera_cli_dirs");
    case CliCompletion::File:
        return QStringLiteral("_tessera_cli_files");
    case CliCompletion::Values:
        // The values are joined by blanks and split on IFS=' ' inside the subshell, because the
        // script sets IFS to a newline.
        return QStringLiteral("COMPREPLY=($(IFS=' '; compgen -W '%1' -- \"$cur\"))").arg(words(values));
    case CliCompletion::None:
        break;
    }
    // Free text offers nothing, leaving the reply empty.
    return QStringLiteral("COMPREPLY=()");
}

} // namespace

QString bashCompletion()
{
    QString script;
    QTextStream s(&script);
    // IFS is a newline so compgen results containing blanks, such as file names, stay one element
    // each.
    s << "# bash completion for tessera-cli -*- shell-script -*-\n"
         "# Generated by 'tessera-cli completion bash' from the program's command table.\n\n"
         "_tessera_cli_dirs()\n{\n"
         "    compopt -o filenames 2>/dev/null\n"
         "    COMPREPLY=($(compgen -d -- \"$cur\"))\n}\n\n"
         "_tessera_cli_files()\n{\n"
         "    compopt -o filenames 2>/dev/null\n"
         "    COMPREPLY=($(compgen -f -- \"$cur\"))\n}\n\n"
         "_tessera_cli()\n{\n"
         "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
         "    local IFS=$'\\n'\n"
         "    if [[ $COMP_CWORD -eq 1 ]]; then\n";
    // The first word completes to the visible command names plus the global options.
    QStringList names;
    for (const CliCommand &command : cliCommands())
        if (!command.hidden)
            names.append(command.name);
    s << "        COMPREPLY=($(IFS=' '; compgen -W '" << words(names) << " --help -h --version' -- \"$cur\"))\n"
      << "        return\n"
         "    fi\n"
         "    local opts\n"
         "    case \"${COMP_WORDS[1]}\" in\n";
    for (const CliCommand &command : cliCommands()) {
        if (command.hidden)
            continue;
        QStringList optionWords{QStringLiteral("--help")};
        s << "    " << command.name << ")\n";
        // These arms run when the previous word is an option that takes a value. They complete
        // that value and return before options or positionals are offered.
        QString valued;
        for (const CliOption &option : command.options) {
            QStringList spelled;
            for (const QString &name : option.names)
                spelled.append(optionSpelling(name));
            optionWords += spelled;
            if (!option.valueName.isEmpty())
                valued += QStringLiteral("        %1) %2; return ;;\n")
                              .arg(spelled.join(u'|'), offer(option.completion, option.values));
        }
        if (!valued.isEmpty())
            s << "        case \"$prev\" in\n" << valued << "        esac\n";
        s << "        opts='" << words(optionWords) << "'\n";
        // A positional word: the first argument kind that offers something.
        QStringList values;
        CliCompletion paths = CliCompletion::None;
        // Values from every argument are collected. A File kind wins over any Directory, and a
        // Directory counts only while nothing is chosen. Directory then File gives File, and File
        // then Directory stays File.
        for (const CliArgument &argument : command.arguments) {
            if (argument.completion == CliCompletion::Values)
                values += argument.values;
            else if (argument.completion == CliCompletion::File
                     || (argument.completion == CliCompletion::Directory && paths == CliCompletion::None))
                paths = argument.completion;
        }
        s << "        if [[ $cur == -* ]]; then\n"
             "            COMPREPLY=($(IFS=' '; compgen -W \"$opts\" -- \"$cur\"))\n"
             "        else\n"
             "            "
          << offer(paths, {}) << "\n";
        // Listed values are added after the path completion with +=, so both are offered.
        if (!values.isEmpty())
            s << "            COMPREPLY+=($(IFS=' '; compgen -W '" << words(values) << "' -- \"$cur\"))\n";
        s << "        fi\n"
             "        ;;\n";
    }
    s << "    esac\n"
         "}\n"
         "complete -F _tessera_cli tessera-cli\n";
    s.flush();
    return script;
}

int cmdCompletion(Cli &cli)
{
    // The positional words must be exactly ["bash"]. No word, another shell or extra words give
    // ExitUsage.
    if (cli.positional() != QStringList{QStringLiteral("bash")})
        return cli.usage(QStringLiteral("completion: the only shell is bash"));
    if (const std::optional<QString> output = cli.option(QStringLiteral("output"))) {
        QString error;
        // On failure writeFileSafely fills error, and the command reports it with ExitFileError.
        if (!writeFileSafely(Cli::absolutePath(*output), bashCompletion().toUtf8(), &error))
            return cli.fileError(error);
        return ExitDone;
    }
    // Without --output the script goes to standard output, ready to source.
    cli.out << bashCompletion();
    return ExitDone;
}
