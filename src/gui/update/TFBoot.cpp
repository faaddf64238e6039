/*
 * Builds the device update dialog from four fixed-size panels stacked top to bottom, each styled
 * through FormStyle, and fills it from the remembered state on every showing. The address fields
 * pass their key presses through the dialog's event filter, so a typed dot jumps to the next field
 * instead of being inserted. The update button gathers the address, the option index and the
 * read-back flag into an UpdateRequest. It hands that request, with the state, the ports and the
 * dialog's DeviceCheck, to runDeviceUpdate, and the result is then shown through the ports'
 * prompts. Texts come from the language table and are set again on each language change and each
 * showing.
 */
#include "gui/update/TFBoot.h"

#include "core/common/Ports.h"
#include "core/common/Product.h"
#include "core/lang/Texts.h"
#include "core/state/AppState.h"
#include "core/update/DeviceUpdate.h"
#include "gui/widgets/FormStyle.h"
#include "gui/widgets/Icons.h"
#include "gui/widgets/Labels.h"
#include "gui/widgets/TitlePanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// The width of the dialog and of every panel; the field and button positions below are counted
// from it.
constexpr int ClientWidth = 449;

// Each panel gets its own form look (palette and font) and a fixed size, so layOutPanels can stack
// the panels by their heights.
QFrame *makePanel(QWidget *parent, const char *name, int height)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFixedSize(ClientWidth, height);
    FormStyle::applyForm(panel);
    return panel;
}

// The wait for the device and the updater: the update button is off and the
// cursor busy until the attempt is over.
class BusyWhile
{
public:
    // The destructor undoes both settings, so leaving the update's scope by any path, an exception
    // included, restores the button and the cursor.
    explicit BusyWhile(QPushButton *button)
        : m_button(button)
    {
        m_button->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyWhile()
    {
        QApplication::restoreOverrideCursor();
        m_button->setEnabled(true);
    }
    // Not copyable: a copy would pop the override cursor and re-enable the button a second time.
    BusyWhile(const BusyWhile &) = delete;
    BusyWhile &operator=(const BusyWhile &) = delete;

private:
    QPushButton *m_button;
};

} // namespace

