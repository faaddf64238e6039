#pragma once

#include "core/common/Result.h"

#include <QString>

// Folder creation for everything Tessera keeps: the tool folder, its sub-folders
// and the configurations. One place, so that every caller reports a folder it
// cannot make the same way: with the folder's path and the system's reason.

// Creates folder and every missing folder above it. Succeeds when the folder
// already exists. A failure reads "Cannot create the folder <path>: <reason>".
Result<void> makeFolder(const QString &folder);

// Whether files can be created in folder (an existing folder): tries a file of its
// own and removes it again. A failure reads "Cannot write in the folder <path>:
// <reason>".
Result<void> checkFolderWritable(const QString &folder);
