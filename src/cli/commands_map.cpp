// `map` and `report`: the byte map of a configuration's variables and its
// commissioning report.

#include "cli/AppContext.h"
#include "cli/Cli.h"
#include "cli/CliJson.h"
#include "core/common/SafeFile.h"
#include "core/opcua/ByteMapDrawing.h"
#include "core/opcua/CommissioningReport.h"
#include "core/opcua/DataArrayMap.h"
#include "core/opcua/VariableFile.h"
#include "core/opcua/VariableTable.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// mapJson indexes this array by the area number, so the order of its entries has to follow
// DataArray::Area.
const char *const kAreaNames[DataArray::AreaCount] = {"read-write", "read-only"};

// The configuration's list and byte counts as the editor reads them; false (and
// the reason printed) when the folder or a file cannot be read.
bool readConfiguration(Cli &cli, AppState &state, const QString &configDir, VariableTable &table, ByteCounts &counts)
{
    // The path is made absolute only for this check. useConfiguration receives configDir exactly
    // as the user typed it.
    if (!QFileInfo(Cli::absolutePath(configDir)).isDir()) {
        cli.err << configDir << ": no such configuration folder" << Qt::endl;
        return false;
    }
    // This call comes before both reads because they take their file paths from state.
    useConfiguration(state, configDir);
    QString error;
    if (!readByteCounts(state.File_ParGen, &counts, &error)) {
        cli.err << error << Qt::endl;
        return false;
    }
    // The table is reset first so that the read starts from empty rows.
    table.resetRows();
    const VariableFileRead read = readVariableFile(state.File_OPC_UA_Server, state.Lang_Table, table);
    // Only an Unreadable status fails here. Any other status is accepted.
    if (read.status == VariableFileRead::Unreadable) {
        cli.err << read.error << Qt::endl;
        return false;
    }
    return true;
}

QString padded(const QString &text, int width)
{
    return text.leftJustified(width, u' ');
}

void printTable(Cli &cli, const LangTable &texts, const DataArray::Map &map)
{
    for (int a = 0; a < DataArray::AreaCount; ++a) {
        const auto area = DataArray::Area(a);
        if (a > 0)
            cli.out << '\n';
        cli.out << DataArray::areaCaption(texts, area, map.areaSize[area]) << '\n';
        // The name column is as wide as the longest name in this area, at least 4 for the heading,
        // plus two spaces. Example: the names Pump and Speed_Setpoint give width 14, so the column
        // is 16 characters.
        int nameWidth = 4;
        for (const DataArray::Variable &v : map.variables)
            if (v.area == area)
                nameWidth = std::max(nameWidth, int(v.name.size()));
        cli.out << padded(QStringLiteral("row"), 5) << padded(QStringLiteral("name"), nameWidth + 2)
                << padded(QStringLiteral("type"), 13) << padded(QStringLiteral("first"), 7)
                << padded(QStringLiteral("last"), 7) << "bit\n";
        for (const DataArray::Variable &v : map.variables) {
            if (v.area != area)
                continue;
            // The last column shows "-" for a variable that occupies no bytes. The bit column
            // shows "-" unless the variable is boolean, in which case it shows the start bit.
            cli.out << padded(QString::number(v.row), 5) << padded(v.name, nameWidth + 2) << padded(v.type, 13)
                    << padded(QString::number(v.firstByte()), 7)
                    << padded(v.occupiesBytes() ? QString::number(v.lastByte()) : QStringLiteral("-"), 7)
                    << (v.boolean ? QString::number(v.startBit) : QStringLiteral("-")) << '\n';
        }
    }
    // A blank line separates the warnings from the last table only when there are warnings.
    if (!map.warnings.empty())
        cli.out << '\n';
    for (const DataArray::Warning &w : map.warnings)
        cli.out << "warning: " << DataArray::warningText(texts, w) << '\n';
}

