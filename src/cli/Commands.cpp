/*
 * Builds the tool's single command table and looks commands up in it by name. makeTable appends
 * one CliCommand per command, each filled in the same field order: name, one-line summary, usage
 * lines, long help, positional arguments, options, exit codes with their meanings, and handler.
 * cliCommands builds that list once and hands out a reference, so the rows keep the order in which
 * they were appended. The CliOptions builders and the helpers in the anonymous namespace return
 * fresh values on each call, so a recurring option reads the same in every command that uses it.
 * findCliCommand scans the table and returns a pointer into it.
 */
#include "cli/Cli.h"
#include "cli/CliCommand.h"

// The command table. Each row is one command: its help, its options and its handler.
// A command that prints data takes --json; one that reads the tool folders takes
// --exe-folder/--profile and --language.

namespace CliOptions {

// The option has two names, "exe-folder" and "profile", which share one value name, help text and
// directory completion.
CliOption exeFolder()
{
    // The fields follow CliOption's order: the name list, the value name, the help, the completion
    // kind and the allowed values, which are empty here so any folder is accepted.
    return {{QStringLiteral("exe-folder"), QStringLiteral("profile")}, QStringLiteral("DIR"),
        QStringLiteral("the tool folder holding Tessera.xml, PROJECTS, MASTER and LANGUAGE, made when missing "
                       "(default: the configurator's folder, see 'tessera-cli --help')"),
        CliCompletion::Directory, {}};
}

// Only the command name goes here; the help gives where the text file is found,
// DIR/LANGUAGE/NAME.lng, with DIR coming from --exe-folder.
CliOption language()
{
    return {{QStringLiteral("language")}, QStringLiteral("NAME"),
        QStringLiteral("print texts in the language of DIR/LANGUAGE/NAME.lng instead of English"), CliCompletion::None,
        {}};
}

// An empty value name, as on every switch in this table that takes no value (yes, bom, no-bom,
// no-read-back).
CliOption json()
{
    return {{QStringLiteral("json")}, QString(), QStringLiteral("print the result as one JSON document"),
        CliCompletion::None, {}};
}

// This is the only builder here with a short second name; "y" stands next to "yes" in the name
// list.
CliOption yes()
{
    return {{QStringLiteral("yes"), QStringLiteral("y")}, QString(),
        QStringLiteral("answer Yes where the configurator would ask (otherwise the answer is No)"), CliCompletion::None,
        {}};
}

} // namespace CliOptions

