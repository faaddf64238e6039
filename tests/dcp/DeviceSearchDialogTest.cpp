/*
 * Drives the update dialog's device search against a scripted DCP link. Every request frame the
 * dialog sends is passed to wire, which returns the answers for it: five for an Identify and one
 * for a Signal. The fixture creates a configuration folder, installs wire as the link's responder,
 * and hands the link to the dialog before any test clicks Search. The tests check the list,
 * progress and buttons during and after a search, address filling, Flash, a refused socket,
 * cancelling, relabelling on a language change, and optional screenshots.
 */
#include "core/dcp/DcpFrame.h"
#include "core/state/AppState.h"
#include "gui/update/DeviceSearchPanel.h"
#include "gui/update/TFBoot.h"
#include "support/ScriptedDcpLink.h"
#include "support/ScriptedPorts.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace DcpBytes;

namespace {

QByteArray deviceBlocks(const char *name, quint32 address, const char *type, quint16 deviceId)
{
    return block(2, 2, text(name)) + block(1, 2, ip(0x0001, address, 0xFFFFFF00, (address & 0xFFFFFF00) | 1))
           + block(2, 1, text(type)) + block(2, 3, be16(0) + be16(0x012a) + be16(deviceId))
           + block(2, 4, QByteArray::fromHex("00000100"));
}

// A wire with a few converters, one without an address and one broken answer.
QList<ScriptedDcpLink::Answer> wire(const QString &, const QByteArray &request)
{
    // Bytes 6 to 11 of the request are its source MAC, which every answer is addressed to. The
    // request's Xid is echoed so that the answers match it.
    const QByteArray client = request.mid(6, 6);
    const quint32 xid = xidOf(request);
    // Bytes 14 and 15 hold the FrameID, and 0xFE 0xFD marks a Signal (flash) request. Its first
    // six bytes name the device asked. mac(0x11) answers with block error 0, and every other
    // device answers with 6, which the flash test reads as "set not possible in operation".
    if (quint8(request.at(14)) == 0xFE && quint8(request.at(15)) == 0xFD) // a Signal request
        return {{20, signalAnswer(client, request.left(6), xid, request.left(6) == mac(0x11) ? 0 : 6)}};
    // Any other request is treated as an Identify. Three complete devices answer, mac(0x14) sends
    // only a type of station and so has no address, and mac(0x15) sends the broken answer.
    return {
        {40, identifyAnswer(client, mac(0x11), xid, deviceBlocks("line-a-converter", 0xC0A802CD, "CFX4410", 0x4410))},
        {80, identifyAnswer(client, mac(0x12), xid, deviceBlocks("line-b-converter", 0xC0A802CE, "CFX4410", 0x4410))},
        {120, identifyAnswer(client, mac(0x13), xid, deviceBlocks("press-3-io", 0xC0A8020B, "ET 200SP", 0x0313))},
        {150, identifyAnswer(client, mac(0x14), xid, block(2, 1, text("CFX4410")))},
        {160, identifyAnswer(client, mac(0x15), xid, block(2, 2, text("broken")), 200)},
    };
}

class DeviceSearchDialog : public testing::Test
{
protected:
    DeviceSearchDialog()
    {
        folders.makeConfiguration(QStringLiteral("Line A"));
        link.respond = wire;
        boot.setDcpLink(link);
    }

    // These are the four address fields that choosing a device fills, first octet first.
    QStringList address() const
    {
        return {boot.E_IP1->text(), boot.E_IP2->text(), boot.E_IP3->text(), boot.E_IP4->text()};
    }
    QTreeWidget *list() const { return boot.P_Search->SL_Devices; }

    TestFolders folders;
    ScriptedPorts scripted;
    ScriptedDcpLink link;
    // boot is declared last because its initializer reads folders.state and scripted.ports, which
    // must already be constructed.
    TFBoot boot{folders.state, scripted.ports};
};

} // namespace

