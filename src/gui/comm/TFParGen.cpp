/*
 * A dialog that edits the communication parameters in four collapsible CategoryPanels inside a
 * scroll area: Ethernet, OPC UA server, PROFINET and NTP. Each control is created by a make*
 * helper, which records it under its ParGen::Field in m_edits or m_boxes and its caption and hint
 * in m_texts; Set_Lang then applies all of these in one pass. Each time the dialog becomes visible
 * it reads File_ParGen into the fields. OK rereads a file that failed to read, checks the values
 * against the ParGen rules and writes them back. An event filter sends wheel events on the scroll
 * area and the "." key in address byte fields to their own handlers.
 */
#include "gui/comm/TFParGen.h"

#include "core/comm/ParGenRules.h"
#include "core/common/Ports.h"
#include "core/common/Prompts.h"
#include "core/lang/Texts.h"
#include "core/state/AppState.h"
#include "gui/comm/CategoryPanel.h"
#include "gui/widgets/DialogFrame.h"
#include "gui/widgets/FormStyle.h"
#include "gui/widgets/Labels.h"
#include "gui/widgets/TitlePanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QValidator>
#include <QWheelEvent>

using namespace ParGen;

namespace {

// The client area of the dialog: a fixed 460 px wide, and 700 px tall when it opens.
constexpr int kClientWidth = 460;
constexpr int kClientHeight = 700;
constexpr int kButtonBandHeight = 40;

// Places inside a panel: captions in the left column, fields in the right one.
constexpr int kCaptionX = 12;
constexpr int kCaptionWidth = 232;
constexpr int kFieldX = 250;
constexpr int kFieldHeight = 22;
constexpr int kByteWidth = 32;
constexpr int kBytePitch = 42;
// 42 × 3 + 32 = 158 px, the span from the first byte field's left edge to the fourth one's right
// edge.
constexpr int kWideField = kBytePitch * 3 + kByteWidth; // as wide as an address row
constexpr int kNumberField = 70;
constexpr int kRow = 28; // from one row to the next
constexpr int kPanelMargin = 12;

// One wheel step of the panel group, in pixels.
constexpr int kScrollLine = 16;

int rowTop(int row)
{
    // The top of a row in a panel body: row 0 is at 8, row 5 at 8 + 5 × 28 = 148.
    return 8 + row * kRow;
}

// Limits what the user can type into a field and, if asked, lower-cases what is
// typed. A text the program puts into the field (read from the file) stays as it
// is, even when longer than the limit; such a text can still be shortened.
class TypedText : public QValidator
{
public:
    TypedText(QLineEdit *field, int maxTyped, bool lowerCase)
        : QValidator(field)
        , m_max(maxTyped)
        , m_lowerCase(lowerCase)
    {
        // m_before follows every change of the field, whether typed or set, so validate always
        // compares with the text as it was before the edit.
        connect(field, &QLineEdit::textChanged, this, [this](const QString &text) { m_before = text; });
    }

    // Puts a text into the field unchanged.
    static void load(QLineEdit *field, const QString &text)
    {
        // A field without a TypedText validator just gets the text. m_before is set first, so the
        // next edit is measured against the loaded text even when that text is longer than the
        // limit.
        if (auto *typed = dynamic_cast<TypedText *>(const_cast<QValidator *>(field->validator())))
            typed->m_before = text;
        field->setText(text);
    }

