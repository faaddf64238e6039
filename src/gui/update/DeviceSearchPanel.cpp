/*
 * Finds devices through DCP and lets the user make one of them flash. Search_Devices and
 * Btn_FlashClick each run a DcpClient call on m_link that blocks until it ends, bracketed by
 * setBusy. During the call keepWaiting moves the progress bar, handles pending events and returns
 * false once a stop has been requested. Search results are kept in m_devices and m_problems, and
 * showDevices rebuilds the list from them, keeping the selected device by its MAC. Selecting a
 * device that has an address emits addressChosen, and busyChanged tells the owner when an
 * operation starts or ends.
 */
#include "gui/update/DeviceSearchPanel.h"

#include "core/common/Prompts.h"
#include "core/dcp/SystemDcpLink.h"
#include "core/lang/Texts.h"
#include "core/state/AppState.h"
#include "gui/widgets/FormStyle.h"
#include "gui/widgets/Labels.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

using namespace Text::DeviceSearch;

DeviceSearchPanel::DeviceSearchPanel(AppState &state, Prompts &prompts, int width, QWidget *parent)
    : QFrame(parent)
    , m_state(state)
    , m_prompts(prompts)
    , m_systemLink(systemDcpLink())
    , m_link(m_systemLink.get())
{
    setObjectName(QStringLiteral("P_Search"));
    setFixedSize(width, PanelHeight);
    FormStyle::applyForm(this);
    FormStyle::ruleAbove(this);

    SL_Devices = new QTreeWidget(this);
    SL_Devices->setObjectName(QStringLiteral("SL_Devices"));
    // The list is inset 16 px on each side.
    SL_Devices->setGeometry(16, 10, width - 32, 130);
    SL_Devices->setRootIsDecorated(false);
    SL_Devices->setUniformRowHeights(true);
    SL_Devices->setAlternatingRowColors(true);
    SL_Devices->setSelectionMode(QAbstractItemView::SingleSelection);
    SL_Devices->setColumnCount(4);
    SL_Devices->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont listFont = SL_Devices->font(); // four columns in the dialog's width
    listFont.setPixelSize(10);
    SL_Devices->setFont(listFont);
    // Address, MAC and type as wide as their texts; the name of station takes the rest.
    QHeaderView *header = SL_Devices->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);

    PB_Search = new QProgressBar(this);
    PB_Search->setObjectName(QStringLiteral("PB_Search"));
    PB_Search->setGeometry(16, 152, 160, 14);
    PB_Search->setTextVisible(false);
    PB_Search->hide();

    L_Search_Status = new QLabel(this);
    L_Search_Status->setObjectName(QStringLiteral("L_Search_Status"));
    // The label leaves room for the 100 px flash button and an 8 px gap: a width of 500 gives a
    // label 360 px wide.
    L_Search_Status->setGeometry(16, 146, width - 16 - 16 - 100 - 8, 34);
    L_Search_Status->setWordWrap(true);
    L_Search_Status->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    Btn_Flash = new QPushButton(this);
    Btn_Flash->setObjectName(QStringLiteral("Btn_Flash"));
    // Right-aligned: the button ends 16 px from the panel's right edge.
    Btn_Flash->setGeometry(width - 16 - 100, 150, 100, 26);
    // Not auto-default, so Enter in the dialog never starts a flash.
    Btn_Flash->setAutoDefault(false);
    Btn_Flash->setEnabled(false);
    FormStyle::applyButton(Btn_Flash);

    connect(SL_Devices, &QTreeWidget::itemSelectionChanged, this, &DeviceSearchPanel::deviceChosen);
    connect(Btn_Flash, &QPushButton::clicked, this, &DeviceSearchPanel::Btn_FlashClick);
    Set_Lang();
}

DeviceSearchPanel::~DeviceSearchPanel() = default;

void DeviceSearchPanel::setLink(DcpLink &link)
{
    m_link = &link;
}