// The panels must all exist before layOutPanels and Set_Lang, which reach into every one of them;
// the connection keeps the texts current for as long as the dialog lives.
TFBoot::TFBoot(AppState &state, Ports &ports, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
    , m_ports(ports)
    , m_check(ports.echo)
{
    setObjectName(QStringLiteral("TFBoot"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    FormStyle::applyForm(this);

    P_Title = new TitlePanel(this);
    P_Title->setFixedWidth(ClientWidth);
    buildAddressPanel();
    buildOptionsPanel();
    buildButtonPanel();
    layOutPanels();
    Set_Lang();
    connect(m_state.Lang_Table.notifier(), &LanguageNotifier::languageChanged, this, &TFBoot::Set_Lang);
}

// The device address: a caption and four number fields with dots between them.
void TFBoot::buildAddressPanel()
{
    // The fields sit at x = 240, 290, 340 and 390, each 40 wide, so the last ends at 430 inside
    // the 449-pixel panel; each dot fills the 10-pixel gap after its field, e.g. from 280 to 290
    // after E_IP1.
    P_IP_Address = makePanel(this, "P_IP_Address", 49);
    L_IP_Address = new QLabel(P_IP_Address);
    L_IP_Address->setObjectName(QStringLiteral("L_IP_Address"));
    L_IP_Address->setGeometry(16, 0, 220, 49);
    L_IP_Address->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    const char *const fieldNames[4] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    for (int i = 0; i < 4; ++i) {
        auto *field = new QLineEdit(QStringLiteral("0"), P_IP_Address);
        field->setObjectName(QLatin1String(fieldNames[i]));
        field->setGeometry(240 + i * 50, 13, 40, 23);
        field->setAlignment(Qt::AlignCenter);
        // The dialog filters this field's events, which is how KeyPress sees each typed key before
        // the field does.
        field->installEventFilter(this);
        m_fields[i] = field;
        if (i < 3) {
            auto *dot = new QLabel(QStringLiteral("."), P_IP_Address);
            dot->setGeometry(240 + i * 50 + 40, 13, 10, 23);
            dot->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            QFont bold = dot->font();
            bold.setBold(true);
            dot->setFont(bold);
        }
    }
    // The named members and m_fields point at the same four fields; m_fields lets KeyPress and
    // eventFilter loop over them.
    E_IP1 = m_fields[0];
    E_IP2 = m_fields[1];
    E_IP3 = m_fields[2];
    E_IP4 = m_fields[3];
}

// The update option and the read-back check box.
void TFBoot::buildOptionsPanel()
{
    P_Options = makePanel(this, "P_Options", 72);
    FormStyle::ruleAbove(P_Options);
    L_Update_Option = new QLabel(P_Options);
    L_Update_Option->setObjectName(QStringLiteral("L_Update_Option"));
    L_Update_Option->setGeometry(16, 10, 300, 16);
    CB_Update_Options = new QComboBox(P_Options);
    CB_Update_Options->setObjectName(QStringLiteral("CB_Update_Options"));
    CB_Update_Options->setGeometry(16, 32, 220, 24);
    CB_Update_Option_Read_Back = new QCheckBox(P_Options);
    CB_Update_Option_Read_Back->setObjectName(QStringLiteral("CB_Update_Option_Read_Back"));
    CB_Update_Option_Read_Back->setGeometry(260, 32, 170, 24);
    CB_Update_Option_Read_Back->setChecked(true);
}

// Update and Cancel.
void TFBoot::buildButtonPanel()
{
    P_Button = makePanel(this, "P_Button", 40);
    FormStyle::ruleAbove(P_Button);
    Btn_Update = new QPushButton(P_Button);
    Btn_Update->setObjectName(QStringLiteral("Btn_Update"));
    // The buttons are placed from the right edge: Update at 449 - 16 - 190 = 243, and Cancel 8
    // pixels to its left at 243 - 8 - 100 = 135.
    Btn_Update->setGeometry(ClientWidth - 16 - 190, 6, 190, 28);
    // Neither button is auto-default, so neither becomes the dialog's default button when it takes
    // the focus.
    Btn_Update->setAutoDefault(false);
    Btn_Update->setIcon(Icons::icon(Icons::Kind::Update));
    Btn_Update->setIconSize(QSize(18, 18));
    FormStyle::applyButton(Btn_Update);
    Btn_Cancel = new QPushButton(P_Button);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    Btn_Cancel->setGeometry(Btn_Update->x() - 8 - 100, 6, 100, 28);
    Btn_Cancel->setAutoDefault(false);
    FormStyle::applyButton(Btn_Cancel);

    // Cancel goes through reject, the same path as Escape and the close box, so all three stop a
    // running check.
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFBoot::reject);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);
}

void TFBoot::layOutPanels()
{
    // Title, address and options from the top, the buttons at the bottom.
    int top = 0;
    // With the title's height t, the address panel starts at t, the options at t + 49 and the
    // buttons at t + 121, making the dialog t + 161 pixels high.
    for (QWidget *panel :
        {static_cast<QWidget *>(P_Title), static_cast<QWidget *>(P_IP_Address), static_cast<QWidget *>(P_Options)}) {
        panel->move(0, top);
        top += panel->height();
    }
    P_Button->move(0, top);
    setFixedSize(ClientWidth, top + P_Button->height());
    setTabOrder(E_IP1, E_IP2);
    setTabOrder(E_IP2, E_IP3);
    setTabOrder(E_IP3, E_IP4);
    setTabOrder(E_IP4, CB_Update_Options);
    setTabOrder(CB_Update_Options, CB_Update_Option_Read_Back);
    setTabOrder(CB_Update_Option_Read_Back, Btn_Cancel);
    setTabOrder(Btn_Cancel, Btn_Update);
}

void TFBoot::Set_Lang()
{
    // Each entry names a control, its caption and its hint; Labels::None gives the address fields
    // and the option list a hint but no caption.
    const Labels::Label labels[] = {
        {this, Text::Update::Caption},
        {P_Title->L_SW_Desc, Text::Update::Description},
        {L_IP_Address, Text::Update::AddressLabel},
        {L_Update_Option, Text::Update::OptionsLabel},
        {CB_Update_Option_Read_Back, Text::Update::ReadBack, Text::Update::ReadBackHint},
        {Btn_Cancel, Text::Update::Cancel, Text::Update::CancelHint},
        {Btn_Update, Text::Update::Execute, Text::Update::ExecuteHint},
        {E_IP1, Labels::None, Text::Update::AddressHint1},
        {E_IP2, Labels::None, Text::Update::AddressHint2},
        {E_IP3, Labels::None, Text::Update::AddressHint3},
        {E_IP4, Labels::None, Text::Update::AddressHint4},
        {CB_Update_Options, Labels::None, Text::Update::OptionsHint},
    };
    Labels::set(m_state.Lang_Table, labels);
    // Refilling the list drops the chosen option, so a language change while the dialog is open
    // leaves the first option chosen.
    CB_Update_Options->clear();
    // This order fixes the index sent in the request: 0 is firmware and configuration, 1 firmware
    // only, 2 configuration only.
    CB_Update_Options->addItems({m_state.tr(Text::Update::FirmwareAndConfiguration), m_state.tr(Text::Update::Firmware),
        m_state.tr(Text::Update::Configuration)});
    CB_Update_Options->setCurrentIndex(0);
}

void TFBoot::FormShow()
{
    // Texts come first: Set_Lang resets the option list, and the remembered index set below then
    // overrides that reset.
    Set_Lang();
    P_Title->L_SW_Code->setText(Product::SW_Code);

    // Laid out again on each showing, so the fixed size matches the panels' present heights before
    // rect() is used for centring.
    layOutPanels();
    // Without a primary screen, the dialog stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // An empty or unsplittable remembered address leaves the fields as they were, which is "0" in
    // each field on the first showing.
    if (!m_state.settings.Last_IP_Address.isEmpty())
        if (const std::optional<AddressFields> fields = splitAddress(m_state.settings.Last_IP_Address))
            for (int i = 0; i < 4; ++i)
                m_fields[i]->setText((*fields)[i]);
    CB_Update_Options->setCurrentIndex(m_state.Update_Option_Index);
    CB_Update_Option_Read_Back->setChecked(m_state.Update_Read_Back);
    E_IP1->setFocus();
}

bool TFBoot::KeyPress(QLineEdit *Sender, const QString &Key)
{
    // Only a dot is handled here; every other key goes on to the field.
    if (Key != QLatin1String("."))
        return false;
    // From E_IP1 to E_IP3 the dot moves the focus to the next enabled field. From E_IP4 it moves
    // nowhere, yet it is still discarded, because true is returned.
    for (int i = 0; i < 3; ++i)
        if (Sender == m_fields[i] && m_fields[i + 1]->isEnabled())
            m_fields[i + 1]->setFocus();
    return true;
}

bool TFBoot::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the four address fields are intercepted; the result of KeyPress decides
    // whether the field still receives the key.
    if (event->type() == QEvent::KeyPress)
        for (QLineEdit *field : m_fields)
            if (watched == field)
                return KeyPress(field, static_cast<QKeyEvent *>(event)->text());
    return QDialog::eventFilter(watched, event);
}

