#include "core/common/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, which ends the
// process by default; ignored, the write fails with EFBIG and is reported like a
// full disk.
void ignoreFileSizeSignal()
{
    static const bool done = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)done;
}

Failure cannotWrite(const QString &path, const QString &reason, const QString &tail = QString())
{
    return Failure{QStringLiteral("Cannot write %1: %2.%3").arg(native(path), reason, tail)};
}

// Writes the whole of data to path (created or truncated) and flushes it to the
// disk; every step checked. Gives the system's reason on failure.
std::optional<QString> writeWhole(const QString &path, const QByteArray &data)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return systemReason(errno);
    const char *at = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return systemReason(e);
        }
        at += n;
        left -= n;
    }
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
        return systemReason(errno);
    return std::nullopt;
}

void syncFolder(const QString &folder)
{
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
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString asideName(const QString &name)
{
    return name + QStringLiteral(".new");
}

} // namespace

Result<void> saveFile(const QString &path, const QByteArray &data)
{
    ignoreFileSizeSignal();
    // Unbuffered: every write reaches the system and its failure is seen here; a
    // buffered QSaveFile reports success although the final flush failed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannotWrite(path, file.errorString(), QStringLiteral(" The file was left as it was."));
    qsizetype written = 0;
    while (written < data.size()) {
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
    if (!file.commit())
        return cannotWrite(path, file.errorString(), QStringLiteral(" The file was left as it was."));
    return {};
}

bool writeFileSafely(const QString &path, const QByteArray &data, QString *error)
{
    const Result<void> saved = saveFile(path, data);
    if (!saved && error)
        *error = saved.error();
    return saved.ok();
}

Result<void> recoverFileSet(const QString &folder, const QString &journal, const std::vector<QString> &names)
{
    const QDir dir(folder);
    const QString journalPath = dir.filePath(journal);
    if (present(journalPath)) {
        for (const QString &name : names) {
            const QString aside = dir.filePath(asideName(name));
            if (!present(aside))
                continue;
            if (::rename(QFile::encodeName(aside).constData(), QFile::encodeName(dir.filePath(name)).constData()) != 0)
                return cannotWrite(dir.filePath(name), systemReason(errno),
                    QStringLiteral(" An interrupted save is to be completed and %1 is kept for it.")
                        .arg(native(aside)));
        }
        syncFolder(folder);
        ::unlink(QFile::encodeName(journalPath).constData());
        syncFolder(folder);
        return {};
    }
    for (const QString &name : names) {
        const QString aside = dir.filePath(asideName(name));
        if (present(aside))
            ::unlink(QFile::encodeName(aside).constData());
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
    if (Result<void> recovered = recoverFileSet(set.folder, set.journal, names); !recovered)
        return recovered;

    const auto discardAside = [&] {
        for (const QString &name : names)
            ::unlink(QFile::encodeName(dir.filePath(asideName(name))).constData());
    };
    const QString unchanged = QStringLiteral(" No file was changed.");

    // What each file holds now, to put back if a later one cannot be replaced.
    std::vector<std::optional<QByteArray>> earlier;
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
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
    if (const std::optional<QString> why = writeWhole(journalPath, QByteArray())) {
        ::unlink(QFile::encodeName(journalPath).constData());
        discardAside();
        return cannotWrite(journalPath, *why, unchanged);
    }
    syncFolder(set.folder);

    for (size_t i = 0; i < names.size(); ++i) {
        const QString path = dir.filePath(names[i]);
        if (::rename(
                QFile::encodeName(dir.filePath(asideName(names[i]))).constData(), QFile::encodeName(path).constData())
            == 0)
            continue;
        QString message = cannotWrite(path, systemReason(errno)).text;
        for (size_t j = 0; j < i; ++j) {
            const QString done = dir.filePath(names[j]);
            QString restoreError;
            const bool restored = earlier[j] ? writeFileSafely(done, *earlier[j], &restoreError) : QFile::remove(done);
            if (restored)
                message += QStringLiteral(" %1 was put back as it was.").arg(native(done));
            else
                message += QStringLiteral(" %1 could not be put back as it was and holds the new content%2.")
                               .arg(native(done),
                                   restoreError.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(restoreError));
        }
        discardAside();
        ::unlink(QFile::encodeName(journalPath).constData());
        syncFolder(set.folder);
        return Failure{message};
    }
    syncFolder(set.folder);
    ::unlink(QFile::encodeName(journalPath).constData());
    syncFolder(set.folder);
    return {};
}
