/*
 * Manages the configuration folders directly below PROJECTS. Names are checked with
 * isPlainConfigurationName before any path is built, so neither creating nor reopening a
 * configuration can reach outside PROJECTS. Creation uses the system's single-level mkdir so that
 * errno can give the reason, and lookups compare names in ASCII upper case.
 */
#include "core/state/Configurations.h"

#include "core/common/Folders.h"
#include "core/lang/Texts.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#ifdef Q_OS_WIN
#include <direct.h>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool isPlainConfigurationName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".")
           && name != QLatin1String("..");
}

int createConfiguration(const QString &Projects_Folder, const QString &name, QString *reason)
{
    // Cleared first, so a refusal that has no system reason leaves it empty.
    if (reason)
        reason->clear();
    if (name.isEmpty())
        return Text::NewProject::NameEmpty;
    const QDir projects(Projects_Folder);
    const QString folder = projects.filePath(name);
    // Only a plain name that is already a folder counts as existing; a plain file of that name
    // falls through to FolderNotCreated.
    if (isPlainConfigurationName(name) && QFileInfo(folder).isDir())
        return Text::NewProject::FolderExists;
    if (!isPlainConfigurationName(name) || QFileInfo::exists(folder))
        return Text::NewProject::FolderNotCreated;
#ifdef Q_OS_WIN
    const int made = ::_wmkdir(reinterpret_cast<const wchar_t *>(folder.utf16()));
#else
    // mkdir makes one level only, so a missing PROJECTS folder fails here with errno set.
    const int made = ::mkdir(QFile::encodeName(folder).constData(), 0777);
#endif
    if (made != 0) {
        if (reason)
            *reason = QStringLiteral("Cannot create the folder %1: %2.")
                          .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(std::strerror(errno)));
        return Text::NewProject::FolderNotCreated;
    }
    // A bin folder that cannot be made is not a reason to refuse the configuration.
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("bin")));
    return 0;
}

QStringList Load_Existing_Configuration(const QString &Projects_Folder)
{
    const QDir projects(Projects_Folder);
    // A missing PROJECTS folder gives an empty list, the same as a folder with no configurations.
    if (!projects.exists())
        return {};
    return projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
}

static QString asciiUpper(const QString &s)
{
    QString u = s;
    for (QChar &c : u)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return u;
}

int Search_Open_Conf(const QStringList &names, const QString &name)
{
    const QString wanted = asciiUpper(name);
    for (int i = 0; i < names.size(); ++i)
        if (asciiUpper(names.at(i)) == wanted)
            return i;
    return -1;
}

Result<void> prepareProjectsFolder(const QString &Projects_Folder)
{
    if (Result<void> made = makeFolder(Projects_Folder); !made)
        return made;
    // Writability is checked only once the folder exists, so a failure to create it is reported on
    // its own.
    return checkFolderWritable(Projects_Folder);
}
