/*
 * Checks the XML variable file, the byte counts read from ParGen, the position check against those
 * counts, and the texts that report a bad position. The fixture creates a configuration folder and
 * an empty table. Its read helper writes the given content to the configured path and reads it
 * into the table; its written helper writes the table and returns the resulting bytes.
 * Parameterised cases cover how single rows are read and which row the position check rejects
 * first.
 */
#include "VariableRows.h"

#include "core/lang/LangTable.h"
#include "core/opcua/VariableFile.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

using C = VariableTable::Column;

const QByteArray kHead = "<OPC_UA_Server><OPC_UA_Server_Variables>";
// Every written file ends with the closing root tag followed by a comment after the root.
const QByteArray kTail = "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.003-->";

QByteArray listFile(const QByteArray &rows)
{
    return kHead + rows + kTail;
}

class VariableFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders.makeConfiguration("Line A");
        table.resetRows();
    }
    QString path() const { return folders.state.File_OPC_UA_Server; }
    // Overwrites the list file with content, then reads it into the fixture's table.
    VariableFileRead read(const QByteArray &content)
    {
        folders.writeFile(path(), content);
        return readVariableFile(path(), folders.state.Lang_Table, table);
    }
    QByteArray written()
    {
        QString error;
        // EXPECT rather than ASSERT, so the file is still read back and compared after a failed
        // write.
        EXPECT_TRUE(writeVariableFile(path(), table, &error)) << error.toStdString();
        return TestFolders::readFile(path());
    }

    TestFolders folders;
    VariableTable table;
};

TEST_F(VariableFile, WritesTheRowsBeforeTheFirstRowWithoutAType)
{
    fillRow(table, 1, {"Y", "Boolean", "0", "3", "1", "Run", "Read Only", "N", "N", "N", "motor on"});
    fillRow(table, 2, {"N", "String", "10", "", "20", "", "Read/Write", "Y", "N", "Y", ""});
    // A Type of only spaces counts as no type. Writing stops here, so the typed row 4 is dropped
    // as well. Empty attributes are still written as "".
    fillRow(table, 3, {"Y", "  ", "30", "", "", "lost", "", "N", "N", "N", ""});
    fillRow(table, 4, {"Y", "Int16", "40", "", "2", "after", "", "N", "N", "N", ""});
    EXPECT_EQ(written(),
        listFile("<row Enable=\"Y\" Type=\"Boolean\" Position=\"0\" StartBit=\"3\" Length=\"1\" Name=\"Run\" "
                 "ReadWrite=\"Read Only\" Swap=\"N\" SwapWord=\"N\" SwapAll=\"N\" Mnemonic=\"motor on\"/>"
                 "<row Enable=\"N\" Type=\"String\" Position=\"10\" StartBit=\"\" Length=\"20\" Name=\"\" "
                 "ReadWrite=\"Read/Write\" Swap=\"Y\" SwapWord=\"N\" SwapAll=\"Y\" Mnemonic=\"\"/>"));
}

TEST_F(VariableFile, WritesAnEmptyListAndRefusesTextsXmlCannotHold)
{
    // An empty table writes a self-closing variables element.
    const QByteArray empty = "<OPC_UA_Server><OPC_UA_Server_Variables/></OPC_UA_Server><!--SW_VERSION = 1.003-->";
    EXPECT_EQ(written(), empty);

    // Character 7 cannot appear in XML 1.0 text. The write must fail, name the attribute as
    // "row@Name", and leave the earlier file unchanged.
    fillRow(table, 1, {"Y", "Byte", "0", "", "1", QString("bell") + QChar(7), "", "N", "N", "N", ""});
    QString error;
    EXPECT_FALSE(writeVariableFile(path(), table, &error));
    EXPECT_TRUE(error.contains("row@Name")) << error.toStdString();
    EXPECT_EQ(TestFolders::readFile(path()), empty); // the old file stays
}

