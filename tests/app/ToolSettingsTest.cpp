/*
 * Tests reading and writing the tool's settings XML. readToolSettings fills a ToolSettings from a
 * file, and the cases show each value falling back to its default on its own when it is absent or
 * unreadable, while the whole file falls back to defaults when it cannot be parsed.
 * toolSettingsXml and writeToolSettings emit one fixed element tree with no whitespace, and a
 * value XML cannot represent is refused without touching the existing file.
 */
#include "core/state/ToolSettings.h"
#include "core/state/AppState.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

// The exact bytes expected for a default ToolSettings; it also serves as intact file content for
// checking that a refused write leaves the file unchanged.
const QByteArray kCanonicalDefaults =
    "<Conf_Settings><lastproj><projectname/></lastproj><lastipadd><ipaddress>192.168.2.205</ipaddress></lastipadd>"
    "<lastlang><language>English</language></lastlang><lastinternet><enable_internet>0</enable_internet>"
    "<enable_update>0</enable_update><enable_jump_field_tables>0</enable_jump_field_tables>"
    "<Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet></Conf_Settings>";

// One row per settings file, holding the value expected for each of the seven fields after reading
// it.
struct SettingsCase
{
    const char *name;
    QByteArray file; // empty: no file at all
    QString projectname;
    QString ipaddress;
    QString language;
    bool internet, update, jump, autosize;
};

} // namespace

TEST(ToolSettings, ReadsEachValueOnItsOwn)
{
    const QString dflt = QStringLiteral("192.168.2.205");
    const QString eng = QStringLiteral("English");
    // Rows of note: a flag is set only by the exact text "1", so "true" and "1 " read as false; an
    // empty address stays empty instead of taking the default; a value with child elements falls
    // back; the first of two groups wins; and a declaration or comment before the root, or a
    // malformed file, leaves every value at its default.
    const SettingsCase cases[] = {
        {"no file", QByteArray(), {}, dflt, eng, false, false, false, false},
        {"only language", "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>", {}, dflt,
            QStringLiteral("Deutsch"), false, false, false, false},
        {"any root name", "<X><lastproj><projectname>Line A</projectname></lastproj></X>", QStringLiteral("Line A"),
            dflt, eng, false, false, false, false},
        {"flags only for 1",
            "<C><lastinternet><enable_internet>1</enable_internet><enable_update>true</enable_update>"
            "<enable_jump_field_tables>1 </enable_jump_field_tables><Double_Click_Auto_Size>1</Double_Click_Auto_Size>"
            "</lastinternet></C>",
            {}, dflt, eng, true, false, false, true},
        {"empty address kept", "<C><lastipadd><ipaddress></ipaddress></lastipadd></C>", {}, QString(), eng, false,
            false, false, false},
        {"blanks kept", "<C><lastproj><projectname> A </projectname></lastproj></C>", QStringLiteral(" A "), dflt, eng,
            false, false, false, false},
        {"value with child elements", "<C><lastlang><language>x<b/></language></lastlang></C>", {}, dflt, eng, false,
            false, false, false},
        {"first of two groups",
            "<C><lastlang><language>A</language></lastlang><lastlang><language>B</language></lastlang></C>", {}, dflt,
            QStringLiteral("A"), false, false, false, false},
        {"declaration first",
            "<?xml version=\"1.0\"?><Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>",
            {}, dflt, eng, false, false, false, false},
        {"comment first", "<!--x--><Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>",
            {}, dflt, eng, false, false, false, false},
        {"not well-formed", "<Conf_Settings><lastlang><language>Deutsch</lastlang>", {}, dflt, eng, false, false, false,
            false},
        {"empty file", " ", {}, dflt, eng, false, false, false, false},
        {"binary", QByteArray("\x00\xff\xfe\x01\x02<<<", 9), {}, dflt, eng, false, false, false, false},
    };
    for (const SettingsCase &c : cases) {
        TestFolders folders;
        // A null array means that no file is written, which differs from the " " row, where a file
        // holding one blank is written.
        if (!c.file.isNull())
            folders.writeFile(QStringLiteral("Tessera.xml"), c.file);
        const ToolSettings s = readToolSettings(folders.path(QStringLiteral("Tessera.xml")));
        // Labels any failure below with the row's name.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.Conf_Name, c.projectname);
        EXPECT_EQ(s.Last_IP_Address, c.ipaddress);
        EXPECT_EQ(s.Language_Name, c.language);
        EXPECT_EQ(s.enable_internet, c.internet);
        EXPECT_EQ(s.enable_update, c.update);
        EXPECT_EQ(s.enable_jump_field_tables, c.jump);
        EXPECT_EQ(s.Double_Click_Auto_Size, c.autosize);
    }
}

TEST(ToolSettings, WritesTheCanonicalTree)
{
    // Default settings must serialise to exactly the canonical bytes.
    EXPECT_EQ(toolSettingsXml(ToolSettings()), kCanonicalDefaults);

    // A hand-edited file comes back canonical: extra elements dropped, values kept.
    TestFolders folders;
    const QString path = folders.writeFile(QStringLiteral("Tessera.xml"),
        "<Conf_Settings>\n  <extra>x</extra>\n  <lastproj><projectname>Line A</projectname><more/></lastproj>\n"
        "  <lastinternet><enable_update>1</enable_update></lastinternet>\n</Conf_Settings>");
    // Reading and then writing a hand-edited file drops unknown elements and newlines but keeps
    // the known values.
    const Result<void> rewritten = writeToolSettings(path, readToolSettings(path));
    ASSERT_TRUE(rewritten) << rewritten.error().toStdString();
    const QByteArray written = TestFolders::readFile(path);
    EXPECT_TRUE(written.startsWith("<Conf_Settings><lastproj><projectname>Line A</projectname></lastproj>"));
    EXPECT_TRUE(written.contains("<enable_update>1</enable_update>"));
    EXPECT_FALSE(written.contains("extra"));
    EXPECT_FALSE(written.contains('\n'));
}

TEST(ToolSettings, ReportsAFileThatCannotBeWritten)
{
    TestFolders folders;
    // A folder where the file should go: the save must fail and say where.
    QDir().mkpath(folders.path(QStringLiteral("Tessera.xml/inside")));
    const Result<void> saved = folders.state.saveSettings();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.error().contains(QStringLiteral("Tessera.xml")));
}

TEST(ToolSettings, AValueXmlCannotHoldIsRefusedAndTheFileKept)
{
    TestFolders folders;
    const QString path = folders.writeFile(QStringLiteral("Tessera.xml"), kCanonicalDefaults);
    ToolSettings s;
    // QChar(1) is a control character that XML 1.0 cannot hold, so the write must be refused with
    // an error naming the projectname element, and the file must keep its old contents.
    s.Conf_Name = QStringLiteral("Line") + QChar(1);
    const Result<void> written = writeToolSettings(path, s);
    EXPECT_FALSE(written);
    EXPECT_TRUE(written.error().contains(QStringLiteral("projectname"))) << written.error().toStdString();
    EXPECT_EQ(TestFolders::readFile(path), kCanonicalDefaults);
}