    State validate(QString &input, int &pos) const override
    {
        // What the edit inserted: the part between what it kept at the start and at the end.
        const qsizetype common = qMin(input.size(), m_before.size());
        qsizetype prefix = 0;
        while (prefix < common && input.at(prefix) == m_before.at(prefix))
            ++prefix;
        qsizetype suffix = 0;
        // The suffix may not reach into the prefix. For example, old "abc" and new "abXc" give a
        // prefix of 2 and a suffix of 1, so the inserted part is "X".
        while (suffix < common - prefix
               && input.at(input.size() - 1 - suffix) == m_before.at(m_before.size() - 1 - suffix))
            ++suffix;
        QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        // Pure deletions insert nothing and are always allowed, which is how an over-long loaded
        // text can be shortened.
        if (inserted.isEmpty())
            return Acceptable;
        if (m_lowerCase)
            inserted = inserted.toLower();
        const qsizetype kept = prefix + suffix;
        // The cut applies only when the result would be over the limit and not shorter than
        // before, so replacing a selection with something shorter is let through even above the
        // limit. With a limit of 3 and old text "abc", typing X leaves nothing to insert.
        if (kept + inserted.size() > m_max && kept + inserted.size() >= m_before.size()) {
            // Only what fits is inserted, like a field with a typing limit does.
            inserted.truncate(qMax<qsizetype>(0, m_max - kept));
            // If nothing was removed either, the keystroke is rejected. An empty insertion that
            // replaced a selection still goes through as a deletion.
            if (inserted.isEmpty() && kept == m_before.size())
                return Invalid;
        }
        const QString result = input.left(prefix) + inserted + input.right(suffix);
        // The cursor moves only when truncation changed the length. Lower-casing keeps the length,
        // so the cursor stays where the edit put it.
        if (result.size() != input.size())
            pos = int(prefix + inserted.size());
        input = result;
        return Acceptable;
    }

private:
    int m_max;
    bool m_lowerCase;
    QString m_before;
};

} // namespace

