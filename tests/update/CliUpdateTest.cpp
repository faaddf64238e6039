/*
 * Runs the command-line tool as its own process through runCli and checks its exit codes, its
 * standard output and error, and the files it leaves. The tests cover the address check of ping,
 * the updater parameter file and the whole update step. As these tests expect them, exit 0 is
 * success, 1 a refusal because of the address, the device or the configuration, 2 wrong arguments,
 * and 3 a failure on this computer such as a missing folder, updater or permission. Tests that
 * change network settings return at once unless inOwnNetwork() holds.
 */
#include "TestNetwork.h"
#include "UpdaterScript.h"
#include "core/update/UpdaterFile.h"
#include "support/CliRun.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {

// These texts are compared verbatim, so a change of wording in the tool fails these tests.
const QString NotFound = QStringLiteral("Device Not Found!");
const QString CheckAddress = QStringLiteral("Error!!! Check the Ip Address");
// Every line on standard error begins with the program's name.
const QString Named = QStringLiteral("tessera-cli: ");

} // namespace

// Texts that are no device address: refused before anything is sent.
TEST(CliPing, RefusesAnAddressItCannotUse)
{
    // Returning without a failure counts as a pass, so the test is skipped where the network
    // cannot be changed.
    if (!inOwnNetwork())
        return;
    // Each text breaks a different rule: wrong field counts, a field above 255, a leading space, a
    // leading zero, names, and the unspecified, multicast and broadcast addresses.
    for (const char *host : {"", "...", "10", "1.2.3", "1.2.3.4.5", "300.1.1.1", " 127.0.0.1", "127.0.0.01", "a.b.c.d",
             "localhost", "0.0.0.0", "224.0.0.1", "255.255.255.255"}) {
        const CliRun run = runCli({QStringLiteral("ping"), QLatin1String(host)});
        EXPECT_EQ(run.exitCode, 1) << host;
        EXPECT_TRUE(run.err.startsWith(Named + CheckAddress + u'\n')) << host << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << host;
    }
    // Without an address the arguments themselves are wrong, so the exit code is 2 instead of 1.
    EXPECT_EQ(runCli({QStringLiteral("ping")}).exitCode, 2);
}