// Relabelled by the dialog's Set_Lang, on every showing and language change.
void DeviceSearchPanel::Set_Lang()
{
    SL_Devices->setHeaderLabels(
        {m_state.tr(NameOfStation), m_state.tr(IpAddress), m_state.tr(MacAddress), m_state.tr(TypeOfStation)});
    const Labels::Label labels[] = {
        {SL_Devices, Labels::None, ListHint},
        {Btn_Flash, Flash, FlashHint},
    };
    Labels::set(m_state.Lang_Table, labels);
    FormStyle::fitCaption(Btn_Flash);
    // While busy, showDevices is skipped: it would refill the list from the previous results and
    // overwrite the "searching" status.
    if (!m_busy)
        showDevices(); // the rows' hints and the status line are texts too
}

bool DeviceSearchPanel::keepWaiting(int elapsedMs, int totalMs)
{
    // The bar is in milliseconds: 1500 of 3000 ms shows it half full.
    PB_Search->setRange(0, totalMs);
    PB_Search->setValue(elapsedMs);
    // Pending events are handled for up to 10 ms, so the window repaints and takes input during
    // the blocking call.
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    return !m_stopRequested;
}

void DeviceSearchPanel::setBusy(bool busy)
{
    m_busy = busy;
    // Every start and end of an operation clears any earlier stop request.
    m_stopRequested = false;
    PB_Search->setVisible(busy);
    PB_Search->setValue(0);
    // While busy, the status text is indented 168 px; the bar spans x = 16 to 176, so the text
    // starts at 184, 8 px past it.
    L_Search_Status->setIndent(busy ? 168 : 0); // beside the progress bar
    // Flash is enabled only when idle and a row is selected.
    Btn_Flash->setEnabled(!busy && !SL_Devices->selectedItems().isEmpty());
    SL_Devices->setEnabled(!busy);
    emit busyChanged(busy);
}

void DeviceSearchPanel::Search_Devices()
{
    // Events handled inside keepWaiting could start a second search; this guard refuses it.
    if (m_busy)
        return;
    setBusy(true);
    SL_Devices->clear();
    L_Search_Status->setText(m_state.tr(Searching));
    DcpClient client(*m_link);
    client.setProgress([this](int elapsed, int total) { return keepWaiting(elapsed, total); });
    const Result<DcpClient::Discovery> found = client.identifyAll({});
    setBusy(false);
    // From now on showDevices writes a status line, even one saying that nothing was found.
    m_searched = true;
    if (!found) {
        // On failure the earlier results are dropped, and the status line and an error prompt show
        // the same text.
        m_devices.clear();
        m_problems.clear();
        showDevices();
        const QString text = dcpFailureText(m_state, found.failure());
        L_Search_Status->setText(text);
        m_prompts.error(text);
        return;
    }
    m_devices = found->devices;
    m_problems = found->problems;
    showDevices();
}

QString DeviceSearchPanel::deviceHint(const Dcp::Device &d) const
{
    QStringList lines;
    auto line = [&](int entry, const QString &value) {
        lines.append(m_state.tr(entry) + QStringLiteral(": ") + value);
    };
    // The MAC and the interface are always listed; the other lines appear only when the device
    // reported them.
    line(MacAddress, Dcp::macText(d.mac));
    if (!d.nameOfStation.isEmpty())
        line(NameOfStation, d.nameOfStation);
    if (d.hasIp) {
        line(IpAddress,
            Dcp::ipv4Text(d.ip) + (d.ipSetByDhcp() ? QStringLiteral(" (") + m_state.tr(SetByDhcp) + u')' : QString()));
        line(SubnetMask, Dcp::ipv4Text(d.mask));
        line(Gateway, Dcp::ipv4Text(d.gateway));
    }
    if (d.hasDeviceId) {
        // The IDs are shown as four hex digits: 42 gives 0x002a. The role uses two digits.
        line(VendorId, QStringLiteral("0x%1").arg(d.vendorId, 4, 16, QLatin1Char('0')));
        line(DeviceId, QStringLiteral("0x%1").arg(d.deviceId, 4, 16, QLatin1Char('0')));
    }
    if (!d.typeOfStation.isEmpty())
        line(TypeOfStation, d.typeOfStation);
    if (d.hasRole)
        line(DeviceRole, QStringLiteral("0x%1").arg(d.role, 2, 16, QLatin1Char('0')));
    line(Interface, d.interfaceName);
    return lines.join(u'\n');
}

