/*
 * Starts the main window in German from copied language files, records one caption from each form,
 * switches to English through the options dialog and records them again. Shown pairs a label for
 * failure output with the caption's text. captionsOfEveryForm returns the captions in a fixed
 * order that expectShown compares position by position with the expected strings. The window
 * builds all its forms with createForms before the switch, so the test checks that forms already
 * built relabel themselves rather than forms built later.
 */
#include "core/opcua/VariableTable.h"
#include "core/state/AppState.h"
#include "gui/app/TFAbout.h"
#include "gui/app/TFNew_Project.h"
#include "gui/app/TFOpenConf.h"
#include "gui/app/TFTesseraeFirmWare.h"
#include "gui/comm/CategoryPanel.h"
#include "gui/comm/TFParGen.h"
#include "gui/gsdml/TFProfinetFileName.h"
#include "gui/opcua/TFOPC_UA_Server_Access.h"
#include "gui/options/TFSoftOptions.h"
#include "gui/update/TFBoot.h"
#include "support/ScriptedPorts.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Holds one recorded caption; text is copied when recorded, so a later language switch does not
// change values already taken.
struct Shown
{
    // The label printed with a failing comparison, naming the form and widget.
    const char *what;
    QString text;
};

// One caption of every form but the About box, which has fixed texts.
std::vector<Shown> captionsOfEveryForm(const TFTesseraeFirmWare &w)
{
    // Order matters: expectShown compares by index, so adding a caption here means adding its text
    // at the same place in both expected lists of the test.
    return {
        {"main window: Btn_New", w.Btn_New->text()},
        {"new configuration: title", w.FNew_Project->windowTitle()},
        {"open configuration: Label1", w.FOpenConf->Label1->text()},
        {"options: title", w.FSoftOptions->windowTitle()},
        {"options: L_Sel_Lang", w.FSoftOptions->L_Sel_Lang->text()},
        {"communication: Btn_OK", w.FParGen->Btn_OK->text()},
        {"communication: L_EthConn_Device_Name", w.FParGen->L_EthConn_Device_Name->text()},
        {"variables: Btn_DelRow", w.FOPC_UA_Server_Access->Btn_DelRow->text()},
        {"variables: Type column",
            w.FOPC_UA_Server_Access->ASG->model()->headerData(VariableTable::ColType, Qt::Horizontal).toString()},
        {"update: Btn_Update", w.FBoot->Btn_Update->text()},
        {"GSDML file name: L_UsedPart", w.FProfinetFileName->L_UsedPart->text()},
    };
}

void expectShown(const std::vector<Shown> &shown, const QStringList &expected)
{
    // The ASSERT stops the comparison before the loop could index past the end of either list when
    // their lengths differ.
    ASSERT_EQ(shown.size(), size_t(expected.size()));
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].text, expected.at(qsizetype(i))) << shown[i].what;
}

} // namespace

// The program starts in German; the options dialog then switches to English. Every
// form takes the new texts at once, but for the About box, which has fixed texts,
// and the numbered panel headings of the communication editor, which keep the
// language the program started with.
TEST(LanguageSwitch, RelabelsEveryFormButTheStartUpHeadings)
{
    TestFolders folders;
    // Both language files come from the test data into the program folder's LANGUAGE folder, where
    // the window looks for them at start.
    for (const char *name : {"Deutsch.lng", "English.lng"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSERA_TEST_DATA "/") + QLatin1String(name),
            folders.path(QStringLiteral("LANGUAGE/")) + QLatin1String(name)))
            << name;
    // Naming Deutsch as the last language makes the window start in German.
    folders.writeFile(QStringLiteral("Tessera.xml"),
        "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
    ScriptedPorts ports;
    // The window works on folders.state, so the options dialog and the captions read the same
    // state.
    TFTesseraeFirmWare window(folders.state, ports.ports, folders.exeFolder());
    // createForms builds every dialog now, in German, so each must change its own texts when the
    // language switches.
    window.createForms();
    // The About title is kept to show below that the switch leaves it unchanged.
    const QString aboutTitle = window.FAbout->windowTitle();
    // The same panel object is checked before and after the switch, so a rebuilt panel cannot hide
    // an unchanged heading.
    CategoryPanel *firstPanel = window.FParGen->CP_Ethernet_Connection;

    expectShown(captionsOfEveryForm(window), {
                                                 QStringLiteral("Neue Konfiguration"),
                                                 QStringLiteral("Neue Konfiguration anlegen"),
                                                 QStringLiteral("Vorhandene Konfigurationen"),
                                                 QStringLiteral("Software-Optionen"),
                                                 QStringLiteral("Gew\u00e4hlte Sprache : Deutsch"),
                                                 QStringLiteral("Speichern"),
                                                 QStringLiteral("Ger\u00e4tename"),
                                                 QStringLiteral("Zeile l\u00f6schen"),
                                                 QStringLiteral("Datentyp"),
                                                 QStringLiteral("Aktualisieren"),
                                                 QStringLiteral("Benutzerteil"),
                                             });
    // The panel heading joins its number and the German text of the panel's name.
    EXPECT_EQ(firstPanel->heading(), QStringLiteral("1. Ethernet-Verbindung"));

    // Slot 2 of the options dialog's first page is English.
    TFSoftOptions &options = *window.FSoftOptions;
    options.FormShow();
    // The one confirmation that LangClick asks for is answered yes ahead of time; the ASSERT below
    // checks that exactly one prompt was shown.
    ports.prompts.confirmAnswers = {true};
    options.LangClick(2);
    ASSERT_EQ(ports.prompts.shown.size(), 1);
    // Language_In_Use names the language now in effect.
    EXPECT_EQ(options.Language_In_Use, QStringLiteral("English"));

    expectShown(captionsOfEveryForm(window), {
                                                 QStringLiteral("New Configuration"),
                                                 QStringLiteral("Create New Configuration"),
                                                 QStringLiteral("List of Avaliable Configurations"),
                                                 QStringLiteral("Software Options"),
                                                 QStringLiteral("Selected Language : English"),
                                                 QStringLiteral("OK"),
                                                 QStringLiteral("Device Name (Hostname)"),
                                                 QStringLiteral("Delete Row"),
                                                 QStringLiteral("Type"),
                                                 QStringLiteral("Execute Update Firmware"),
                                                 QStringLiteral("User Part"),
                                             });
    // The About title is the same text it had under German.
    EXPECT_EQ(window.FAbout->windowTitle(), aboutTitle);
    // The first and fourth panel headings both stay in the start-up language after the switch.
    EXPECT_EQ(firstPanel->heading(), QStringLiteral("1. Ethernet-Verbindung"));
    EXPECT_EQ(window.FParGen->CP_NTP->heading(), QStringLiteral("4. NTP (Network Time Protocol)"));
}
