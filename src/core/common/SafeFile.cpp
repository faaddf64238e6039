/*
 * Saves files so that a failed or interrupted save leaves either the old content or the whole new
 * one. saveFile handles a single file through QSaveFile, checking every write and the final size
 * before commit; writeFileSafely wraps it for callers that keep the reason in a string.
 * writeFileSet replaces several files together: it calls recoverFileSet, keeps the present
 * contents, writes each file aside as "<name>.new", creates an empty journal, renames every aside
 * file into place and then removes the journal. The platform helpers below give the system's
 * reason text; their order of writes, folder syncs and renames is what recovery relies on.
 */
#include "core/common/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Every message reads "Cannot write <path>: <reason>." followed by tail, which starts with its own
// space; with " No file was changed." it ends "<reason>. No file was changed."
Failure cannotWrite(const QString &path, const QString &reason, const QString &tail = QString())
{
    return Failure{QStringLiteral("Cannot write %1: %2.%3").arg(native(path), reason, tail)};
}

// The system's side of a save: write a whole file to the disk, replace one file by
// another, remove one, make the folder's entries durable. Each gives the system's
// reason on failure.
#ifdef Q_OS_WIN

QString systemReason(DWORD error = GetLastError())
{
    return qt_error_string(int(error));
}

const wchar_t *wide(const QString &nativePath)
{
    return reinterpret_cast<const wchar_t *>(nativePath.utf16());
}

// Windows ends no process for a write past a size limit.
void ignoreFileSizeSignal()
{}

// Writes the whole of data to path (created or truncated) and flushes it to the
// disk; every step checked.
std::optional<QString> writeWhole(const QString &path, const QByteArray &data)
{
    const QString nativePath = native(path);
    // CREATE_ALWAYS truncates an existing file, and share mode 0 keeps other handles out while it
    // is written.
    const HANDLE file =
        CreateFileW(wide(nativePath), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return systemReason();
    const char *at = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        DWORD written = 0;
        // Each chunk is capped at 1 << 30 bytes because WriteFile takes a DWORD count; a call that
        // writes 0 bytes counts as failed, so the loop cannot spin.
        if (!WriteFile(file, at, DWORD(std::min<qsizetype>(left, 1 << 30)), &written, nullptr) || written == 0) {
            const DWORD error = GetLastError();
            CloseHandle(file);
            // Zero bytes written with no error code is reported as a full disk.
            return written == 0 && error == ERROR_SUCCESS ? systemReason(ERROR_DISK_FULL) : systemReason(error);
        }
        at += written;
        left -= written;
    }
    LARGE_INTEGER size{};
    if (!FlushFileBuffers(file) || !GetFileSizeEx(file, &size)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        return systemReason(error);
    }
    // Reading the size back from the open file catches a file that ended up shorter than data
    // although every write succeeded.
    if (size.QuadPart != data.size()) {
        CloseHandle(file);
        return QStringLiteral("the file holds fewer bytes than were written");
    }
    if (!CloseHandle(file))
        return systemReason();
    return std::nullopt;
}

// The renames below are written through, so the folder needs no flush of its own
// (Windows has none).
void syncFolder(const QString &)
{}

bool present(const QString &path)
{
    return GetFileAttributesW(wide(native(path))) != INVALID_FILE_ATTRIBUTES;
}

