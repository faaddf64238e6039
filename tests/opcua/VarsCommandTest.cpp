/*
 * Drives the vars subcommand through runCli and checks its exit code, its output and the variable
 * list file left on disk. Each test gets a fresh TestFolders tree with a configuration named Line
 * A, writes the list with listFile, runs the command and compares bytes. The codes these tests
 * expect are 0 for done, 1 for a refused import, 2 for a usage error and 3 for a file that is
 * missing or unreadable. The last test calls validateVariables directly, with a Cli whose output
 * goes to string streams.
 */
#include "cli/AppContext.h"
#include "cli/Cli.h"
#include "support/CliRun.h"
#include "support/ScriptedPorts.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

// The exported CSV must begin with these bytes, directly followed by kHeader.
const QByteArray kBom("\xEF\xBB\xBF");
// Lists all eleven columns in the order the export writes them, ending in CRLF. The print test
// swaps its commas for the chosen separator.
const QByteArray kHeader = "Enable,Type,Position,StartBit,Length,Name,ReadWrite,Swap,SwapWord,SwapAll,Mnemonic\r\n";

// Wraps the row elements in the root and variables elements and appends the trailing version
// comment. A test therefore writes a complete list file from its rows alone.
QByteArray listFile(const QByteArray &rows)
{
    return "<OPC_UA_Server><OPC_UA_Server_Variables>" + rows
           + "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.003-->";
}

class VarsCommand : public ::testing::Test
{
protected:
    // Each test gets its own configuration. config is its path, and every vars command here takes
    // it as the target.
    void SetUp() override { config = folders.makeConfiguration("Line A"); }
    // The list path comes from the folders' state, so reading it after a command shows exactly
    // what the command wrote.
    QString list() const { return folders.state.File_OPC_UA_Server; }
    QString csv(const char *name) const { return folders.path(QLatin1String(name)); }

    TestFolders folders;
    QString config;
};

TEST_F(VarsCommand, PrintsTheListAsTheEditorReadsIt)
{
    folders.writeFile(list(), listFile("<row Type=\"Int32\" Name=\"a;b\"/><row/>"));
    const CliRun r = runCli({"vars", config, "--separator", ";"});
    EXPECT_EQ(r.exitCode, 0) << r.stdErr.constData();
    // Worked example: the first row has only Type and Name. Enable prints as Y, the three swap
    // columns as N and the rest empty. The name holding the separator is quoted. The bare row gets
    // the same defaults with Type empty.
    EXPECT_EQ(r.stdOut, QByteArray(kHeader).replace(',', ';') + "Y;Int32;;;;\"a;b\";;N;N;N;\r\nY;;;;;;;N;N;N;\r\n");

    // A configuration folder that does not exist is a file error (3). An unsupported separator,
    // and export without a target file, are usage errors (2).
    EXPECT_EQ(runCli({"vars", folders.path("PROJECTS/Nowhere")}).exitCode, 3);
    EXPECT_EQ(runCli({"vars", config, "--separator", "|"}).exitCode, 2);
    EXPECT_EQ(runCli({"vars", "export", config}).exitCode, 2);

    // An unclosed root element makes the list unreadable, and the error text must name the list's
    // path.
    folders.writeFile(list(), "<OPC_UA_Server>");
    const CliRun unreadable = runCli({"vars", config});
    EXPECT_EQ(unreadable.exitCode, 3);
    EXPECT_TRUE(unreadable.stdErr.contains(list().toUtf8())) << unreadable.stdErr.constData();
}

TEST_F(VarsCommand, ExportThenImportGivesTheSameFile)
{
    // Round trip with a real list: export it to CSV, import that CSV into a second configuration,
    // and require the resulting list file to be byte-identical to the original.
    const QByteArray original = TestFolders::readFile(QStringLiteral(TESSERA_TEST_DATA "/OPC_UA_Server.xml"));
    folders.writeFile(list(), original);
    const CliRun exported = runCli({"vars", "export", config, csv("list.csv")});
    ASSERT_EQ(exported.exitCode, 0) << exported.stdErr.constData();
    // On success the export prints the path it wrote.
    EXPECT_EQ(exported.stdOut.trimmed(), csv("list.csv").toUtf8());
    const QByteArray text = TestFolders::readFile(csv("list.csv"));
    EXPECT_TRUE(text.startsWith(kBom + kHeader));

    const QString other = folders.makeConfiguration("Line B");
    const CliRun imported = runCli({"vars", "import", other, csv("list.csv")});
    ASSERT_EQ(imported.exitCode, 0) << imported.stdErr.constData();
    EXPECT_EQ(TestFolders::readFile(folders.state.File_OPC_UA_Server), original);
}

