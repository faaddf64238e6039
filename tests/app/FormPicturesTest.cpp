#include "gui/app/TFAbout.h"
#include "gui/app/TFNew_Project.h"
#include "gui/app/TFOpenConf.h"
#include "gui/app/TFTesseraeFirmWare.h"
#include "gui/comm/TFParGen.h"
#include "gui/gsdml/TFProfinetFileName.h"
#include "gui/opcua/TFOPC_UA_Server_Access.h"
#include "gui/options/TFSoftOptions.h"
#include "gui/update/TFBoot.h"
#include "support/ScriptedPorts.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTabWidget>

// A picture of every form as first shown, for comparing the look before and
// after a change: runs only when TESSERA_FORM_PICTURES names the folder to
// write them to. Compare two such folders with e.g. `compare -metric AE`.
TEST(FormPictures, EveryFormAsFirstShown)
{
    const QString out = qEnvironmentVariable("TESSERA_FORM_PICTURES");
    if (out.isEmpty())
        GTEST_SKIP() << "set TESSERA_FORM_PICTURES to a folder to take the pictures";

    TestFolders folders;
    folders.makeConfiguration(QStringLiteral("Line A"));
    ScriptedPorts ports;
    const auto save = [&](QWidget &form, const char *name) {
        form.show();
        QApplication::processEvents();
        EXPECT_TRUE(form.grab().save(QDir(out).filePath(QLatin1String(name)))) << name;
        for (QTabWidget *tabs : form.findChildren<QTabWidget *>()) {
            if (tabs->window() != &form) // a tab of a dialog the form owns
                continue;
            for (int i = 1; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                const QString tabName = QLatin1String(name).chopped(4) + QStringLiteral("-tab%1.png").arg(i);
                EXPECT_TRUE(form.grab().save(QDir(out).filePath(tabName))) << tabName.toStdString();
            }
        }
        form.hide();
    };

    {
        AppState state;
        TFTesseraeFirmWare window(state, ports.ports, folders.exeFolder());
        window.createForms();
        save(window, "main-window.png");
    }
    TFAbout about(ports.links);
    save(about, "about.png");
    TFNew_Project newProject(folders.state, ports.prompts);
    save(newProject, "new-project.png");
    TFOpenConf open(folders.state);
    save(open, "open-configuration.png");
    TFParGen parGen(folders.state, ports.ports);
    save(parGen, "communication.png");
    TFOPC_UA_Server_Access variables(folders.state, ports.ports);
    save(variables, "variables.png");
    TFProfinetFileName gsdml(folders.state, ports.ports);
    save(gsdml, "gsdml.png");
    TFSoftOptions options(folders.state, ports.ports);
    save(options, "options.png");
    TFBoot boot(folders.state, ports.ports);
    save(boot, "update.png");
}