std::optional<QString> replaceFile(const QString &from, const QString &to)
{
    if (MoveFileExW(wide(native(from)), wide(native(to)), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return std::nullopt;
    return systemReason();
}

void removeFile(const QString &path)
{
    DeleteFileW(wide(native(path)));
}

#else

QString systemReason(int error = errno)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, which ends the
// process by default; ignored, the write fails with EFBIG and is reported like a
// full disk.
void ignoreFileSizeSignal()
{
    // The static lambda sets the handler once per process, however many saves run.
    static const bool done = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)done;
}

// Writes the whole of data to path (created or truncated) and flushes it to the
// disk; every step checked.
std::optional<QString> writeWhole(const QString &path, const QByteArray &data)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return systemReason();
    const char *at = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        // A short write only advances at and left; EINTR retries the same chunk.
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so it is reported as ENOSPC, like a full disk.
            const int e = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return systemReason(e);
        }
        at += n;
        left -= n;
    }
    // The data must be on the disk before any rename relies on it; the size check and close come
    // only after.
    if (::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        return systemReason(e);
    }
    struct stat st
    {};
    if (::fstat(fd, &st) != 0 || st.st_size != data.size()) {
        ::close(fd);
        return QStringLiteral("the file holds fewer bytes than were written");
    }
    if (::close(fd) != 0)
        return systemReason();
    return std::nullopt;
}

void syncFolder(const QString &folder)
{
    // Syncing the folder makes created, renamed and removed entries durable; a folder that cannot
    // be opened is passed over without a reason.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool present(const QString &path)
{
    struct stat st
    {};
    // lstat, so a dangling link still counts as present.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

std::optional<QString> replaceFile(const QString &from, const QString &to)
{
    // rename replaces to in one step, so a reader sees either the old file or the new one.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return std::nullopt;
    return systemReason();
}

void removeFile(const QString &path)
{
    ::unlink(QFile::encodeName(path).constData());
}

#endif

// "a.xml" becomes "a.xml.new", next to the file in the same folder.
QString asideName(const QString &name)
{
    return name + QStringLiteral(".new");
}

} // namespace

Result<void> saveFile(const QString &path, const QByteArray &data)
{
    // Set before the first write, so a file-size limit fails a write instead of ending the
    // process.
    ignoreFileSizeSignal();
    // Unbuffered: every write reaches the system and its failure is seen here; a
    // buffered QSaveFile reports success although the final flush failed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannotWrite(path, file.errorString(), QStringLiteral(" The file was left as it was."));
    qsizetype written = 0;
    while (written < data.size()) {
        // The loop carries on after short writes; cancelWriting discards the temporary file, so
        // path keeps its old content.
        const qint64 n = file.write(data.constData() + written, data.size() - written);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return cannotWrite(path, reason, QStringLiteral(" The file was left as it was."));
        }
        written += n;
    }
    if (file.error() != QFileDevice::NoError || file.size() != data.size()) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("the file holds fewer bytes than were written");
        file.cancelWriting();
        return cannotWrite(path, reason, QStringLiteral(" The file was left as it was."));
    }
    // commit puts the temporary file in place of path; when it fails, path is unchanged.
    if (!file.commit())
        return cannotWrite(path, file.errorString(), QStringLiteral(" The file was left as it was."));
    return {};
}

bool writeFileSafely(const QString &path, const QByteArray &data, QString *error)
{
    const Result<void> saved = saveFile(path, data);
    // error may be null, and then only the return value tells the outcome.
    if (!saved && error)
        *error = saved.error();
    return saved.ok();
}

Result<void> recoverFileSet(const QString &folder, const QString &journal, const std::vector<QString> &names)
{
    const QDir dir(folder);
    const QString journalPath = dir.filePath(journal);
    // With the journal present the new set counts as written. Each aside file still there is
    // renamed into place, and names without one were already renamed before the interruption.
    if (present(journalPath)) {
        for (const QString &name : names) {
            const QString aside = dir.filePath(asideName(name));
            if (!present(aside))
                continue;
            // On failure the journal and the aside file are kept, so a later call can finish the
            // same run.
            if (const std::optional<QString> why = replaceFile(aside, dir.filePath(name)))
                return cannotWrite(dir.filePath(name), *why,
                    QStringLiteral(" An interrupted save is to be completed and %1 is kept for it.")
                        .arg(native(aside)));
        }
        // The renames are made durable before the journal that marks them goes, and the second
        // sync makes the journal's removal durable.
        syncFolder(folder);
        removeFile(journalPath);
        syncFolder(folder);
        return {};
    }
    // Without a journal, any aside file comes from a run that stopped before it committed, so it
    // is discarded and the old files stay.
    for (const QString &name : names) {
        const QString aside = dir.filePath(asideName(name));
        if (present(aside))
            removeFile(aside);
    }
    return {};
}