namespace {

// This positional argument is shared by params, vars, validate, compile, gsdml, map and report, so
// all of them describe and complete CONFIG_DIR the same way.
const CliArgument configDir{
    QStringLiteral("CONFIG_DIR"), QStringLiteral("the configuration folder"), CliCompletion::Directory, {}};

// These are generic exit rows. A command lists them as they are, or it writes its own CliExit with
// the same code where it has a more exact meaning, as params does for ExitFileError.
const CliExit done{ExitDone, QStringLiteral("done")};
const CliExit usageExit{ExitUsage, QStringLiteral("bad usage")};
const CliExit fileExit{ExitFileError, QStringLiteral("a file could not be read or written")};

// Every command except inspect and completion gets its options here, so exe-folder and language
// always come first and the extras follow in the given order; for example,
// toolOptions({CliOptions::json()}) yields exe-folder, language, json.
QList<CliOption> toolOptions(QList<CliOption> more = {})
{
    return QList<CliOption>{CliOptions::exeFolder(), CliOptions::language()} + more;
}

// A single-name option with no completion and no fixed values unless the caller gives them; the
// update options are built only through this helper.
CliOption updateOption(const QString &name, const QString &valueName, const QString &help,
    CliCompletion completion = CliCompletion::None, const QStringList &values = {})
{
    return {{name}, valueName, help, completion, values};
}

// updater-xml and update share this list and differ only in the help and the allowed values of
// --option; update leaves out -1. The result is exe-folder, language, config, ip, option,
// no-read-back.
QList<CliOption> updateOptions(const QString &optionHelp, const QStringList &optionValues)
{
    return toolOptions({
        updateOption(QStringLiteral("config"), QStringLiteral("CONFIG_DIR"),
            QStringLiteral("the configuration folder (required)"), CliCompletion::Directory),
        updateOption(QStringLiteral("ip"), QStringLiteral("TEXT"),
            QStringLiteral("the device's address, four fields joined by \".\" (required)")),
        updateOption(QStringLiteral("option"), QStringLiteral("N"), optionHelp, CliCompletion::Values, optionValues),
        updateOption(QStringLiteral("no-read-back"), QString(),
            QStringLiteral("the updater does not read the device back after writing")),
    });
}

// Each braced row is a CliCommand built by aggregate initialisation, so the order of its fields
// must match the struct. A new command is added by appending one more row and giving it a handler.
QList<CliCommand> makeTable()
{
    // The table is filled by appending, so the order of the statements below is the order
    // cliCommands returns.
    QList<CliCommand> table;

    // An empty braced list for the arguments means the command takes no positional words; the help
    // states the range 0 to 4199 of the table entries that are printed.
    table.append({QStringLiteral("lang-template"), QStringLiteral("print the language table in .lng form"),
        {QStringLiteral("[--exe-folder DIR] [--language NAME]")},
        QStringLiteral(
            "Prints every entry of the language table, 0 to 4199, one line STR<k> = \u00b6<text>\u00b6 each. "
            "With --language, the table as the configurator has it after loading that language."),
        {}, toolOptions(), {done, usageExit, fileExit}, cmdLangTemplate});

    // NAME is declared inline rather than shared; ExitRefused is added to the generic exits for a
    // name that is refused or already taken.
    table.append({QStringLiteral("new"), QStringLiteral("create a configuration under DIR/PROJECTS"),
        {QStringLiteral("NAME [--exe-folder DIR]")},
        QStringLiteral("Creates the configuration NAME as the new-configuration dialog does and prints its folder. "
                       "Missing tool folders are created."),
        {{QStringLiteral("NAME"), QStringLiteral("the configuration's name"), CliCompletion::None, {}}}, toolOptions(),
        {done, {ExitRefused, QStringLiteral("the name is refused or already taken")}, usageExit, fileExit}, cmdNew});

    // The two usage lines are two modes of one command: with CONFIG_DIR alone it prints, and with
    // ELEMENT=TEXT words after it it assigns. The second argument row describes each such word.
    // Its own ExitFileError text replaces fileExit.
    table.append({QStringLiteral("params"), QStringLiteral("show or set the communication parameters"),
        {QStringLiteral("CONFIG_DIR [--json]"), QStringLiteral("CONFIG_DIR ELEMENT=TEXT...")},
        QStringLiteral(
            "Without assignments, prints the 49 communication parameters of ParGen.xml as the editor reads them: "
            "one line ELEMENT=TEXT each, in file order, check boxes as 1 or 0. With assignments, applies them, runs "
            "the editor's checks and writes the file as the editor's OK does, then prints its path."),
        {configDir, {QStringLiteral("ELEMENT=TEXT"), QStringLiteral("a parameter to set, as typed into the editor"),
                        CliCompletion::None, {}}},
        toolOptions({CliOptions::json()}),
        {done, {ExitRefused, QStringLiteral("a check failed; its message is on standard error")}, usageExit,
            {ExitFileError, QStringLiteral("the folder or ParGen.xml could not be read, or the file not written")}},
        cmdParams});

    // Three usage lines for printing, exporting and importing. The argument list starts with the
    // export|import word, completed from its two values, ahead of CONFIG_DIR and FILE.csv. The
    // separator option offers only ',' and ';' for output, while the help allows import to also
    // read tab.
    table.append({QStringLiteral("vars"), QStringLiteral("show, export or import the OPC UA variables"),
        {QStringLiteral("CONFIG_DIR [--separator ';'] [--json]"),
            QStringLiteral("export CONFIG_DIR FILE.csv [--separator ';'] [--bom|--no-bom]"),
            QStringLiteral("import CONFIG_DIR FILE.csv [--yes]")},
        QStringLiteral(
            "Prints the variable list of OPC_UA_Server.xml as the editor reads it, as CSV; exports it to a CSV file; "
            "or imports a CSV file, runs the editor's check and writes the list as the editor's OK does. Import reads "
            "UTF-8 (with or without BOM), UTF-16 with BOM or else Windows-1252, with ',', ';' or tab between fields "
            "(as the header line has it) and CR LF, LF or CR line ends. Export writes UTF-8."),
        {{QStringLiteral("export|import"), QStringLiteral("write the list to FILE.csv, or read it from there"),
             CliCompletion::Values, {QStringLiteral("export"), QStringLiteral("import")}},
            configDir,
            {QStringLiteral("FILE.csv"), QStringLiteral("the CSV file to write or read"), CliCompletion::File, {}}},
        toolOptions({
            {{QStringLiteral("separator")}, QStringLiteral("SEP"),
                QStringLiteral("the field separator of printed or exported CSV: ',' (default) or ';'"),
                CliCompletion::Values, {QStringLiteral(","), QStringLiteral(";")}},
            {{QStringLiteral("bom")}, QString(),
                QStringLiteral("begin the exported file with the UTF-8 byte order mark that a spreadsheet needs to "
                               "read it as UTF-8 (the default)"),
                CliCompletion::None, {}},
            {{QStringLiteral("no-bom")}, QString(),
                QStringLiteral("leave the byte order mark out, for tools that take it for text"), CliCompletion::None,
                {}},
            CliOptions::yes(),
            CliOptions::json(),
        }),
        {done, {ExitRefused, QStringLiteral("the imported list is refused, or a question was answered No")}, usageExit,
            fileExit},
        cmdVars});

    // ExitDone gets its own text here instead of the generic done row, since for validate it means
    // both files passed.
    table.append({QStringLiteral("validate"), QStringLiteral("check both project files as the editors do"),
        {QStringLiteral("CONFIG_DIR [--json]")},
        QStringLiteral("Runs the communication editor's checks over ParGen.xml and, when they pass, the variable "
                       "editor's check over OPC_UA_Server.xml. Prints the first failing message, or OK."),
        {configDir}, toolOptions({CliOptions::json()}),
        {{ExitDone, QStringLiteral("both files pass (OK)")}, {ExitRefused, QStringLiteral("a check failed")}, usageExit,
            fileExit},
        cmdValidate});

    // Only the generic options; ExitRefused covers a configuration that fails the checks before
    // any bank is written.
    table.append({QStringLiteral("compile"), QStringLiteral("write bin/bank1.bin and bin/bank2.bin"),
        {QStringLiteral("CONFIG_DIR")},
        QStringLiteral("Compiles the configuration's banks into CONFIG_DIR/bin and prints their paths."), {configDir},
        toolOptions(),
        {done, {ExitRefused, QStringLiteral("the configuration does not pass the checks")}, usageExit, fileExit},
        cmdCompile});

    // This is one of only two rows that skip toolOptions, so inspect accepts neither --exe-folder
    // nor --language. Its --bank value is completed from, and described as, 1 or 2.
    table.append({QStringLiteral("inspect"), QStringLiteral("decode and check a bank file"),
        {QStringLiteral("FILE [--bank 1|2] [--json]")},
        QStringLiteral("Decodes a bank1.bin or bank2.bin field by field and checks its checksum and addresses. The "
                       "kind of bank is found from its size and header unless --bank names it."),
        {{QStringLiteral("FILE"), QStringLiteral("the bank file"), CliCompletion::File, {}}},
        {{{QStringLiteral("bank")}, QStringLiteral("N"),
             QStringLiteral("read the file as bank 1 (parameters) or bank 2 (variables)"), CliCompletion::Values,
             {QStringLiteral("1"), QStringLiteral("2")}},
            CliOptions::json()},
        {{ExitDone, QStringLiteral("the bank is sound")},
            {ExitRefused, QStringLiteral("a check failed, or the kind of bank is unknown")}, usageExit, fileExit},
        cmdInspect});

    // --out, --date and --user-part are local to this row; CliOptions::yes() lets an existing
    // GSDML file be replaced, and without it the command exits with ExitRefused.
    table.append({QStringLiteral("gsdml"), QStringLiteral("write the GSDML file"),
        {QStringLiteral("CONFIG_DIR [--user-part TEXT] [--date YYYYMMDD] [--out DIR] [--yes]")},
        QStringLiteral("Writes the GSDML file under the name the file-name dialog forms, into DIR (default: the "
                       "configuration folder), and prints its path. An existing file is replaced only with --yes."),
        {configDir},
        toolOptions({
            {{QStringLiteral("user-part")}, QStringLiteral("TEXT"), QStringLiteral("the user's part of the file name"),
                CliCompletion::None, {}},
            {{QStringLiteral("date")}, QStringLiteral("YYYYMMDD"),
                QStringLiteral("the date in the file name (default: today)"), CliCompletion::None, {}},
            {{QStringLiteral("out")}, QStringLiteral("DIR"), QStringLiteral("the folder to write into"),
                CliCompletion::Directory, {}},
            CliOptions::yes(),
        }),
        {done, {ExitRefused, QStringLiteral("the file exists and --yes was not given")}, usageExit, fileExit},
        cmdGsdml});

    // HOST is a plain argument without completion. ExitFileError is redefined to mean that sending
    // the ping itself is not possible, not a file problem.
    table.append(
        {QStringLiteral("ping"), QStringLiteral("check that the device answers"), {QStringLiteral("HOST [--json]")},
            QStringLiteral("The update dialog's device check: two echo replies within 5 s."),
            {{QStringLiteral("HOST"), QStringLiteral("the device's address, four fields joined by \".\""),
                CliCompletion::None, {}}},
            toolOptions({CliOptions::json()}),
            {{ExitDone, QStringLiteral("the device answered")},
                {ExitRefused, QStringLiteral("the address is unusable or the device did not answer")}, usageExit,
                {ExitFileError, QStringLiteral("this computer does not allow ping or cannot send it")}},
            cmdPing});

    // There are no positional arguments; everything, including the required configuration folder
    // and address, comes through the updateOptions list, and -1 is among the allowed --option
    // values.
    table.append({QStringLiteral("updater-xml"), QStringLiteral("write DIR/Ethernet_Update.xml"),
        {QStringLiteral("[--exe-folder DIR] --config CONFIG_DIR --ip TEXT [--option 0|1|2|-1] [--no-read-back]")},
        QStringLiteral("Writes the updater's parameter file as the update dialog does, and prints its path."), {},
        updateOptions(QStringLiteral("0 firmware and configuration (default), 1 firmware, 2 configuration, -1 nothing"),
            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("-1")}),
        {done, usageExit, fileExit}, cmdUpdaterXml});

