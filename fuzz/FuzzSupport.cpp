/*
 * Gives the fuzz targets one scratch folder per process, made on first use, and writes each input
 * into it under a fixed name. Each write replaces the file left by the previous input.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace Fuzz {

QString scratchFolder()
{
    // Made once, on the first call. atexit deletes it, which removes the folder when the process
    // ends.
    static QTemporaryDir *dir = [] {
        // Memory-backed when possible: every input is written to a file.
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        auto *d = new QTemporaryDir(base + QStringLiteral("/tessera-fuzz-XXXXXX"));
        std::atexit([] { delete dir; });
        return d;
    }();
    return dir->path();
}

QString putFile(const QString &name, const QByteArray &data)
{
    const QString path = QDir(scratchFolder()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(data);
    file.close();
    return path;
}

} // namespace Fuzz
