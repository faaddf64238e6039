#pragma once

#include <QString>

// Where Tessera keeps its settings file, PROJECTS, LANGUAGE, MASTER and the
// updater files (the tool folder), and where it finds the read-only data it ships.
//
// The tool folder, in order of precedence:
//   1. a profile named outright: --profile DIR (the CLI's --exe-folder DIR), else
//      the environment variable TESSERA_PROFILE;
//   2. portable: the marker file Tessera.portable beside the executable, in a
//      folder that can be written: the executable's folder;
//   3. installed: the user's application data folder (on Linux
//      ~/.local/share/Tessera, on Windows %APPDATA%\Tessera).
// Both programs apply the same rule, so tessera-cli without a folder works on the
// configurator's folder.
namespace ToolFolder {

inline constexpr char Portable_Marker[] = "Tessera.portable";
inline constexpr char Profile_Variable[] = "TESSERA_PROFILE";

enum class Mode {
    Profile,   // named by --profile or TESSERA_PROFILE
    Portable,  // beside the executable
    Installed, // the user's application data folder
};

struct Choice
{
    QString folder; // absolute, clean, native separators
    Mode mode = Mode::Installed;
};

// The rule itself. profile: the folder named outright (empty: none); exeFolder:
// the executable's folder; appData: the user's application data folder.
Choice choose(const QString &profile, const QString &exeFolder, const QString &appData);

// Whether exeFolder holds the portable marker (a file) and can be written.
bool isPortable(const QString &exeFolder);

// The user's application data folder for Tessera, the same whatever the running
// program calls itself.
QString appDataFolder();

// The rule for the running program: profileOption (empty: not given), then
// TESSERA_PROFILE, then the executable's folder and the application data folder.
Choice forThisProgram(const QString &profileOption = QString());

// The folder of the read-only data shipped with the program (LANGUAGE with
// English.lng and the flags), found from the executable's folder: ../share/tessera
// (an installation under a prefix, and the build tree), then share/tessera (an
// installation in one folder, as on Windows). Empty when neither exists.
QString dataFolder(const QString &exeFolder);

// One line for --help and messages: which rule chose the folder.
QString describe(const Choice &choice);

} // namespace ToolFolder
