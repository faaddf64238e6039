#pragma once

#include "core/common/Result.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// Writes data to path aside and then replaces the file, so that a failed or
// interrupted save never leaves a half-written file: either the whole new content
// is there, or the old file is untouched. Every write is checked and the data is on
// the disk before the replace, so a full disk, a quota or a file-size limit fails
// the save (with the path and the system's reason) instead of emptying the file.
Result<void> saveFile(const QString &path, const QByteArray &data);

// The same, for callers that keep the reason in a string: false with the reason in
// *error on failure.
bool writeFileSafely(const QString &path, const QByteArray &data, QString *error);

// Files in one folder that must only ever be replaced together.
//
// Each file is written aside as "<name>.new" and flushed to the disk. Then the
// journal file is created: from that moment the new set counts as written. The
// files are renamed into place one after the other and the journal is removed.
// recoverFileSet() finishes an interrupted run: with the journal present the
// remaining "<name>.new" files are renamed into place (the new set), without it they
// are removed (the old set was never touched). So after a kill at any moment, the
// folder seen through recoverFileSet() holds either the whole old set or the whole
// new one, and no file of the run is left behind.
//
// When a rename fails for another reason than a kill, the files already replaced
// get their earlier content back (or are removed when they did not exist) and the
// failure says so.
struct FileSet
{
    QString folder;
    QString journal;                                   // the journal's name in folder
    std::vector<std::pair<QString, QByteArray>> files; // name in folder and content
};

Result<void> writeFileSet(const FileSet &set);

// Completes or discards what an interrupted writeFileSet() left in folder (see
// above). Doing nothing when nothing was left is the usual case.
Result<void> recoverFileSet(const QString &folder, const QString &journal, const std::vector<QString> &names);
