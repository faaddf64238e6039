/*
 * Starts the configurator. It parses the command line, picks the tool folder, bundles the prompts,
 * process launcher, link opener, HTTP getter and echo client into Ports, and shows the main
 * window, which does the start-up. Help and version are handled by a plain QCoreApplication so
 * they need no display. With the hidden --drive-new-configuration NAME, prompts go to standard
 * error and the window is driven through the New dialog, then closed. The exit status then reports
 * success.
 */
#include "app/Drive.h"
#include "core/common/Ports.h"
#include "core/common/ProcessLauncher.h"
#include "core/common/Product.h"
#include "core/options/LazyHttpGet.h"
#include "core/state/AppState.h"
#include "core/state/ToolFolder.h"
#include "core/update/IcmpEchoClient.h"
#include "gui/app/TFTesseraeFirmWare.h"
#include "gui/widgets/DesktopLinkOpener.h"
#include "gui/widgets/Logo.h"
#include "gui/widgets/WidgetPrompts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstring>

namespace {

// Shown by --help as the application description, above the option list.
const char *const kDescription = "Tessera, the configurator of the CFX4410 OPC UA Server / PROFINET - Converter.\n"
                                 "\n"
                                 "Tessera keeps its settings (Tessera.xml), the configurations (PROJECTS), the\n"
                                 "language files (LANGUAGE), the firmware image (MASTER) and the updater in one\n"
                                 "tool folder, chosen at start:\n"
                                 "  - the folder named by --profile DIR, or else by the environment variable\n"
                                 "    TESSERA_PROFILE;\n"
                                 "  - else the program's own folder, when a file Tessera.portable lies beside the\n"
                                 "    program and that folder can be written (portable use);\n"
                                 "  - else the user's application data folder (~/.local/share/Tessera on Linux,\n"
                                 "    %APPDATA%\\Tessera on Windows), made on first start.\n"
                                 "Language files shipped with the program (share/tessera/LANGUAGE) are offered\n"
                                 "too; a file of the same name in the tool folder wins.\n"
                                 "\n"
                                 "tessera-cli does the same work without a window.";

void describe(QCommandLineParser &parser, QCommandLineOption &profile)
{
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(profile);
}

// --help and --version print and end; they need no display.
bool onlyPrints(int argc, char *argv[])
{
    // Scans the raw arguments before any application object exists, since a QApplication needs a
    // display. Index 0, the program name, is skipped. Only exact words match: "tessera -v" returns
    // true, but "--help=x" or "-hv" does not.
    for (int i = 1; i < argc; ++i)
        for (const char *word : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], word) == 0)
                return true;
    return false;
}

void nameProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tessera"));
    QCoreApplication::setApplicationVersion(Product::Program_Version);
}

} // namespace

int main(int argc, char *argv[])
{
    QCommandLineParser parser;
    QCommandLineOption profile(QStringLiteral("profile"),
        QStringLiteral("Keep settings and configurations in <folder> (made when missing)."), QStringLiteral("folder"));
    describe(parser, profile);
    // For the installation check: creates a configuration through the New dialog.
    QCommandLineOption driveNew(QStringLiteral("drive-new-configuration"),
        QStringLiteral("Create <name> through the New dialog, save and end."), QStringLiteral("name"));
    driveNew.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(driveNew);

    // For help or version, QCommandLineParser::process prints and ends the program itself, so the
    // return is reached only if it does not.
    if (onlyPrints(argc, argv)) {
        QCoreApplication app(argc, argv);
        nameProgram();
        parser.process(app);
        return 0;
    }

    QApplication app(argc, argv);
    nameProgram();
    // Desktop name and window icon are set before any window is built, so the main window gets
    // them.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.korvell.tessera"));
    QApplication::setWindowIcon(makerLogoIcon());
    parser.process(app);
    // Any positional argument is a usage error: showHelp prints the help and ends with status 2.
    if (!parser.positionalArguments().isEmpty())
        parser.showHelp(2);

    const bool driven = parser.isSet(driveNew);
    WidgetPrompts widgetPrompts;
    DrivenPrompts drivenPrompts;
    // The cast gives both branches of the conditional the common type Prompts. Both prompt objects
    // exist, but only the chosen one is passed on.
    Prompts &prompts = driven ? static_cast<Prompts &>(drivenPrompts) : widgetPrompts;
    ProcessLauncher launcher;
    DesktopLinkOpener links;
    LazyHttpGet http;
    IcmpEchoClient echo;
    Ports ports{prompts, launcher, links, http, echo};

    AppState state;
    // Data_Folder is derived from the program's own directory, apart from the tool folder chosen
    // next.
    state.Data_Folder = ToolFolder::dataFolder(QCoreApplication::applicationDirPath());
    // Without --profile the value is empty, and the folder is chosen by the rule shown in the help
    // text.
    const ToolFolder::Choice folder = ToolFolder::forThisProgram(parser.value(profile));
    // The main window does the start-up; it builds each dialog when first needed.
    TFTesseraeFirmWare mainWindow(state, ports, folder.folder);
    mainWindow.show();
    // This only schedules the work. It runs once app.exec starts the event loop.
    if (driven)
        driveNewConfiguration(mainWindow, drivenPrompts, parser.value(driveNew));
    return app.exec();
}
