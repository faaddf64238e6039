/*
 * Tests LangTable from its built-in English table through single language lines and whole texts to
 * files on disk and the choice of language. Each test starts from a default table made by
 * Build_Default_Table, applies text or a file, and then compares the result with a fresh default
 * table index by index. In this way a test can assert exactly which entries changed and that
 * nothing else moved. Files are written into a TestFolders tree in each encoding the decoder
 * accepts, and around its size limit. Load_Language is checked for when it falls back to English
 * and for the name it writes back.
 */
#include "core/lang/LangTable.h"
#include "core/common/InputFile.h"
#include "core/lang/DefaultTexts.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <ctime>

#if defined(__SANITIZE_ADDRESS__)
// Set for AddressSanitizer builds, which GCC signals with __SANITIZE_ADDRESS__; the timing bound
// at the end of the huge-file test is compiled only when this macro is absent.
#define TESSERA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports AddressSanitizer through __has_feature instead, so both checks lead to the same
// macro.
#define TESSERA_SANITIZED 1
#endif
#endif

namespace {

// Each call builds a new table, so a baseline made here never carries edits that a test has made
// to another table.
LangTable englishTable()
{
    LangTable t;
    t.Build_Default_Table();
    return t;
}

// Gathers every entry in index order, so that two whole tables compare with a single EXPECT_EQ.
QStringList entries(const LangTable &t)
{
    QStringList all;
    for (int k = 0; k < t.count(); ++k)
        all.append(t.text(k));
    return all;
}

// The indexes at which two tables differ.
QList<int> differences(const LangTable &a, const LangTable &b)
{
    QList<int> diff;
    // Runs to the larger count: text() of an index past the end returns an empty QString, as the
    // spot checks assert, so extra entries in either table show up as differences.
    for (int k = 0; k < qMax(a.count(), b.count()); ++k)
        if (a.text(k) != b.text(k))
            diff.append(k);
    return diff;
}

// UTF-16 bytes written by hand, so the decoder is not checked against itself.
QByteArray utf16(const QString &text, bool bigEndian)
{
    // The byte order mark comes first, FE FF for big-endian and FF FE for little-endian, so the
    // decoder must detect the order from it.
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        // Each QChar is one UTF-16 code unit. For example, the euro sign U+20AC gives hi 0x20 and
        // lo 0xAC, which big-endian writes as 20 AC and little-endian as AC 20.
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

// Processor time of this process in milliseconds: unlike the wall clock, it does
// not grow when the machine is busy with other work.
qint64 cpuMilliseconds()
{
    // The calculation is done in double so the multiplication cannot overflow or truncate early;
    // with CLOCKS_PER_SEC at 1000000, 2500000 ticks give 2500 ms.
    return qint64(double(std::clock()) * 1000.0 / CLOCKS_PER_SEC);
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Returns true only when the file opens and every byte is written; a short write counts as
    // failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

TEST(DefaultTable, HoldsEveryBuiltInTextAtItsIndexAndABlankElsewhere)
{
    const LangTable t = englishTable();
    ASSERT_EQ(t.count(), LangTable::Lang_Table_Count);

    // Marks the indexes that the built-in list covers, so that the second loop checks only the
    // ones it leaves out.
    QList<bool> listed(LangTable::Lang_Table_Count, false);
    int previous = -1;
    for (int i = 0; i < kDefaultTextCount; ++i) {
        const DefaultText &d = kDefaultTexts[i];
        // A strictly rising order also rules out a duplicate index in the built-in list.
        ASSERT_GT(d.index, previous) << "the built-in texts must be in strictly rising index order";
        ASSERT_LT(d.index, LangTable::Lang_Table_Count);
        previous = d.index;
        listed[d.index] = true;
        // The built-in texts are stored as char16_t UTF-16 strings, so they are compared through
        // fromUtf16.
        EXPECT_EQ(t.text(d.index), QString::fromUtf16(d.text)) << "entry " << d.index;
    }
    for (int k = 0; k < LangTable::Lang_Table_Count; ++k) {
        if (!listed[k]) {
            // An entry with no built-in text holds one space, not an empty string.
            EXPECT_EQ(t.text(k), QStringLiteral(" ")) << "entry " << k;
        }
    }
}

TEST(DefaultTable, SpotChecksAcrossTheBlocks)
{
    const LangTable t = englishTable();
    // The cases spread across the index range; the last three are indexes with no built-in text
    // and so expect the single blank.
    const struct
    {
        int index;
        const char16_t *text;
    } cases[] = {
        {9, u"None Configuration Opened "},
        {11, u"Opened Configuration of the Converter : "},
        {18, u"Error! Project not Valid"},
        {30, u"No configuration is active."},
        {106, u"Error! Name project is not valid because directory already exists"},
        {202, u"List of Avaliable Configurations"},
        {306, u" / "},
        {317, u" to "},
        {418, u"Enable/disable the Default Gateway"},
        {677, u"Enable/Disable the Default Gateway"},
        {925, u"Error OPC UA Server!! IP Address 4 must be between 0 and 255"},
        {1107, u"Error PROFINET!! Number Bytes Input must be between 0 and "},
        {1163, u"Insert Third byte of Primary DNS"},
        {1176, u"Error Secondary DNS!! DNS 3 must be between 0 and 255"},
        {1223, u"Insert third byte of IP Address"},
        {1236, u"Device Not Found!"},
        {1238, u"The updater was not found. It was looked for at:"},
        {1302, u"Error!!! Copy a valid row before Paste it"},
        {1421, u"%1 could not be read when the list was opened. Replace it with the list shown?"},
        {1427, u"Error row %d!! Position Must be Between 0 and %d"},
        {1428, u"Are you sure to delete the Row number %d"},
        {1608, u"File already exists! Do you want to overwrite the file?"},
        {8, u" "},
        {1500, u" "},
        {4199, u" "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(t.text(c.index), QString::fromUtf16(c.text)) << "entry " << c.index;
    // Indexes outside the table, whether below 0 or at 4200, give an empty QString rather than the
    // blank that unused entries hold.
    EXPECT_EQ(t.text(-1), QString());
    EXPECT_EQ(t.text(4200), QString());
}

// One line of a language file and what it does to the table.
struct LineCase
{
    const char16_t *line;
    int index; // -1: the line changes nothing
    // Read only when index is at least 0, so the cases that change nothing pass nullptr.
    const char16_t *value;
};

class LanguageLine : public ::testing::TestWithParam<LineCase>
{};

TEST_P(LanguageLine, SetsOnlyTheEntryItNames)
{
    const LineCase c = GetParam();
    const QString line = QString::fromUtf16(c.line);

    QString value;
    // parseLine returns the index the line names, or -1, and writes the value through the pointer
    // only when it accepts the line.
    EXPECT_EQ(LangTable::parseLine(line, &value), c.index);
    if (c.index >= 0) {
        EXPECT_EQ(value, QString::fromUtf16(c.value));
    }

    // The baseline that the edited table is measured against.
    const LangTable english = englishTable();
    LangTable t = englishTable();
    t.applyLanguageText(line);
    if (c.index < 0) {
        EXPECT_TRUE(differences(t, english).isEmpty());
    } else {
        EXPECT_EQ(t.text(c.index), QString::fromUtf16(c.value));
        // Every difference must lie at the named index; a value equal to the English text produces
        // no difference at all, which this loop also allows.
        for (int k : differences(t, english)) {
            EXPECT_EQ(k, c.index);
        }
    }
    // Applying a line never changes the size of the table, even when the index is rejected.
    EXPECT_EQ(t.count(), LangTable::Lang_Table_Count);
}

// Traced cases: in "STR12=Hello" the "2" before "=" is dropped, leaving index 1; "STR5=Hello"
// leaves no digits and gives -1; "$14" and "0x14" are both read as 20; "/#/" starts a remark; a
// pair of ¶ keeps the spaces inside it and drops what follows; a ¶ with no partner runs to the end
// of the line; a value that is empty outside ¶ is ignored, while ¶ alone gives an empty text.
INSTANTIATE_TEST_SUITE_P(Lines, LanguageLine,
    ::testing::Values(LineCase{u"STR12 = Hello", 12, u"Hello"}, LineCase{u"STR12    =    Hello   ", 12, u"Hello"},
        LineCase{u"   STR12 = Hello", 12, u"Hello"}, LineCase{u"\tSTR12 = Hello\t\x01", 12, u"Hello"},
        LineCase{u"STR 12 = Hello", 12, u"Hello"},
        // The character just before the "=" never belongs to the index.
        LineCase{u"STR12=Hello", 1, u"Hello"}, LineCase{u"STR123= Hello", 12, u"Hello"},
        LineCase{u"STR12\t= Hello", 12, u"Hello"}, LineCase{u"STR5=Hello", -1, nullptr},
        LineCase{u"STR=Hello", -1, nullptr}, LineCase{u"str12 = Hello", -1, nullptr},
        LineCase{u"; STR12 = Hello", -1, nullptr}, LineCase{u"STR12 Hello", -1, nullptr},
        LineCase{u"STR4200 = x", -1, nullptr}, LineCase{u"STR-1 = x", -1, nullptr},
        LineCase{u"STR99999999999 = x", -1, nullptr}, LineCase{u"STR0 = x", 0, u"x"},
        LineCase{u"STR4199 = x", 4199, u"x"},
        // The index is read like every typed number.
        LineCase{u"STR$14 = x", 20, u"x"}, LineCase{u"STR0x14 = x", 20, u"x"}, LineCase{u"STR+20 = x", 20, u"x"},
        LineCase{u"STRabc = x", -1, nullptr}, LineCase{u"STR12.5 = x", -1, nullptr},
        // The value.
        LineCase{u"STR12 = a = b", 12, u"a = b"},
        LineCase{u"STR20 = Set Comms /#/ caption of step 2", 20, u"Set Comms"},
        LineCase{u"STR20 = \u00B6  padded  \u00B6 and more text", 20, u"  padded  "},
        LineCase{u"STR9 = \u00B6None Configuration Opened \u00B6", 9, u"None Configuration Opened "},
        LineCase{u"STR20 = \u00B6", 20, u""}, LineCase{u"STR20 = \u00B6\u00B6", 20, u""},
        LineCase{u"STR20 = \u00B6 open end", 20, u" open end"}, LineCase{u"STR20 = cut\u00B6here", 20, u"cut"},
        LineCase{u"STR20 = \u00B6 kept /#/ remark \u00B6", 20, u" kept"}, LineCase{u"STR20 = ", -1, nullptr},
        LineCase{u"STR20 =", -1, nullptr}, LineCase{u"STR20 = /#/ remark", -1, nullptr},
        LineCase{u"STR1427 = Riga %d!! Posizione tra 0 e %d", 1427, u"Riga %d!! Posizione tra 0 e %d"},
        LineCase{u"STR12 = Caf\u00E9 \u20AC \u4E2D", 12, u"Caf\u00E9 \u20AC \u4E2D"}));

TEST(LanguageText, LineEndsAndTheLastLineWins)
{
    LangTable t = englishTable();
    // CRLF, a bare LF and a bare CR each end a line and blank lines are skipped; STR12 is set
    // twice, and the later "e" replaces "a".
    t.applyLanguageText(u"STR12 = a\r\nSTR13 = b\nSTR14 = c\rSTR15 = d\n\n\r\nSTR12 = e"_qs);
    EXPECT_EQ(t.text(12), u"e"_qs);
    EXPECT_EQ(t.text(13), u"b"_qs);
    EXPECT_EQ(t.text(14), u"c"_qs);
    EXPECT_EQ(t.text(15), u"d"_qs);
}

TEST(LanguageText, ApplyingTwiceEqualsOnce)
{
    // Each line sets its entry rather than adding to it, so a second pass rewrites the same
    // values; inside the text, the later STR12 line still wins.
    const QString text = u"STR12 = one\nSTR12 = two\nSTR20 = \u00B6 x \u00B6\nSTR4199 = last\n"_qs;
    LangTable once = englishTable();
    once.applyLanguageText(text);
    LangTable twice = englishTable();
    twice.applyLanguageText(text);
    twice.applyLanguageText(text);
    EXPECT_EQ(entries(twice), entries(once));
    EXPECT_EQ(once.text(12), u"two"_qs);
}

// The same translation stored in each encoding a language file may come in.
struct EncodingCase
{
    const char *name;
    // The whole file content, including any byte order mark.
    QByteArray bytes;
};

TEST(LanguageFile, ReadsEveryEncoding)
{
    TestFolders folders;
    // Holds a remark line starting with ";", all three kinds of line end, characters from the
    // Latin-1 range and the euro sign, which sits outside that range.
    const QString text =
        u"; Deutsch\r\nSTR12 = Caf\u00E9 \u20AC \u00FC\r\nSTR13 = \u00B6 \u00E0 \u00B6\rSTR14 = y\n"_qs;
    // UTF-8 without a BOM has to be recognised from its bytes alone. The Windows-1252 case spells
    // out the same characters as single bytes.
    const EncodingCase cases[] = {
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16 LE", utf16(text, false)},
        {"UTF-16 BE", utf16(text, true)},
        {"UTF-8 without BOM", text.toUtf8()},
#ifndef Q_OS_WIN
        {"Windows-1252", QByteArray("; Deutsch\r\nSTR12 = Caf\xE9 \x80 \xFC\r\nSTR13 = \xB6 \xE0 \xB6\rSTR14 = y\n")},
#endif
    };
    for (const EncodingCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file, so each reading sees only that case's bytes.
        const QString path = folders.path(QStringLiteral("LANGUAGE/Deutsch.lng"));
        ASSERT_TRUE(writeBytes(path, c.bytes));
        LangTable t = englishTable();
        ASSERT_TRUE(t.Apply_Language_File(path));
        EXPECT_EQ(t.text(12), u"Caf\u00E9 \u20AC \u00FC"_qs);
        EXPECT_EQ(t.text(13), u" \u00E0 "_qs);
        EXPECT_EQ(t.text(14), u"y"_qs);
        // The remark line and the line ends change no entry, so only 12, 13 and 14 differ from
        // English.
        EXPECT_EQ(differences(t, englishTable()), (QList<int>{12, 13, 14}));
    }
}

#ifndef Q_OS_WIN
TEST(LanguageFile, OneInvalidUtf8ByteMakesTheFileWindows1252)
{
    // Valid UTF-8 texts beside a single stray byte: the whole file is read as
    // Windows-1252, as a translation saved by a Windows editor would be.
    const QByteArray bytes("STR12 = \xC3\xA9\nSTR13 = \x80\n");
    // The valid pair C3 A9 is read as the two Windows-1252 characters Ã and ©, and 0x80 becomes
    // the euro sign.
    const QString decoded = LangTable::decodeLanguageFile(bytes);
    EXPECT_EQ(decoded, u"STR12 = \u00C3\u00A9\nSTR13 = \u20AC\n"_qs);
    // The five bytes that Windows-1252 leaves unassigned come back as the code point of the same
    // value, while 0x9F, which the code page assigns, becomes U+0178.
    EXPECT_EQ(LangTable::decodeLanguageFile(QByteArray("\x81\x8D\x8F\x90\x9D\x9F")),
        u"\u0081\u008D\u008F\u0090\u009D\u0178"_qs);
}
#endif

TEST(LanguageFile, AFolderOrMissingFileIsNotReadAndChangesNothing)
{
    TestFolders folders;
    // Creates a directory whose name looks like a language file, so that opening it as a file must
    // fail.
    QDir().mkpath(folders.path(QStringLiteral("LANGUAGE/Folder.lng")));
    LangTable t = englishTable();
    EXPECT_FALSE(t.Apply_Language_File(folders.path(QStringLiteral("LANGUAGE/Folder.lng"))));
    EXPECT_FALSE(t.Apply_Language_File(folders.path(QStringLiteral("LANGUAGE/Missing.lng"))));
    // A failed read leaves every entry as it was.
    EXPECT_TRUE(differences(t, englishTable()).isEmpty());
}

TEST(LanguageFile, BinaryAndHugeFilesChangeOnlyWhatTheirValidLinesSay)
{
    TestFolders folders;
    const QString path = folders.path(QStringLiteral("LANGUAGE/Big.lng"));

    // Binary noise around one valid line. The noise holds no "STR" at a line start.
    QByteArray binary(200000, Qt::Uninitialized);
    // A fixed seed makes the noise the same on every run.
    QRandomGenerator random(4410);
    for (char &b : binary) {
        b = char(random.bounded(256));
        // Lowering every "S" means the letters "STR" never occur in the noise, so the inserted
        // line is the only one that can set an entry.
        if (b == 'S')
            b = 's';
    }
    // The newlines on both sides make this a line of its own, whatever bytes surround it.
    binary.insert(100000, "\nSTR12 = Hello\n");
    ASSERT_TRUE(writeBytes(path, binary));
    LangTable t = englishTable();
    ASSERT_TRUE(t.Apply_Language_File(path));
    EXPECT_EQ(t.text(12), u"Hello"_qs);
    EXPECT_EQ(differences(t, englishTable()), QList<int>{12});

    // Lines of a megabyte: a value, an index, and a line with no "=".
    const QByteArray mega(1 << 20, 'a');
    const QByteArray digits(1 << 20, '7');
    // The megabyte value is kept whole. An index of a million sevens overflows and is rejected,
    // like STR99999999999 above. The last line has no "=" and is ignored.
    ASSERT_TRUE(writeBytes(path, "STR12 = " + mega + "\nSTR" + digits + " = x\nSTR13 " + mega + "\n"));
    t = englishTable();
    ASSERT_TRUE(t.Apply_Language_File(path));
    EXPECT_EQ(t.text(12), QString::fromLatin1(mega));
    EXPECT_EQ(differences(t, englishTable()), QList<int>{12});

    // A file as large as a language file may be: lines that set, lines with
    // remarks, lines that are ignored.
    const QByteArray block = "STR13 = filler /#/ a remark that runs on for a while\r\n"
                             "this is not a line the table reads, only text\r\n"
                             "STR5000 = out of range\r\n";
    // \xC2\xB6 is ¶ in UTF-8, so the value is "last" without the marks.
    const QByteArray last = "STR14 = \xC2\xB6last\xC2\xB6\r\n";
    // Repeats the block as many whole times as fit in front of the last line; the newline padding
    // then makes the file exactly InputLimit::Language bytes long.
    QByteArray big = block.repeated((InputLimit::Language - last.size()) / block.size());
    big.append(last);
    big.append(QByteArray(InputLimit::Language - big.size(), '\n'));
    ASSERT_EQ(big.size(), InputLimit::Language);
    ASSERT_TRUE(writeBytes(path, big));
    t = englishTable();
    // Only the apply call is timed; writing the file is left out.
    const qint64 start = cpuMilliseconds();
    ASSERT_TRUE(t.Apply_Language_File(path));
    const qint64 ms = cpuMilliseconds() - start;
    // Stores the figure in the test's XML report even when the bound below is not compiled.
    RecordProperty("apply_largest_file_cpu_ms", int(ms));
    // Each block sets STR13 to "filler" with its remark cut off; STR5000 is out of range and the
    // prose line has no "STR", so neither changes anything.
    EXPECT_EQ(t.text(13), u"filler"_qs);
    EXPECT_EQ(t.text(14), u"last"_qs);
    EXPECT_EQ(differences(t, englishTable()), (QList<int>{13, 14}));

    // One byte more is refused as a whole: the table stays as it was.
    big.append('\n');
    ASSERT_TRUE(writeBytes(path, big));
    t = englishTable();
    EXPECT_FALSE(t.Apply_Language_File(path));
    EXPECT_TRUE(differences(t, englishTable()).isEmpty());
#if !defined(TESSERA_SANITIZED)
    // Sanitizer builds run several times slower; the figure counts in a plain build.
    EXPECT_LT(ms, 3000) << "applying the largest file took " << ms << " ms";
#endif
}

// Load_Language: the built-in table first, then the chosen file, or English.
struct LoadCase
{
    const char *name;
    const char *language;
    // The path for the fallback file that Load_Language looks for.
    bool englishFile;        // LANGUAGE/English.lng exists
    const char *folderState; // "ok", "missing" or "file" (LANGUAGE is a plain file)
    const char *expectedName;
    // The text expected at entry 12 after loading; "Information" is the built-in English text,
    // seen when no file applies.
    const char16_t *expected12;
};

TEST(LoadLanguage, AppliesTheChosenFileOrFallsBackToEnglish)
{
    // The name is passed by reference and must come back as the language actually used, which is
    // "English" whenever the chosen file cannot be read.
    const LoadCase cases[] = {
        {"chosen file present", "Deutsch", true, "ok", "Deutsch", u"Hallo"},
        {"chosen file missing, English.lng present", "Klingon", true, "ok", "English", u"Hello from file"},
        {"chosen file missing, no English.lng", "Klingon", false, "ok", "English", u"Information"},
        {"English chosen, English.lng present", "English", true, "ok", "English", u"Hello from file"},
        {"chosen name is a folder", "Folder", true, "ok", "English", u"Hello from file"},
        {"empty name", "", false, "ok", "English", u"Information"},
        {"no LANGUAGE folder", "Deutsch", false, "missing", "English", u"Information"},
        {"LANGUAGE is a plain file", "Deutsch", false, "file", "English", u"Information"},
    };
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(c.name);
        TestFolders folders;
        // The path is taken before any removal, so the "missing" and "file" cases still point at
        // where the folder was.
        const QString languageFolder = folders.state.Language_Folder;
        folders.writeFile(QStringLiteral("LANGUAGE/Deutsch.lng"), "STR12 = Hallo\n");
        QDir().mkpath(folders.path(QStringLiteral("LANGUAGE/Folder.lng")));
        if (c.englishFile)
            folders.writeFile(QStringLiteral("LANGUAGE/English.lng"), "STR12 = Hello from file\n");
        // "missing" removes the folder together with the files written above; "file" then puts a
        // plain file at the same path.
        if (QByteArray(c.folderState) != "ok") {
            ASSERT_TRUE(QDir(languageFolder).removeRecursively());
        }
        if (QByteArray(c.folderState) == "file") {
            ASSERT_TRUE(writeBytes(languageFolder, "STR12 = not a folder\n"));
        }

        LangTable t;
        // A table left by an earlier language is rebuilt from the English texts.
        t.Build_Default_Table();
        // Leaves a changed entry behind; the expected "Options" at 13 shows that Load_Language
        // starts again from the built-in table rather than layering over it.
        t.applyLanguageText(u"STR13 = Vorher"_qs);
        QString name = QString::fromLatin1(c.language);
        t.Load_Language(languageFolder, name);
        EXPECT_EQ(name, QString::fromLatin1(c.expectedName));
        EXPECT_EQ(t.text(12), QString::fromUtf16(c.expected12));
        EXPECT_EQ(t.text(13), u"Options"_qs);
        EXPECT_EQ(t.count(), LangTable::Lang_Table_Count);
    }
}