TEST_F(DeviceSearchDialog, SearchListsTheDevicesWithProgressAndChoosingOneFillsTheAddress)
{
    // The address fields show this last used address whenever the dialog is shown, and return to
    // it at the end of the test.
    folders.state.settings.Last_IP_Address = QStringLiteral("10.0.0.7");
    boot.show();
    EXPECT_EQ(boot.size(), QSize(449, 230)); // the dialog as before until the user searches
    EXPECT_TRUE(boot.P_Search->isHidden());
    EXPECT_EQ(boot.Btn_Search_Devices->text(), QStringLiteral("Search Devices"));

    // The timer fires while click() is still running the search, so these values are samples taken
    // mid-search. The checks below run only after click() has returned with the search finished.
    bool progressShown = false;
    int progressValue = -1;
    bool buttonsOff = false;
    QTimer::singleShot(200, [&] {
        progressShown = boot.P_Search->PB_Search->isVisible();
        progressValue = boot.P_Search->PB_Search->value();
        buttonsOff = !boot.Btn_Search_Devices->isEnabled() && !boot.Btn_Update->isEnabled();
    });
    boot.Btn_Search_Devices->click();

    EXPECT_TRUE(progressShown);
    EXPECT_GT(progressValue, 100);
    EXPECT_TRUE(buttonsOff);
    EXPECT_FALSE(boot.P_Search->PB_Search->isVisible());
    EXPECT_TRUE(boot.Btn_Update->isEnabled());
    // After a search, the panel adds exactly PanelHeight to the dialog's height.
    EXPECT_EQ(boot.size(), QSize(449, 230 + DeviceSearchPanel::PanelHeight));
    // The whole search sends a single Identify request.
    ASSERT_EQ(link.sent.size(), 1);

    // Five devices answer but four are listed. The broken answer from mac(0x15) shows up only in
    // the status count and its tooltip.
    ASSERT_EQ(list()->topLevelItemCount(), 4);
    const QTreeWidgetItem *first = list()->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("line-a-converter"));
    EXPECT_EQ(first->text(1), QStringLiteral("192.168.2.205"));
    EXPECT_EQ(first->text(2), QStringLiteral("02:00:00:00:dc:11"));
    EXPECT_EQ(first->text(3), QStringLiteral("CFX4410"));
    EXPECT_TRUE(first->toolTip(0).contains(QStringLiteral("Device ID: 0x4410"))) << qPrintable(first->toolTip(0));
    EXPECT_TRUE(first->toolTip(0).contains(QStringLiteral("Gateway: 192.168.2.1")));
    EXPECT_EQ(
        boot.P_Search->L_Search_Status->text(), QStringLiteral("Devices found: 4\nAnswers that could not be read: 1"));
    EXPECT_TRUE(boot.P_Search->L_Search_Status->toolTip().startsWith(QStringLiteral("02:00:00:00:dc:15")));
    EXPECT_FALSE(boot.P_Search->Btn_Flash->isEnabled()); // nothing chosen yet

    list()->setCurrentItem(list()->topLevelItem(2));
    EXPECT_EQ(address(), QStringList({"192", "168", "2", "11"}));
    // A device without an address leaves the fields as they are.
    list()->setCurrentItem(list()->topLevelItem(3));
    EXPECT_EQ(address(), QStringList({"192", "168", "2", "11"}));

    // The next showing starts again from the dialog as it was.
    boot.hide();
    boot.show();
    EXPECT_EQ(boot.size(), QSize(449, 230));
    EXPECT_EQ(address(), QStringList({"10", "0", "0", "7"}));
}

TEST_F(DeviceSearchDialog, FlashAsksTheChosenDeviceAndShowsItsAnswer)
{
    boot.show();
    boot.Btn_Search_Devices->click();
    ASSERT_EQ(list()->topLevelItemCount(), 4);

    list()->setCurrentItem(list()->topLevelItem(0));
    ASSERT_TRUE(boot.P_Search->Btn_Flash->isEnabled());
    boot.P_Search->Btn_Flash->click();
    // The sent frame must be the Signal request from the link's own MAC to the chosen device. The
    // Xid is taken from the sent frame itself, so any Xid passes.
    EXPECT_EQ(link.sent.last().frame, Dcp::signalRequest(link.macOf({}), mac(0x11), xidOf(link.sent.last().frame)));
    EXPECT_EQ(boot.P_Search->L_Search_Status->text(),
        QStringLiteral("02:00:00:00:dc:11: The device confirmed: its LED is blinking"));

    list()->setCurrentItem(list()->topLevelItem(1));
    boot.P_Search->Btn_Flash->click();
    EXPECT_EQ(boot.P_Search->L_Search_Status->text(),
        QStringLiteral("02:00:00:00:dc:12: The device refused to blink: set not possible in operation"));
    // Both answers appear only in the status label and raise no prompt.
    EXPECT_TRUE(scripted.prompts.shown.isEmpty());
}

