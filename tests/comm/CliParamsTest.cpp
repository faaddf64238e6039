/*
 * Checks the params and validate commands against the TFParGen parameter editor. A file must read
 * the same through both, and the same edits must write identical bytes. Refused assignments must
 * leave the file byte for byte as it was, with exit 2 for bad usage, 1 for rule failures and 3 for
 * file errors. The CliParams fixture makes configuration "Line A" in fresh TestFolders. Its cli()
 * wrapper adds --exe-folder so that each run uses the test's program folder.
 */
#include "core/comm/ParGenRules.h"
#include "gui/comm/TFParGen.h"
#include "support/CliRun.h"
#include "support/ScriptedPorts.h"
#include "support/TestFolders.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace ParGen;

namespace {

class CliParams : public ::testing::Test
{
protected:
    CliParams() { config = folders.makeConfiguration(QStringLiteral("Line A")); }

    CliRun cli(const QStringList &args) const
    {
        // args must not be empty, since first() is taken; {"params", config} becomes {"params",
        // "--exe-folder", exe, config}.
        return runCli(QStringList{args.first(), QStringLiteral("--exe-folder"), folders.exeFolder()} + args.mid(1));
    }
    QString file() const { return folders.state.File_ParGen; }
    // Rule text from the test state's language table, used to compare the messages the command
    // prints.
    QString message(int entry) const { return ruleMessage(folders.state.Lang_Table, entry); }

    TestFolders folders;
    QString config;
};

QByteArray readFixture(const char *name)
{
    return TestFolders::readFile(QStringLiteral(TESSERA_TEST_DATA "/") + QLatin1String(name));
}

} // namespace

TEST_F(CliParams, PrintsWhatTheEditorShows)
{
    const CliRun fresh = cli({QStringLiteral("params"), config});
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err.toStdString();
    EXPECT_EQ(fresh.out.toUtf8(), readFixture("defaults.txt"));

    // Loads an older file layout. The expected text is built from what the editor shows, one
    // element=stored value line per field in field order, and params must print exactly that.
    folders.writeFile(file(), readFixture("older_layout.xml"));
    ScriptedPorts ports;
    TFParGen editor(folders.state, ports.ports);
    editor.show();
    const Values shown = editor.fieldValues();
    QString expected;
    for (int f = 0; f < FieldCount; ++f)
        expected += fields()[f].element.toString() + u'=' + shown.stored(Field(f)) + u'\n';
    const CliRun older = cli({QStringLiteral("params"), config});
    EXPECT_EQ(older.exitCode, 0);
    EXPECT_EQ(older.out, expected);
}

TEST_F(CliParams, AssignmentsWriteWhatTheEditorsOkWrites)
{
    // The name contains XML special characters, quotes and an accented letter, so escaping and
    // encoding are compared too.
    const QString name = QStringLiteral("a&b <c> \"\u00e9\"");
    // Includes a value with a leading space, a checkbox set with 1, and "a=b", whose second '='
    // must stay part of the value.
    const CliRun r = cli({QStringLiteral("params"), config, QStringLiteral("NTP_Poll_Time=60"),
        QStringLiteral("PROFINET_NB_IN= 0x10"), QStringLiteral("Eth_Conn_Device_Name=") + name,
        QStringLiteral("Eth_Conn_DHCP_Cable=1"), QStringLiteral("NTP_Server_URL=a=b")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), file());
    const QByteArray written = TestFolders::readFile(file());

    // The same edits in the editor, on another configuration.
    folders.makeConfiguration(QStringLiteral("Line B"));
    // The editor edits a second configuration, so its output can be compared with the bytes the
    // command wrote for Line A.
    ScriptedPorts ports;
    TFParGen editor(folders.state, ports.ports);
    editor.show();
    editor.E_NTP_Poll_Time->setText(QStringLiteral("60"));
    editor.E_PROFINET_NByte_In->setText(QStringLiteral(" 0x10"));
    editor.E_EthConn_Device_Name->setText(name);
    editor.CB_EthConn_En_DHCP_Cable->click();
    editor.E_NTP_Server_URL->setText(QStringLiteral("a=b"));
    editor.Btn_OK->click();
    // No prompt may appear, so OK has to write without asking anything.
    ASSERT_TRUE(ports.prompts.shown.isEmpty());
    EXPECT_EQ(TestFolders::readFile(folders.state.File_ParGen), written);
}

