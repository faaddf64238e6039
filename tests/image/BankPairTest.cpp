// The two banks are replaced as one unit: after a kill at any step of a compile,
// the next look at bin/ (through a compile, an update or an inspect) finds both old
// banks or both new ones, and nothing else.
#include "core/image/BankCompiler.h"

#include "ConfigurationFixture.h"
#include "support/CliRun.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class BankPair : public ConfigurationFixture
{
protected:
    BankImages oldPair, newPair;

    void SetUp() override
    {
        copyExample();
        oldPair = compile();
        folders.writeFile(
            path(QStringLiteral("ParGen.xml")), "<Par_Gen><PROFINET_NAME_STA>line-b</PROFINET_NAME_STA></Par_Gen>");
        QFile::remove(path(QStringLiteral("OPC_UA_Server.xml")));
        newPair = compile();
        ASSERT_NE(oldPair.bank1, newPair.bank1);
        ASSERT_NE(oldPair.bank2, newPair.bank2);
    }

    void putOldPair()
    {
        QDir(path(QStringLiteral("bin"))).removeRecursively();
        folders.writeFile(path(QStringLiteral("bin/bank1.bin")), oldPair.bank1);
        folders.writeFile(path(QStringLiteral("bin/bank2.bin")), oldPair.bank2);
    }

    // "old", "new", or what else bin/ holds.
    std::string pairInBin()
    {
        const QStringList names =
            QDir(path(QStringLiteral("bin"))).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        if (names != QStringList{QStringLiteral("bank1.bin"), QStringLiteral("bank2.bin")})
            return "files " + names.join(u' ').toStdString();
        const QByteArray b1 = TestFolders::readFile(path(QStringLiteral("bin/bank1.bin")));
        const QByteArray b2 = TestFolders::readFile(path(QStringLiteral("bin/bank2.bin")));
        if (b1 == oldPair.bank1 && b2 == oldPair.bank2)
            return "old";
        if (b1 == newPair.bank1 && b2 == newPair.bank2)
            return "new";
        return "a mixed pair";
    }
};

// strace kills the compile on entering the n-th call of each kind, for every n up to
// a run that is not killed; then an inspect looks at bin/.
TEST_F(BankPair, AKillAtAnyStepLeavesOneWholePair)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty()
        || runProgram(strace, {QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true")}).exitCode
               != 0)
        GTEST_SKIP() << "strace is not installed or may not trace here";

    int kills = 0;
    for (const char *call : {"openat", "write", "fsync", "rename", "unlink"}) {
        for (int n = 1;; ++n) {
            putOldPair();
            const QString name = QLatin1String(call);
            const CliRun run = runProgram(
                strace, {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                            QStringLiteral("-e"), QStringLiteral("trace=") + name, QStringLiteral("-e"),
                            QStringLiteral("inject=%1:signal=KILL:when=%2").arg(name).arg(n),
                            QStringLiteral(TESSERA_CLI_PATH), QStringLiteral("compile"), conf});
            const bool killed = run.exitCode != 0;
            const CliRun look = runCli({QStringLiteral("inspect"), path(QStringLiteral("bin/bank1.bin"))});
            EXPECT_EQ(look.exitCode, 0) << call << " #" << n << ": " << look.err.toStdString();
            const std::string found = pairInBin();
            EXPECT_TRUE(found == "old" || found == "new") << "killed at " << call << " #" << n << ": " << found;
            if (!killed) {
                EXPECT_EQ(found, "new") << call;
                break;
            }
            ++kills;
            ASSERT_LT(n, 400) << call << ": the compile never ended";
        }
    }
    // The writes, flushes and renames of the pair are among the steps killed.
    EXPECT_GT(kills, 10);
}

// Each state a kill can leave, recovered by a compile that itself writes nothing
// (the configuration became unreadable), by an inspect and by a direct call.
TEST_F(BankPair, RecoveryFinishesOrDiscardsWhatAKillLeft)
{
    struct Left
    {
        const char *label;
        bool journal, aside1, aside2, replaced1;
        const char *expect;
    } cases[] = {
        {"written aside, no journal yet", false, true, true, false, "old"},
        {"one written aside", false, true, false, false, "old"},
        {"journal written", true, true, true, false, "new"},
        {"first replaced", true, false, true, true, "new"},
        {"both replaced, journal left", true, false, false, true, "new"},
    };
    for (const Left &c : cases) {
        for (int how = 0; how < 3; ++how) {
            putOldPair();
            if (c.aside1)
                folders.writeFile(path(QStringLiteral("bin/bank1.bin.new")), newPair.bank1);
            if (c.aside2)
                folders.writeFile(path(QStringLiteral("bin/bank2.bin.new")), newPair.bank2);
            if (c.replaced1)
                folders.writeFile(path(QStringLiteral("bin/bank1.bin")), newPair.bank1);
            if (c.replaced1 && !c.aside2)
                folders.writeFile(path(QStringLiteral("bin/bank2.bin")), newPair.bank2);
            if (c.journal)
                folders.writeFile(path(QStringLiteral("bin/banks.journal")), {});
            if (how == 0) {
                EXPECT_TRUE(Recover_Bin_Banks(conf).ok()) << c.label;
            } else if (how == 1) {
                const CliRun r = runCli({QStringLiteral("inspect"), path(QStringLiteral("bin/bank2.bin"))});
                EXPECT_EQ(r.exitCode, 0) << c.label << r.err.toStdString();
            } else {
                folders.writeFile(path(QStringLiteral("ParGen.xml")), "<Par_Gen>");
                EXPECT_EQ(runCli({QStringLiteral("compile"), conf}).exitCode, 3) << c.label;
                folders.writeFile(path(QStringLiteral("ParGen.xml")),
                    "<Par_Gen><PROFINET_NAME_STA>line-b</PROFINET_NAME_STA></Par_Gen>");
            }
            EXPECT_EQ(pairInBin(), c.expect) << c.label << ", recovered by way " << how;
        }
    }
}

} // namespace
