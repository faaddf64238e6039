/*
 * Checks the conversion of the variable table to and from CSV. Export is checked for quoting, CR
 * LF line ends, the separator and an optional UTF-8 mark. A round trip through the XML variable
 * file must give identical bytes. Import matches columns by header name, fills in defaults, and
 * names the offending line in each error. Text saved by spreadsheets in other encodings,
 * separators and line ends must import to the same list.
 */
#include "VariableRows.h"

#include "core/opcua/VariableCsv.h"
#include "core/opcua/VariableFile.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

using C = VariableTable::Column;
// The UTF-8 byte order mark.
const QByteArray kBom("\xEF\xBB\xBF");
// The column names in file order, which export writes as its first line.
const QByteArray kHeader = "Enable,Type,Position,StartBit,Length,Name,ReadWrite,Swap,SwapWord,SwapAll,Mnemonic\r\n";

// The six-row variable list kept with the test data, used both as a source and as the expected
// bytes.
QByteArray fixture()
{
    return TestFolders::readFile(QStringLiteral(TESSERA_TEST_DATA "/OPC_UA_Server.xml"));
}

TEST(VariableCsv, ExportQuotesWhatNeedsItAndEndsLinesWithCrLf)
{
    VariableTable table;
    table.resetRows();
    // Row 1 has a separator inside a text and embedded quotes. Row 2 has a line break and a
    // leading space. Each such field must be quoted, with inner quotes doubled.
    fillRow(table, 1, {"N", "Int16", "2", "", "2", "a,b", "Read Only", "Y", "N", "N", "say \"hi\""});
    fillRow(table, 2, {"Y", "String", "4", "", "10", "two\nlines", "", "N", "N", "N", " padded"});
    EXPECT_EQ(variablesToCsv(table, 2, u',', true), kBom + kHeader
                                                        + "N,Int16,2,,2,\"a,b\",Read Only,Y,N,N,\"say \"\"hi\"\"\"\r\n"
                                                          "Y,String,4,,10,\"two\nlines\",,N,N,N,\" padded\"\r\n");
    // Only one row is exported and no mark is written. With ';' as separator, "a,b" needs no
    // quotes, but the quotes in the mnemonic still force quoting.
    EXPECT_EQ(variablesToCsv(table, 1, u';', false),
        QByteArray(kHeader).replace(',', ';') + "N;Int16;2;;2;a,b;Read Only;Y;N;N;\"say \"\"hi\"\"\"\r\n");
}

// File -> CSV -> file gives the same bytes, with either separator, with or without the mark.
TEST(VariableCsv, RoundTripThroughCsvKeepsEveryValue)
{
    TestFolders folders;
    const QString file = folders.writeFile("list.xml", fixture());
    VariableTable read;
    read.resetRows();
    ASSERT_EQ(readVariableFile(file, folders.state.Lang_Table, read).rows, 6);

    for (const QChar separator : {QChar(u','), QChar(u';')}) {
        for (const bool bom : {true, false}) {
            VariableTable imported;
            imported.resetRows();
            // savedRowCount gives how many rows the export writes.
            const CsvRead r = readVariablesCsv(variablesToCsv(read, read.savedRowCount(), separator, bom), imported);
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            EXPECT_EQ(r.rows, 6);
            QString error;
            // variableFileData gives the bytes a write would produce, so equality with the fixture
            // shows that CSV lost nothing.
            EXPECT_EQ(variableFileData(imported, &error), fixture()) << separator.toLatin1() << bom;
            // CSV holds no locks. Import must rebuild each Length lock from the row's type.
            for (int row = 1; row <= 6; ++row)
                EXPECT_EQ(imported.isReadOnly(row, C::ColLength), read.isReadOnly(row, C::ColLength));
        }
    }
}

TEST(VariableCsv, ImportMatchesColumnsByNameAndGivesDefaultsForMissingOnes)
{
    VariableTable table;
    table.resetRows();
    // Columns come in a different order, ';' is the separator, and "x;y" is quoted. Enable "n" and
    // an empty Enable both give "Y": only an exact "N" clears the box. Trailing blank lines add no
    // rows, so rows is 2.
    const CsvRead r = readVariablesCsv("Name;Type;Enable\n\"x;y\";Int64;n\nz;Wrong;\n\n\n", table);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.rows, 2);
    EXPECT_EQ(rowValues(table, 1), QStringList({"Y", "Int64", "", "", "", "x;y", "", "N", "N", "N", ""}));
    // Int64 has a fixed length, so Length is locked even though the CSV held no Length column.
    EXPECT_TRUE(table.isReadOnly(1, C::ColLength));
    // An unknown type is stored as written.
    EXPECT_EQ(rowValues(table, 2), QStringList({"Y", "Wrong", "", "", "", "z", "", "N", "N", "N", ""}));
    EXPECT_EQ(rowValues(table, 3), kEmptyRow);
}

