#pragma once

#include "core/common/Result.h"

#include <QString>
#include <QStringList>

// The configuration folders under PROJECTS.

// Whether a typed name can only ever name a folder directly below PROJECTS: not
// empty, no "/" or "\", not "." or "..".
bool isPlainConfigurationName(const QString &name);

// Creates PROJECTS/name and its "bin" sub-folder. Returns 0 when created, or the
// language entry of the refusal (Text::NewProject): NameEmpty, FolderExists, or
// FolderNotCreated when the folder cannot be created (or the name would lead
// outside PROJECTS). When a plain name's folder could not be made by the system,
// *reason (when given) receives the folder and the system's words; otherwise it is
// left empty.
int createConfiguration(const QString &Projects_Folder, const QString &name, QString *reason = nullptr);

// The names of the sub-folders of PROJECTS in the order the file system gives
// them (not sorted), without hidden and system folders and plain files.
QStringList Load_Existing_Configuration(const QString &Projects_Folder);

// Index of the first name equal to `name` when both are upper-cased (ASCII), or -1.
int Search_Open_Conf(const QStringList &names, const QString &name);

// Makes sure a configuration can be created below PROJECTS: the folder exists (made
// with every missing parent) and can be written. A failure names the folder and the
// system's reason, so that it is not mistaken for a bad configuration name.
Result<void> prepareProjectsFolder(const QString &Projects_Folder);
