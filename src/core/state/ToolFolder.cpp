/*
 * Decides where the tool folder lies and finds the shipped read-only data. forThisProgram gathers
 * the inputs (the option, then the environment variable, the executable's folder and the
 * application data folder) and passes them to choose, which applies the precedence profile,
 * portable, installed. Every returned folder goes through cleanNative, so it is absolute, clean
 * and native.
 */
#include "core/state/ToolFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ToolFolder {

namespace {

QString cleanNative(const QString &folder)
{
    // A relative folder is resolved against the current working directory.
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absolutePath()));
}

} // namespace

bool isPortable(const QString &exeFolder)
{
    const QFileInfo marker(QDir(exeFolder).filePath(QLatin1String(Portable_Marker)));
    // A marker in a folder that cannot be written does not make the program portable, so it falls
    // back to the installed folder.
    return marker.isFile() && QFileInfo(exeFolder).isWritable();
}

Choice choose(const QString &profile, const QString &exeFolder, const QString &appData)
{
    if (!profile.isEmpty())
        return {cleanNative(profile), Mode::Profile};
    if (isPortable(exeFolder))
        return {cleanNative(exeFolder), Mode::Portable};
    return {cleanNative(appData), Mode::Installed};
}

QString appDataFolder()
{
    // The location follows the application's name; both programs must land in
    // the same folder, so the name is fixed for the question.
    const QString name = QCoreApplication::applicationName();
    const QString organisation = QCoreApplication::organizationName();
    // The organisation is emptied as well, so the location ends in the application name alone, and
    // both values are restored before returning.
    QCoreApplication::setApplicationName(QStringLiteral("Tessera"));
    QCoreApplication::setOrganizationName(QString());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setOrganizationName(organisation);
    return folder;
}

Choice forThisProgram(const QString &profileOption)
{
    QString profile = profileOption;
    // An empty option and an empty variable both leave the profile empty, so choose moves on to
    // the portable and installed rules.
    if (profile.isEmpty())
        profile = qEnvironmentVariable(Profile_Variable);
    return choose(profile, QCoreApplication::applicationDirPath(), appDataFolder());
}

QString dataFolder(const QString &exeFolder)
{
    const QDir exe(exeFolder);
    // The prefix layout is tried first; the first candidate that is a folder wins.
    for (const QString &relative : {QStringLiteral("../share/tessera"), QStringLiteral("share/tessera")}) {
        const QString candidate = exe.filePath(relative);
        if (QFileInfo(candidate).isDir())
            return cleanNative(candidate);
    }
    return {};
}

QString describe(const Choice &choice)
{
    switch (choice.mode) {
    case Mode::Profile:
        return QStringLiteral("%1 (named by --profile or %2)").arg(choice.folder, QLatin1String(Profile_Variable));
    case Mode::Portable:
        return QStringLiteral("%1 (portable: %2 beside the program)")
            .arg(choice.folder, QLatin1String(Portable_Marker));
    case Mode::Installed:
        break;
    }
    // Installed, and any other value, ends up here after the switch.
    return QStringLiteral("%1 (the user's application data folder)").arg(choice.folder);
}

} // namespace ToolFolder
