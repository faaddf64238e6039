/*
 * Starts an external program in the folder that holds it, then checks every 10 ms whether it has
 * ended, for at most m_limitMs. On Windows the start goes through ShellExecuteExW, which returns a
 * process handle to wait on. Elsewhere posix_spawn starts it with the command line split into
 * arguments, and waitpid with WNOHANG polls it. The caller gets Ended, StillRunning or NotStarted,
 * and a program still running at the deadline is never stopped.
 */
#include "core/common/ProcessLauncher.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#else
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
extern char **environ;
#endif

#ifdef Q_OS_WIN

ProgramLauncher::Outcome ProcessLauncher::Start_Program(const QString &NomeSW, const QString &Parameter, bool tipo)
{
    const std::wstring file = NomeSW.toStdWString();
    const std::wstring params = Parameter.toStdWString();
    const std::wstring folder = QFileInfo(NomeSW).absolutePath().toStdWString();
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = file.c_str();
    // An empty command line is passed as null, so the program gets no parameters at all.
    info.lpParameters = params.empty() ? nullptr : params.c_str();
    info.lpDirectory = folder.c_str();
    info.nShow = tipo ? SW_HIDE : SW_SHOWNORMAL;
    // Without a process handle there is nothing to wait on, so such a start also counts as
    // NotStarted.
    if (!ShellExecuteExW(&info) || !info.hProcess)
        return Outcome::NotStarted;

    QDeadlineTimer deadline(m_limitMs);
    Outcome outcome = Outcome::StillRunning;
    for (;;) {
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0) {
            Sleep(10);
            outcome = Outcome::Ended;
            break;
        }
        // The end is tested before the deadline, so a program that ends in the last step is still
        // reported as Ended.
        if (deadline.hasExpired())
            break;
        Sleep(10);
    }
    // Closing the handle only releases it. A program left StillRunning goes on running.
    CloseHandle(info.hProcess);
    return outcome;
}

#else

ProgramLauncher::Outcome ProcessLauncher::Start_Program(const QString &NomeSW, const QString &Parameter, bool tipo)
{
    Q_UNUSED(tipo); // there is no hidden start for a program without a window system of its own

    const QByteArray program = QFile::encodeName(NomeSW);
    const QByteArray folder = QFile::encodeName(QFileInfo(NomeSW).absolutePath());
    // argv[0] is the program's own path, and each later entry is one word of Parameter;
    // splitCommand lets quotes group words, so a "b c" gives the two arguments a and b c.
    std::vector<QByteArray> args{program};
    for (const QString &a : QProcess::splitCommand(Parameter))
        args.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child starts in the program's folder, like lpDirectory on Windows.
    posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return Outcome::NotStarted;

    QDeadlineTimer deadline(m_limitMs);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // A waitpid error other than EINTR also ends the wait as Ended, so the loop does not poll
        // until the deadline for a child it cannot wait on.
        if (done == pid || (done < 0 && errno != EINTR)) {
            QThread::msleep(10);
            return Outcome::Ended;
        }
        if (deadline.hasExpired())
            break;
        QThread::msleep(10);
    }

    // Leave it running; someone must still collect it when it ends.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return Outcome::StillRunning;
}

#endif
