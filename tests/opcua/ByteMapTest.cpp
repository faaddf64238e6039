// The byte map seen from outside: tessera-cli map and report, the editor's Byte
// Map view and its CSV buttons.

#include "VariableRows.h"

#include "core/lang/LangTable.h"
#include "core/opcua/ByteMapDrawing.h"
#include "gui/opcua/ByteMapView.h"
#include "gui/opcua/TFOPC_UA_Server_Access.h"
#include "gui/opcua/VariableGrid.h"
#include "support/CliRun.h"
#include "support/ScriptedPorts.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

using C = VariableTable::Column;

// Parameter file with 100 input and 20 output bytes; these set the sizes of the two areas, 100
// read-only and 20 read/write, as the JSON test shows.
const QByteArray kParGen100In20Out =
    "<ParGen><PROFINET_NB_IN>100</PROFINET_NB_IN><PROFINET_NB_OUT>20</PROFINET_NB_OUT></ParGen>";

// Note the order: the parameters are position then length, while the template puts StartBit at %3
// and Length at %4. Values are inserted unescaped, so a name may carry XML entities.
QByteArray row(const char *type, const char *position, const char *length, const char *name,
    const char *rw = "Read Only", const char *bit = "", const char *swap = "N")
{
    return QStringLiteral("<row Enable=\"Y\" Type=\"%1\" Position=\"%2\" StartBit=\"%3\" Length=\"%4\" Name=\"%5\" "
                          "ReadWrite=\"%6\" Swap=\"%7\" SwapWord=\"N\" SwapAll=\"N\" Mnemonic=\"\"/>")
        .arg(QLatin1String(type), QLatin1String(position), QLatin1String(bit), QLatin1String(length),
            QString::fromUtf8(name), QLatin1String(rw), QLatin1String(swap))
        .toUtf8();
}

// Wraps the rows in the element structure of the variable list file and adds the trailing version
// comment.
QByteArray listFile(const QByteArray &rows)
{
    return "<OPC_UA_Server><OPC_UA_Server_Variables>" + rows
           + "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.003-->";
}

// Ten variables saved and validated "OK", and still wrong: the mistakes a new user made.
QByteArray newUsersList()
{
    // Worked faults: Temperature covers 6 to 9 and Pressure 8 to 11; Setpoint ends at 21 in the
    // 20-byte read/write area; Message runs from 24 to 5023, over Counter, Counter and Level; Run
    // sets swap on a Boolean; the name Counter appears twice.
    return listFile(row("Int32", "6", "4", "Temperature") + row("Int32", "8", "4", "Pressure")
                    + row("Boolean", "0", "1", "Run", "Read Only", "0", "Y")
                    + row("Boolean", "0", "1", "Stop", "Read Only", "1")
                    + row("UInt32", "18", "4", "Setpoint", "Read/Write") + row("String", "24", "5000", "Message")
                    + row("Int16", "40", "2", "Counter") + row("Int16", "42", "2", "Counter")
                    + row("UInt16", "0", "2", "Mode", "Read/Write") + row("Float", "60", "4", "Level"));
}

// B and C share byte 4 but use bits 0 and 7, and D covers 16 to 19 inside the 20-byte read/write
// area, so no warning is raised.
QByteArray cleanList()
{
    return listFile(row("Int32", "0", "4", "A") + row("Boolean", "4", "1", "B", "Read Only", "0")
                    + row("Boolean", "4", "1", "C", "Read Only", "7") + row("UInt32", "16", "4", "D", "Read/Write"));
}

// xmllint's verdict on a file: empty when it is well-formed.
QString xmllint(const QString &path)
{
    // --noout prints nothing for a well-formed file; a non-zero exit carries the parser's message
    // on stderr. The xmllint program must be on the path.
    const CliRun run = runProgram(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    if (run.exitCode == 0)
        return {};
    return QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.err);
}

