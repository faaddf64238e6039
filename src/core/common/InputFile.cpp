#include "core/common/InputFile.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Failure refused(const QString &path, const QString &reason)
{
    return Failure{QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason)};
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

QString tooLarge(qint64 limit)
{
    return QStringLiteral("the file is larger than %1 bytes, the most this kind of file may hold")
        .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(limit));
}

} // namespace

InputFile::State inputFileState(const QString &path)
{
    struct stat st
    {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
        return InputFile::State::Present;
    return errno == ENOENT ? InputFile::State::Missing : InputFile::State::Present;
}

Result<QByteArray> readInputFile(const QString &path, qint64 limit)
{
    // Non-blocking, so that opening a FIFO does not wait for a writer; the type is
    // checked on the open file itself.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return refused(path, systemReason(errno));
    struct stat st
    {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return refused(path, systemReason(e));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return refused(path, QStringLiteral("cannot be read: it is %1").arg(kindOf(st.st_mode)));
    }
    if (st.st_size > limit) {
        ::close(fd);
        return refused(path, tooLarge(limit));
    }
    // The size may change while reading (or be unknown, as in /proc): read at most
    // one byte past the limit to tell.
    QByteArray data;
    data.resize(qsizetype(std::min<qint64>(st.st_size, limit) + 1));
    qsizetype got = 0;
    for (;;) {
        if (got == data.size()) {
            if (got > limit)
                break;
            data.resize(qsizetype(std::min<qint64>(limit + 1, qint64(data.size()) * 2)));
        }
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            return refused(path, systemReason(e));
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    if (got > limit)
        return refused(path, tooLarge(limit));
    data.resize(got);
    return data;
}