TEST_F(VarsCommand, ImportRefusesAndChangesNothing)
{
    const QByteArray before = listFile("<row Type=\"Byte\" Name=\"kept\"/>");
    folders.writeFile(list(), before);
    // ParGen sets the counts that bound Position. With 20 outputs a Read/Write row must lie in
    // 0..19, so the third case's row at 20 is refused while the Read Only row at 5 passes.
    folders.writeFile(folders.state.File_ParGen,
        "<ParGen><PROFINET_NB_IN>100</PROFINET_NB_IN><PROFINET_NB_OUT>20</PROFINET_NB_OUT></ParGen>");
    const struct
    {
        QByteArray csv;
        int code;
        const char *says;
    } cases[] = {
        {"Type,Name\r\nByte,x\r\nByte,x,y\r\n", 1, "line 3: 3 fields where the header has 2"},
        {"Type,Nmae\r\n", 1, "line 1: unknown column \"Nmae\""},
        {"Type,Position,ReadWrite\r\nByte,5,Read Only\r\nByte,20,Read/Write\r\n", 1,
            "Error row 2!! Position Must be Between 0 and 19"},
        {"Type,Position\r\nByte,1\r\n,2\r\nByte,3\r\n", 1, "row 2 and the rows after it are not saved"},
    };
    // The list on disk is compared after every case, so a refusal that wrote even part of the file
    // fails here.
    for (const auto &c : cases) {
        folders.writeFile(csv("in.csv"), c.csv);
        const CliRun r = runCli({"vars", "import", config, csv("in.csv")});
        EXPECT_EQ(r.exitCode, c.code) << c.csv.constData();
        EXPECT_TRUE(r.stdErr.contains(c.says)) << r.stdErr.constData();
        EXPECT_EQ(TestFolders::readFile(list()), before);
    }
    // A CSV that does not exist is a file error (3), not a refusal.
    EXPECT_EQ(runCli({"vars", "import", config, csv("missing.csv")}).exitCode, 3);

    // With --yes the rows after the gap are dropped as the editor's OK drops them.
    const CliRun yes = runCli({"vars", "import", config, csv("in.csv"), "--yes"});
    // in.csv still holds the last case, the one with the gap. With --yes only row 1 survives, and
    // every column is written out with its default.
    EXPECT_EQ(yes.exitCode, 0) << yes.stdErr.constData();
    EXPECT_EQ(TestFolders::readFile(list()),
        listFile("<row Enable=\"Y\" Type=\"Byte\" Position=\"1\" StartBit=\"\" Length=\"\" Name=\"\" "
                 "ReadWrite=\"\" Swap=\"N\" SwapWord=\"N\" SwapAll=\"N\" Mnemonic=\"\"/>"));
}

TEST_F(VarsCommand, ImportReplacesAnUnreadableListOnlyWithYes)
{
    // This document parses but has no variables element. The import still reports the list as
    // unreadable.
    const QByteArray broken = "<?xml version=\"1.0\"?><OPC_UA_Server/>";
    folders.writeFile(list(), broken);
    // This CSV uses LF line ends where the others use CRLF, and the import below accepts it.
    folders.writeFile(csv("in.csv"), "Type,Position\nByte,1\n");
    // Without --yes the unreadable list is left exactly as it was and the exit code is 3.
    const CliRun no = runCli({"vars", "import", config, csv("in.csv")});
    EXPECT_EQ(no.exitCode, 3);
    EXPECT_TRUE(no.stdErr.contains("could not be read")) << no.stdErr.constData();
    EXPECT_EQ(TestFolders::readFile(list()), broken);

    EXPECT_EQ(runCli({"vars", "import", config, csv("in.csv"), "--yes"}).exitCode, 0);
    EXPECT_TRUE(TestFolders::readFile(list()).contains("Position=\"1\""));
}

// The variable half of `validate`.
TEST_F(VarsCommand, ValidationPrintsTheFirstFailure)
{
    // With no ParGen file, the bound for a Read Only Byte is 1437, so 1437 passes and 1438 fails.
    // With zero outputs a Read/Write row has no valid position, shown as the range 0 to -1. An
    // unreadable ParGen or list is a file error and prints nothing.
    const struct
    {
        QByteArray parGen; // empty: no file
        QByteArray list;
        int code;
        const char *out;
    } cases[] = {
        {"", listFile("<row Type=\"Byte\" Position=\"1437\" ReadWrite=\"Read Only\"/>"), ExitDone, ""},
        {"", listFile("<row Type=\"Byte\" Position=\"1438\" ReadWrite=\"Read Only\"/>"), ExitRefused,
            "Error row 1!! Position Must be Between 0 and 1437\n"},
        {"<ParGen><PROFINET_NB_OUT>0</PROFINET_NB_OUT></ParGen>",
            listFile("<row Type=\"Byte\" Position=\"0\" ReadWrite=\"Read/Write\"/>"), ExitRefused,
            "Error row 1!! Position Must be Between 0 and -1\n"},
        {"<ParGen>", listFile(""), ExitFileError, ""},
        {"", "<OPC_UA_Server/>", ExitFileError, ""},
    };
    for (const auto &c : cases) {
        // Removed on each pass so a ParGen from the previous case never leaks into a case that
        // expects none.
        QFile::remove(folders.state.File_ParGen);
        if (!c.parGen.isEmpty())
            folders.writeFile(folders.state.File_ParGen, c.parGen);
        folders.writeFile(list(), c.list);
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        ScriptedPorts ports;
        // A Cli with no arguments whose output and error streams write into strings, so the text
        // validateVariables prints can be compared.
        Cli command({}, outStream, errStream, ports.ports);
        AppState state;
        state.Lang_Table.Build_Default_Table();
        EXPECT_EQ(validateVariables(command, state, config), c.code) << c.list.constData();
        // Flushed before comparing, because QTextStream buffers what it writes.
        outStream.flush();
        EXPECT_EQ(out, QLatin1String(c.out));
    }
}

} // namespace
