/*
 * Sets up a throwaway program folder for a test: the constructor points the AppState at a
 * temporary directory, creates its tool folders and loads the default language table, and the
 * helpers resolve, write and read files below it.
 */
#include "support/TestFolders.h"

#include "core/state/Configurations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestFolders::TestFolders()
{
    state.setExeFolder(m_dir.path());
    static_cast<void>(state.createToolFolders());
    state.Lang_Table.Build_Default_Table();
}

QString TestFolders::path(const QString &relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

QString TestFolders::makeConfiguration(const QString &name)
{
    createConfiguration(state.Projects_Folder, name);
    state.activateConfiguration(name);
    return state.Conf_Folder;
}

QString TestFolders::writeFile(const QString &relative, const QByteArray &content) const
{
    // Absolute paths, such as ones inside a configuration folder, are used as given; relative ones
    // land below the program folder.
    const QString p = QFileInfo(relative).isAbsolute() ? relative : path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return p;
}

QByteArray TestFolders::readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
