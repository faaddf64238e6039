/*
 * Creates a configuration through the main window's New Configuration dialog with no one at the
 * screen, once the event loop runs, then closes the window and ends the program with 0, or 1 when
 * a prompt was reported or the name did not become active. The window is driven through its own
 * widgets.
 */
#include "app/Drive.h"

#include "gui/app/TFNew_Project.h"
#include "gui/app/TFTesseraeFirmWare.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

void DrivenPrompts::report(const QString &text)
{
    failed = true;
    std::fprintf(stderr, "tessera: %s\n", qPrintable(text));
}

void driveNewConfiguration(TFTesseraeFirmWare &window, DrivenPrompts &prompts, const QString &name)
{
    // The inner timer is posted before the click because the click opens the modal dialog, whose
    // own loop then runs it.
    QTimer::singleShot(0, &window, [&window, &prompts, name] {
        // The dialog is modal: it is filled in from inside its own event loop.
        QTimer::singleShot(0, window.FNew_Project, [&window, name] {
            window.FNew_Project->E_New_Proj->setText(name);
            window.FNew_Project->Btn_OKClick();
            // If OK left the dialog open (a refused name), rejecting it ends the dialog's loop so
            // the click returns.
            if (window.FNew_Project->isVisible())
                window.FNew_Project->reject();
        });
        window.Btn_New->click();
        if (window.L_Name_Conf_L2->text() != name) {
            std::fprintf(stderr, "tessera: the configuration %s did not become active\n", qPrintable(name));
            prompts.failed = true;
        }
        window.close();
        QCoreApplication::exit(prompts.failed ? 1 : 0);
    });
}
