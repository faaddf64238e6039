/*
 * Implements the vars command and the validation of a configuration's variable list. vars with one
 * folder prints the list as CSV or JSON, and export writes the CSV to a file. import reads a CSV
 * and checks it against the byte counts with Controllo_dati. It then asks before dropping unsaved
 * rows or replacing an unreadable list, and finally writes the variable file. Every path first
 * makes the folder the active configuration through openConfiguration, because the readers take
 * their file paths from the state.
 */
#include "cli/AppContext.h"
#include "cli/Cli.h"
#include "cli/CliJson.h"
#include "core/common/Ports.h"
#include "core/common/Prompts.h"
#include "core/common/SafeFile.h"
#include "core/opcua/VariableCsv.h"
#include "core/opcua/VariableFile.h"
#include "core/opcua/VariableTable.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Reads the configuration's variable list as the editor does. A file that cannot
// be read is printed and gives false.
bool readList(Cli &cli, const AppState &state, VariableTable &table, VariableFileRead *read)
{
    // The table is reset so that the read fills empty rows.
    table.resetRows();
    *read = readVariableFile(state.File_OPC_UA_Server, state.Lang_Table, table);
    if (read->status != VariableFileRead::Unreadable)
        return true;
    cli.err << read->error << Qt::endl;
    return false;
}

int listVariables(Cli &cli, const AppState &state, QChar separator)
{
    VariableTable table;
    VariableFileRead read;
    if (!readList(cli, state, table, &read))
        return ExitFileError;
    if (cli.json()) {
        QJsonArray variables;
        const QStringList &names = VariableTable::attributeNames();
        // Rows are numbered from 1 up to the count the read reported. Each row becomes an object
        // keyed by every attribute name.
        for (int row = 1; row <= read.rows; ++row) {
            QJsonObject variable;
            for (int a = 0; a < names.size(); ++a)
                variable.insert(names.at(a), table.attributeValue(row, a));
            variables.append(variable);
        }
        printJson(cli, {{QStringLiteral("file"), state.File_OPC_UA_Server}, {QStringLiteral("variables"), variables}});
        return ExitDone;
    }
    // Listing always passes false for the byte order mark; only export can add one.
    cli.out << QString::fromUtf8(variablesToCsv(table, read.rows, separator, false));
    return ExitDone;
}

int exportVariables(Cli &cli, const AppState &state, QChar separator, const QString &csvPath, bool bom)
{
    VariableTable table;
    VariableFileRead read;
    if (!readList(cli, state, table, &read))
        return ExitFileError;
    QString error;
    // Export writes table.savedRowCount() rows, whereas listing uses the row count from the read.
    if (!writeFileSafely(csvPath, variablesToCsv(table, table.savedRowCount(), separator, bom), &error))
        return cli.fileError(error);
    cli.out << csvPath << Qt::endl;
    return ExitDone;
}

int importVariables(Cli &cli, const AppState &state, const QString &csvPath)
{
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly))
        return cli.fileError(QStringLiteral("%1: %2").arg(csvPath, file.errorString()));
    VariableTable table;
    table.resetRows();
    // The CSV is read into a fresh table, not the current list, so a CSV that fails to parse is
    // refused before any file is touched.
    const CsvRead csv = readVariablesCsv(file.readAll(), table);
    if (!csv.ok)
        return cli.refuse(QStringLiteral("%1: %2").arg(csvPath, csv.error));

    ByteCounts counts;
    QString error;
    if (!readByteCounts(state.File_ParGen, &counts, &error))
        return cli.fileError(error);
    // Positions are checked against the byte counts from File_ParGen before anything is written. A
    // failure is reported as a refusal.
    if (const std::optional<PositionFailure> failure = Controllo_dati(table, counts))
        return cli.refuse(positionMessage(state.Lang_Table, *failure));

    // An empty question means no rows would be dropped. Otherwise the user has to confirm, or
    // --yes has to be given, to go on.
    const QString dropping = unsavedRowsQuestion(state.Lang_Table, table);
    if (!dropping.isEmpty() && !cli.ports.prompts.confirm(dropping))
        return ExitRefused;

    VariableTable current;
    VariableFileRead read;
    // The current list is read only to learn whether it is readable. readList has already printed
    // its error, and an unreadable list is replaced only after confirmation.
    if (!readList(cli, state, current, &read)
        && !cli.ports.prompts.confirm(replaceUnreadableQuestion(state.Lang_Table, state.File_OPC_UA_Server)))
        return ExitFileError;

    // An empty result from variableFileData is a refusal, with the reason in error.
    const QByteArray data = variableFileData(table, &error);
    if (data.isEmpty())
        return cli.refuse(error);
    if (!writeFileSafely(state.File_OPC_UA_Server, data, &error))
        return cli.fileError(error);
    cli.out << state.File_OPC_UA_Server << Qt::endl;
    return ExitDone;
}

