/*
 * Drives the configurator's main window end to end in a temporary program folder: first start,
 * layout, which steps need a configuration, restoring and opening configurations, the update
 * timer, languages, links, settings written on close, dialogs built on demand, and recovery of an
 * interrupted compile. Started builds the window after an optional hook has prepared the folder,
 * because the window reads its files while it is being constructed. Modal dialogs are answered by
 * answerNextDialog, a zero-delay timer that runs inside the dialog's own event loop. ScriptedPorts
 * records prompts and opened links instead of showing or opening them.
 */
#include "core/common/Product.h"
#include "core/state/AppState.h"
#include "core/state/ToolSettings.h"
#include "gui/app/TFAbout.h"
#include "gui/app/TFNew_Project.h"
#include "gui/app/TFTesseraeFirmWare.h"
#include "gui/comm/CategoryPanel.h"
#include "gui/comm/TFParGen.h"
#include "gui/opcua/TFOPC_UA_Server_Access.h"
#include "gui/options/TFSoftOptions.h"
#include "gui/widgets/ClickableLabel.h"
#include "support/ScriptedPorts.h"
#include "support/TestFolders.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

// A configurator started in a temporary program folder, with scripted ports.
struct Started
{
    // The hook runs before the window exists, so files it writes are in place when the constructor
    // reads Tessera.xml and the folders.
    explicit Started(const std::function<void(TestFolders &)> &before = {})
    {
        if (before)
            before(folders);
        // The window gets the fresh state member rather than folders.state; it starts on the same
        // program folder through exeFolder.
        window = std::make_unique<TFTesseraeFirmWare>(state, ports.ports, folders.exeFolder());
        window->createForms();
    }
    // Members are built in declaration order before the constructor body runs, so folders, state
    // and ports exist when the hook and the window use them; window is declared last.
    TestFolders folders;
    AppState state;
    ScriptedPorts ports;
    std::unique_ptr<TFTesseraeFirmWare> window;
};

} // namespace

TEST(MainWindow, FirstStartInAnEmptyFolder)
{
    Started s;
    // A first start makes the MASTER, PROJECTS and LANGUAGE folders when they are missing.
    for (const char *f : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(QDir(s.folders.path(QLatin1String(f))).exists()) << f;
    EXPECT_FALSE(s.state.hasActiveConfiguration());
    // The trailing blank is part of the expected text.
    EXPECT_EQ(s.window->L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
    EXPECT_EQ(s.window->L_Name_Conf_L2->text(), QStringLiteral("Use Step1 to open or create new configuration"));
    // With default settings the update timer does not run and the update link stays hidden.
    EXPECT_FALSE(s.window->Timer_Update->isActive());
    EXPECT_FALSE(s.window->LL_Update->isVisible());
    EXPECT_EQ(s.window->windowTitle(), QStringLiteral("Korvell - Configurator CFX4410 - OPC UA Server / PROFINET "));

    // Closing writes Tessera.xml; with nothing changed its content equals the default settings as
    // written by toolSettingsXml.
    s.window->show();
    s.window->close();
    EXPECT_EQ(TestFolders::readFile(s.folders.path(QStringLiteral("Tessera.xml"))), toolSettingsXml(ToolSettings()));
}

TEST(MainWindow, LaysOutTheStepsAsDesigned)
{
    Started s;
    TFTesseraeFirmWare &w = *s.window;
    // The window size and every position below are exact pixel values, so any change to the layout
    // shows up here.
    EXPECT_EQ(w.size(), QSize(694, 440));
    const struct
    {
        QWidget *widget;
        QRect geometry;
    } placed[] = {
        {w.Btn_Info, QRect(516, 8, 50, 50)},
        {w.Btn_Opz, QRect(574, 8, 50, 50)},
        {w.Btn_Close, QRect(632, 8, 50, 50)},
        {w.Btn_New, QRect(80, 112, 170, 36)},
        {w.Btn_Open, QRect(258, 112, 170, 36)},
        {w.Btn_Prm_Gen, QRect(80, 156, 170, 36)},
        {w.Btn_OPC_UA_Server_Access, QRect(80, 200, 170, 36)},
        {w.Btn_PROFINET_XML, QRect(80, 244, 170, 36)},
        {w.Btn_CreateBin, QRect(80, 288, 170, 36)},
        {w.Shape2, QRect(80, 70, 348, 36)},
        {w.Shape1, QRect(10, 339, 674, 1)},
    };
    for (const auto &p : placed)
        EXPECT_EQ(p.widget->geometry(), p.geometry) << p.widget->objectName().toStdString();
    // The step labels sit 16 px below the top of their buttons, which start at 112 and are 44 px
    // apart: 112 + 16 = 128, 156 + 16 = 172, and so on.
    const int stepTops[5] = {128, 172, 216, 260, 304};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w.L_Step[i]->pos(), QPoint(16, stepTops[i]));
        EXPECT_EQ(w.L_Step[i]->text(), QStringLiteral("Step %1").arg(i + 1));
    }
    EXPECT_EQ(w.L_Korvell->pos(), QPoint(565, 304));
    EXPECT_EQ(w.Btn_Prm_Gen->text(), QStringLiteral("Set Communication"));
    EXPECT_EQ(
        w.Btn_CreateBin->toolTip(), QStringLiteral("Update the actual Firmware and/or Configuration in the device"));
    EXPECT_EQ(w.L_SW_Code->text(), Product::SW_Code);
}