TFParGen::TFParGen(AppState &state, Ports &ports, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
    , m_ports(ports)
{
    FormCreate();
}

QLabel *TFParGen::makeLabel(QWidget *body, const char *name, int row, int caption)
{
    auto *label = new QLabel(body);
    label->setObjectName(QLatin1String(name));
    // Captions take the left column, 232 px wide, at the row's top.
    label->setGeometry(kCaptionX, rowTop(row), kCaptionWidth, kFieldHeight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_texts.push_back({label, caption, Labels::None});
    return label;
}

QLineEdit *TFParGen::makeEdit(QWidget *body, const char *name, Field field, int row, int width, int hint)
{
    auto *edit = new QLineEdit(body);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(kFieldX, rowTop(row), width, kFieldHeight);
    // Stored by field so that showValues and fieldValues can reach the edit by its Field number.
    m_edits[field] = edit;
    m_texts.push_back({edit, Labels::None, hint});
    return edit;
}

QCheckBox *TFParGen::makeBox(QWidget *body, const char *name, Field field, int row, int width, int caption, int hint)
{
    auto *box = new QCheckBox(body);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(kCaptionX, rowTop(row), width, kFieldHeight);
    m_boxes[field] = box;
    m_texts.push_back({box, caption, hint});
    // Every box reports its clicks to On_Click, which reacts only to the two DHCP boxes.
    connect(box, &QCheckBox::clicked, this, [this, box] { On_Click(box); });
    return box;
}

TFParGen::ByteRow TFParGen::makeByteRow(QWidget *body, const char *name, Field first, int row, int firstHint)
{
    ByteRow bytes;
    for (int i = 0; i < 4; ++i) {
        auto *edit = new QLineEdit(body);
        edit->setObjectName(QLatin1String(name) + QString::number(i + 1));
        // The bytes sit at x 250, 292, 334 and 376, each 32 px wide.
        edit->setGeometry(kFieldX + i * kBytePitch, rowTop(row), kByteWidth, kFieldHeight);
        edit->setAlignment(Qt::AlignCenter);
        // Only byte fields get the filter, so KeyPress sees no other edits.
        edit->installEventFilter(this);
        // Relies on the four byte Fields being numbered one after another from first.
        m_edits[first + i] = edit;
        m_texts.push_back({edit, Labels::None, firstHint + i}); // the four hints follow each other
        bytes[i] = edit;
        if (i < 3) {
            auto *dot = new QLabel(QStringLiteral("."), body);
            // The dot fills the 10 px gap between two byte fields.
            dot->setGeometry(kFieldX + i * kBytePitch + kByteWidth, rowTop(row), kBytePitch - kByteWidth, kFieldHeight);
            dot->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        }
    }
    return bytes;
}

void TFParGen::chain(std::initializer_list<ByteRow> rows)
{
    QLineEdit *previous = nullptr;
    for (const ByteRow &row : rows)
        for (QLineEdit *edit : row) {
            // Links every field to the next one, across rows too, so the fourth byte of one row
            // leads to the first byte of the next. The very last field has no successor.
            if (previous)
                m_nextByte.emplace_back(previous, edit);
            previous = edit;
        }
}

void TFParGen::FormCreate()
{
    setObjectName(QStringLiteral("TFParGen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FormStyle::applyForm(this);

    P_Title = new TitlePanel(this); // shows SW_Code
    buildCategoryStack();
    buildEthernetConnectionPanel();
    buildOpcUaServerPanel();
    buildProfinetPanel();
    buildNtpPanel();

    // The "." key moves along these fields.
    chain({E_EthConn_Pri_DNS_IP, E_EthConn_Sec_DNS_IP});
    // Must follow the build* calls, which fill the ByteRow members chained here.
    chain({E_OPC_UA_Server_IP, E_OPC_UA_Server_SM, E_OPC_UA_Server_GAT});
    chain({E_PROFINET_IP, E_PROFINET_SM, E_PROFINET_GAT});

    QFrame *buttonBand = buildButtonBand();
    QVBoxLayout *layout = DialogFrame::titled(this, P_Title);
    layout->addWidget(CPG, 1);
    layout->addWidget(buttonBand);

    // Only the height can change.
    setFixedWidth(kClientWidth);
    // Room at least for the title, the button band and the four headers with every panel
    // collapsed.
    setMinimumHeight(P_Title->height() + kButtonBandHeight + 4 * CategoryPanel::HeaderHeight);
    resize(kClientWidth, kClientHeight);

    // The design values fill the fields first, so Move_GroupBoxs sets the address fields' enabled
    // state from a known DHCP box.
    showValues(designValues());
    Order_TAB_Panels();
    Move_GroupBoxs();
    // Runs after all make* calls because it applies m_texts.
    Set_Lang();
    // The panel headings are left out: they keep the language of start-up.
    connect(m_state.Lang_Table.notifier(), &LanguageNotifier::languageChanged, this, &TFParGen::Set_Lang);
}

// The scroll area holding the four category panels, one under the other.
void TFParGen::buildCategoryStack()
{
    CPG = new QScrollArea(this);
    CPG->setObjectName(QStringLiteral("CPG"));
    // The stack follows the viewport's width, and the trailing stretch keeps the panels at the top
    // when they are shorter than the viewport.
    CPG->setWidgetResizable(true);
    CPG->setFrameShape(QFrame::NoFrame);
    CPG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CPG->verticalScrollBar()->setTracking(true);
    CPG->verticalScrollBar()->setSingleStep(kScrollLine);
    // Wheel events on the viewport go to eventFilter instead of to the scroll area's own
    // scrolling.
    CPG->viewport()->installEventFilter(this);
    auto *stack = new QWidget;
    stack->setObjectName(QStringLiteral("CPG_Stack"));
    auto *stackLayout = new QVBoxLayout(stack);
    stackLayout->setContentsMargins(6, 6, 6, 6);
    stackLayout->setSpacing(4);
    CP_Ethernet_Connection = new CategoryPanel(stack);
    CP_OPC_UA_Server = new CategoryPanel(stack);
    CP_PROFINET = new CategoryPanel(stack);
    CP_NTP = new CategoryPanel(stack);
    CP_Ethernet_Connection->setObjectName(QStringLiteral("CP_Ethernet_Connection"));
    CP_OPC_UA_Server->setObjectName(QStringLiteral("CP_OPC_UA_Server"));
    CP_PROFINET->setObjectName(QStringLiteral("CP_PROFINET"));
    CP_NTP->setObjectName(QStringLiteral("CP_NTP"));
    for (CategoryPanel *panel : {CP_Ethernet_Connection, CP_OPC_UA_Server, CP_PROFINET, CP_NTP})
        stackLayout->addWidget(panel);
    stackLayout->addStretch();
    CPG->setWidget(stack);
}

// 1 Ethernet Connection
void TFParGen::buildEthernetConnectionPanel()
{
    QWidget *body = CP_Ethernet_Connection->body();
    L_EthConn_Device_Name = makeLabel(body, "L_EthConn_Device_Name", 0, Text::Comm::DeviceName);
    E_EthConn_Device_Name =
        makeEdit(body, "E_EthConn_Device_Name", Eth_Conn_Device_Name, 0, kWideField, Text::Comm::DeviceNameHint);
    // Allows up to 31 typed characters, with case kept.
    E_EthConn_Device_Name->setValidator(new TypedText(E_EthConn_Device_Name, 31, false));
    // The boxes span the caption column and the wide field: 250 + 158 - 12 = 396 px.
    const int boxWidth = kFieldX + kWideField - kCaptionX;
    CB_EthConn_En_DHCP_Cable = makeBox(body, "CB_EthConn_En_DHCP_Cable", Eth_Conn_DHCP_Cable, 1, boxWidth,
        Text::Comm::DhcpCable, Text::Comm::DhcpCableHint);
    CB_EthConn_En_DHCP_WiFi = makeBox(body, "CB_EthConn_En_DHCP_WiFi", Eth_Conn_DHCP_WiFi, 2, boxWidth,
        Text::Comm::DhcpWifi, Text::Comm::DhcpWifiHint);
    CB_EthConn_Enable_DNS = makeBox(body, "CB_EthConn_Enable_DNS", Eth_Conn_Enable_DNS, 3, boxWidth,
        Text::Comm::EnableDns, Text::Comm::EnableDnsHint);
    L_EthConn_Primary_DNS = makeLabel(body, "L_EthConn_Primary_DNS", 4, Text::Comm::PrimaryDns);
    E_EthConn_Pri_DNS_IP =
        makeByteRow(body, "E_EthConn_Pri_DNS_IP", Eth_Conn_Primary_DNS1, 4, Text::Comm::PrimaryDnsHint1);
    L_EthConn_Secondary_DNS = makeLabel(body, "L_EthConn_Secondary_DNS", 5, Text::Comm::SecondaryDns);
    E_EthConn_Sec_DNS_IP =
        makeByteRow(body, "E_EthConn_Sec_DNS_IP", Eth_Conn_Secondary_DNS1, 5, Text::Comm::SecondaryDnsHint1);
}

// 2 OPC UA Server
void TFParGen::buildOpcUaServerPanel()
{
    QWidget *body = CP_OPC_UA_Server->body();
    L_OPC_UA_Server_IP = makeLabel(body, "L_OPC_UA_Server_IP", 0, Text::Comm::OpcUaIp);
    E_OPC_UA_Server_IP = makeByteRow(body, "E_OPC_UA_Server_IP", OPC_UA_Server_IP1, 0, Text::Comm::OpcUaIpHint1);
    L_OPC_UA_Server_SM = makeLabel(body, "L_OPC_UA_Server_SM", 1, Text::Comm::OpcUaMask);
    E_OPC_UA_Server_SM = makeByteRow(body, "E_OPC_UA_Server_SM", OPC_UA_Server_SM1, 1, Text::Comm::OpcUaMaskHint1);
    CB_OPC_UA_Server_En_GAT = makeBox(body, "CB_OPC_UA_Server_En_GAT", OPC_UA_Server_EN_GAT, 2, kCaptionWidth,
        Text::Comm::OpcUaGateway, Text::Comm::OpcUaGatewayHint);
    E_OPC_UA_Server_GAT =
        makeByteRow(body, "E_OPC_UA_Server_GAT", OPC_UA_Server_GAT1, 2, Text::Comm::OpcUaGatewayHint1);
    L_OPC_UA_Server_Port = makeLabel(body, "L_OPC_UA_Server_Port", 3, Text::Comm::OpcUaPort);
    E_OPC_UA_Server_Port =
        makeEdit(body, "E_OPC_UA_Server_Port", OPC_UA_Server_Port, 3, kNumberField, Text::Comm::OpcUaPortHint);
    // A check box despite its label-style name; it takes the caption place on the row of the reset
    // time field beside it.
    L_OPC_UA_Server_Reset_Inactivity = makeBox(body, "L_OPC_UA_Server_Reset_Inactivity", OPC_UA_Server_Reset_Inactivity,
        4, kCaptionWidth, Text::Comm::ResetInactivity, Labels::None);
    E_OPC_UA_Server_Reset_Inactivity = makeEdit(body, "E_OPC_UA_Server_Reset_Inactivity",
        OPC_UA_Server_Reset_Inactivity_Time, 4, kNumberField, Text::Comm::ResetInactivityHint);
}

// 3 PROFINET
void TFParGen::buildProfinetPanel()
{
    QWidget *body = CP_PROFINET->body();
    L_PROFINET_IP = makeLabel(body, "L_PROFINET_IP", 0, Text::Comm::ProfinetIp);
    E_PROFINET_IP = makeByteRow(body, "E_PROFINET_IP", PROFINET_IP1, 0, Text::Comm::ProfinetIpHint1);
    L_PROFINET_SM = makeLabel(body, "L_PROFINET_SM", 1, Text::Comm::ProfinetMask);
    E_PROFINET_SM = makeByteRow(body, "E_PROFINET_SM", PROFINET_SM1, 1, Text::Comm::ProfinetMaskHint1);
    CB_PROFINET_GAT = makeBox(body, "CB_PROFINET_GAT", PROFINET_EN_GAT, 2, kCaptionWidth, Text::Comm::ProfinetGateway,
        Text::Comm::ProfinetGatewayHint);
    E_PROFINET_GAT = makeByteRow(body, "E_PROFINET_GAT", PROFINET_GAT1, 2, Text::Comm::ProfinetGatewayHint1);
    L_PROFINET_TunnelPort = makeLabel(body, "L_PROFINET_TunnelPort", 3, Text::Comm::TunnelPort);
    E_PROFINET_TunnelPort =
        makeEdit(body, "E_PROFINET_TunnelPort", PROFINET_PORT, 3, kNumberField, Text::Comm::TunnelPortHint);
    L_PROFINET_NameStation = makeLabel(body, "L_PROFINET_NameStation", 4, Text::Comm::StationName);
    E_PROFINET_NameStation =
        makeEdit(body, "E_PROFINET_NameStation", PROFINET_NAME_STA, 4, kWideField, Text::Comm::StationNameHint);
    // Allows up to 15 typed characters, lower-cased as they are typed.
    E_PROFINET_NameStation->setValidator(new TypedText(E_PROFINET_NameStation, 15, true));
    L_PROFINET_NByte_In = makeLabel(body, "L_PROFINET_NByte_In", 5, Text::Comm::BytesIn);
    E_PROFINET_NByte_In =
        makeEdit(body, "E_PROFINET_NByte_In", PROFINET_NB_IN, 5, kNumberField, Text::Comm::BytesInHint);
    L_PROFINET_NByte_Out = makeLabel(body, "L_PROFINET_NByte_Out", 6, Text::Comm::BytesOut);
    E_PROFINET_NByte_Out =
        makeEdit(body, "E_PROFINET_NByte_Out", PROFINET_NB_OUT, 6, kNumberField, Text::Comm::BytesOutHint);
    CB_PROFINET_Diagnostic = makeBox(body, "CB_PROFINET_Diagnostic", PROFINET_ENABLE_DIAGNOSTIC, 7, kCaptionWidth,
        Text::Comm::Diagnostic, Text::Comm::DiagnosticHint);
    E_PROFINET_Diagnostic = makeEdit(
        body, "E_PROFINET_Diagnostic", PROFINET_DIAGNOSTIC_ADDRESS, 7, kNumberField, Text::Comm::DiagnosticAddressHint);
}

// 4 NTP
void TFParGen::buildNtpPanel()
{
    QWidget *body = CP_NTP->body();
    L_NTP_Server_URL = makeLabel(body, "L_NTP_Server_URL", 0, Text::Comm::NtpServerUrl);
    E_NTP_Server_URL = makeEdit(body, "E_NTP_Server_URL", NTP_Server_URL, 0, kWideField, Text::Comm::NtpServerUrlHint);
    L_NTP_Poll_Time = makeLabel(body, "L_NTP_Poll_Time", 1, Text::Comm::NtpPollTime);
    E_NTP_Poll_Time = makeEdit(body, "E_NTP_Poll_Time", NTP_Poll_Time, 1, kNumberField, Text::Comm::NtpPollTimeHint);
}

// The band of OK and Cancel below the panels.
QFrame *TFParGen::buildButtonBand()
{
    auto *buttonBand = new QFrame(this);
    buttonBand->setObjectName(QStringLiteral("P_Buttons"));
    FormStyle::ruleAbove(buttonBand);
    buttonBand->setFixedHeight(kButtonBandHeight);
    const DialogFrame::OkCancel buttons = DialogFrame::okCancel(buttonBand);
    Btn_OK = buttons.ok;
    Btn_Cancel = buttons.cancel;
    auto *band = new QHBoxLayout(buttonBand);
    band->setContentsMargins(10, 6, 10, 6);
    band->addLayout(buttons.row);
    connect(Btn_OK, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    return buttonBand;
}

void TFParGen::Order_TAB_Panels()
{
    // The headings keep the language of start-up.
    const std::pair<CategoryPanel *, int> panels[] = {
        {CP_Ethernet_Connection, Text::Comm::EthernetPanel},
        {CP_OPC_UA_Server, Text::Comm::OpcUaPanel},
        {CP_PROFINET, Text::Comm::ProfinetPanel},
        {CP_NTP, Text::Comm::NtpPanel},
    };
    int number = 1;
    for (const auto &[panel, entry] : panels) {
        panel->setVisible(true);
        // Numbered from 1 in panel order, so the Ethernet heading begins with "1. ".
        panel->setHeading(QStringLiteral("%1. %2").arg(number++).arg(m_state.tr(entry)));
    }
}

void TFParGen::Set_Lang()
{
    const Labels::Label labels[] = {
        {this, Text::Comm::Caption},
        {P_Title->L_SW_Desc, Text::Comm::Description},
        {Btn_OK, Text::Comm::Ok, Text::Comm::OkHint},
        {Btn_Cancel, Text::Comm::Cancel, Text::Comm::CancelHint},
    };
    Labels::set(m_state.Lang_Table, labels);
    // Applies the captions and hints gathered by the make* helpers; the panel headings are not
    // among them.
    Labels::set(m_state.Lang_Table, m_texts);
}

void TFParGen::Move_GroupBoxs()
{
    RePosition_Objects();
}

void TFParGen::RePosition_Objects()
{
    RePosition_Object_Ethernet_Connection();
    RePosition_Object_OPC_UA_Server();
    RePosition_Object_PROFINET();
    RePosition_Object_NTP();
}

void TFParGen::fitPanel(CategoryPanel *panel, const QWidget *lowestField)
{
    // Field positions are relative to the body, which starts below the header, so the header
    // height is added. E_NTP_Poll_Time on row 1 (y 36, 22 px high) gives 36 + 22 + 24 + 12 = 94.
    panel->setExpandedHeight(lowestField->y() + lowestField->height() + CategoryPanel::HeaderHeight + kPanelMargin);
}

void TFParGen::setAddressFieldsEnabled(std::initializer_list<ByteRow> rows, bool enabled)
{
    for (const ByteRow &row : rows)
        for (QLineEdit *edit : row)
            edit->setEnabled(enabled);
}

void TFParGen::RePosition_Object_Ethernet_Connection()
{
    fitPanel(CP_Ethernet_Connection, E_EthConn_Sec_DNS_IP[3]);
    // The WiFi DHCP box is disabled on every repositioning, whatever its state.
    CB_EthConn_En_DHCP_WiFi->setEnabled(false);
}

void TFParGen::RePosition_Object_OPC_UA_Server()
{
    fitPanel(CP_OPC_UA_Server, E_OPC_UA_Server_Reset_Inactivity);
    // The OPC UA addresses can be typed only while cable DHCP is off.
    setAddressFieldsEnabled(
        {E_OPC_UA_Server_IP, E_OPC_UA_Server_SM, E_OPC_UA_Server_GAT}, !CB_EthConn_En_DHCP_Cable->isChecked());
}

void TFParGen::RePosition_Object_PROFINET()
{
    // The diagnostic row stays hidden, so the panel ends at the bytes-out row, row 6.
    CB_PROFINET_Diagnostic->hide();
    E_PROFINET_Diagnostic->hide();
    fitPanel(CP_PROFINET, E_PROFINET_NByte_Out);
    setAddressFieldsEnabled({E_PROFINET_IP, E_PROFINET_SM, E_PROFINET_GAT}, !CB_EthConn_En_DHCP_Cable->isChecked());
}

void TFParGen::RePosition_Object_NTP()
{
    fitPanel(CP_NTP, E_NTP_Poll_Time);
}

void TFParGen::On_Click(QCheckBox *box)
{
    // Only the DHCP boxes change which fields are enabled; the other boxes need no update.
    if (box == CB_EthConn_En_DHCP_Cable || box == CB_EthConn_En_DHCP_WiFi)
        Move_GroupBoxs();
}

bool TFParGen::KeyPress(QLineEdit *field, QKeyEvent *event)
{
    if (event->text() != QLatin1String("."))
        return false;
    // Focus moves only to a successor that is enabled and shown; otherwise it stays where it is.
    for (const auto &[from, to] : m_nextByte)
        if (from == field && to->isEnabled() && to->isVisible())
            to->setFocus(Qt::TabFocusReason);
    return true; // the "." itself never reaches a byte field
}

bool TFParGen::FormMouseWheel(QWheelEvent *event)
{
    // The group scrolls by lines, as many per notch as the system's wheel setting.
    m_wheelRemainder += event->angleDelta().y();
    // Deltas add up until they reach a full 120-unit notch: three touchpad deltas of 40 make one
    // notch. The remainder keeps its sign for the next event.
    const int notches = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRemainder %= QWheelEvent::DefaultDeltasPerStep;
    // With 3 lines per notch, one notch moves 3 × 16 = 48 px; a setting of 0 scrolls nothing.
    const int lines = qMax(0, QApplication::wheelScrollLines());
    QScrollBar *bar = CPG->verticalScrollBar();
    for (int n = 0; n < qAbs(notches); ++n)
        for (int i = 0; i < lines; ++i)
            bar->triggerAction(
                notches > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    event->accept();
    // Returning true stops the scroll area from scrolling on the same event again.
    return true;
}

bool TFParGen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched == CPG->viewport())
        return FormMouseWheel(static_cast<QWheelEvent *>(event));
    if (event->type() == QEvent::KeyPress)
        if (auto *field = qobject_cast<QLineEdit *>(watched))
            return KeyPress(field, static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

void TFParGen::setVisible(bool visible)
{
    // Every opening reads the file before the dialog appears, centred on the screen.
    if (visible && !isVisible()) {
        // Moves by the difference of the two centres, so the whole frame, title bar included, is
        // centred on the screen's available area.
        if (const QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - frameGeometry().center() + pos());
        // Runs before the dialog appears, and only when it goes from hidden to shown, as on each
        // exec.
        FormShow();
    }
    QDialog::setVisible(visible);
}

void TFParGen::showValues(const Values &values)
{
    for (int f = 0; f < FieldCount; ++f) {
        // The field table decides which map holds each field, so every Field must have been made
        // as a box or an edit.
        if (fields()[f].flag)
            m_boxes[f]->setChecked(values.flag(Field(f)));
        else
            TypedText::load(m_edits[f], values.text(Field(f)));
    }
}

ParGen::Values TFParGen::fieldValues() const
{
    Values values;
    for (int f = 0; f < FieldCount; ++f) {
        if (fields()[f].flag)
            values.flags[f] = m_boxes[f]->isChecked();
        else
            values.texts[f] = m_edits[f]->text();
    }
    return values;
}

void TFParGen::FormShow()
{
    const ReadResult read = ParGen::read(m_state.File_ParGen, m_state.Lang_Table);
    if (!read.ok) {
        // The fields stay as they are and OK refuses to replace the file until it
        // reads again: the user may still want what the file holds.
        m_unreadableFile = m_state.File_ParGen;
        m_ports.prompts.generalError(read.error);
        return;
    }
    m_unreadableFile.clear();
    // Move_GroupBoxs follows so that the enabled state of the address fields matches the DHCP box
    // just read.
    showValues(read.values);
    Move_GroupBoxs();
}

bool TFParGen::Controllo_Dati()
{
    const int entry = ::Controllo_Dati(fieldValues());
    // Zero means no rule is broken; any other value selects the message shown.
    if (entry == 0)
        return true;
    m_ports.prompts.error(ruleMessage(m_state.Lang_Table, entry));
    return false;
}

void TFParGen::Btn_OKClick()
{
    // Only a file that failed to read on opening is read again; while it still fails, nothing is
    // checked or written.
    if (!m_unreadableFile.isEmpty()) {
        const ReadResult again = ParGen::read(m_unreadableFile, m_state.Lang_Table);
        if (!again.ok) {
            m_ports.prompts.generalError(again.error);
            return;
        }
        m_unreadableFile.clear(); // repaired (or removed) meanwhile
    }
    if (!Controllo_Dati())
        return;
    QString error;
    // Written only after the check has passed. The dialog closes only when the write succeeds, so
    // a failure keeps the user's entries.
    if (!ParGen::write(m_state.File_ParGen, fieldValues(), &error)) {
        m_ports.prompts.generalError(error);
        return;
    }
    accept();
}