// Makes the folder the active configuration; false (and a message) when it is no folder.
bool openConfiguration(Cli &cli, AppState &state, const QString &configDir)
{
    if (!QFileInfo(Cli::absolutePath(configDir)).isDir()) {
        cli.err << configDir << ": no such configuration folder" << Qt::endl;
        return false;
    }
    useConfiguration(state, configDir);
    return true;
}

} // namespace

int cmdVars(Cli &cli)
{
    AppState state = commandState(cli, false);
    QChar separator = u',';
    // Only "," and ";" are accepted, so the first character is the whole separator.
    if (const std::optional<QString> s = cli.option(QStringLiteral("separator"))) {
        if (*s != QLatin1String(",") && *s != QLatin1String(";"))
            return cli.usage(QStringLiteral("vars: the separator is ',' or ';', not '%1'").arg(*s));
        separator = s->front();
    }
    const QStringList &words = cli.positional();
    if (words.size() == 1) {
        if (!openConfiguration(cli, state, words.at(0)))
            return ExitFileError;
        return listVariables(cli, state, separator);
    }
    // export and import take the subcommand, the folder and the CSV path, in that order.
    if (words.size() == 3 && (words.at(0) == QLatin1String("export") || words.at(0) == QLatin1String("import"))) {
        if (!openConfiguration(cli, state, words.at(1)))
            return ExitFileError;
        const QString csvPath = Cli::absolutePath(words.at(2));
        if (words.at(0) == QLatin1String("export"))
            return exportVariables(cli, state, separator, csvPath, !cli.flag(QStringLiteral("no-bom")));
        return importVariables(cli, state, csvPath);
    }
    return cli.usage(
        QStringLiteral("usage: vars CONFIG_DIR | vars export CONFIG_DIR FILE.csv | vars import CONFIG_DIR FILE.csv "
                       "[--separator ';'] [--yes]"));
}

int validateVariables(Cli &cli, const QString &configDir)
{
    AppState state = commandState(cli, false);
    // Builds a command state and passes it to the overload, which does the checking.
    return validateVariables(cli, state, configDir);
}

// When failureText is given, a position failure is stored there instead of printed, and
// ExitRefused is returned either way. Folder and file problems give ExitFileError, with their
// message already printed.
int validateVariables(Cli &cli, AppState &state, const QString &configDir, QString *failureText)
{
    if (!openConfiguration(cli, state, configDir))
        return ExitFileError;
    ByteCounts counts;
    QString error;
    if (!readByteCounts(state.File_ParGen, &counts, &error))
        return cli.fileError(error);
    VariableTable table;
    VariableFileRead read;
    if (!readList(cli, state, table, &read))
        return ExitFileError;
    if (const std::optional<PositionFailure> failure = Controllo_dati(table, counts)) {
        if (failureText)
            *failureText = positionMessage(state.Lang_Table, *failure);
        else
            cli.out << positionMessage(state.Lang_Table, *failure) << Qt::endl;
        return ExitRefused;
    }
    return ExitDone;
}