TEST(MainWindow, StepsTwoToFiveNeedAConfiguration)
{
    // The remembered configuration's folder is gone: none active, the name is kept.
    Started s([](TestFolders &f) {
        // The remembered configuration has no folder under PROJECTS.
        f.writeFile(QStringLiteral("Tessera.xml"),
            "<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj></Conf_Settings>");
    });
    EXPECT_FALSE(s.state.hasActiveConfiguration());
    // The remembered name is kept even though nothing is active, so closing writes it back, as the
    // last check shows.
    EXPECT_EQ(s.state.settings.Conf_Name, QStringLiteral("Gone"));
    EXPECT_EQ(s.window->L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));

    for (QPushButton *b : {s.window->Btn_Prm_Gen, s.window->Btn_OPC_UA_Server_Access, s.window->Btn_PROFINET_XML,
             s.window->Btn_CreateBin}) {
        // Prompts are cleared before each click so exactly one prompt per button is counted.
        s.ports.prompts.clear();
        b->click();
        ASSERT_EQ(s.ports.prompts.shown.size(), 1) << b->objectName().toStdString();
        // Each refusal is shown as an Error prompt with the same text.
        EXPECT_EQ(s.ports.prompts.shown.first().kind, ScriptedPrompts::Shown::Error);
        EXPECT_EQ(s.ports.prompts.last(), QStringLiteral("Error! Project not Valid"));
    }
    s.window->show();
    s.window->close();
    EXPECT_EQ(readToolSettings(s.folders.path(QStringLiteral("Tessera.xml"))).Conf_Name, QStringLiteral("Gone"));
}

TEST(MainWindow, RestoresTheRememberedConfiguration)
{
    Started s([](TestFolders &f) {
        // The folder exists, so the remembered name is restored as the active configuration.
        QDir(f.state.Projects_Folder).mkdir(QStringLiteral("Line A"));
        f.writeFile(QStringLiteral("Tessera.xml"),
            "<Conf_Settings><lastproj><projectname>Line A</projectname></lastproj></Conf_Settings>");
    });
    EXPECT_TRUE(s.state.hasActiveConfiguration());
    EXPECT_EQ(s.window->L_Name_Conf->text(), QStringLiteral("Opened Configuration of the Converter : "));
    EXPECT_EQ(s.window->L_Name_Conf_L2->text(), QStringLiteral("Line A"));
    EXPECT_EQ(QDir(s.state.Conf_Folder), QDir(s.folders.path(QStringLiteral("PROJECTS/Line A"))));
    // Separators are normalised on both sides, since the state's paths may use native separators.
    EXPECT_EQ(QDir::fromNativeSeparators(s.state.File_OPC_UA_Server),
        QDir::fromNativeSeparators(s.state.Conf_Folder) + QStringLiteral("/OPC_UA_Server.xml"));
}

TEST(MainWindow, ARememberedNameLeadingOutsideProjectsIsNotOpened)
{
    Started s([](TestFolders &f) {
        // "../MASTER" would leave PROJECTS for a folder that exists; it is not activated, but the
        // name is still remembered.
        f.writeFile(QStringLiteral("Tessera.xml"),
            "<Conf_Settings><lastproj><projectname>../MASTER</projectname></lastproj></Conf_Settings>");
    });
    EXPECT_FALSE(s.state.hasActiveConfiguration());
    EXPECT_EQ(s.state.settings.Conf_Name, QStringLiteral("../MASTER"));
}

