/*
 * Runs small shell scripts through ProcessLauncher::Start_Program and checks the three outcomes it
 * reports: the program ended within the wait, it was still running when the wait ran out, or it
 * never started. Each script writes what it saw into a file in its own temporary folder. The test
 * reads that file back only after the call returns, so the order is: write the script, launch it,
 * then inspect.
 */
#include "core/common/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace {

// Prepends a /bin/sh shebang and gives the owner read, write and execute rights, so Start_Program
// can run the file directly as a program.
QString writeScript(const QTemporaryDir &dir, const QString &name, const QByteArray &body)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

TEST(ProcessLauncher, WaitsForAProgramThatEndsAndRunsItInItsFolder)
{
    QTemporaryDir dir;
    const QString script =
        writeScript(dir, QStringLiteral("prog"), "sleep 0.2; pwd > ran.txt; echo \"$#\" >> ran.txt\n");
    ProcessLauncher launcher;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(launcher.Start_Program(script, QString(), false), ProgramLauncher::Outcome::Ended);
    // 190 leaves 10 ms of timer slack under the script's 0.2 s sleep, which shows the call waited
    // for the end instead of returning early.
    EXPECT_GE(t.elapsed(), 190);
    EXPECT_LT(t.elapsed(), 5000);
    QFile ran(dir.filePath(QStringLiteral("ran.txt")));
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = ran.readAll().split('\n');
    EXPECT_EQ(QDir(QString::fromLocal8Bit(lines.at(0))).canonicalPath(), QDir(dir.path()).canonicalPath());
    // A $# of 0 shows the program was started with no arguments.
    EXPECT_EQ(lines.at(1), "0");
}

TEST(ProcessLauncher, LeavesAProgramRunningAtTheLimit)
{
    QTemporaryDir dir;
    const QString script = writeScript(dir, QStringLiteral("slow"), "echo $$ > pid.txt; exec sleep 30\n");
    // The script outlives the 300 given here, and the elapsed-time checks below bracket about 300
    // ms, so this value bounds how long Start_Program waits before it reports StillRunning.
    ProcessLauncher launcher(300);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(launcher.Start_Program(script, QString(), false), ProgramLauncher::Outcome::StillRunning);
    EXPECT_GE(t.elapsed(), 290);
    EXPECT_LT(t.elapsed(), 3000);

    QFile pidFile(dir.filePath(QStringLiteral("pid.txt")));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toInt());
    ASSERT_GT(pid, 0);
    // Signal 0 only tests that the process exists. Because of exec, the shell's $$ is the pid of
    // sleep itself.
    EXPECT_EQ(::kill(pid, 0), 0) << "the program must still run";

    // Once it ends it is collected, not left as a zombie.
    ::kill(pid, SIGTERM);
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
        QThread::msleep(10);
        // A /proc entry stays while a zombie waits to be reaped, so its disappearance within 200 ×
        // 10 ms shows the child was collected.
        gone = !QFile::exists(QStringLiteral("/proc/%1").arg(pid));
    }
    EXPECT_TRUE(gone);
}

TEST(ProcessLauncher, ReportsAProgramThatCannotStart)
{
    ProcessLauncher launcher;
    EXPECT_EQ(launcher.Start_Program(QStringLiteral("/nonexistent/Ethernet_Update"), QString(), false),
        ProgramLauncher::Outcome::NotStarted);
}
