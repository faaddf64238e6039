/*
 * Tests how DataArray::build places the editor's variable rows into an input area and an output
 * area of given byte sizes, and which warnings it raises about overlaps, bad lengths, bits, swaps,
 * names and types. Each case fills a VariableTable through fill() and runs build with its byte
 * counts. The warnings are then reduced to (kind, rows) pairs in a std::set, so the order of
 * warnings does not matter, and each warning's text is checked for its row numbers. Separate tests
 * check the message wording and order, where the saved list stops, how Layout splits a variable
 * into drawn pieces, and the colours given to variables.
 */
#include "VariableRows.h"

#include "core/lang/LangTable.h"
#include "core/opcua/ByteMapDrawing.h"
#include "core/opcua/DataArrayMap.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <set>

namespace {

using DataArray::Warning;
using K = Warning::Kind;

// One variable as the editor's row holds it; only what a case needs differs.
struct Var
{
    // Each field is a UTF-8 text written into a cell. The defaults give an enabled, Read Only row
    // named V with no start bit and no swaps, so a case lists only the fields it tests.
    const char *type;
    const char *position;
    const char *length = nullptr; // nullptr: the type's length ("10" for strings)
    const char *name = "V";
    const char *rw = "Read Only";
    const char *bit = "";
    const char *enable = "Y";
    const char *swap = "N";
    const char *swapAll = "N";
};

// A nonzero fixed length for the type is used as it is. Zero, the answer for types with no fixed
// length such as String, gives "10".
QString typeLength(const QString &type)
{
    const int n = DataArray::fixedLength(type);
    return n ? QString::number(n) : QStringLiteral("10");
}

// Rows are written from 1 onwards after a reset, so the row numbers in a case's expected warnings
// are the positions of its entries. The eleven values follow the columns after N: Enable, Type,
// Position, Start Bit, Length, Name, R/W, Swap, Swap Word (always "N"), Swap All and Mnemonic
// (always empty).
void fill(VariableTable &table, const std::vector<Var> &vars)
{
    table.resetRows();
    int row = 1;
    for (const Var &v : vars) {
        const QString type = QString::fromUtf8(v.type);
        fillRow(table, row++,
            {v.enable, type, v.position, v.bit, v.length ? QString::fromUtf8(v.length) : typeLength(type),
                QString::fromUtf8(v.name), v.rw, v.swap, "N", v.swapAll, ""});
    }
}

// The part of a warning a case compares: its kind and the rows it names, in the order build gives
// them. operator< compares kind first, then the rows, so a std::set holds each pair once.
struct Found
{
    K kind;
    std::vector<int> rows;
    bool operator<(const Found &o) const { return std::tie(kind, rows) < std::tie(o.kind, o.rows); }
    bool operator==(const Found &o) const { return kind == o.kind && rows == o.rows; }
};

// Lets gtest print a failing set readably: the kind's name followed by "rows 1 2" for rows {1, 2}.
std::ostream &operator<<(std::ostream &os, const Found &f)
{
    os << Warning::kindName(f.kind) << " rows";
    for (int r : f.rows)
        os << ' ' << r;
    return os;
}

// nbIn and nbOut are the sizes of the Read Only and Read/Write areas. With the default 20 output
// bytes, a Read/Write UInt32 at 18 covers bytes 18 to 21 and passes the area's last byte, 19.
struct Case
{
    const char *what;
    std::vector<Var> vars;
    std::set<Found> expected;
    int nbIn = 100;
    int nbOut = 20;
};

// Names are distinct unless a case is about names.
const Case kCases[] = {
    {"clean list: two Booleans on different bits of one byte, a variable ending exactly at its area's end",
        {{"Int32", "0", nullptr, "A"}, {"Int16", "4", nullptr, "B"}, {"Boolean", "6", nullptr, "C", "Read Only", "0"},
            {"Boolean", "6", nullptr, "D", "Read Only", "1"}, {"UInt32", "16", nullptr, "E", "Read/Write"},
            {"String", "90", "10", "F"}, {"Int16", "0", nullptr, "G", "Read/Write"}},
        {}},
    {"two Int32 lying across each other", {{"Int32", "6", nullptr, "A"}, {"Int32", "8", nullptr, "B"}},
        {{K::Overlap, {1, 2}}}},
    {"two Booleans on the same bit",
        {{"Boolean", "3", nullptr, "A", "Read Only", "5"}, {"Boolean", "3", nullptr, "B", "Read Only", "5"}},
        {{K::Overlap, {1, 2}}}},
    {"a Boolean inside an Int16", {{"Int16", "10", nullptr, "A"}, {"Boolean", "11", nullptr, "B", "Read Only", "2"}},
        {{K::Overlap, {1, 2}}}},
    {"the same bytes in the two areas do not meet",
        {{"Int32", "0", nullptr, "A"}, {"Int32", "0", nullptr, "B", "Read/Write"}}, {}},
    {"a Read/Write UInt32 at 18 with 20 output bytes", {{"UInt32", "18", nullptr, "A", "Read/Write"}},
        {{K::PastAreaEnd, {1}}}},
    {"a String of 5000 at 24 with 100 input bytes, lying over a later variable",
        {{"String", "24", "5000", "A"}, {"Float", "60", nullptr, "B"}}, {{K::PastAreaEnd, {1}}, {K::Overlap, {1, 2}}}},
    {"lengths: 0, wrong for the type, free for a string",
        {{"String", "0", "0", "A"}, {"Int16", "10", "4", "B"}, {"ByteString", "20", "33", "C"}},
        {{K::ZeroLength, {1}}, {K::WrongLength, {2}}}},
    {"start bits",
        {{"Boolean", "0", nullptr, "A", "Read Only", "9"}, {"Int16", "2", nullptr, "B", "Read Only", "3"},
            {"Int16", "4", nullptr, "C", "Read Only", "0"}},
        {{K::BitOutOfRange, {1}}, {K::BitOnOtherType, {2}}}},
    {"swap options on one-byte types only",
        {{"Byte", "0", nullptr, "A", "Read Only", "", "Y", "Y", "N"},
            {"Int16", "2", nullptr, "B", "Read Only", "", "Y", "Y"},
            {"Boolean", "4", nullptr, "C", "Read Only", "0", "Y", "N", "Y"}},
        {{K::SwapOnByte, {1}}, {K::SwapOnByte, {3}}}},
    {"names: empty, and repeated after a Copy/Paste",
        {{"Int16", "0", nullptr, "Counter"}, {"Int16", "2", nullptr, ""}, {"Int16", "4", nullptr, "Counter"},
            {"Int16", "6", nullptr, "Other"}, {"Int16", "8", nullptr, "Counter"}},
        {{K::EmptyName, {2}}, {K::RepeatedName, {1, 3, 5}}}},
    {"disabled rows take no part", {{"Int32", "0", nullptr, "A"}, {"Int32", "0", "0", "A", "Read Only", "3", "N", "Y"}},
        {}},
    {"a type the device does not know", {{"Int17", "0", "1", "A"}}, {{K::UnknownType, {1}}}},
    {"positions read as the compiler reads them: hexadecimal, and -1 as 65535",
        {{"Int16", "$10", nullptr, "A"}, {"Int16", "16", nullptr, "B"}, {"Byte", "-1", nullptr, "C"}},
        {{K::Overlap, {1, 2}}, {K::PastAreaEnd, {3}}}},
};

// Makes gtest show the case's description in failure output instead of dumping the struct's bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.what;
}

