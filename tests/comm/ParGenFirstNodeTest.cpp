// A parameter file whose first node is not an element (what `xmllint --format`
// leaves: an XML declaration before the root) is unreadable for every reader that
// builds something from it, never read as all defaults.
#include "core/comm/ParGenFile.h"
#include "core/gsdml/GsdmlFile.h"
#include "core/image/BankCompiler.h"
#include "core/opcua/VariableFile.h"
#include "gui/comm/TFParGen.h"
#include "support/CliRun.h"
#include "support/ScriptedPorts.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// This same wording is expected from every reader tested below and from the command-line tool, so
// changing it in one reader alone breaks these tests.
const QString NotRoot = QStringLiteral("does not begin with its root element");

// One way a file can start with a node other than its root element; named is the phrase the error
// must use for that node.
struct Beginning
{
    const char *what;
    QByteArray file;
    const char *named; // how the message names the first node
};

QByteArray formattedFixture()
{
    return TestFolders::readFile(QStringLiteral(TESSERA_TEST_DATA "/xmllint_formatted.xml"));
}

// As a namespace-scope array, this is filled during static initialisation, so the formatted
// fixture is read from disk before any test runs.
const Beginning beginnings[] = {
    {"xmllint --format", formattedFixture(), "an XML declaration"},
    {"comment", "<!-- edited --><Par_Gen><PROFINET_NB_IN>7</PROFINET_NB_IN></Par_Gen>", "a comment"},
    {"processing instruction", "<?style x?><Par_Gen><PROFINET_NB_IN>7</PROFINET_NB_IN></Par_Gen>",
        "a processing instruction"},
};

class ParGenFirstNode : public ::testing::Test
{
protected:
    // config keeps the configuration folder that makeConfiguration returns; the compiler and the
    // command lines need that folder rather than the file path.
    ParGenFirstNode() { config = folders.makeConfiguration(QStringLiteral("Line A")); }

    QString file() const { return folders.state.File_ParGen; }

    TestFolders folders;
    QString config;
};

} // namespace

TEST_F(ParGenFirstNode, CoreReadersRefuseItWithTheFileNamed)
{
    // The same file goes through four readers in turn, and expectReason demands the path prefix,
    // the NotRoot wording and the name of the offending node from each of them.
    for (const Beginning &b : beginnings) {
        SCOPED_TRACE(b.what);
        folders.writeFile(file(), b.file);
        const auto expectReason = [&](const QString &error) {
            EXPECT_TRUE(error.startsWith(file() + QStringLiteral(": "))) << error.toStdString();
            EXPECT_TRUE(error.contains(NotRoot)) << error.toStdString();
            EXPECT_TRUE(error.contains(QLatin1String(b.named))) << error.toStdString();
        };

        const ParGen::ReadResult read = ParGen::read(file(), folders.state.Lang_Table);
        EXPECT_FALSE(read.ok);
        expectReason(read.error);

        ByteCounts counts;
        QString error;
        EXPECT_FALSE(readByteCounts(file(), &counts, &error));
        expectReason(error);

        BankImages images;
        // failure starts as None so that FileUnreadable can only come from Compile_Bin_Banks
        // itself.
        CompileFailure failure = CompileFailure::None;
        // Cleared before each reader so that a message left by the previous reader cannot satisfy
        // the checks.
        error.clear();
        EXPECT_FALSE(Compile_Bin_Banks(config, folders.state.Lang_Table, &images, &error, &failure));
        EXPECT_EQ(failure, CompileFailure::FileUnreadable);
        expectReason(error);

        ProfinetParams params;
        error.clear();
        EXPECT_FALSE(Read_Profinet_Params(folders.state, params, &error));
        expectReason(error);
    }
}

// The fixture is the example configuration's file as `xmllint --format` leaves it:
// it reads again once the declaration is gone, with the example's own values.
TEST_F(ParGenFirstNode, TheFormattedFileReadsOnceTheDeclarationIsRemoved)
{
    QByteArray mended = formattedFixture();
    // Drops everything through the first newline, which assumes the declaration sits alone on the
    // fixture's first line.
    mended.remove(0, mended.indexOf('\n') + 1);
    folders.writeFile(file(), mended);
    const ParGen::ReadResult read = ParGen::read(file());
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.values.text(ParGen::NTP_Poll_Time), QStringLiteral("1000"));
    EXPECT_EQ(read.values.text(ParGen::PROFINET_IP4), QStringLiteral("5"));
}

TEST_F(ParGenFirstNode, EveryCommandThatBuildsFromItExitsThree)
{
    const QByteArray formatted = formattedFixture();
    folders.writeFile(file(), formatted);
    const QString exe = folders.exeFolder();
    // Each command must exit with code 3, print nothing on standard output, and start its error
    // with "tessera-cli: " and the file path. This includes params with an assignment and update.
    const QList<QStringList> commands = {
        {"params", config},
        {"params", config, "NTP_Poll_Time=60"},
        {"validate", config},
        {"compile", config},
        {"gsdml", config, "--out", folders.path(QStringLiteral("out"))},
        {"update", "--exe-folder", exe, "--config", config, "--ip", "127.0.0.1"},
    };
    QDir().mkpath(folders.path(QStringLiteral("out")));
    for (const QStringList &command : commands) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        const CliRun run = runCli(command);
        EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tessera-cli: ") + file() + QStringLiteral(": ")))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(NotRoot));
        // Even the commands that would write must leave the formatted file byte for byte
        // unchanged.
        EXPECT_EQ(TestFolders::readFile(file()), formatted);
    }
    // No bank image is compiled and nothing is written to the GSDML output folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(config).filePath(QStringLiteral("bin/bank1.bin"))));
    EXPECT_TRUE(QDir(folders.path(QStringLiteral("out"))).isEmpty());
}

TEST_F(ParGenFirstNode, TheEditorReportsItAndKeepsTheFile)
{
    const QByteArray formatted = formattedFixture();
    folders.writeFile(file(), formatted);
    ScriptedPorts ports;
    TFParGen dlg(folders.state, ports.ports);
    dlg.show();
    // Opening shows one GeneralError prompt and falls back to designValues(), not to defaults().
    ASSERT_EQ(ports.prompts.shown.size(), 1);
    EXPECT_EQ(ports.prompts.shown[0].kind, ScriptedPrompts::Shown::GeneralError);
    EXPECT_TRUE(ports.prompts.last().startsWith(file() + QStringLiteral(": ")));
    EXPECT_TRUE(ports.prompts.last().contains(NotRoot));
    EXPECT_EQ(dlg.fieldValues(), ParGen::designValues());

    // OK on the same unreadable file shows a second prompt, keeps the dialog open and writes
    // nothing.
    dlg.Btn_OK->click();
    EXPECT_EQ(ports.prompts.shown.size(), 2);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(TestFolders::readFile(file()), formatted);
    dlg.reject();
}