TEST(MainWindow, TimerRunsOnlyWithBothInternetOptions)
{
    Started s([](TestFolders &f) {
        // The root element here is named C, and the settings still apply, so only the inner
        // elements are read.
        f.writeFile(QStringLiteral("Tessera.xml"),
            "<C><lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update></lastinternet></C>");
    });
    EXPECT_TRUE(s.window->Timer_Update->isActive());
    // With both internet options on, the timer runs at an interval of 60000 ms.
    EXPECT_EQ(s.window->Timer_Update->interval(), 60000);

    s.state.settings.enable_update = false;
    // Update_Timer_State must be called after a setting changes; it is what stops the timer here.
    s.window->Update_Timer_State();
    EXPECT_FALSE(s.window->Timer_Update->isActive());
}

TEST(MainWindow, LanguageFileLabelsTheWindow)
{
    Started s([](TestFolders &f) {
        // Only STR20 and STR9 are given; STR9's value carries extra marker bytes around its words,
        // which the label shows without.
        f.writeFile(QStringLiteral("LANGUAGE/Italiano.lng"),
            "STR20 = Imposta Comunicazione\r\nSTR9 = \xC2\xB6Nessuna Configurazione \xC2\xB6\r\n");
        f.writeFile(QStringLiteral("Tessera.xml"), "<C><lastlang><language>Italiano</language></lastlang></C>");
    });
    EXPECT_EQ(s.state.settings.Language_Name, QStringLiteral("Italiano"));
    EXPECT_EQ(s.window->Btn_Prm_Gen->text(), QStringLiteral("Imposta Comunicazione"));
    EXPECT_EQ(s.window->L_Name_Conf->text(), QStringLiteral("Nessuna Configurazione "));
    // Btn_New has no entry in this file and keeps its English text.
    EXPECT_EQ(s.window->Btn_New->text(), QStringLiteral("New Configuration"));
}

TEST(MainWindow, ASettingsFileThatCannotBeWrittenIsReportedAndTheProgramStillEnds)
{
    // A folder named Tessera.xml stands where the settings file would be written, so the write on
    // close fails.
    Started s([](TestFolders &f) { QDir().mkpath(f.path(QStringLiteral("Tessera.xml/blocked"))); });
    s.window->show();
    // The window still closes, and exactly one GeneralError prompt names the settings file.
    EXPECT_TRUE(s.window->close());
    EXPECT_FALSE(s.window->isVisible());
    ASSERT_EQ(s.ports.prompts.shown.size(), 1);
    EXPECT_EQ(s.ports.prompts.shown.first().kind, ScriptedPrompts::Shown::GeneralError);
    EXPECT_TRUE(s.ports.prompts.last().contains(QStringLiteral("Tessera.xml")));
}

TEST(MainWindow, LinksOpenTheMakersPages)
{
    Started s;
    // The clicked signals are emitted directly; each opens its page through ports.links instead of
    // a browser.
    emit s.window->L_Korvell->clicked();
    emit s.window->LL_Update->clicked();
    ASSERT_EQ(s.ports.links.opened.size(), 2);
    EXPECT_EQ(s.ports.links.opened.at(0), Product::homePageUrl());
    // The home page carries a query naming this product, and the update link a fragment naming the
    // device.
    EXPECT_EQ(s.ports.links.opened.at(0).query(), QStringLiteral("frompg=CFX4410"));
    EXPECT_EQ(s.ports.links.opened.at(1).fragment(), QStringLiteral("GWX4410"));
}

namespace {

// Accepts (or rejects) the next modal dialog as soon as it shows.
void answerNextDialog(bool accept)
{
    // The zero-delay timer fires once the next modal dialog's event loop is running, so
    // activeModalWidget is the dialog opened by the click that follows the call.
    QTimer::singleShot(0, [accept] {
        // When no modal dialog is active the callback does nothing.
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            accept ? d->accept() : d->reject();
    });
}

} // namespace