// Holds the same rows as printTable, plus position and length. It uses null where the table prints
// "-", and it names areas from kAreaNames instead of the translated caption.
QJsonObject mapJson(const LangTable &texts, const DataArray::Map &map)
{
    QJsonArray areas;
    for (int a = 0; a < DataArray::AreaCount; ++a) {
        const auto area = DataArray::Area(a);
        QJsonArray vars;
        for (const DataArray::Variable &v : map.variables) {
            if (v.area != area)
                continue;
            vars.append(QJsonObject{
                {QStringLiteral("row"), v.row},
                {QStringLiteral("name"), v.name},
                {QStringLiteral("type"), v.type},
                {QStringLiteral("position"), v.position},
                {QStringLiteral("length"), v.length},
                {QStringLiteral("first"), v.firstByte()},
                {QStringLiteral("last"), v.occupiesBytes() ? QJsonValue(v.lastByte()) : QJsonValue()},
                {QStringLiteral("bit"), v.boolean ? QJsonValue(v.startBit) : QJsonValue()},
            });
        }
        areas.append(QJsonObject{
            {QStringLiteral("area"), QLatin1String(kAreaNames[a])},
            {QStringLiteral("size"), map.areaSize[area]},
            {QStringLiteral("variables"), vars},
        });
    }
    QJsonArray warnings;
    for (const DataArray::Warning &w : map.warnings) {
        QJsonArray rows;
        for (int row : w.rows)
            rows.append(row);
        // Each warning carries its kind name, the rows it concerns and the translated text that
        // the table output prints.
        warnings.append(QJsonObject{
            {QStringLiteral("kind"), QLatin1String(DataArray::Warning::kindName(w.kind))},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("text"), DataArray::warningText(texts, w)},
        });
    }
    return QJsonObject{{QStringLiteral("areas"), areas}, {QStringLiteral("warnings"), warnings}};
}

} // namespace

int cmdMap(Cli &cli)
{
    AppState state = commandState(cli, false);
    const std::optional<QString> svgPath = cli.option(QStringLiteral("svg"));
    const QStringList &words = cli.positional();
    if (words.size() != 1)
        return cli.usage(QStringLiteral("map: give one CONFIG_DIR"));

    VariableTable table;
    ByteCounts counts;
    // readConfiguration has already printed the reason, so only the exit code is returned.
    if (!readConfiguration(cli, state, words.at(0), table, counts))
        return ExitFileError;
    const DataArray::Map map = DataArray::build(table, counts);

    if (svgPath) {
        // An empty SVG is taken to mean that a variable name holds a character the picture cannot
        // draw.
        const QByteArray svg = DataArray::byteMapSvg(map, state.Lang_Table);
        QString error;
        if (svg.isEmpty())
            return cli.fileError(QStringLiteral("%1: a variable name holds a character the picture cannot show")
                                     .arg(Cli::absolutePath(*svgPath)));
        if (!writeFileSafely(Cli::absolutePath(*svgPath), svg, &error))
            return cli.fileError(error);
    }
    // The map is printed in either form even after the SVG has been written.
    if (cli.json())
        printJson(cli, mapJson(state.Lang_Table, map));
    else
        printTable(cli, state.Lang_Table, map);
    // Warnings make the run end as refused, even though the map was printed and any SVG was
    // written.
    return map.warnings.empty() ? ExitDone : ExitRefused;
}

int cmdReport(Cli &cli)
{
    AppState state = commandState(cli, false);
    const QStringList &words = cli.positional();
    if (words.size() != 2)
        return cli.usage(QStringLiteral("report: give CONFIG_DIR and OUT.html"));

    VariableTable table;
    ByteCounts counts;
    if (!readConfiguration(cli, state, words.at(0), table, counts))
        return ExitFileError;
    // The report's title source is the last component of the folder's absolute path.
    const QString configDir = Cli::absolutePath(words.at(0));
    const QString out = Cli::absolutePath(words.at(1));
    const ReportSource source{
        QFileInfo(configDir).fileName(), configDir, &table, &state.Lang_Table, QDateTime::currentDateTime()};
    if (const Result<void> written = writeCommissioningReport(source, out); !written)
        return cli.fileError(written.error());
    // On success only the absolute path of the report is printed.
    cli.out << out << Qt::endl;
    return ExitDone;
}