class MapCommand : public ::testing::Test
{
protected:
    // Each test works in a new configuration named "Line A".
    void SetUp() override { folders.makeConfiguration("Line A"); }
    QString conf() const { return folders.state.Conf_Folder; }
    void write(const QByteArray &parGen, const QByteArray &list)
    {
        // An empty parGen leaves the parameter file as it is, which some tests need so that
        // another command or the defaults decide it.
        if (!parGen.isEmpty())
            folders.writeFile(folders.state.File_ParGen, parGen);
        folders.writeFile(folders.state.File_OPC_UA_Server, list);
    }
    TestFolders folders;
};

TEST_F(MapCommand, TableThenOneLinePerWarningAndExit1)
{
    // A whole parameter file, as the communication editor saves it.
    ASSERT_EQ(runCli({"params", conf(), "PROFINET_NB_IN=100", "PROFINET_NB_OUT=20", "NTP_Poll_Time=60"}).exitCode, 0);
    write({}, newUsersList());
    const CliRun run = runCli({"map", conf()});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // Keeps only the warning lines; the table lines are matched separately below.
    const QStringList warnings = lines.filter(QRegularExpression(QStringLiteral("^warning: ")));
    EXPECT_EQ(warnings, QStringList({"warning: Bytes 8 to 9 are shared by row 1 and row 2",
                            "warning: The variable of row 3 has a swap option ticked on the one-byte type Boolean",
                            "warning: The variable of row 5 ends at byte 21, past the end of its area (last byte 19)",
                            "warning: The variable of row 6 ends at byte 5023, past the end of its area (last byte 99)",
                            "warning: Bytes 40 to 41 are shared by row 6 and row 7",
                            "warning: Bytes 42 to 43 are shared by row 6 and row 8",
                            "warning: Bytes 60 to 63 are shared by row 6 and row 10",
                            "warning: The name \"Counter\" is used by row 7, row 8"}));
    // Table columns are row, name, type, first byte, last byte and bit, with "-" when a variable
    // has no bit.
    EXPECT_TRUE(lines.contains(QRegularExpression(QStringLiteral("^5 +Setpoint +UInt32 +18 +21 +-$"))));
    EXPECT_TRUE(lines.contains(QRegularExpression(QStringLiteral("^4 +Stop +Boolean +0 +0 +1$"))));

    // The editor's own check still passes: the map warns, it never refuses.
    EXPECT_EQ(runCli({"validate", conf()}).exitCode, 0);
}

TEST_F(MapCommand, CleanListExits0)
{
    write(kParGen100In20Out, cleanList());
    const CliRun run = runCli({"map", conf()});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains(QLatin1String("warning:")));
}

TEST_F(MapCommand, JsonHoldsTheSameData)
{
    write(kParGen100In20Out, newUsersList());
    // The JSON form gives the same exit code as the text form.
    const CliRun run = runCli({"map", conf(), "--json"});
    EXPECT_EQ(run.exitCode, 1);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.stdOut, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray areas = doc.object().value("areas").toArray();
    ASSERT_EQ(areas.size(), 2);
    // The read/write area comes first with 20 bytes; the read-only area holds the 8 rows left once
    // Setpoint and Mode are taken out.
    EXPECT_EQ(areas[0].toObject().value("area").toString(), "read-write");
    EXPECT_EQ(areas[0].toObject().value("size").toInt(), 20);
    EXPECT_EQ(areas[1].toObject().value("size").toInt(), 100);
    const QJsonArray readOnly = areas[1].toObject().value("variables").toArray();
    ASSERT_EQ(readOnly.size(), 8);
    // The fourth read-only variable is Stop, row 4 at bit 1. Temperature, the first, ends at byte
    // 9 and has a null bit.
    const QJsonObject stop = readOnly[3].toObject();
    EXPECT_EQ(stop.value("row").toInt(), 4);
    EXPECT_EQ(stop.value("bit").toInt(), 1);
    EXPECT_EQ(readOnly[0].toObject().value("last").toInt(), 9);
    EXPECT_TRUE(readOnly[0].toObject().value("bit").isNull());

    const QJsonArray warnings = doc.object().value("warnings").toArray();
    // The same eight warnings as the text output, in the same order: the overlap of rows 1 and 2
    // comes first and the repeated name Counter comes last.
    ASSERT_EQ(warnings.size(), 8);
    EXPECT_EQ(warnings[0].toObject().value("kind").toString(), "overlap");
    EXPECT_EQ(warnings[0].toObject().value("rows").toArray(), QJsonArray({1, 2}));
    EXPECT_EQ(warnings[7].toObject().value("kind").toString(), "repeated-name");
    EXPECT_EQ(warnings[7].toObject().value("rows").toArray(), QJsonArray({7, 8}));
}

