/*
 * Creates folders and probes them for writing, turning each failure into a Failure whose text
 * names the folder with native separators and gives the reason.
 */
#include "core/common/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path fsPath(const QString &path)
{
#ifdef Q_OS_WIN
    // On Windows the wide string keeps every character of the path; elsewhere QFile::encodeName
    // gives the bytes the file system expects.
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString systemReason(const std::error_code &code)
{
    return QString::fromLocal8Bit(code.message());
}

Failure cannotCreate(const QString &folder, const QString &reason)
{
    return Failure{QStringLiteral("Cannot create the folder %1: %2").arg(QDir::toNativeSeparators(folder), reason)};
}

} // namespace

Result<void> makeFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return {};
    // A file at the path would make creation impossible, so it gets its own reason before any
    // system call.
    if (info.exists())
        return cannotCreate(folder, QStringLiteral("a file of that name is in the way"));
    std::error_code code;
    std::filesystem::create_directories(fsPath(folder), code);
    if (code)
        return cannotCreate(folder, systemReason(code));
    // create_directories reports success for a path whose last part is "..".
    if (!QFileInfo(folder).isDir())
        return cannotCreate(folder, QStringLiteral("it is not a folder after creation"));
    return {};
}

Result<void> checkFolderWritable(const QString &folder)
{
    // QTemporaryFile replaces XXXXXX with a unique suffix and removes the file when probe goes out
    // of scope, so a successful check leaves nothing behind.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".tessera-write-check-XXXXXX")));
    if (!probe.open())
        return Failure{QStringLiteral("Cannot write in the folder %1: %2")
                           .arg(QDir::toNativeSeparators(folder), probe.errorString())};
    return {};
}
