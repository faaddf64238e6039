#pragma once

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

#include <QString>

// Builds each form of the program in turn, on the folders' state, and hands it to
// `visit` with a short name ("main-window", "about", ...); the main window gets a
// state of its own, started on the same folders.
template <typename Visit>
void forEachForm(TestFolders &folders, ScriptedPorts &ports, Visit &&visit)
{
    {
        AppState state;
        TFTesseraeFirmWare window(state, ports.ports, folders.exeFolder());
        window.createForms();
        visit(window, QStringLiteral("main-window"));
    }
    TFAbout about(ports.links);
    visit(about, QStringLiteral("about"));
    TFNew_Project newProject(folders.state, ports.prompts);
    visit(newProject, QStringLiteral("new-project"));
    TFOpenConf open(folders.state);
    visit(open, QStringLiteral("open-configuration"));
    TFParGen parGen(folders.state, ports.ports);
    visit(parGen, QStringLiteral("communication"));
    TFOPC_UA_Server_Access variables(folders.state, ports.ports);
    visit(variables, QStringLiteral("variables"));
    TFProfinetFileName gsdml(folders.state, ports.ports);
    visit(gsdml, QStringLiteral("gsdml"));
    TFSoftOptions options(folders.state, ports.ports);
    visit(options, QStringLiteral("options"));
    TFBoot boot(folders.state, ports.ports);
    visit(boot, QStringLiteral("update"));
}