TEST_F(MapCommand, SvgIsWellFormedAndShowsEveryVariable)
{
    // A name with the characters XML escapes, and one with a character it cannot hold.
    write(kParGen100In20Out, listFile(row("Int32", "0", "4", "a&lt;b&amp;&quot;c") + row("Int16", "2", "2", "tab&#9;x")
                                      + row("String", "90", "40", "Long")));
    const QString svg = QDir(folders.exeFolder()).filePath("map.svg");
    const CliRun run = runCli({"map", conf(), "--svg", svg});
    EXPECT_EQ(run.exitCode, 1); // the overlap of rows 1 and 2, the string past the end
    EXPECT_EQ(xmllint(svg), "");
    const QByteArray data = TestFolders::readFile(svg);
    // One data-row attribute for each of the three variables.
    EXPECT_EQ(data.count("data-row="), 3);
    EXPECT_TRUE(data.contains("url(#overlap)"));
}

TEST_F(MapCommand, NamesXmlCannotHoldStillGiveAWellFormedPicture)
{
    // Typed or imported, a name may hold a control character that no XML file can store.
    VariableTable table;
    table.resetRows();
    // The name holds the control character 0x01, placed straight in the grid and not read from a
    // file.
    fillRow(table, 1, {"Y", "Int16", "0", "", "2", QStringLiteral("bad\x01name"), "Read Only", "N", "N", "N", ""});
    LangTable texts;
    texts.Build_Default_Table();
    // The drawing is built directly from a DataArray, bypassing the command line; ByteCounts() is
    // passed as constructed, with nothing set on it.
    const QByteArray svg = DataArray::byteMapSvg(DataArray::build(table, ByteCounts()), texts);
    ASSERT_FALSE(svg.isEmpty());
    const QString path = folders.writeFile(QStringLiteral("bad.svg"), svg);
    EXPECT_EQ(xmllint(path), "");
    // The control character appears as U+FFFD, whose UTF-8 bytes are EF BF BD.
    EXPECT_TRUE(svg.contains("bad\xEF\xBF\xBDname"));
}

