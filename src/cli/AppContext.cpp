#include "cli/AppContext.h"

#include "cli/Cli.h"
#include "core/state/ToolFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

AppState commandState(Cli &cli, bool createFolders)
{
    AppState state;
    // --exe-folder DIR (or its synonym --profile DIR) names the tool folder outright;
    // without it the configurator's rule applies (TESSERA_PROFILE, portable, user's folder).
    const std::optional<QString> folder = cli.option(QStringLiteral("exe-folder"));
    state.setExeFolder(folder ? Cli::absolutePath(*folder) : ToolFolder::forThisProgram().folder);
    state.Data_Folder = ToolFolder::dataFolder(QCoreApplication::applicationDirPath());
    // A folder that cannot be made fails where it is used, with its path.
    if (createFolders)
        static_cast<void>(state.createToolFolders());
    if (const std::optional<QString> language = cli.option(QStringLiteral("language"))) {
        state.settings.Language_Name = *language;
        state.Lang_Table.Load_Language(state.languageFolders(), state.settings.Language_Name);
    } else {
        state.Lang_Table.Build_Default_Table();
    }
    return state;
}

void useConfiguration(AppState &state, const QString &configDir)
{
    state.Conf_Folder = QDir::toNativeSeparators(Cli::absolutePath(configDir));
    state.settings.Conf_Name = QFileInfo(state.Conf_Folder).fileName();
    state.Set_Files();
}