TEST(MainWindow, OpenFollowsTheChoiceAndAnEmptyListLeavesNoneActive)
{
    Started s([](TestFolders &f) { QDir(f.state.Projects_Folder).mkdir(QStringLiteral("Line A")); });
    s.window->show();

    answerNextDialog(false); // Cancel changes nothing
    s.window->Btn_Open->click();
    EXPECT_FALSE(s.state.hasActiveConfiguration());

    answerNextDialog(true); // OK on the pre-selected first folder
    s.window->Btn_Open->click();
    EXPECT_EQ(s.state.settings.Conf_Name, QStringLiteral("Line A"));
    EXPECT_EQ(s.window->L_Name_Conf_L2->text(), QStringLiteral("Line A"));

    // With no configuration left to list, OK leaves none active.
    Started empty;
    // A second Started has its own temporary folder with nothing under PROJECTS.
    empty.window->show();
    answerNextDialog(true);
    empty.window->Btn_Open->click();
    EXPECT_FALSE(empty.state.hasActiveConfiguration());
    EXPECT_EQ(empty.window->L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
    // Step 2 still refuses afterwards, so the empty choice activated nothing.
    empty.window->Btn_Prm_Gen->click();
    EXPECT_EQ(empty.ports.prompts.last(), QStringLiteral("Error! Project not Valid"));
}

// A compile cut off before its journal leaves new banks aside: opening the
// configuration throws them away. Cut off after it: opening puts them in place.
// Either at start (the remembered configuration) or through Open.
TEST(MainWindow, OpeningAConfigurationFinishesAnInterruptedCompile)
{
    // Prepares two banks with old contents, each beside a .new file, and optionally the journal
    // that marks the compile as finished.
    const auto interrupted = [](TestFolders &f, bool journal) {
        f.makeConfiguration(QStringLiteral("Line A"));
        f.writeFile(QStringLiteral("PROJECTS/Line A/bin/bank1.bin"), "old 1");
        f.writeFile(QStringLiteral("PROJECTS/Line A/bin/bank2.bin"), "old 2");
        f.writeFile(QStringLiteral("PROJECTS/Line A/bin/bank1.bin.new"), "new 1");
        f.writeFile(QStringLiteral("PROJECTS/Line A/bin/bank2.bin.new"), "new 2");
        if (journal)
            f.writeFile(QStringLiteral("PROJECTS/Line A/bin/banks.journal"), "");
    };
    // Lists the bin files as "name=content", so a single comparison checks both which files remain
    // and what they hold.
    const auto bin = [](TestFolders &f) {
        QStringList found = QDir(f.path(QStringLiteral("PROJECTS/Line A/bin"))).entryList(QDir::Files);
        for (QString &name : found) {
            QFile file(f.path(QStringLiteral("PROJECTS/Line A/bin/")) + name);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            name += QLatin1Char('=') + QString::fromLatin1(file.readAll());
        }
        return found;
    };
    for (const bool journal : {false, true}) {
        SCOPED_TRACE(journal ? "journal written" : "no journal");
        // Each expected list holds only the two bank files, so the .new files and the journal are
        // gone in both cases; the journal alone decides whether old or new contents remain.
        const QStringList expected =
            journal ? QStringList{QStringLiteral("bank1.bin=new 1"), QStringLiteral("bank2.bin=new 2")}
                    : QStringList{QStringLiteral("bank1.bin=old 1"), QStringLiteral("bank2.bin=old 2")};

        // Here recovery happens while the remembered configuration is restored at start.
        Started atStart([&](TestFolders &f) {
            interrupted(f, journal);
            f.writeFile(QStringLiteral("Tessera.xml"),
                "<Conf_Settings><lastproj><projectname>Line A</projectname></lastproj></Conf_Settings>");
        });
        EXPECT_EQ(atStart.state.settings.Conf_Name, QStringLiteral("Line A"));
        EXPECT_EQ(bin(atStart.folders), expected);

        // Here the window starts with nothing active, the folder is prepared afterwards, and
        // recovery happens through the Open dialog.
        Started byOpen;
        interrupted(byOpen.folders, journal);
        byOpen.window->show();
        answerNextDialog(true);
        byOpen.window->Btn_Open->click();
        EXPECT_EQ(bin(byOpen.folders), expected);
        // Recovery shows no prompt in either case.
        EXPECT_TRUE(byOpen.ports.prompts.texts().isEmpty());
    }
}

TEST(MainWindow, NewConfigurationBecomesActive)
{
    Started s;
    s.window->show();
    // The timer runs inside the new-project dialog's loop, types a name and presses OK; acceptance
    // closes the dialog, which lets click return.
    QTimer::singleShot(0, [&s] {
        s.window->FNew_Project->E_New_Proj->setText(QStringLiteral("Line A"));
        s.window->FNew_Project->Btn_OKClick();
    });
    s.window->Btn_New->click();
    EXPECT_EQ(s.state.settings.Conf_Name, QStringLiteral("Line A"));
    EXPECT_EQ(s.window->L_Name_Conf->text(), QStringLiteral("Opened Configuration of the Converter : "));
    EXPECT_TRUE(QDir(s.folders.path(QStringLiteral("PROJECTS/Line A/bin"))).exists());
}

namespace {

void showUnexpectedBox()
{
    // A static message box nobody answers; the modal watch is expected to close it and fail the
    // test.
    QMessageBox::warning(nullptr, QStringLiteral("Tessera"), QStringLiteral("Something nobody scripted"));
}

void openFormNobodyCloses()
{
    QDialog form;
    form.setWindowTitle(QStringLiteral("Left open"));
    // exec blocks until the dialog is closed, which only the modal watch does here.
    form.exec();
}

} // namespace

// A test that meets a message box, or a form that stays open, fails with what the
// window says instead of waiting for a click.
TEST(ModalWatch, AnUnexpectedModalWindowFailsTheTestWithItsText)
{
    QElapsedTimer timer;
    timer.start();
    // EXPECT_NONFATAL_FAILURE checks that a failure with this text was raised, and the timer
    // checks it came within a second rather than after waiting for a click.
    EXPECT_NONFATAL_FAILURE(showUnexpectedBox(), "an unexpected message box: \"Tessera\" | Something nobody scripted");
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_NONFATAL_FAILURE(openFormNobodyCloses(), "a modal window that nobody closes: \"Left open\"");
}

// The dialogs are built when first needed, not at start, and each only once.
TEST(MainWindow, BuildsEachDialogWhenFirstNeededThenKeepsIt)
{
    TestFolders folders;
    QDir(folders.state.Projects_Folder).mkdir(QStringLiteral("Line A"));
    AppState state;
    ScriptedPorts ports;
    // No createForms here, so after show the window owns no dialog yet.
    TFTesseraeFirmWare window(state, ports.ports, folders.exeFolder());
    // A configuration is activated so steps 2 to 4 open their dialogs instead of refusing.
    state.activateConfiguration(QStringLiteral("Line A"));
    window.show();
    EXPECT_TRUE(window.findChildren<QDialog *>().isEmpty());

    // Each button builds its dialog at its first click; a second click shows the same one.
    QPushButton *const buttons[] = {window.Btn_Info, window.Btn_New, window.Btn_Open, window.Btn_Opz,
        window.Btn_Prm_Gen, window.Btn_OPC_UA_Server_Access, window.Btn_PROFINET_XML};
    qsizetype built = 0;
    for (QPushButton *button : buttons) {
        // Every click opens a modal dialog, so a rejecting answer is queued before each one.
        answerNextDialog(false);
        button->click();
        const QList<QDialog *> first = window.findChildren<QDialog *>();
        // Each first click adds exactly one dialog: the count goes 1, 2, ... up to 7 for the seven
        // buttons.
        EXPECT_EQ(first.size(), ++built) << button->objectName().toStdString();
        answerNextDialog(false);
        button->click();
        // The second click shows the same dialog objects, so nothing is rebuilt.
        EXPECT_EQ(window.findChildren<QDialog *>(), first) << button->objectName().toStdString();
    }
    EXPECT_EQ(&window.aboutForm(), window.FAbout);
    EXPECT_EQ(&window.parGenForm(), window.FParGen);
    // The update dialog has not been needed, since Btn_CreateBin was never clicked.
    EXPECT_EQ(window.FBoot, nullptr);
    window.createForms(); // builds only what is missing
    // The seven dialogs built by the clicks plus the update dialog make 8.
    EXPECT_EQ(window.findChildren<QDialog *>().size(), 8);
    EXPECT_EQ(&window.parGenForm(), window.FParGen);
}

// A dialog built after a language change wears the new language, but for the
// communication editor's panel headings, which keep the language of start-up.
TEST(MainWindow, ADialogBuiltAfterALanguageChangeWearsItButForTheStartUpHeadings)
{
    TestFolders folders;
    // The Italian file gives only four entries: the new-configuration caption, the communication
    // title and two panel names.
    folders.writeFile(QStringLiteral("LANGUAGE/Italiano.lng"),
        "STR15 = Nuova Configurazione\r\nSTR400 = Imposta Comunicazione\r\nSTR1151 = Connessione Ethernet\r\n"
        "STR564 = NTP (Ora di Rete)\r\n");
    // English.lng only has to exist so the options dialog can offer it; its single entry is not
    // one the window uses, so English captions appear as for missing entries.
    folders.writeFile(QStringLiteral("LANGUAGE/English.lng"), "STR0 = Begin\r\n");
    folders.writeFile(QStringLiteral("Tessera.xml"), "<C><lastlang><language>Italiano</language></lastlang></C>");
    AppState state;
    ScriptedPorts ports;
    TFTesseraeFirmWare window(state, ports.ports, folders.exeFolder());
    ASSERT_EQ(window.Btn_New->text(), QStringLiteral("Nuova Configurazione"));

    // The options dialog's first page reads English, Italiano.
    TFSoftOptions &options = window.softOptionsForm();
    options.FormShow();
    ports.prompts.confirmAnswers = {true};
    options.LangClick(1);
    ASSERT_EQ(options.Language_In_Use, QStringLiteral("English"));
    EXPECT_EQ(window.Btn_New->text(), QStringLiteral("New Configuration"));

    // The communication editor is built only by the following call, after the switch.
    EXPECT_EQ(window.FParGen, nullptr);
    TFParGen &parGen = window.parGenForm();
    EXPECT_EQ(parGen.windowTitle(), QStringLiteral("Set Communication"));
    // Although the editor is built after the switch and its title is English, its panel headings
    // take the Italian texts of start-up; panel 2 has no Italian entry.
    EXPECT_EQ(parGen.CP_Ethernet_Connection->heading(), QStringLiteral("1. Connessione Ethernet"));
    EXPECT_EQ(parGen.CP_OPC_UA_Server->heading(), QStringLiteral("2. OPC UA Server"));
    EXPECT_EQ(parGen.CP_NTP->heading(), QStringLiteral("4. NTP (Ora di Rete)"));
    EXPECT_EQ(window.opcUaServerAccessForm().windowTitle(), QStringLiteral("Definition of OPC UA Server Variables"));
}

TEST(MainWindow, AProjectsFolderThatCannotBeMadeIsReportedWithItsPathAndNewSaysWhy)
{
    Started s([](TestFolders &f) {
        // PROJECTS is removed and a plain file takes its place, so the folder cannot be made.
        QDir(f.state.Projects_Folder).removeRecursively();
        f.writeFile(QStringLiteral("PROJECTS"), "a file where the folder belongs");
    });
    // The start reports the folder and goes on.
    ASSERT_EQ(s.ports.prompts.shown.size(), 1);
    EXPECT_TRUE(s.ports.prompts.last().contains(s.state.Projects_Folder)) << qPrintable(s.ports.prompts.last());
    EXPECT_EQ(s.window->Btn_New->text(), QStringLiteral("New Configuration"));

    s.ports.prompts.clear();
    s.window->show();
    QTimer::singleShot(0, [&s] {
        s.window->FNew_Project->E_New_Proj->setText(QStringLiteral("Line A"));
        s.window->FNew_Project->Btn_OKClick();
        // OK fails and leaves the dialog open, so reject is needed to let click return.
        s.window->FNew_Project->reject();
    });
    s.window->Btn_New->click();
    ASSERT_EQ(s.ports.prompts.shown.size(), 1);
    // The message starts with a fixed sentence and names the PROJECTS path.
    EXPECT_TRUE(s.ports.prompts.last().startsWith(QStringLiteral("The configuration cannot be created.")));
    EXPECT_TRUE(s.ports.prompts.last().contains(s.state.Projects_Folder)) << qPrintable(s.ports.prompts.last());
    EXPECT_FALSE(s.state.hasActiveConfiguration());
    // The file standing in PROJECTS' place is left untouched.
    EXPECT_EQ(TestFolders::readFile(s.folders.path(QStringLiteral("PROJECTS"))), "a file where the folder belongs");
}