AddressFields TFBoot::addressFields() const
{
    return {E_IP1->text(), E_IP2->text(), E_IP3->text(), E_IP4->text()};
}

void TFBoot::setPingTiming(DeviceCheck::Timing timing)
{
    m_check.setTiming(std::move(timing));
}

void TFBoot::Btn_UpdateClick()
{
    // A click while a check is already running does nothing.
    if (m_check.running())
        return;
    // The address is the four field texts joined by joinAddress, and the option index runs from 0
    // to 2 in the order set by Set_Lang.
    const UpdateRequest request{
        joinAddress(addressFields()), CB_Update_Options->currentIndex(), CB_Update_Option_Read_Back->isChecked()};
    UpdateResult result;
    {
        // The inner scope ends the busy state, re-enabling the button and restoring the cursor,
        // before the result is shown.
        const BusyWhile busy(Btn_Update);
        result = runDeviceUpdate(m_state, m_ports, m_check, request);
    }
    result.show(m_ports.prompts);
}

void TFBoot::reject()
{
    // The check is stopped first so that it does not run on after the dialog has closed.
    if (m_check.running())
        m_check.stop();
    QDialog::reject();
}

void TFBoot::showEvent(QShowEvent *event)
{
    // FormShow runs before the base showEvent, so the fields are already filled when the dialog
    // appears; the option and read-back choices left from an earlier showing are replaced by the
    // remembered ones.
    FormShow();
    QDialog::showEvent(event);
}