TEST_F(DeviceSearchDialog, AMissingPermissionIsSaidNotNoDevice)
{
    // Opening the link fails with NotPermitted. The dialog must show exactly one error prompt with
    // the setcap hint and put the same text in the status label. It must also list nothing and
    // allow another search.
    link.openFailure = Failure{QStringLiteral("Operation not permitted"), DcpLink::NotPermitted};
    boot.show();
    boot.Btn_Search_Devices->click();
    ASSERT_EQ(scripted.prompts.shown.size(), 1);
    EXPECT_EQ(scripted.prompts.shown[0].kind, ScriptedPrompts::Shown::Error);
    EXPECT_TRUE(scripted.prompts.last().contains(QStringLiteral("setcap cap_net_raw+ep ")));
    EXPECT_EQ(boot.P_Search->L_Search_Status->text(), scripted.prompts.last());
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_TRUE(boot.Btn_Search_Devices->isEnabled());
}

TEST_F(DeviceSearchDialog, ClosingTheDialogEndsTheSearch)
{
    boot.show();
    // Cancel is clicked 100 ms into the search. The click on Search must return within 800 ms and
    // leave the dialog hidden, so closing ends the search rather than waiting for it.
    QTimer::singleShot(100, &boot, [this] { boot.Btn_Cancel->click(); });
    QElapsedTimer clock;
    clock.start();
    boot.Btn_Search_Devices->click();
    EXPECT_LT(clock.elapsed(), 800);
    EXPECT_FALSE(boot.isVisible());
}

TEST_F(DeviceSearchDialog, ALanguageChangeRelabelsTheSearch)
{
    boot.show();
    boot.Btn_Search_Devices->click();
    // The language file is written after a search, so relabelling must reach a dialog that already
    // has results. The %1 in STR1259 is filled with the count, 4. Loading the table is the only
    // step taken; nothing else is called on the dialog.
    folders.writeFile(QStringLiteral("LANGUAGE/Italiano.lng"),
        "STR1250 = Cerca Dispositivi\r\nSTR1252 = Lampeggia\r\nSTR1254 = Nome Stazione\r\n"
        "STR1259 = Dispositivi trovati: %1\r\n");
    QString name = QStringLiteral("Italiano");
    folders.state.Lang_Table.Load_Language(folders.state.Language_Folder, name);
    EXPECT_EQ(boot.Btn_Search_Devices->text(), QStringLiteral("Cerca Dispositivi"));
    EXPECT_EQ(boot.P_Search->Btn_Flash->text(), QStringLiteral("Lampeggia"));
    EXPECT_EQ(list()->headerItem()->text(0), QStringLiteral("Nome Stazione"));
    EXPECT_TRUE(boot.P_Search->L_Search_Status->text().startsWith(QStringLiteral("Dispositivi trovati: 4")));
    EXPECT_EQ(list()->topLevelItemCount(), 4); // the devices found stay listed
}

// TESSERA_SCREENSHOT_DIR=docs/screenshots: saves the dialog as first shown and with its device list.
TEST_F(DeviceSearchDialog, Screenshot)
{
    // The test is skipped unless the variable is set, and both images are saved into that folder.
    const QByteArray dir = qgetenv("TESSERA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set TESSERA_SCREENSHOT_DIR to save the screenshot";
    folders.state.settings.Last_IP_Address = QStringLiteral("192.168.2.205");
    boot.show();
    // The test waits for the window to be exposed and then another 100 ms, so the first image
    // shows the painted dialog.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&boot));
    QTest::qWait(100);
    EXPECT_TRUE(boot.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("update-dialog.png")));
    boot.Btn_Search_Devices->click();
    list()->setCurrentItem(list()->topLevelItem(0));
    QTest::qWait(200);
    EXPECT_TRUE(boot.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("update-device-search.png")));
}