TEST(CliPing, TheDeviceAnswersOrNot)
{
    if (!inOwnNetwork())
        return;
    const CliRun answered = runCli({QStringLiteral("ping"), QStringLiteral("127.0.0.1")});
    EXPECT_EQ(answered.exitCode, 0) << answered.err.toStdString();
    EXPECT_EQ(answered.out, QStringLiteral("127.0.0.1 answered\n"));

    // Once raw sockets are dropped, the ping cannot be sent at all; exit 3 and the hints tell the
    // user to change this computer, not the address.
    ASSERT_TRUE(dropRawSockets());
    const CliRun run = runCli({QStringLiteral("ping"), QStringLiteral("127.0.0.1")});
    EXPECT_EQ(run.exitCode, 3); // this computer, not the device, said no
    EXPECT_TRUE(run.err.contains(QLatin1String("does not allow"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("net.ipv4.ping_group_range")));
    EXPECT_TRUE(run.err.contains(QLatin1String("CAP_NET_RAW")));
    EXPECT_FALSE(run.err.contains(CheckAddress));
}

TEST(CliUpdaterXml, WritesTheParameterFileAsTheDialogDoes)
{
    TestFolders folders;
    const QString conf = folders.makeConfiguration(QStringLiteral("Line A"));
    const QString exe = folders.exeFolder();
    const QString path = updaterParameterPath(folders.state.Exe_Folder);
    // The arguments follow the fixed exe-folder and config ones; for example --option 2 expects
    // ConfigurationOnly and a missing --option FirmwareAndConfiguration, and option is unused when
    // the exit code is not 0.
    const struct
    {
        QStringList arguments;
        int exitCode;
        int option; // the file written: its option, read back on
    } cases[] = {
        {{"--ip", "192.168.000.010", "--option", "2"}, 0, ConfigurationOnly},
        {{"--ip", "192.168.000.010", "--option", "-1"}, 0, NoOption},
        {{"--ip", "192.168.000.010"}, 0, FirmwareAndConfiguration},
        {{"--ip", "192.168.000.010", "--option", "3"}, 2, 0},
        {{"--ip", "192.168.000.010", "--option", "one"}, 2, 0},
        {{"--ip", "192.168.0", "--option", "1"}, 2, 0},
        {{"--option", "1"}, 2, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // Removing the file first lets a refused case prove that nothing was written, instead of
        // finding an older file.
        QFile::remove(path);
        const CliRun run = runCli(QStringList{"updater-xml", "--exe-folder", exe, "--config", conf} << c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        if (c.exitCode != 0) {
            EXPECT_FALSE(QFileInfo::exists(path));
            continue;
        }
        EXPECT_EQ(run.out, path + u'\n');
        QString error;
        // The file must equal, byte for byte, what updaterParameters builds for the same address
        // and option with read back on.
        EXPECT_EQ(TestFolders::readFile(path), updaterParameters(QStringLiteral("192.168.000.010"), c.option, true,
                                                   folders.state.Master_Folder, conf, &error));
    }

    const CliRun noReadBack = runCli(
        {"updater-xml", "--exe-folder", exe, "--config", conf, "--ip", "10.0.0.7", "--option", "1", "--no-read-back"});
    EXPECT_EQ(noReadBack.exitCode, 0);
    // --no-read-back writes 0 in the read-back element.
    EXPECT_TRUE(TestFolders::readFile(path).contains("<Ope_Read_Back>0</Ope_Read_Back>"));

    // A configuration folder that does not exist, a file that cannot be written.
    EXPECT_EQ(
        runCli({"updater-xml", "--exe-folder", exe, "--config", conf + "-missing", "--ip", "10.0.0.7"}).exitCode, 3);
    QFile::remove(path);
    // A folder at the file's path makes the write fail, and the error must name that path.
    ASSERT_TRUE(QDir().mkdir(path));
    const CliRun blocked = runCli({"updater-xml", "--exe-folder", exe, "--config", conf, "--ip", "10.0.0.7"});
    EXPECT_EQ(blocked.exitCode, 3);
    EXPECT_TRUE(blocked.err.contains(path)) << blocked.err.toStdString();
}

// From a new configuration to a started updater, as a plant's script runs it.
TEST(CliUpdate, RunsTheWholeUpdateStep)
{
    if (!inOwnNetwork())
        return;
    TestFolders folders;
    const QString exe = folders.exeFolder();
    // new prints the folder it created, which the later runs pass as --config.
    const CliRun created = runCli({"new", "Line A", "--exe-folder", exe});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    const QString conf = created.out.trimmed();
    const QString updater = updaterProgramPath(folders.state.Exe_Folder);
    const QStringList update{"update", "--exe-folder", exe, "--config", conf, "--ip", "127.0.0.1", "--option", "2"};

    // No updater yet: the banks and the parameter file are written, and the
    // missing updater is named.
    CliRun run = runCli(update);
    // Exit 3 together with existing banks shows that the banks are built before the updater is
    // looked for.
    EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("The updater was not found. It was looked for at:\n") + Named + updater))
        << run.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(conf + QStringLiteral("/bin/bank1.bin")));
    EXPECT_TRUE(QFileInfo::exists(conf + QStringLiteral("/bin/bank2.bin")));

    // The checks below read what the script leaves: the folder it ran in, which must be the
    // program folder, and the parameter file it found.
    writeUpdaterScript(updater, 1); // an updater that fails: its exit code is not read
    // Removing the parameter file ensures that the one the updater sees was written by this run.
    QFile::remove(updaterParameterPath(folders.state.Exe_Folder));
    run = runCli(update);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(updaterParameterPath(folders.state.Exe_Folder) + u'\n')) << run.out.toStdString();
    EXPECT_EQ(
        QDir(QString::fromLocal8Bit(TestFolders::readFile(folders.path("updater-ran.txt")).trimmed())).canonicalPath(),
        QDir(exe).canonicalPath());
    const QByteArray found = TestFolders::readFile(folders.path("updater-found.xml"));
    EXPECT_TRUE(found.contains("<IP_Address_Dev>127.0.0.1</IP_Address_Dev>"));
    EXPECT_TRUE(found.contains(QDir::toNativeSeparators(conf + "/bin/bank2.bin").toUtf8()));

    // A silent device: "Device Not Found!" after about 5 s; nothing written or started.
    QFile::remove(updaterParameterPath(folders.state.Exe_Folder));
    QFile::remove(folders.path("updater-ran.txt"));
    // With echo requests ignored, the device stays silent, and the tool must stop before it writes
    // the parameter file or starts the updater.
    ASSERT_TRUE(setNetworkSetting("net/ipv4/icmp_echo_ignore_all", "1"));
    run = runCli(update);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, Named + NotFound + u'\n');
    EXPECT_FALSE(QFileInfo::exists(updaterParameterPath(folders.state.Exe_Folder)));
    EXPECT_FALSE(QFileInfo::exists(folders.path("updater-ran.txt")));

    // updater-xml accepts -1, but update refuses it with exit 2.
    EXPECT_EQ(
        runCli({"update", "--exe-folder", exe, "--config", conf, "--ip", "127.0.0.1", "--option", "-1"}).exitCode, 2);

    // A configuration too large for the device is refused by the configuration
    // (exit 1): the banks stay as they were and nothing is started.
    ASSERT_TRUE(setNetworkSetting("net/ipv4/icmp_echo_ignore_all", "0"));
    QByteArray rows;
    // 250 string variables with 600-character names give 150,000 characters of names alone, more
    // than the device takes.
    for (int i = 0; i < 250; ++i)
        rows += "<row Enable=\"Y\" Type=\"String\" Name=\"" + QByteArray(600, 'n') + "\"/>";
    folders.writeFile(conf + "/OPC_UA_Server.xml",
        "<OPC_UA_Server><OPC_UA_Server_Variables>" + rows + "</OPC_UA_Server_Variables></OPC_UA_Server>");
    // The bank is read before the run so that the check can show that a refused configuration
    // leaves it unchanged.
    const QByteArray bank2 = TestFolders::readFile(conf + "/bin/bank2.bin");
    run = runCli(update);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("do not fit into the device"))) << run.err.toStdString();
    EXPECT_EQ(TestFolders::readFile(conf + "/bin/bank2.bin"), bank2);
    EXPECT_FALSE(QFileInfo::exists(updaterParameterPath(folders.state.Exe_Folder)));
    EXPECT_FALSE(QFileInfo::exists(folders.path("updater-ran.txt")));
}