TEST_F(CliParams, RefusalsLeaveTheFileUntouched)
{
    struct Case
    {
        QStringList assignments;
        int exitCode;
        QString err; // expected start of standard error; empty: not checked
    };
    // Exit 2 cases are malformed or unknown assignments, with names matched case-sensitively. Exit
    // 1 cases pass parsing but break a rule; for example, 100 inputs with 1439 outputs gives
    // message 1108.
    const Case cases[] = {
        {{QStringLiteral("Nope=1")}, 2, {}},
        {{QStringLiteral("NTP_Poll_Time")}, 2, {}},
        {{QStringLiteral("=60")}, 2, {}},
        {{QStringLiteral("ntp_poll_time=60")}, 2, {}},
        {{QStringLiteral("Eth_Conn_DHCP_Cable=yes")}, 2, {}},
        {{QStringLiteral("Eth_Conn_DHCP_WiFi=1")}, 2, {}},
        {{QStringLiteral("PROFINET_DIAGNOSTIC_ADDRESS=4")}, 2, {}},
        {{QStringLiteral("PROFINET_NB_IN=100"), QStringLiteral("PROFINET_NB_OUT=1439")}, 1, message(1108)},
        {{QStringLiteral("NTP_Poll_Time=")}, 1, message(1092)},
        {{QStringLiteral("Eth_Conn_Device_Name=a") + QChar(0x01)}, 1,
            QStringLiteral("The text of Eth_Conn_Device_Name")},
    };
    // A minimal file that validate accepts (see ValidatePrintsTheFirstFailureOrOk), used as the
    // fixed bytes every refusal must keep.
    const QByteArray original = "<Par_Gen><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen>";
    folders.writeFile(file(), original);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.assignments.join(u' ').toStdString());
        const CliRun r = cli(QStringList{QStringLiteral("params"), config} + c.assignments);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        if (!c.err.isEmpty()) {
            EXPECT_TRUE(r.err.startsWith(QStringLiteral("tessera-cli: ") + c.err)) << r.err.toStdString();
        }
        EXPECT_EQ(TestFolders::readFile(file()), original);
    }
    // A missing configuration argument is bad usage (2); a configuration folder that does not
    // exist is a file error (3).
    EXPECT_EQ(cli({QStringLiteral("params")}).exitCode, 2);
    EXPECT_EQ(cli({QStringLiteral("params"), folders.path(QStringLiteral("PROJECTS/Nowhere"))}).exitCode, 3);
}

TEST_F(CliParams, UnreadableFileIsAFileError)
{
    const QByteArray broken = readFixture("truncated.xml");
    folders.writeFile(file(), broken);
    for (const QStringList &args : {QStringList{QStringLiteral("params"), config},
             QStringList{QStringLiteral("params"), config, QStringLiteral("NTP_Poll_Time=5")},
             QStringList{QStringLiteral("validate"), config}}) {
        const CliRun r = cli(args);
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("tessera-cli: ") + file() + QStringLiteral(": ")))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("line 5")));
    }
    // Even the run with an assignment must leave the broken file unchanged.
    EXPECT_EQ(TestFolders::readFile(file()), broken);
}

TEST_F(CliParams, ValidatePrintsTheFirstFailureOrOk)
{
    const CliRun fresh = cli({QStringLiteral("validate"), config});
    EXPECT_EQ(fresh.exitCode, 1);
    // A fresh configuration fails rule 1092, the same rule as an empty NTP_Poll_Time. The failure
    // is printed on standard output, not standard error.
    EXPECT_EQ(fresh.out, message(1092) + u'\n');

    folders.writeFile(file(), "<Par_Gen><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen>");
    const CliRun valid = cli({QStringLiteral("validate"), config});
    EXPECT_EQ(valid.exitCode, 0) << valid.err.toStdString();
    EXPECT_EQ(valid.out, QStringLiteral("OK\n"));
}

TEST_F(CliParams, WriteOnAReadOnlyFolderKeepsTheFile)
{
    // The configuration folder mounted read-only in a mount namespace of its own.
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    // Skips the test when unshare is missing or cannot make a mount namespace.
    if (unshare.isEmpty() || runProgram(unshare, {QStringLiteral("-m"), QStringLiteral("true")}).exitCode != 0)
        GTEST_SKIP() << "no mount namespace here";
    const QByteArray original = "<Par_Gen><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen>";
    folders.writeFile(file(), original);
    // Bind-mounts the configuration onto itself and remounts it read-only inside this namespace
    // only. exec makes the exit code the command's own. The arguments are $1 the configuration, $2
    // the command-line program and $3 the program folder, with "sh" filling $0.
    const QString script = QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,ro,bind \"$1\" && "
                                          "exec \"$2\" params \"$1\" --exe-folder \"$3\" NTP_Poll_Time=90");
    const CliRun r =
        runProgram(unshare, {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                QStringLiteral("sh"), config, QStringLiteral(TESSERA_CLI_PATH), folders.exeFolder()});
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(file())) << r.err.toStdString();
    // The failed write must leave the original bytes in place.
    EXPECT_EQ(TestFolders::readFile(file()), original);
}