class MapCases : public ::testing::TestWithParam<Case>
{};

// Builds the map for one case and checks that the warnings match the expected set exactly, and
// that each warning's text names all its rows.
TEST_P(MapCases, NameTheRows)
{
    const Case &c = GetParam();
    VariableTable table;
    fill(table, c.vars);
    ByteCounts counts;
    counts.Max_Byte_In = c.nbIn;
    counts.Max_Byte_Out = c.nbOut;
    const DataArray::Map map = DataArray::build(table, counts);
    std::set<Found> found;
    LangTable texts;
    texts.Build_Default_Table();
    for (const Warning &w : map.warnings) {
        // Equal (kind, rows) pairs collapse into one entry in the set. The size check below relies
        // on this to catch a warning raised twice.
        found.insert({w.kind, w.rows});
        // Every text names each of its rows as "row N".
        const QString text = DataArray::warningText(texts, w);
        // The \b on both sides keeps "row 1" from matching inside "row 12" or "arrow 1".
        for (int row : w.rows)
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\brow %1\\b").arg(row))))
                << text.toStdString();
    }
    EXPECT_EQ(found, c.expected) << c.what;
    // If build reported the same pair twice, the set holds one entry fewer than map.warnings.
    EXPECT_EQ(found.size(), map.warnings.size()) << c.what << ": a warning told twice";
}

// Test names are case0, case1 and so on, by index, because the descriptions contain spaces and
// punctuation that gtest names do not allow.
INSTANTIATE_TEST_SUITE_P(DataArray, MapCases, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case> &info) { return "case" + std::to_string(info.index); });