struct ReadCase
{
    const char *name;
    QByteArray row;     // one child of OPC_UA_Server_Variables
    QStringList values; // row 1 as read
    // Whether Length in row 1 is read-only after reading.
    bool lengthLocked;
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

// Read rules shown by the cases. Enable is "Y" unless it is exactly "N". A check box is "Y" when
// its attribute is present and not "N", and "N" when it is missing. A fixed-size type locks Length
// without replacing a value from the file. Any element name is accepted, and extra attributes are
// ignored. Entity and character references, including ones beyond the Basic Multilingual Plane,
// are decoded.
const ReadCase kReadCases[] = {
    {"RowWithoutAttributes", "<row/>", kEmptyRow, false},
    {"AnyEnableButNIsEnabled", "<row Enable=\"y\" Swap=\"1\" SwapWord=\"\" SwapAll=\"N\"/>",
        {"Y", "", "", "", "", "", "", "Y", "Y", "N", ""}, false},
    {"NDisables", "<row Enable=\"N\"/>", {"N", "", "", "", "", "", "", "N", "N", "N", ""}, false},
    {"FixedTypeLocksLengthButTheFileValueStands", "<row Type=\"Int32\" Length=\"7\" ReadWrite=\"Read Only\"/>",
        {"Y", "Int32", "", "", "7", "", "Read Only", "N", "N", "N", ""}, true},
    {"MissingLengthAndReadWriteReplaceTheTypeRule", "<row Type=\"Double\"/>",
        {"Y", "Double", "", "", "", "", "", "N", "N", "N", ""}, true},
    {"StringLeavesLengthEditable", "<row Type=\"String\" Length=\"32\" ReadWrite=\"Read/Write\"/>",
        {"Y", "String", "", "", "32", "", "Read/Write", "N", "N", "N", ""}, false},
    {"UnknownTypeAndReadWriteAreKeptAsTheyStand",
        "<variable Type=\"int32\" Position=\"-3\" StartBit=\"9\" Length=\"x\" ReadWrite=\"rw\" Extra=\"1\"/>",
        {"Y", "int32", "-3", "9", "x", "", "rw", "N", "N", "N", ""}, false},
    {"TextsKeepEveryCharacter",
        "<row Name=\" a &quot;b&quot;, &amp; &lt;c&gt; \" Mnemonic=\"x&#13;&#10;y&#9;&#x65E5;&#x672C; &#x1F600;\"/>",
        {"Y", "", "", "", "", " a \"b\", & <c> ", "", "N", "N", "N",
            QString::fromUtf8("x\r\ny\t\u65E5\u672C \U0001F600")},
        false},
};

class VariableFileRow
    : public VariableFile
    , public ::testing::WithParamInterface<ReadCase>
{};

TEST_P(VariableFileRow, IsReadWithTheEditorsDefaultsAndOrder)
{
    const ReadCase &c = GetParam();
    const VariableFileRead r = read(listFile(c.row));
    ASSERT_EQ(r.status, VariableFileRead::Read) << r.error.toStdString();
    EXPECT_EQ(r.rows, 1);
    EXPECT_EQ(rowValues(table, 1), c.values);
    EXPECT_EQ(table.isReadOnly(1, C::ColLength), c.lengthLocked);
    // Row 2 must stay empty: one element fills exactly one row.
    EXPECT_EQ(rowValues(table, 2), kEmptyRow);
}

INSTANTIATE_TEST_SUITE_P(Cases, VariableFileRow, ::testing::ValuesIn(kReadCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(VariableFile, TakesTheFirst250ElementsAndSkipsComments)
{
    // A leading comment must not count as an element. The 260 elements carry positions 1 to 260,
    // so the checks below show that the first 250 are kept in order.
    QByteArray rows = "<!-- a note -->";
    for (int i = 1; i <= 260; ++i)
        rows += "<row Type=\"Byte\" Position=\"" + QByteArray::number(i) + "\"/>";
    const VariableFileRead r = read(listFile(rows));
    EXPECT_EQ(r.rows, 250);
    EXPECT_EQ(table.text(1, C::ColPosition), "1");
    EXPECT_EQ(table.text(250, C::ColPosition), "250");
}

TEST_F(VariableFile, AnUnchangedListIsWrittenBackIdentically)
{
    const QByteArray original = TestFolders::readFile(QStringLiteral(TESSERA_TEST_DATA "/OPC_UA_Server.xml"));
    ASSERT_FALSE(original.isEmpty());
    const VariableFileRead r = read(original);
    ASSERT_EQ(r.status, VariableFileRead::Read);
    EXPECT_EQ(r.rows, 6);
    // An unchanged list must write back byte for byte as it was read.
    EXPECT_EQ(written(), original);
}

TEST_F(VariableFile, MissingFileGivesAnEmptyList)
{
    // No file is written first, so the result is Missing with zero rows rather than an error.
    const VariableFileRead r = readVariableFile(path(), folders.state.Lang_Table, table);
    EXPECT_EQ(r.status, VariableFileRead::Missing);
    EXPECT_EQ(r.rows, 0);
    EXPECT_EQ(rowValues(table, 1), kEmptyRow);
}

TEST_F(VariableFile, UnreadableFilesAreReportedWithTheirNameAndLeaveTheListEmpty)
{
    const struct
    {
        QByteArray content;
        const char *words;
    } cases[] = {
        {listFile("<row Type=\"Byte\"><row/>"), "line 1"},
        {"<?xml version=\"1.0\"?>" + listFile("<row Type=\"Byte\"/>"), "root element"},
        {"<!-- x -->" + listFile("<row Type=\"Byte\"/>"), "root element"},
        {"<OPC_UA_Server><Variables><row Type=\"Byte\"/></Variables></OPC_UA_Server>", "OPC_UA_Server_Variables"},
        {"", "Premature end of document"},
    };
    for (const auto &c : cases) {
        // The table is reset before each case, so the empty row 1 checked below shows that a
        // failed read adds nothing.
        table.resetRows();
        const VariableFileRead r = read(c.content);
        EXPECT_EQ(r.status, VariableFileRead::Unreadable) << c.content.constData();
        EXPECT_TRUE(r.error.startsWith(path())) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QLatin1String(c.words))) << r.error.toStdString();
        EXPECT_EQ(rowValues(table, 1), kEmptyRow);
    }
}

TEST_F(VariableFile, ByteCountsComeFromParGenWithTheirDefaults)
{
    const struct
    {
        QByteArray content; // empty: no file
        // The input and output byte counts expected after reading.
        int in, out;
    } cases[] = {
        {"", 1438, 1438},
        {"<ParGen><PROFINET_NB_IN>100</PROFINET_NB_IN><PROFINET_NB_OUT>20</PROFINET_NB_OUT></ParGen>", 100, 20},
        {"<ParGen><PROFINET_NB_IN>0</PROFINET_NB_IN><PROFINET_NB_OUT>$10</PROFINET_NB_OUT></ParGen>", 0, 16},
        {"<ParGen><PROFINET_NB_IN>abc</PROFINET_NB_IN><PROFINET_NB_OUT></PROFINET_NB_OUT></ParGen>", 1438, 1438},
        {"<ParGen><PROFINET_NB_OUT> 7</PROFINET_NB_OUT></ParGen>", 1438, 7},
    };
    const QString parGen = folders.state.File_ParGen;
    for (const auto &c : cases) {
        QFile::remove(parGen);
        if (!c.content.isEmpty())
            folders.writeFile(parGen, c.content);
        // Starting from {1, 1} shows that the defaults are written even when the file is missing.
        ByteCounts counts{1, 1};
        QString error;
        EXPECT_TRUE(readByteCounts(parGen, &counts, &error)) << c.content.constData();
        EXPECT_EQ(counts.Max_Byte_In, c.in) << c.content.constData();
        EXPECT_EQ(counts.Max_Byte_Out, c.out) << c.content.constData();
    }

    // An unclosed root and a leading XML declaration both make the file unreadable. The error
    // starts with the path, and the input count still falls back to 1438.
    for (const char *unreadable : {"<ParGen><PROFINET_NB_IN>5</PROFINET_NB_IN>",
             "<?xml version=\"1.0\"?><ParGen><PROFINET_NB_IN>5</PROFINET_NB_IN></ParGen>"}) {
        folders.writeFile(parGen, unreadable);
        ByteCounts counts;
        QString error;
        EXPECT_FALSE(readByteCounts(parGen, &counts, &error)) << unreadable;
        EXPECT_TRUE(error.startsWith(parGen)) << error.toStdString();
        EXPECT_EQ(counts.Max_Byte_In, 1438);
    }
}

struct CheckCase
{
    const char *name;
    ByteCounts counts;
    QList<QStringList> rows;
    // Which row fails first, or 0 when every row passes.
    int failRow; // 0: passes
    // The byte count the failing row was checked against.
    int failBound;
};

void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

// Builds a row with only Enable, Type, Position and ReadWrite set. Every other text is empty and
// every check box is "N".
QStringList variable(const char *enable, const char *type, const char *position, const char *readWrite)
{
    return {enable, type, position, "", "", "", readWrite, "N", "N", "N", ""};
}

// A position passes only if it is a whole number from 0 to one less than its bound, so 1437 passes
// and 1438 fails with the default 1438 from {}. Only the exact text "Read/Write" uses the output
// count; every other access text uses the input count. Disabled rows and rows with a blank type
// are skipped, so the third row is the first one checked.
const CheckCase kCheckCases[] = {
    {"LastPositionBelowTheDefaultPasses", {}, {variable("Y", "Byte", "1437", "Read Only")}, 0, 0},
    {"PositionAtTheDefaultFails", {}, {variable("Y", "Byte", "1438", "Read Only")}, 1, 1438},
    {"ReadWriteIsBoundByTheOutputCount", {100, 20},
        {variable("Y", "Byte", "50", "Read Only"), variable("Y", "Byte", "20", "Read/Write")}, 2, 20},
    {"AnyOtherAccessTextIsBoundByTheInputCount", {10, 100}, {variable("Y", "Byte", "50", "read/write")}, 1, 10},
    {"OutputCountZeroFailsEveryReadWrite", {1438, 0}, {variable("Y", "Byte", "0", "Read/Write")}, 1, 0},
    {"InputCountZeroFailsEveryReadOnly", {0, 1438}, {variable("Y", "Byte", "0", "Read Only")}, 1, 0},
    {"EmptyPositionFails", {}, {variable("Y", "Byte", "", "Read Only")}, 1, 1438},
    {"PositionThatIsNoNumberFails", {}, {variable("Y", "Byte", "4.5", "Read Only")}, 1, 1438},
    {"NegativePositionFails", {}, {variable("Y", "Byte", "-1", "Read Only")}, 1, 1438},
    {"HexadecimalPositionIsANumber", {}, {variable("Y", "Byte", "$10", "Read Only")}, 0, 0},
    {"DisabledAndTypelessRowsAreNotLookedAt", {},
        {variable("N", "Byte", "abc", "Read Only"), variable("Y", " ", "abc", "Read Only"),
            variable("Y", "Int16", "9999", "Read Only")},
        3, 1438},
};

class PositionCheck : public ::testing::TestWithParam<CheckCase>
{};

TEST_P(PositionCheck, FindsTheFirstBadRow)
{
    const CheckCase &c = GetParam();
    VariableTable table;
    table.resetRows();
    for (int i = 0; i < c.rows.size(); ++i)
        fillRow(table, i + 1, c.rows.at(i));
    // Returns the first failing row and its bound, or nothing when all rows pass.
    const std::optional<PositionFailure> failure = Controllo_dati(table, c.counts);
    ASSERT_EQ(failure.has_value(), c.failRow != 0);
    if (failure) {
        EXPECT_EQ(failure->row, c.failRow);
        EXPECT_EQ(failure->bound, c.failBound);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PositionCheck, ::testing::ValuesIn(kCheckCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PositionMessage, NamesTheRowAndTheLastPosition)
{
    LangTable texts;
    texts.Build_Default_Table();
    // The message shows bound - 1 as the last allowed position, here 1437. formatNumbers fills
    // each %d in order, ignores the extra number, and leaves %s untouched.
    EXPECT_EQ(positionMessage(texts, {1, 1438}), "Error row 1!! Position Must be Between 0 and 1437");
    EXPECT_EQ(formatNumbers("%d of %d, %s", {12, 250, 3}), "12 of 250, %s");
}

} // namespace
