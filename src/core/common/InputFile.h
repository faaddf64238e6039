#pragma once

#include "core/common/Result.h"

#include <QByteArray>
#include <QString>

// Reading files that come from outside: every read is bounded by a limit that fits
// the kind of file, and only regular files are read (a FIFO, a device or a folder
// is refused at once instead of blocking or growing without end). Each refusal
// names the file and the reason or the limit.
namespace InputLimit {
constexpr qint64 Xml = 8 * 1024 * 1024;      // project files, settings
constexpr qint64 Csv = 8 * 1024 * 1024;      // variable lists
constexpr qint64 Language = 4 * 1024 * 1024; // .lng files
constexpr qint64 Bank = 128 * 1024;          // the larger bank's own maximum
} // namespace InputLimit

struct InputFile
{
    enum class State {
        Missing, // nothing of that name (a link that leads nowhere is not "missing")
        Present, // something is there; reading it tells whether it can be read
    };
};

// Missing only when there is no entry of that name at all; a dangling link, a link
// loop or a path through a file counts as present, so that reading it reports why.
InputFile::State inputFileState(const QString &path);

// The whole content of the regular file at path, at most limit bytes. A missing
// file, a file that is not regular, one larger than limit, or one that cannot be
// read gives a Failure "<path>: <reason>".
Result<QByteArray> readInputFile(const QString &path, qint64 limit);