TEST_F(MapCommand, ReportIsOneWellFormedFileWithTheCompilersFigures)
{
    // No parameter file: the parameter bank holds its defaults, checksum 3466.
    write({}, newUsersList());
    const QString out = QDir(folders.exeFolder()).filePath("report.html");
    const CliRun run = runCli({"report", conf(), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), out);
    EXPECT_EQ(xmllint(out), "");
    const QString html = QString::fromUtf8(TestFolders::readFile(out));
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(html.contains("<td>Line A</td>"));
    EXPECT_TRUE(html.contains("2048 bytes, checksum 3466 (0x00000D8A)"));
    // 16 header bytes, 10 records of 16, a zero byte and 64 name characters with their zero bytes.
    EXPECT_TRUE(html.contains("<td>251 bytes</td>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_TRUE(html.contains("The name &quot;Counter&quot; is used by row 7, row 8"));
    EXPECT_TRUE(html.contains("<th>Name of Station</th><td>devicename1</td>"));
    EXPECT_TRUE(html.contains("GSDML-V2.31-Korvell-GWX4410-"));
    // Nothing from outside.
    EXPECT_FALSE(html.contains("src=")) << "no outside files";
    EXPECT_FALSE(html.contains("href="));
    EXPECT_FALSE(html.contains("http://www.w3.org/2000/svg\"", Qt::CaseSensitive) && html.count("http") > 1);
}

TEST_F(MapCommand, UnreadableListIsAFileError)
{
    // The list is cut off in the middle of a tag, so it cannot be parsed.
    write(kParGen100In20Out, "<OPC_UA_Server><OPC_UA");
    const CliRun run = runCli({"map", conf()});
    // Exit code 3 marks a file error, different from 1 for warnings; the message names the
    // unreadable file.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("OPC_UA_Server.xml")) << run.err.toStdString();
}

// The editor with its Byte Map view.
class ByteMapEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders.makeConfiguration("Line A");
        // The parameter file is written before the form is built, so both areas have their sizes.
        folders.writeFile(folders.state.File_ParGen, kParGen100In20Out);
        // The form works on the test folders' state and on scripted ports, which answer dialogs
        // and record opened links in place of a user.
        form = std::make_unique<TFOPC_UA_Server_Access>(folders.state, ports.ports);
    }
    VariableTable &table() { return form->table(); }
    void open(const QByteArray &list)
    {
        // The list is written before the form is shown; the tests that follow find its rows in the
        // grid after this call.
        folders.writeFile(folders.state.File_OPC_UA_Server, list);
        form->show();
    }
    ByteMapView *view()
    {
        // Clicks the Byte Map button on every call, so each test calls this once and keeps the
        // pointer it gets back.
        QTest::mouseClick(form->Btn_ByteMap, Qt::LeftButton);
        return form->byteMapView();
    }
    TestFolders folders;
    ScriptedPorts ports;
    std::unique_ptr<TFOPC_UA_Server_Access> form;
};

TEST_F(ByteMapEditor, FollowsAnEditNotYetSaved)
{
    open(newUsersList());
    ByteMapView *v = view();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->map().warnings.size(), 8u);
    EXPECT_EQ(v->LB_Warnings->count(), 8);

    // Moving Pressure from 8 to 12 ends its overlap with Temperature.
    table().setData(table().modelIndex(2, C::ColPosition), QStringLiteral("12"));
    // Lets the view act on the model's change before the map is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(v->map().warnings.size(), 7u);
    EXPECT_EQ(v->map().variables[1].firstByte(), 12);
    EXPECT_EQ(
        v->LB_Warnings->item(0)->text(), "The variable of row 3 has a swap option ticked on the one-byte type Boolean");
    EXPECT_FALSE(QFileInfo(folders.state.File_OPC_UA_Server).lastModified().isNull());
    // The file still holds the old position: the view follows the grid without saving it.
    EXPECT_TRUE(TestFolders::readFile(folders.state.File_OPC_UA_Server).contains("Position=\"8\""))
        << "nothing is saved";
}

TEST_F(ByteMapEditor, AWarningOrAVariableSelectsItsRow)
{
    open(newUsersList());
    ByteMapView *v = view();
    // The fourth warning is about row 6, the String running past its area.
    v->LB_Warnings->setCurrentRow(3);
    QTest::mouseClick(v->LB_Warnings->viewport(), Qt::LeftButton, {},
        v->LB_Warnings->visualItemRect(v->LB_Warnings->item(3)).center());
    EXPECT_EQ(form->focusedRow(), 6);
    EXPECT_EQ(form->ASG->currentIndex().column(), int(C::ColName));

    // A click on Setpoint's bytes in the Read/Write area.
    const DataArray::Layout layout(v->map());
    const QRect setpoint = layout.shape(v->map().variables[4]).front();
    // Variables are kept in row order, so index 4 is row 5, Setpoint.
    ASSERT_EQ(v->map().variables[4].row, 5);
    QTest::mouseClick(v->canvas, Qt::LeftButton, {}, setpoint.center());
    EXPECT_EQ(form->focusedRow(), 5);
    EXPECT_EQ(v->canvas->highlightRow(), 5);
    // Stop's bit strip lies in the same byte as Run's.
    const QRect stop = layout.shape(v->map().variables[3]).front();
    // Run and Stop both lie in byte 0; the point inside Stop's strip must resolve to row 4, not to
    // Run's row 3.
    EXPECT_EQ(v->canvas->rowAt(stop.center()), 4);
}

