#pragma once

#include "core/state/AppState.h"

class Cli;

// The state a command works with: the tool folders of --profile DIR or its synonym
// --exe-folder DIR (default: the folder the configurator would use, see
// core/state/ToolFolder.h), created when missing if createFolders is set, and the
// language table: English, or --language NAME loaded from the LANGUAGE folders.
AppState commandState(Cli &cli, bool createFolders);

// Makes configDir (as given, made absolute) the active configuration of state.
void useConfiguration(AppState &state, const QString &configDir);
