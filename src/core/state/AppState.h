#pragma once

#include "core/common/Result.h"
#include "core/common/RowClipboard.h"
#include "core/lang/LangTable.h"
#include "core/state/ToolSettings.h"

#include <QString>
#include <QStringList>

// The run-time state that every form and routine reads: the tool folders, the
// active configuration, the remembered settings, the language table and the row
// clipboard. The main window owns the one instance; tests build their own on a
// temporary folder.
struct AppState
{
    QString Exe_Folder;      // the executable's folder, no trailing separator
    QString Projects_Folder; // Exe_Folder/PROJECTS: one sub-folder per configuration
    QString Master_Folder;   // Exe_Folder/MASTER: the device firmware image
    QString Language_Folder; // Exe_Folder/LANGUAGE: language files and flags
    // The read-only data shipped with the program (share/tessera), whose LANGUAGE
    // folder completes the tool folder's; empty: none.
    QString Data_Folder;

    // What Tessera.xml remembers (Conf_Name, Last_IP_Address, Language_Name and
    // the four option flags): read at start-up, written by saveSettings().
    ToolSettings settings;

    QString Conf_Folder; // the active configuration's folder; empty: none active
    QString File_ParGen;
    QString File_OPC_UA_Server;

    int Update_Option_Index = 0;  // kept for the run only
    bool Update_Read_Back = true; // kept for the run only

    LangTable Lang_Table;
    RowClipboard Row_Clipboard;

    // Entry k of the language table.
    QString tr(int k) const { return Lang_Table.text(k); }

    // Sets Exe_Folder and derives PROJECTS, MASTER and LANGUAGE below it.
    void setExeFolder(const QString &folder);

    // Creates the tool folder and each of its sub-folders that does not exist,
    // with every missing folder above them. Gives the first folder that could not
    // be made, with its path and the system's reason; the others are still tried.
    Result<void> createToolFolders() const;

    // Where language files and flags are looked up, in order: the tool folder's
    // LANGUAGE (the user's own files win), then the shipped one.
    QStringList languageFolders() const;

    // The settings file beside the executable.
    QString settingsFile() const;

    // Save_Setting: writes `settings` to the settings file (aside, then replaced).
    Result<void> saveSettings() const;

    // File_ParGen and File_OPC_UA_Server follow Conf_Folder.
    void Set_Files();

    // Makes the configuration `name` active (settings.Conf_Name, Conf_Folder, Set_Files).
    void activateConfiguration(const QString &name);
    // No configuration active; settings.Conf_Name keeps its value.
    void clearActiveConfiguration();
    bool hasActiveConfiguration() const { return !Conf_Folder.isEmpty(); }

    // The start-up without a window: folders, settings, language, the remembered
    // configuration when its folder still exists. A tool folder that cannot be
    // made is given back; the start-up goes on without it.
    Result<void> startUp(const QString &exeFolder);
};