TEST(VariableCsv, ImportRefusesNamingTheLine)
{
    QByteArray tooMany = kHeader;
    for (int i = 0; i < 251; ++i)
        tooMany += "Y,Byte,1,,1,,,N,N,N,\r\n";
    const struct
    {
        QByteArray csv;
        const char *error;
    } cases[] = {
        {"", "line 1: the header row is missing"},
        {"Enable,Typ\r\n", "line 1: unknown column \"Typ\""},
        {"Type,Name,Type\r\n", "line 1: the column \"Type\" appears twice"},
        {"Type,Name\r\nByte,\"a\r\nb\"\r\nByte\r\n", "line 4: 1 fields where the header has 2"},
        {"Type,Name\r\nByte,a,b\r\n", "line 2: 3 fields where the header has 2"},
        {"Type,Name\r\nByte,x\r\n\r\nByte,y\r\n", "line 3: 1 fields where the header has 2"},
        {"Type,Name\r\nByte,\"open\r\n", "line 2: a quoted field is not closed"},
        {"Type,Name\r\nByte,\"a\"b\r\n", "line 2: text after the closing quote of a field"},
        {"Type,Name\r\nByte,a\"b\r\n", "line 2: a quote inside a field that is not quoted"},
        {tooMany, "line 252: more than 250 variables"},
    };
    for (const auto &c : cases) {
        VariableTable table;
        table.resetRows();
        const CsvRead r = readVariablesCsv(c.csv, table);
        EXPECT_FALSE(r.ok);
        // The first 60 bytes of the input identify a failing case.
        EXPECT_EQ(r.error, QLatin1String(c.error)) << c.csv.left(60).constData();
    }
}

// Windows-1252 bytes of text that the code page holds (the test's own encoder).
QByteArray windows1252(const QString &text)
{
    // Writes the euro sign as byte 0x80 and code points below 0x80 or from 0xA0 to 0xFF as
    // themselves. Any other character fails the test, so inputs must stay within that set.
    QByteArray bytes;
    for (const QChar c : text) {
        if (c == QChar(0x20AC))
            bytes += '\x80';
        else if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF))
            bytes += char(c.unicode());
        else
            ADD_FAILURE() << "not in Windows-1252: " << int(c.unicode());
    }
    return bytes;
}

// What spreadsheets save: other encodings, separators and line ends give the same list.
TEST(VariableCsv, ImportReadsWhatSpreadsheetsWrite)
{
    TestFolders folders;
    const QString file = folders.writeFile("list.xml", fixture());
    VariableTable read;
    read.resetRows();
    ASSERT_EQ(readVariableFile(file, folders.state.Lang_Table, read).rows, 6);
    // Every text in Windows-1252's reach, one row added with more of it.
    fillRow(read, 4,
        {"Y", "Float", "40", "", "4", QStringLiteral("Temperatur \u00b0C"), "Read/Write", "N", "N", "N",
            QStringLiteral("Sensor \u00e9")});
    // Row 7 is added beyond the fixture's six rows, so every case below must import 7 rows.
    fillRow(read, 7,
        {"Y", "Int16", "30", "", "1", QStringLiteral("K\u00fchlung \u20ac"), "Read Only", "N", "N", "N",
            QStringLiteral("caf\u00e9 007")});
    QString error;
    // The file bytes of the edited list are the reference every import below must reproduce.
    const QByteArray expected = variableFileData(read, &error);
    ASSERT_FALSE(expected.isEmpty()) << error.toStdString();
    const QString utf8 = QString::fromUtf8(variablesToCsv(read, 7, u',', false));

    // Encodes each UTF-16 unit as two bytes after a byte order mark: FF FE for little endian, FE
    // FF for big endian.
    const auto utf16 = [](const QString &text, bool little) {
        QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const QChar c : text) {
            const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
            bytes.append(little ? low : high).append(little ? high : low);
        }
        return bytes;
    };
    QString semicolons = QString::fromUtf8(variablesToCsv(read, 7, u';', false));
    const QString tabs = QString::fromUtf8(variablesToCsv(read, 7, u'\t', false));
    // Other line ends between the records; the line break inside a quoted name stays.
    const auto lineEnds = [](QString text, const QString &end) {
        const QString inside = QStringLiteral("Name\r\ntwo lines");
        return text.replace(inside, QStringLiteral("\x01"))
            .replace(QStringLiteral("\r\n"), end)
            .replace(QStringLiteral("\x01"), inside)
            .toUtf8();
    };
    const struct
    {
        const char *what;
        QByteArray csv;
    } cases[] = {
        {"UTF-8", utf8.toUtf8()},
        {"Windows-1252, comma", windows1252(utf8)},
        {"Windows-1252, semicolon", windows1252(semicolons)},
        {"UTF-16 LE, tab (Unicode text)", utf16(tabs, true)},
        {"UTF-16 BE", utf16(utf8, false)},
        {"LF line ends", lineEnds(utf8, QStringLiteral("\n"))},
        {"CR line ends", lineEnds(semicolons, QStringLiteral("\r"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        VariableTable imported;
        imported.resetRows();
        const CsvRead r = readVariablesCsv(c.csv, imported);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.rows, 7);
        // Whatever the encoding, separator or line end, the imported table must give the same file
        // bytes.
        EXPECT_EQ(variableFileData(imported, &error), expected);
    }

    VariableTable broken;
    broken.resetRows();
    // Input that starts with the UTF-16 little-endian mark but does not form a valid header is
    // refused.
    EXPECT_FALSE(readVariablesCsv(QByteArray("\xFF\xFE") + "T\0y\0p", broken).ok);
}

} // namespace
