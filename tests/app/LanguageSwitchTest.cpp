#include "core/lang/Texts.h"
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
#include "gui/opcua/VariableGrid.h"
#include "gui/options/TFSoftOptions.h"
#include "gui/update/TFBoot.h"
#include "support/ScriptedPorts.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

struct Shown
{
    const char *what;
    QString text;
};

// One caption of every form but the About box, which has fixed texts.
std::vector<Shown> captionsOfEveryForm(const TFTesseraeFirmWare &w)
{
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
    for (const char *name : {"Deutsch.lng", "English.lng"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSERA_TEST_DATA "/") + QLatin1String(name),
            folders.path(QStringLiteral("LANGUAGE/")) + QLatin1String(name)))
            << name;
    folders.writeFile(QStringLiteral("Tessera.xml"),
        "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
    ScriptedPorts ports;
    TFTesseraeFirmWare window(folders.state, ports.ports, folders.exeFolder());
    window.createForms();
    const QString aboutTitle = window.FAbout->windowTitle();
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
    EXPECT_EQ(firstPanel->heading(), QStringLiteral("1. Ethernet-Verbindung"));

    // Slot 2 of the options dialog's first page is English.
    TFSoftOptions &options = *window.FSoftOptions;
    options.FormShow();
    ports.prompts.confirmAnswers = {true};
    options.LangClick(2);
    ASSERT_EQ(ports.prompts.shown.size(), 1);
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
    EXPECT_EQ(window.FAbout->windowTitle(), aboutTitle);
    EXPECT_EQ(firstPanel->heading(), QStringLiteral("1. Ethernet-Verbindung"));
    EXPECT_EQ(window.FParGen->CP_NTP->heading(), QStringLiteral("4. NTP (Network Time Protocol)"));
}

namespace {

// Where every label, field and button of a window sits, its caption, tooltip and font size.
QStringList geometryOf(const QWidget &window)
{
    QStringList lines;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (w->window() != &window
            || !(qobject_cast<const QLabel *>(w) || qobject_cast<const QLineEdit *>(w)
                 || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)))
            continue;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            text = label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            text = button->text();
        const QRect r(w->mapTo(&window, QPoint()), w->size());
        lines << QStringLiteral("%1 %2,%3 %4x%5 %6px '%7' '%8'")
                     .arg(w->objectName())
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(QFontInfo(w->font()).pixelSize())
                     .arg(text, w->toolTip());
    }
    return lines;
}

} // namespace

// Switching to a language of long texts while the program runs leaves every form as
// a fresh start in that language shows it: the same places, sizes, fonts and
// (shrunk or cut) captions. Captions cut to fit carry the whole text as tooltip.
TEST(LanguageSwitch, LongTextsLookAsAfterARestart)
{
    const auto prepare = [](TestFolders &folders) {
        for (const char *name : {"Longtext.lng", "English.lng"})
            EXPECT_TRUE(QFile::copy(QStringLiteral(TESSERA_TEST_DATA "/") + QLatin1String(name),
                folders.path(QStringLiteral("LANGUAGE/")) + QLatin1String(name)));
        folders.makeConfiguration(QStringLiteral("Line A"));
    };
    TestFolders switched;
    prepare(switched);
    ScriptedPorts ports;
    TFTesseraeFirmWare window(switched.state, ports.ports, switched.exeFolder());
    window.createForms();
    QString language = QStringLiteral("Longtext");
    switched.state.Lang_Table.Load_Language(switched.state.Language_Folder, language);
    switched.state.settings.Language_Name = language;
    ASSERT_EQ(language, QStringLiteral("Longtext"));

    TestFolders fresh;
    prepare(fresh);
    fresh.writeFile(QStringLiteral("Tessera.xml"),
        "<Conf_Settings><lastlang><language>Longtext</language></lastlang></Conf_Settings>");
    TFTesseraeFirmWare restarted(fresh.state, ports.ports, fresh.exeFolder());
    restarted.createForms();

    const std::pair<QWidget *, QWidget *> forms[] = {
        {window.FParGen, restarted.FParGen},
        {window.FBoot, restarted.FBoot},
        {window.FOPC_UA_Server_Access, restarted.FOPC_UA_Server_Access},
        {window.FSoftOptions, restarted.FSoftOptions},
        {window.FNew_Project, restarted.FNew_Project},
        {window.FProfinetFileName, restarted.FProfinetFileName},
    };
    for (const auto &[a, b] : forms) {
        a->show();
        b->show();
        QApplication::processEvents();
        EXPECT_EQ(geometryOf(*a), geometryOf(*b)) << a->objectName().toStdString();
        a->hide();
        b->hide();
    }

    // A long caption is cut, and its tooltip gives it whole.
    window.FParGen->show();
    QCheckBox *box = window.FParGen->L_OPC_UA_Server_Reset_Inactivity;
    const QString whole = switched.state.tr(Text::Comm::ResetInactivity);
    EXPECT_EQ(QFontInfo(box->font()).pixelSize(), 9);
    EXPECT_TRUE(box->text().endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()), box->width());
    EXPECT_EQ(box->toolTip(), whole);
    // Back in English the caption is whole again, in the form's font.
    language = QStringLiteral("English");
    switched.state.Lang_Table.Load_Language(switched.state.Language_Folder, language);
    EXPECT_EQ(box->text(), switched.state.tr(Text::Comm::ResetInactivity));
    EXPECT_EQ(QFontInfo(box->font()).pixelSize(), QFontInfo(window.FParGen->font()).pixelSize());
}
