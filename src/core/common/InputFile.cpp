#include "core/common/InputFile.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <optional>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

Failure refused(const QString &path, const QString &reason)
{
    return Failure{QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason)};
}

QString notRegular(const QString &kind)
{
    return QStringLiteral("cannot be read: it is %1").arg(kind);
}

QString tooLarge(qint64 limit)
{
    return QStringLiteral("the file is larger than %1 bytes, the most this kind of file may hold")
        .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(limit));
}

// The system's side: a regular file opened for reading, its size, its bytes.
#ifdef Q_OS_WIN

QString systemReason(DWORD error = GetLastError())
{
    return qt_error_string(int(error));
}

const wchar_t *wide(const QString &nativePath)
{
    return reinterpret_cast<const wchar_t *>(nativePath.utf16());
}

class RegularFile
{
public:
    ~RegularFile()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }

    // Opens path if it is a regular file; otherwise the reason it cannot be read.
    std::optional<QString> open(const QString &path)
    {
        const QString nativePath = QDir::toNativeSeparators(path);
        const DWORD attributes = GetFileAttributesW(wide(nativePath));
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return notRegular(QStringLiteral("a folder"));
        m_handle = CreateFileW(wide(nativePath), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (m_handle == INVALID_HANDLE_VALUE)
            return systemReason();
        switch (GetFileType(m_handle)) {
        case FILE_TYPE_DISK:
            break;
        case FILE_TYPE_PIPE:
            return notRegular(QStringLiteral("a pipe"));
        case FILE_TYPE_CHAR:
            return notRegular(QStringLiteral("a device"));
        default:
            return notRegular(QStringLiteral("not a regular file"));
        }
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(m_handle, &size))
            return systemReason();
        m_size = size.QuadPart;
        return std::nullopt;
    }

    qint64 size() const { return m_size; }

    // Up to n bytes into to: how many (0 at the end), or -1 with *reason set.
    qint64 read(char *to, qint64 n, QString *reason)
    {
        DWORD got = 0;
        if (!ReadFile(m_handle, to, DWORD(std::min<qint64>(n, 1 << 30)), &got, nullptr)) {
            *reason = systemReason();
            return -1;
        }
        return qint64(got);
    }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
    qint64 m_size = 0;
};

#else

QString systemReason(int error = errno)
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

class RegularFile
{
public:
    ~RegularFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // Opens path if it is a regular file; otherwise the reason it cannot be read.
    // Non-blocking, so that opening a FIFO does not wait for a writer; the type is
    // checked on the open file itself.
    std::optional<QString> open(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0)
            return systemReason();
        struct stat st
        {};
        if (::fstat(m_fd, &st) != 0)
            return systemReason();
        if (!S_ISREG(st.st_mode))
            return notRegular(kindOf(st.st_mode));
        m_size = st.st_size;
        return std::nullopt;
    }

    qint64 size() const { return m_size; }

    // Up to n bytes into to: how many (0 at the end), or -1 with *reason set.
    qint64 read(char *to, qint64 n, QString *reason)
    {
        for (;;) {
            const ssize_t got = ::read(m_fd, to, size_t(n));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                *reason = systemReason();
            return qint64(got);
        }
    }

private:
    int m_fd = -1;
    qint64 m_size = 0;
};

#endif

} // namespace

InputFile::State inputFileState(const QString &path)
{
#ifdef Q_OS_WIN
    if (GetFileAttributesW(wide(QDir::toNativeSeparators(path))) != INVALID_FILE_ATTRIBUTES)
        return InputFile::State::Present;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? InputFile::State::Missing
                                                                          : InputFile::State::Present;
#else
    struct stat st
    {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
        return InputFile::State::Present;
    return errno == ENOENT ? InputFile::State::Missing : InputFile::State::Present;
#endif
}

Result<QByteArray> readInputFile(const QString &path, qint64 limit)
{
    RegularFile file;
    if (const std::optional<QString> why = file.open(path))
        return refused(path, *why);
    if (file.size() > limit)
        return refused(path, tooLarge(limit));
    // The size may change while reading (or be unknown, as in /proc): read at most
    // one byte past the limit to tell.
    QByteArray data;
    data.resize(qsizetype(std::min<qint64>(file.size(), limit) + 1));
    qsizetype got = 0;
    for (;;) {
        if (got == data.size()) {
            if (got > limit)
                break;
            data.resize(qsizetype(std::min<qint64>(limit + 1, qint64(data.size()) * 2)));
        }
        QString reason;
        const qint64 n = file.read(data.data() + got, data.size() - got, &reason);
        if (n < 0)
            return refused(path, reason);
        if (n == 0)
            break;
        got += n;
    }
    if (got > limit)
        return refused(path, tooLarge(limit));
    data.resize(got);
    return data;
}