void DeviceSearchPanel::showDevices()
{
    // The selected MAC is read before the list is cleared so the same device can be selected again
    // afterwards.
    const QByteArray chosen = SL_Devices->selectedItems().isEmpty()
                                  ? QByteArray()
                                  : SL_Devices->selectedItems().first()->data(0, Qt::UserRole).toByteArray();
    SL_Devices->clear();
    for (const Dcp::Device &d : m_devices) {
        auto *item = new QTreeWidgetItem(SL_Devices,
            {d.nameOfStation, d.hasIp ? Dcp::ipv4Text(d.ip) : QString(), Dcp::macText(d.mac), d.typeOfStation});
        // The MAC in column 0's UserRole is the key that deviceChosen and Btn_FlashClick use to
        // find the device.
        item->setData(0, Qt::UserRole, d.mac);
        const QString hint = deviceHint(d);
        for (int c = 0; c < 4; ++c)
            item->setToolTip(c, hint);
        // Selecting the row again changes the tree's selection, and itemSelectionChanged is
        // connected to deviceChosen.
        if (d.mac == chosen)
            item->setSelected(true);
    }
    if (!m_searched) {
        L_Search_Status->clear();
        return;
    }
    // arg puts the count into the translated text, and a second line counts the answers that could
    // not be read.
    QString status = m_devices.isEmpty() ? m_state.tr(NoDeviceFound) : m_state.tr(DevicesFound).arg(m_devices.size());
    if (!m_problems.isEmpty())
        status += QStringLiteral("\n") + m_state.tr(UnreadableAnswers).arg(m_problems.size());
    L_Search_Status->setText(status);
    // The tooltip lists each problem on its own line and is empty when there are none.
    L_Search_Status->setToolTip(m_problems.join(u'\n'));
}

void DeviceSearchPanel::deviceChosen()
{
    const QList<QTreeWidgetItem *> selected = SL_Devices->selectedItems();
    Btn_Flash->setEnabled(!m_busy && !selected.isEmpty());
    if (selected.isEmpty())
        return;
    const QByteArray mac = selected.first()->data(0, Qt::UserRole).toByteArray();
    // Only a device with an address emits addressChosen, with its dotted address split into four
    // strings.
    for (const Dcp::Device &d : m_devices)
        if (d.mac == mac && d.hasIp)
            emit addressChosen(Dcp::ipv4Text(d.ip).split(u'.'));
}

void DeviceSearchPanel::Btn_FlashClick()
{
    const QList<QTreeWidgetItem *> selected = SL_Devices->selectedItems();
    if (m_busy || selected.isEmpty())
        return;
    const QByteArray mac = selected.first()->data(0, Qt::UserRole).toByteArray();
    QString interfaceName;
    // The last listed device with the selected MAC supplies the interface; if none matches, the
    // name stays empty.
    for (const Dcp::Device &d : m_devices)
        if (d.mac == mac)
            interfaceName = d.interfaceName;
    setBusy(true);
    L_Search_Status->setText(m_state.tr(Flashing));
    DcpClient client(*m_link);
    client.setProgress([this](int elapsed, int total) { return keepWaiting(elapsed, total); });
    // The flash request goes out only on that interface and is addressed to the selected MAC.
    const Result<DcpClient::SignalReply> reply = client.signal({interfaceName}, mac);
    setBusy(false);
    if (!reply) {
        const QString text = dcpFailureText(m_state, reply.failure());
        L_Search_Status->setText(text);
        m_prompts.error(text);
        return;
    }
    // On success, the status shows the MAC followed by the text for the device's reply.
    L_Search_Status->setText(Dcp::macText(mac) + QStringLiteral(": ") + signalReplyText(m_state, *reply));
}
