#include "gui/app/TFAbout.h"
#include "gui/app/TFNew_Project.h"
#include "gui/app/TFOpenConf.h"
#include "gui/app/TFTesseraeFirmWare.h"
#include "gui/comm/TFParGen.h"
#include "gui/gsdml/TFProfinetFileName.h"
#include "gui/opcua/TFOPC_UA_Server_Access.h"
#include "gui/options/TFSoftOptions.h"
#include "gui/update/TFBoot.h"
#include "gui/widgets/ScreenFit.h"
#include "support/ScriptedPorts.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

namespace {

// Every push button of `form` that is shown lies wholly inside the form.
void expectButtonsInside(QWidget &form, const char *name)
{
    for (QPushButton *button : form.findChildren<QPushButton *>()) {
        if (button->window() != &form || !button->isVisible())
            continue;
        const QRect at(button->mapTo(&form, QPoint()), button->size());
        EXPECT_TRUE(form.rect().contains(at)) << name << ' ' << button->objectName().toStdString();
    }
}

} // namespace

// On an 800 x 600 screen every form opens inside the screen, its buttons in view;
// on a large screen the forms keep their own sizes.
TEST(FormFit, EveryFormFitsASmallScreen)
{
    TestFolders folders;
    folders.makeConfiguration(QStringLiteral("Line A"));
    ScriptedPorts ports;
    const QRect small(0, 0, 800, 600);
    const QRect large(0, 0, 2560, 1400);
    const auto check = [&](QWidget &form, const char *name) {
        form.show();
        QApplication::processEvents();
        const QSize own = form.size();
        ScreenFit::fit(&form, large);
        EXPECT_EQ(form.size(), own) << name;
        EXPECT_TRUE(large.contains(form.frameGeometry())) << name;
        ScreenFit::fit(&form, small);
        QApplication::processEvents();
        EXPECT_TRUE(small.contains(form.frameGeometry())) << name << ' ' << form.width() << 'x' << form.height();
        expectButtonsInside(form, name);
        form.hide();
    };

    {
        AppState state;
        TFTesseraeFirmWare window(state, ports.ports, folders.exeFolder());
        window.createForms();
        check(window, "main window");
    }
    TFAbout about(ports.links);
    check(about, "about");
    TFNew_Project newProject(folders.state, ports.prompts);
    check(newProject, "new project");
    TFOpenConf open(folders.state);
    check(open, "open");
    TFParGen parGen(folders.state, ports.ports);
    check(parGen, "communication");
    TFOPC_UA_Server_Access variables(folders.state, ports.ports);
    check(variables, "variables");
    TFProfinetFileName gsdml(folders.state, ports.ports);
    check(gsdml, "gsdml");
    TFSoftOptions options(folders.state, ports.ports);
    check(options, "options");
    TFBoot boot(folders.state, ports.ports);
    check(boot, "update");
}
