/*
 * Holds the run-time state's folder derivation, settings file and active configuration.
 * setExeFolder must come first, because the tool folders, the settings file and the language
 * folders are all built from Exe_Folder. startUp runs the whole sequence: folders, settings,
 * language table, then the remembered configuration. Conf_Folder drives Set_Files, so the two file
 * paths always follow the configuration that is active.
 */
#include "core/state/AppState.h"

#include "core/common/Folders.h"
#include "core/state/Configurations.h"
#include "core/state/ToolSettings.h"

#include <QDir>
#include <QFileInfo>

void AppState::setExeFolder(const QString &folder)
{
    // Sub-folders are derived from this clean, absolute form with "/" separators; it is only
    // turned native at the end.
    Exe_Folder = QDir::cleanPath(QDir(folder).absolutePath());
    const QDir exe(Exe_Folder);
    Projects_Folder = QDir::toNativeSeparators(exe.filePath(QStringLiteral("PROJECTS")));
    Master_Folder = QDir::toNativeSeparators(exe.filePath(QStringLiteral("MASTER")));
    Language_Folder = QDir::toNativeSeparators(exe.filePath(QStringLiteral("LANGUAGE")));
    Exe_Folder = QDir::toNativeSeparators(Exe_Folder);
}

Result<void> AppState::createToolFolders() const
{
    Result<void> first;
    for (const QString &f : {Exe_Folder, Master_Folder, Projects_Folder, Language_Folder}) {
        Result<void> made = makeFolder(f);
        // Only the first failure is kept, but the loop still tries every later folder.
        if (!made && first)
            first = std::move(made);
    }
    return first;
}

QStringList AppState::languageFolders() const
{
    QStringList folders{Language_Folder};
    // The tool folder's LANGUAGE stays first, so the user's files are found before the shipped
    // ones.
    if (!Data_Folder.isEmpty())
        folders.append(QDir::toNativeSeparators(QDir(Data_Folder).filePath(QStringLiteral("LANGUAGE"))));
    return folders;
}

QString AppState::settingsFile() const
{
    return QDir::toNativeSeparators(QDir(Exe_Folder).filePath(QStringLiteral("Tessera.xml")));
}

Result<void> AppState::saveSettings() const
{
    return writeToolSettings(settingsFile(), settings);
}

void AppState::Set_Files()
{
    // With no configuration active, both file paths are emptied rather than left pointing into an
    // earlier configuration.
    if (Conf_Folder.isEmpty()) {
        File_ParGen.clear();
        File_OPC_UA_Server.clear();
        return;
    }
    const QDir conf(Conf_Folder);
    File_ParGen = QDir::toNativeSeparators(conf.filePath(QStringLiteral("ParGen.xml")));
    File_OPC_UA_Server = QDir::toNativeSeparators(conf.filePath(QStringLiteral("OPC_UA_Server.xml")));
}

void AppState::activateConfiguration(const QString &name)
{
    settings.Conf_Name = name;
    // The name is joined as given, so callers must check it first, as startUp does with
    // isPlainConfigurationName.
    Conf_Folder = QDir::toNativeSeparators(QDir(Projects_Folder).filePath(name));
    Set_Files();
}

void AppState::clearActiveConfiguration()
{
    Conf_Folder.clear();
    Set_Files();
}

Result<void> AppState::startUp(const QString &exeFolder)
{
    setExeFolder(exeFolder);
    Result<void> folders = createToolFolders();
    Update_Read_Back = true;
    // Settings are read after setExeFolder because settingsFile() depends on Exe_Folder, and
    // before the language is loaded because Language_Name comes from them.
    settings = readToolSettings(settingsFile());
    Lang_Table.Load_Language(languageFolders(), settings.Language_Name);
    // Only a folder directly below PROJECTS can be the remembered configuration.
    const QString remembered = settings.Conf_Name;
    if (isPlainConfigurationName(remembered) && QFileInfo(QDir(Projects_Folder).filePath(remembered)).isDir()) {
        activateConfiguration(remembered);
    } else {
        clearActiveConfiguration();
    }
    // The folder result is given back only after the rest of the start-up has run.
    return folders;
}