// A Int32 at 6 covers bytes 6 to 9 and B at 8 covers 8 to 11, so they share 8 to 9. The Booleans
// at byte 7 sit inside A's bytes and share bit 4 with each other. C, a Read/Write UInt32 at 18,
// ends at 21 in a 20-byte area.
TEST(DataArrayMap, BytesAndTextsOfANewUsersMistakes)
{
    VariableTable table;
    fill(table,
        {{"Int32", "6", nullptr, "A"}, {"Int32", "8", nullptr, "B"}, {"UInt32", "18", nullptr, "C", "Read/Write"},
            {"Boolean", "7", nullptr, "D", "Read Only", "4"}, {"Boolean", "7", nullptr, "E", "Read Only", "4"}});
    ByteCounts counts;
    counts.Max_Byte_In = 100;
    counts.Max_Byte_Out = 20;
    const DataArray::Map map = DataArray::build(table, counts);
    // variables keeps one entry per saved row in row order, so index 0 is row 1 and index 2 is C,
    // the Read/Write row.
    ASSERT_EQ(map.variables.size(), 5u);
    EXPECT_EQ(map.variables[0].lastByte(), 9);
    EXPECT_EQ(map.variables[2].area, DataArray::ReadWriteArea);
    EXPECT_EQ(map.variables[3].firstByte(), 7);
    EXPECT_EQ(map.variables[3].lastByte(), 7);

    LangTable texts;
    texts.Build_Default_Table();
    QStringList lines;
    for (const Warning &w : map.warnings)
        lines << DataArray::warningText(texts, w);
    // Comparing whole lists fixes the order of the warnings as well as their wording.
    EXPECT_EQ(lines, QStringList({"Bytes 8 to 9 are shared by row 1 and row 2", "Byte 7 is shared by row 1 and row 4",
                         "Byte 7 is shared by row 1 and row 5",
                         "The variable of row 3 ends at byte 21, past the end of its area (last byte 19)",
                         "Bit 4 of byte 7 is shared by row 4 and row 5"}));
}

TEST(DataArrayMap, OnlyTheSavedRowsCount)
{
    // A row without a type ends the saved list: what follows never reaches the device.
    VariableTable table;
    // Row 3 repeats row 1's bytes and name. It would draw an overlap and a repeated-name warning
    // if the empty row 2 did not end the list.
    fill(table, {{"Int32", "0", nullptr, "A"}, {"", "", "", ""}, {"Int32", "0", nullptr, "A"}});
    const DataArray::Map map = DataArray::build(table, ByteCounts());
    EXPECT_EQ(map.variables.size(), 1u);
    EXPECT_TRUE(map.warnings.empty());
}

// A String of 40 at 30 covers bytes 30 to 69. With 32 bytes per drawn line, it breaks into 2 cells
// before byte 32, then a full line of 32, then 6 cells: 2 + 32 + 6 = 40.
TEST(ByteMapLayout, SpansBreakAtLineEndsAndStopAtTheDrawnBytes)
{
    VariableTable table;
    fill(table, {{"String", "30", "40", "A"}, {"String", "1430", "60000", "B"}});
    const DataArray::Map map = DataArray::build(table, ByteCounts());
    const DataArray::Layout layout(map);
    const std::vector<QRect> pieces = layout.shape(map.variables[0]);
    ASSERT_EQ(pieces.size(), 3u); // bytes 30–31, 32–63, 64–69
    EXPECT_EQ(pieces[0].width(), 2 * DataArray::Layout::CellWidth);
    EXPECT_EQ(pieces[1].width(), 32 * DataArray::Layout::CellWidth);
    EXPECT_EQ(pieces[2].width(), 6 * DataArray::Layout::CellWidth);
    // A variable far past the end is drawn only up to the overflow the layout allows.
    EXPECT_EQ(layout.shown[DataArray::ReadOnlyArea], 1438 + DataArray::Layout::OverflowBytes);
    // The read-write area holds no variable here, so it is drawn without the added overflow.
    EXPECT_EQ(layout.shown[DataArray::ReadWriteArea], 1438);
}

// Checks 250 indices: every colour must be a lowercase #rrggbb string and must differ from the one
// before it. More than 200 distinct values must appear, so colours are not drawn from a small
// palette.
TEST(ByteMapLayout, NeighboursGetDifferentColours)
{
    std::set<QString> colours;
    for (int i = 0; i < 250; ++i) {
        const QString c = DataArray::variableColour(i);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^#[0-9a-f]{6}$")).match(c).hasMatch()) << c.toStdString();
        if (i > 0) {
            EXPECT_NE(c, DataArray::variableColour(i - 1));
        }
        colours.insert(c);
    }
    EXPECT_GT(colours.size(), 200u);
}

} // namespace