    // The same options as updater-xml except that -1 is missing from --option; the exits separate
    // a refusal by the configuration or device from a failure to write or to start the updater.
    table.append({QStringLiteral("update"), QStringLiteral("compile, ping, write the updater file, run the updater"),
        {QStringLiteral("[--exe-folder DIR] --config CONFIG_DIR --ip TEXT [--option 0|1|2] [--no-read-back]")},
        QStringLiteral("The whole update step: compiles the banks, checks that the device answers, writes the "
                       "updater's parameter file, starts the updater and waits for it (at most 150 s)."),
        {},
        updateOptions(QStringLiteral("0 firmware and configuration (default), 1 firmware, 2 configuration"),
            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}),
        {done, {ExitRefused, QStringLiteral("the configuration is refused or the device did not answer")}, usageExit,
            {ExitFileError, QStringLiteral("a file could not be written or the updater not started")}},
        cmdUpdate});

    // ExitDone and ExitRefused carry the answer itself here (a newer version or none), so a script
    // can branch on the exit code alone; ExitFileError means no answer was obtained.
    table.append({QStringLiteral("check-version"), QStringLiteral("ask whether a newer version is published"),
        {QStringLiteral("[--url URL] [--json]")},
        QStringLiteral("Asks the maker's web site for the latest version (http or https, redirects followed, 10 s at "
                       "most) and prints whether it is newer than this one."),
        {},
        toolOptions({
            {{QStringLiteral("url")}, QStringLiteral("URL"),
                QStringLiteral("ask this http or https address instead of the maker's"), CliCompletion::None, {}},
            CliOptions::json(),
        }),
        {{ExitDone, QStringLiteral("a newer version is published")},
            {ExitRefused, QStringLiteral("no newer version is published")}, usageExit,
            {ExitFileError, QStringLiteral("the check could not be made; the reason is on standard error")}},
        cmdCheckVersion});

    // Any single warning turns the exit code into ExitRefused, even though nothing is refused or
    // written; with no warnings it is ExitDone.
    table.append({QStringLiteral("map"), QStringLiteral("show the bytes each variable occupies, and warnings"),
        {QStringLiteral("CONFIG_DIR [--json] [--svg FILE]")},
        QStringLiteral(
            "Prints the device's data array as the variable list of OPC_UA_Server.xml fills it: the Read/Write area "
            "(PROFINET_NB_OUT bytes) and the area of all other variables (PROFINET_NB_IN bytes), one line per enabled "
            "variable with its row, name, type, first and last byte and bit. Then one line 'warning: ...' per thing "
            "the device would not complain about: bytes shared within an area, a variable ending past its area, a "
            "length of 0 or one that differs from the type's, a start bit outside 0-7 or on a type other than "
            "Boolean, a swap option on a one-byte type, an empty or repeated name. Positions and lengths are read as "
            "the compiler reads them. Nothing is refused or written, except the picture with --svg."),
        {configDir},
        toolOptions({
            {{QStringLiteral("svg")}, QStringLiteral("FILE"),
                QStringLiteral("also write the byte map as an SVG picture"), CliCompletion::File, {}},
            CliOptions::json(),
        }),
        {{ExitDone, QStringLiteral("no warning")}, {ExitRefused, QStringLiteral("at least one warning")}, usageExit,
            fileExit},
        cmdMap});

    // There is no --json here and only the generic exits; OUT.html is the second positional
    // argument after CONFIG_DIR.
    table.append({QStringLiteral("report"), QStringLiteral("write the commissioning report"),
        {QStringLiteral("CONFIG_DIR OUT.html")},
        QStringLiteral(
            "Writes one self-contained HTML file (the byte map as inline SVG, no outside files, printable to PDF from "
            "a browser): the configuration's name, the date, the program version, every communication parameter "
            "under its panel and caption, the variable list, the byte map and its warnings, the sizes of both banks "
            "and the parameter bank's checksum as the compiler gives them, and the GSDML file name of the day. "
            "Prints the path written."),
        {configDir, {QStringLiteral("OUT.html"), QStringLiteral("the report file to write"), CliCompletion::File, {}}},
        toolOptions(), {done, usageExit, fileExit}, cmdReport});

    // Built once as a local so that discover and flash describe --interface with identical text.
    const CliOption interfaceOption{{QStringLiteral("interface")}, QStringLiteral("IF"),
        QStringLiteral("ask on this network interface (several joined by \",\"); default: every Ethernet interface "
                       "that is up"),
        CliCompletion::None, {}};
    // Shared by discover and flash, where ExitFileError means a link problem and not a file
    // problem.
    const CliExit linkExit{
        ExitFileError, QStringLiteral("the interface is missing, or the program may not send raw Ethernet frames")};

    // --timeout is described in seconds with a default of 1.3. ExitRefused means the request went
    // out but nobody answered, while linkExit covers not being able to send at all.
    table.append({QStringLiteral("discover"), QStringLiteral("list the PROFINET devices on the network"),
        {QStringLiteral("[--interface IF] [--timeout S] [--json]")},
        QStringLiteral("Sends one PROFINET DCP Identify-All request and lists each device that answers: MAC, name of "
                       "station, IP address, mask and gateway, vendor and device ID, type of station. Answers that "
                       "cannot be read are reported on standard error; the others are kept. Needs CAP_NET_RAW."),
        {},
        toolOptions({
            interfaceOption,
            {{QStringLiteral("timeout")}, QStringLiteral("S"),
                QStringLiteral("collect the answers for S seconds (default 1.3); the devices spread their answers over "
                               "that time"),
                CliCompletion::None, {}},
            CliOptions::json(),
        }),
        {{ExitDone, QStringLiteral("devices answered")}, {ExitRefused, QStringLiteral("no device answered")}, usageExit,
            linkExit},
        cmdDiscover});

    // flash takes the MAC as its only argument and shares --interface and linkExit with discover;
    // ExitRefused groups a refusal, silence and an unreadable answer.
    table.append({QStringLiteral("flash"), QStringLiteral("make a device blink its LED"),
        {QStringLiteral("MAC [--interface IF]")},
        QStringLiteral("Sends the DCP Signal request to one device, which blinks its LED so that it is found in the "
                       "cabinet, and prints the device's answer. Needs CAP_NET_RAW."),
        {{QStringLiteral("MAC"), QStringLiteral("the device's MAC address, e.g. 02:00:00:0d:c0:01"),
            CliCompletion::None, {}}},
        toolOptions({interfaceOption}),
        {{ExitDone, QStringLiteral("the device confirmed")},
            {ExitRefused, QStringLiteral("the device refused, did not answer or answered unreadably")}, usageExit,
            linkExit},
        cmdFlash});

    // This row skips toolOptions, giving only --output, and it is the only row with a trailing
    // true; every other row leaves that last field at its default.
    table.append({QStringLiteral("completion"), QStringLiteral("print a shell completion script"),
        {QStringLiteral("bash")}, QStringLiteral("Prints the bash completion script for tessera-cli."),
        {{QStringLiteral("SHELL"), QStringLiteral("the shell: bash"), CliCompletion::Values, {QStringLiteral("bash")}}},
        {{{QStringLiteral("output")}, QStringLiteral("FILE"), QStringLiteral("write the script to FILE"),
            CliCompletion::File, {}}},
        {done, usageExit, fileExit}, cmdCompletion, true});

    return table;
}

} // namespace

const QList<CliCommand> &cliCommands()
{
    // A function-local static is built on the first call only, and C++ makes that first
    // initialisation thread-safe; later calls reuse the same list.
    static const QList<CliCommand> table = makeTable();
    // The reference, and any pointer into the list, stays valid until the program ends.
    return table;
}

// The match is exact and case-sensitive on the command name; the option aliases play no part, and
// an unknown name yields nullptr for the caller to handle.
const CliCommand *findCliCommand(const QString &name)
{
    // A linear scan over the table's rows; the first row whose name matches is returned, and all
    // names in makeTable are distinct.
    for (const CliCommand &command : cliCommands())
        if (command.name == name)
            return &command;
    return nullptr;
}
