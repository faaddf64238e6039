#include "core/common/Ports.h"
#include "core/common/ProcessLauncher.h"
#include "core/options/NetworkHttpGet.h"
#include "core/state/AppState.h"
#include "core/update/IcmpEchoClient.h"
#include "gui/app/TFTesseraeFirmWare.h"
#include "gui/widgets/DesktopLinkOpener.h"
#include "gui/widgets/WidgetPrompts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessera"));

    WidgetPrompts prompts;
    ProcessLauncher launcher;
    DesktopLinkOpener links;
    NetworkHttpGet http;
    IcmpEchoClient echo;
    Ports ports{prompts, launcher, links, http, echo};

    AppState state;
    // The main window does the start-up; it builds each dialog when first needed.
    TFTesseraeFirmWare mainWindow(state, ports, QCoreApplication::applicationDirPath());
    mainWindow.show();
    return app.exec();
}