Result<void> writeFileSet(const FileSet &set)
{
    ignoreFileSizeSignal();
    const QDir dir(set.folder);
    std::vector<QString> names;
    for (const auto &f : set.files)
        names.push_back(f.first);
    // Recovery runs first so that files left by an earlier kill never mix with this run's; if it
    // fails, nothing is written.
    if (Result<void> recovered = recoverFileSet(set.folder, set.journal, names); !recovered)
        return recovered;

    // Removes the aside file of every name, also ones not yet written; removing a missing one
    // reports nothing.
    const auto discardAside = [&] {
        for (const QString &name : names)
            removeFile(dir.filePath(asideName(name)));
    };
    const QString unchanged = QStringLiteral(" No file was changed.");

    // What each file holds now, to put back if a later one cannot be replaced.
    std::vector<std::optional<QByteArray>> earlier;
    // earlier gets one entry per name in the order of set.files, and an empty one for a file that
    // does not exist yet, so a rollback removes it.
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        // A folder in the way is caught before anything is written.
        if (info.isDir())
            return cannotWrite(path, QStringLiteral("a folder of that name is in the way"), unchanged);
        if (!present(path)) {
            earlier.emplace_back();
            continue;
        }
        QFile current(path);
        if (!current.open(QIODevice::ReadOnly))
            return cannotWrite(path,
                QStringLiteral("its present content cannot be read to keep it: %1").arg(current.errorString()),
                unchanged);
        earlier.emplace_back(current.readAll());
    }

    // Everything aside first: a failure here leaves every file untouched.
    for (const auto &[name, data] : set.files) {
        if (const std::optional<QString> why = writeWhole(dir.filePath(asideName(name)), data)) {
            discardAside();
            return cannotWrite(dir.filePath(name), *why, unchanged);
        }
    }
    const QString journalPath = dir.filePath(set.journal);
    // The journal is empty; its existence alone is the mark. A partly created journal is removed
    // so recovery does not take it for a commit.
    if (const std::optional<QString> why = writeWhole(journalPath, QByteArray())) {
        removeFile(journalPath);
        discardAside();
        return cannotWrite(journalPath, *why, unchanged);
    }
    // The aside files and the journal's entry must be durable before the first rename, or a crash
    // could leave a journal that points at nothing.
    syncFolder(set.folder);

    // Renames follow the order of set.files. If name i fails, names 0 to i-1 are put back; with
    // three files and the third failing, the message gets one sentence for each of the first two.
    for (size_t i = 0; i < names.size(); ++i) {
        const QString path = dir.filePath(names[i]);
        const std::optional<QString> why = replaceFile(dir.filePath(asideName(names[i])), path);
        if (!why)
            continue;
        QString message = cannotWrite(path, *why).text;
        for (size_t j = 0; j < i; ++j) {
            const QString done = dir.filePath(names[j]);
            QString restoreError;
            // A file that existed is rewritten through writeFileSafely, so the put-back is itself
            // all or nothing; a file that was new is removed.
            const bool restored = earlier[j] ? writeFileSafely(done, *earlier[j], &restoreError) : QFile::remove(done);
            if (restored)
                message += QStringLiteral(" %1 was put back as it was.").arg(native(done));
            else
                message += QStringLiteral(" %1 could not be put back as it was and holds the new content%2.")
                               .arg(native(done),
                                   restoreError.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(restoreError));
        }
        // Aside files and the journal go after the rollback, so a later recoverFileSet does not
        // apply the new set again.
        discardAside();
        removeFile(journalPath);
        syncFolder(set.folder);
        return Failure{message};
    }
    // The same order as in recovery: sync the renames, remove the journal, sync again.
    syncFolder(set.folder);
    removeFile(journalPath);
    syncFolder(set.folder);
    return {};
}