TEST_F(ByteMapEditor, CsvButtonsRoundTripTheGrid)
{
    open(newUsersList());
    std::vector<QStringList> before;
    // Snapshot of the ten rows, to compare with after the import.
    for (int r = 1; r <= 10; ++r)
        before.push_back(rowValues(table(), r));

    const QString csv = QDir(folders.exeFolder()).filePath("vars.csv");
    // The scripted save dialog answers with this path.
    ports.prompts.saveAnswer = csv;
    QTest::mouseClick(form->Btn_ExportCsv, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(csv));
    EXPECT_EQ(ports.prompts.saveRequests.last().pattern, "*.csv");

    // Empty the grid, then import: the grid is back, not yet saved.
    table().resetRows();
    ports.prompts.openAnswer = csv;
    QTest::mouseClick(form->Btn_ImportCsv, Qt::LeftButton);
    // No message is shown on a successful import.
    EXPECT_TRUE(ports.prompts.shown.isEmpty()) << ports.prompts.last().toStdString();
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(rowValues(table(), r), before[std::size_t(r - 1)]) << "row " << r;
    EXPECT_EQ(rowValues(table(), 11), kEmptyRow);
    EXPECT_TRUE(table().isReadOnly(1, C::ColLength));  // Int32: locked by its type
    EXPECT_FALSE(table().isReadOnly(6, C::ColLength)); // String: free

    // A refused file leaves the grid as it was.
    folders.writeFile(QStringLiteral("bad.csv"), "Enable,Type,Nonsense\r\nY,Int16,1\r\n");
    ports.prompts.openAnswer = QDir(folders.exeFolder()).filePath("bad.csv");
    QTest::mouseClick(form->Btn_ImportCsv, Qt::LeftButton);
    // One error message is shown and row 1 keeps its value, so the refusal changes no row.
    ASSERT_EQ(ports.prompts.shown.size(), 1);
    EXPECT_EQ(ports.prompts.shown[0].kind, ScriptedPrompts::Shown::Error);
    EXPECT_EQ(rowValues(table(), 1), before[0]);
}

TEST_F(ByteMapEditor, SaveReportWritesTheListAsShownAndOpensIt)
{
    open(cleanList());
    ByteMapView *v = view();
    // The rename is not saved, so the report must come from the grid as shown.
    table().setData(table().modelIndex(1, C::ColName), QStringLiteral("Renamed"));
    const QString out = QDir(folders.exeFolder()).filePath("r.html");
    ports.prompts.saveAnswer = out;
    QTest::mouseClick(v->Btn_SaveReport, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(out)) << ports.prompts.last().toStdString();
    EXPECT_TRUE(QString::fromUtf8(TestFolders::readFile(out)).contains("<td>Renamed</td>"));
    // The report is opened exactly once, through the links port, as a local file URL.
    ASSERT_EQ(ports.links.opened.size(), 1);
    EXPECT_EQ(ports.links.opened[0], QUrl::fromLocalFile(out));
}

// TESSERA_SCREENSHOT_DIR=docs/screenshots: saves the Byte Map view of the new user's list.
TEST_F(ByteMapEditor, Screenshot)
{
    const QByteArray dir = qgetenv("TESSERA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set TESSERA_SCREENSHOT_DIR to save the screenshot";
    open(newUsersList());
    ByteMapView *v = view();
    // A fixed size keeps the screenshots the same size on every run.
    v->resize(1320, 800);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    // Picks the first warning, then waits 200 ms before the view is grabbed.
    v->chooseWarning(0);
    QTest::qWait(200);
    EXPECT_TRUE(v->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("byte-map.png")));
    EXPECT_TRUE(form->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("opcua-variables-byte-map.png")));
}

} // namespace
