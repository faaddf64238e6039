/*
 * Builds the options dialog in code and moves settings between the shared state and its controls.
 * The constructor builds three tabs and the button band, connects the controls, then labels
 * everything through Set_Lang, which runs again whenever the language table announces a change.
 * Each show asked for by the program runs FormShow: it copies the stored settings into the check
 * boxes, reloads the language file list at page 1 and hides the last version-check result. The six
 * language slots show one page of that list as LanguageList computes it. Clicking a slot loads the
 * language into the table at once, while Btn_OKClick is the only method here that writes back into
 * m_state.settings.
 */
#include "gui/options/TFSoftOptions.h"

#include "core/common/LinkOpener.h"
#include "core/common/Ports.h"
#include "core/common/Product.h"
#include "core/common/Prompts.h"
#include "core/lang/Texts.h"
#include "core/options/LanguageList.h"
#include "core/options/VersionCheck.h"
#include "core/state/AppState.h"
#include "gui/widgets/ClickableLabel.h"
#include "gui/widgets/DialogFrame.h"
#include "gui/widgets/FieldFocus.h"
#include "gui/widgets/FormStyle.h"
#include "gui/widgets/Labels.h"
#include "gui/widgets/TitlePanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Flags are scaled into, and shown in, square labels of this many pixels.
constexpr int Flag_Size = 48;

// A control that keeps its place in the layout while hidden, so that hiding
// one slot or paging button does not move the others.
template <typename W>
W *steady(W *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    return widget;
}

// A flag with a thin outline, so that white or pale bands stand out on the page.
QPixmap framed(QPixmap flag)
{
    // The pixmap arrives by value, so the outline goes on the copy. Shrinking the rect by one
    // keeps the right and bottom lines on the picture: a 48 by 32 flag is outlined across pixels 0
    // to 47.
    QPainter painter(&flag);
    painter.setPen(FormStyle::FlagOutline);
    painter.drawRect(flag.rect().adjusted(0, 0, -1, -1));
    return flag;
}

// Each button gets the form style and at least 96 by 28 pixels; a caller may widen it, as the
// check button is.
QPushButton *makeButton(const char *name)
{
    auto *button = new QPushButton;
    button->setObjectName(QLatin1String(name));
    FormStyle::applyButton(button);
    button->setMinimumSize(96, 28);
    return button;
}

QCheckBox *makeCheckBox(const char *name)
{
    auto *box = new QCheckBox;
    box->setObjectName(QLatin1String(name));
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

} // namespace

TFSoftOptions::TFSoftOptions(AppState &state, Ports &ports, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
    , m_ports(ports)
{
    // FormCreate
    setObjectName(QStringLiteral("TFSoftOptions"));
    // A title bar with only a close button, and a frame that cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FormStyle::applyForm(this);
    // Every layout below has to fit this fixed size.
    setFixedSize(509, 373);

    P_Title = new TitlePanel(this);

    PC_Options = new QTabWidget;
    PC_Options->setObjectName(QStringLiteral("PC_Options"));
    FormStyle::applyTabs(PC_Options);
    // Long tab captions are cut (whole in their tooltips) rather than scrolled out of sight.
    PC_Options->setUsesScrollButtons(false);
    PC_Options->setElideMode(Qt::ElideRight);
    // The pages are built first because addTab needs them. Their captions start empty; Set_Lang
    // hands the pages to Labels::set with their tab texts.
    buildLanguageTab();
    buildConnectionTab();
    buildSettingsTab();
    PC_Options->addTab(TS_Language, QString());
    PC_Options->addTab(TS_Con_Options, QString());
    PC_Options->addTab(TS_Soft_Settings, QString());
    buildButtonBand();

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(PC_Options, 1);
    // DialogFrame::titled supplies the layout holding the title panel; the tabs go below it and
    // the button band at the bottom.
    QVBoxLayout *layout = DialogFrame::titled(this, P_Title);
    layout->addLayout(body, 1);
    layout->addWidget(P_Button);

    // The connections come after every control exists, because connectControls uses all their
    // pointers.
    connectControls();

    // Language_In_Use must be set before Set_Lang, whose showSelection prints it.
    Language_In_Use = m_state.settings.Language_Name;
    Set_Lang();
    showCheckResult();
    // Every language load the notifier announces relabels this dialog, including the load started
    // by LangClick.
    connect(m_state.Lang_Table.notifier(), &LanguageNotifier::languageChanged, this, &TFSoftOptions::Set_Lang);
}

// The language tab: the selected language, six slots in two columns, paging.
void TFSoftOptions::buildLanguageTab()
{
    TS_Language = new QWidget;
    TS_Language->setObjectName(QStringLiteral("TS_Language"));
    L_Sel_Lang = new QLabel;
    L_Sel_Lang->setObjectName(QStringLiteral("L_Sel_Lang"));
    QFont bold = L_Sel_Lang->font();
    bold.setBold(true);
    L_Sel_Lang->setFont(bold);
    // The slot grid goes between the selected-language line and the paging row.
    QGridLayout *slotGrid = buildLanguageSlots();
    L_Page_Lang = new QLabel;
    L_Page_Lang->setObjectName(QStringLiteral("L_Page_Lang"));
    L_Page_Lang->setAlignment(Qt::AlignCenter);
    Btn_Prev = steady(makeButton("Btn_Prev"));
    Btn_Next = steady(makeButton("Btn_Next"));
    auto *paging = new QHBoxLayout;
    paging->addWidget(Btn_Prev);
    paging->addWidget(L_Page_Lang, 1);
    paging->addWidget(Btn_Next);
    auto *languageLayout = new QVBoxLayout(TS_Language);
    languageLayout->setContentsMargins(16, 10, 16, 10);
    languageLayout->setSpacing(6);
    languageLayout->addWidget(L_Sel_Lang);
    languageLayout->addLayout(slotGrid);
    languageLayout->addStretch();
    languageLayout->addLayout(paging);
}

// The six language slots (flag and name), 1 to 3 down the left column, 4 to 6 down the right one.
QGridLayout *TFSoftOptions::buildLanguageSlots()
{
    auto *slotGrid = new QGridLayout;
    slotGrid->setHorizontalSpacing(12);
    slotGrid->setVerticalSpacing(4);
    // Slot k goes to row k % 3 and column pair (k / 3) * 2: slot k = 4 lands in row 1, with its
    // flag in column 2 and its name in column 3.
    for (int k = 0; k < 6; ++k) {
        I_L[k] = steady(new ClickableLabel);
        I_L[k]->setObjectName(QStringLiteral("I_L%1").arg(k + 1));
        I_L[k]->setFixedSize(Flag_Size, Flag_Size);
        I_L[k]->setAlignment(Qt::AlignCenter);
        L_L[k] = steady(new ClickableLabel);
        L_L[k]->setObjectName(QStringLiteral("L_L%1").arg(k + 1));
        L_L[k]->setMinimumWidth(150);
        FormStyle::focusFrame(L_L[k]);
        // The flag and the name of a slot both call LangClick with the slot's number counted from
        // 1.
        for (ClickableLabel *c : {I_L[k], L_L[k]}) {
            c->setCursor(Qt::PointingHandCursor);
            connect(c, &ClickableLabel::clicked, this, [this, k] { LangClick(k + 1); });
        }
        const int row = k % 3;
        const int column = (k / 3) * 2;
        slotGrid->addWidget(I_L[k], row, column);
        slotGrid->addWidget(L_L[k], row, column + 1);
    }
    // The name columns 1 and 3 share the spare width; the flag columns stay at the flags' fixed
    // size.
    slotGrid->setColumnStretch(1, 1);
    slotGrid->setColumnStretch(3, 1);
    return slotGrid;
}

// The connection tab: internet use, update reminders and the version check.
void TFSoftOptions::buildConnectionTab()
{
    TS_Con_Options = new QWidget;
    TS_Con_Options->setObjectName(QStringLiteral("TS_Con_Options"));
    CB_En_Con = makeCheckBox("CB_En_Con");
    CB_Update = makeCheckBox("CB_Update");
    Btn_Check_Update = makeButton("Btn_Check_Update");
    Btn_Check_Update->setMinimumWidth(180);
    LL_Check_Update = new ClickableLabel;
    LL_Check_Update->setObjectName(QStringLiteral("LL_Check_Update"));
    LL_Check_Update->setWordWrap(true);
    auto *updateRow = new QHBoxLayout;
    // Indented under CB_En_Con, which it depends on: Update_CheckBox disables it while internet
    // use is off.
    updateRow->addSpacing(24);
    updateRow->addWidget(CB_Update);
    auto *checkRow = new QHBoxLayout;
    checkRow->addWidget(Btn_Check_Update);
    checkRow->addStretch();
    auto *connectionLayout = new QVBoxLayout(TS_Con_Options);
    connectionLayout->setContentsMargins(16, 16, 16, 16);
    connectionLayout->setSpacing(10);
    connectionLayout->addWidget(CB_En_Con);
    connectionLayout->addLayout(updateRow);
    connectionLayout->addSpacing(14);
    connectionLayout->addLayout(checkRow);
    connectionLayout->addWidget(LL_Check_Update);
    connectionLayout->addStretch();
}

// The table preferences.
void TFSoftOptions::buildSettingsTab()
{
    TS_Soft_Settings = new QWidget;
    TS_Soft_Settings->setObjectName(QStringLiteral("TS_Soft_Settings"));
    CB_Soft_Set_Jump_Table = makeCheckBox("CB_Soft_Set_Jump_Table");
    CB_DoubleClick_Auto_Size = makeCheckBox("CB_DoubleClick_Auto_Size");
    auto *settingsLayout = new QVBoxLayout(TS_Soft_Settings);
    settingsLayout->setContentsMargins(16, 16, 16, 16);
    settingsLayout->setSpacing(10);
    settingsLayout->addWidget(CB_Soft_Set_Jump_Table);
    settingsLayout->addWidget(CB_DoubleClick_Auto_Size);
    settingsLayout->addStretch();
}

// The band of OK and Cancel.
void TFSoftOptions::buildButtonBand()
{
    P_Button = new QFrame;
    P_Button->setObjectName(QStringLiteral("P_Button"));
    Btn_OK = makeButton("Btn_OK");
    Btn_Cancel = makeButton("Btn_Cancel");
    // As the default button, OK is pressed by Enter anywhere in the dialog.
    Btn_OK->setDefault(true);
    auto *buttons = new QHBoxLayout(P_Button);
    buttons->setContentsMargins(8, 0, 8, 8);
    buttons->addStretch();
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);
}

void TFSoftOptions::connectControls()
{
    connect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Prev); });
    connect(Btn_Next, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Next); });
    // Each of the four boxes re-runs Update_CheckBox when toggled, which keeps the enabled states
    // in step.
    for (QCheckBox *box : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(box, &QCheckBox::toggled, this, &TFSoftOptions::Update_CheckBox);
    connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
    connect(LL_Check_Update, &ClickableLabel::clicked, this, &TFSoftOptions::LL_Check_UpdateLinkClick);
    connect(Btn_OK, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    // Cancel closes the dialog without writing anything back into the settings.
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFSoftOptions::Set_Lang()
{
    // Each pair is a widget and the text entry Labels::set applies to it from the current table.
    const Labels::Label labels[] = {
        {this, Text::Options::Caption},
        {P_Title->L_SW_Desc, Text::Options::Description},
        {TS_Language, Text::Options::LanguageTab},
        {TS_Con_Options, Text::Options::ConnectionTab},
        {TS_Soft_Settings, Text::Options::SettingsTab},
        {Btn_Prev, Text::Options::Previous},
        {Btn_Next, Text::Options::Next},
        {CB_En_Con, Text::Options::EnableInternet},
        {CB_Update, Text::Options::CheckAtStart},
        {Btn_Check_Update, Text::Options::CheckNow},
        {Btn_OK, Text::Options::Ok},
        {Btn_Cancel, Text::Options::Cancel},
        {CB_Soft_Set_Jump_Table, Text::Options::EnterJumps},
        {CB_DoubleClick_Auto_Size, Text::Options::DoubleClickAutoSize},
    };
    Labels::set(m_state.Lang_Table, labels);
    // The selection line, the page line and the check result are built from translated pieces, so
    // they are rebuilt here too.
    showSelection();
    showCheckResult();
}

void TFSoftOptions::showEvent(QShowEvent *event)
{
    // Only a show asked for by the program resets the form; a spontaneous show from the window
    // system, such as a restore from minimised, keeps what the user has changed.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFSoftOptions::FormShow()
{
    // Language_In_Use may still hold a language picked during an earlier visit that ended without
    // OK; the stored name replaces it.
    Language_In_Use = m_state.settings.Language_Name;
    Create_Lang_List();
    // A result from an earlier visit is hidden again.
    m_checkResult = CheckResult::NotAsked;
    showCheckResult();
    PC_Options->setCurrentWidget(TS_Language);
    CB_En_Con->setChecked(m_state.settings.enable_internet);
    CB_Update->setChecked(m_state.settings.enable_update);
    CB_Soft_Set_Jump_Table->setChecked(m_state.settings.enable_jump_field_tables);
    CB_DoubleClick_Auto_Size->setChecked(m_state.settings.Double_Click_Auto_Size);
    // setChecked emits toggled only when the state changes, so the enabled states are brought into
    // line explicitly.
    Update_CheckBox();
    // When FieldFocus::enterFirst finds nothing in the language tab to focus, the tab bar takes
    // the focus.
    if (!FieldFocus::enterFirst(TS_Language))
        PC_Options->tabBar()->setFocus(Qt::TabFocusReason);
}

void TFSoftOptions::Create_Lang_List()
{
    // The file names come from the language folders, and paging restarts at page 1.
    SL_Languages = LanguageList::languageFiles(m_state.languageFolders());
    Show_Page = 1;
    Update_Lang_Page(1);
}

void TFSoftOptions::showSelection()
{
    L_Sel_Lang->setText(m_state.tr(Text::Options::SelectedLanguage) + Language_In_Use);
    // Only the page count is used here; the rest of the page data is used in Update_Lang_Page.
    const int pages = LanguageList::page(int(SL_Languages.size()), Show_Page).pages;
    L_Page_Lang->setText(m_state.tr(Text::Options::Page) + QString::number(Show_Page)
                         + m_state.tr(Text::Options::PageOf) + QString::number(pages));
}

void TFSoftOptions::Update_Lang_Page(int Num_Page)
{
    Show_Page = Num_Page;
    showSelection();
    // The page data says which paging buttons show, how many slots are used and which list entry
    // the first slot holds.
    const LanguageList::Page page = LanguageList::page(int(SL_Languages.size()), Num_Page);
    Btn_Prev->setVisible(page.prevVisible);
    Btn_Next->setVisible(page.nextVisible);
    for (int k = 0; k < 6; ++k) {
        // Slots from page.shown on are hidden along with their flags and leave the Tab order.
        const bool shown = k < page.shown;
        L_L[k]->setVisible(shown);
        // A language's name takes the keyboard: Tab reaches it, Space or Enter chooses it.
        L_L[k]->setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
        if (!shown) {
            I_L[k]->hide();
            continue;
        }
        // Slot k shows list entry page.firstIndex + k, with languageOf turning its file name into
        // the language name.
        const QString language = LanguageList::languageOf(SL_Languages.at(page.firstIndex + k));
        L_L[k]->setText(language);
        showFlag(I_L[k], language);
    }
}

void TFSoftOptions::showFlag(ClickableLabel *picture, const QString &language)
{
    // A flag that cannot be read as a picture counts as missing.
    for (const QString &file : LanguageList::flagFiles(m_state.languageFolders(), language)) {
        QPixmap flag;
        // The first flag file that loads is used; with none, the flag is cleared and hidden and
        // keeps its place.
        if (flag.load(file)) {
            picture->setPixmap(
                framed(flag.scaled(Flag_Size, Flag_Size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            picture->show();
            return;
        }
    }
    picture->clear();
    picture->hide();
}

void TFSoftOptions::Btn_NextClick(QPushButton *sender)
{
    // The paging direction comes from which button sent the click: forward for Btn_Next, backward
    // for Btn_Prev.
    Update_Lang_Page(LanguageList::turnPage(int(SL_Languages.size()), Show_Page, sender == Btn_Next));
}

void TFSoftOptions::LangClick(int slot)
{
    // Page 2, slot 3 gives Slots_Per_Page + 2, the third entry after the first page.
    const int index = (Show_Page - 1) * LanguageList::Slots_Per_Page + slot - 1;
    // A click on a slot past the end of the list does nothing.
    if (index < 0 || index >= SL_Languages.size())
        return;
    const QString language = LanguageList::languageOf(SL_Languages.at(index));
    // If the user declines, nothing changes.
    if (!m_ports.prompts.confirm(m_state.tr(Text::Options::ChangeLanguageFrom) + Language_In_Use
                                 + m_state.tr(Text::Options::ChangeLanguageTo) + language
                                 + m_state.tr(Text::Options::ChangeLanguageEnd)))
        return;
    Language_In_Use = language;
    // The table takes the new language now and announces it: every form, this one
    // included, relabels itself. Language_Name follows only on OK.
    QString loaded = language;
    m_state.Lang_Table.Load_Language(m_state.languageFolders(), loaded);
}

void TFSoftOptions::Update_CheckBox()
{
    // Update checks at start need internet use, and the check-now button needs both boxes ticked.
    CB_Update->setEnabled(CB_En_Con->isChecked());
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked());
}

void TFSoftOptions::Btn_Check_UpdateClick()
{
    // The request blocks until it ends; the cursor shows the wait.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A true result from Check_Version becomes Newer, which shows the download link.
    const bool newer = Check_Version(m_ports.http, Product::versionCheckUrl());
    QApplication::restoreOverrideCursor();
    m_checkResult = newer ? CheckResult::Newer : CheckResult::NoUpdate;
    showCheckResult();
}

void TFSoftOptions::showCheckResult()
{
    // Before any check in this showing, the result line stays hidden.
    if (m_checkResult == CheckResult::NotAsked) {
        LL_Check_Update->hide();
        return;
    }
    const bool link = m_checkResult == CheckResult::Newer;
    LL_Check_Update->setText(m_state.tr(link ? Text::Options::NewVersionLink : Text::Options::NoUpdate));
    LL_Check_Update->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Only Newer looks like a link and has the hand cursor; LL_Check_UpdateLinkClick also ignores
    // clicks in the other case.
    if (link)
        FormStyle::styleLink(LL_Check_Update);
    else
        FormStyle::styleText(LL_Check_Update, FormStyle::DarkText);
    LL_Check_Update->show();
}

void TFSoftOptions::LL_Check_UpdateLinkClick()
{
    // A click on the "no update" text does nothing.
    if (m_checkResult == CheckResult::Newer)
        m_ports.links.openLink(Product::downloadPageUrl());
}

void TFSoftOptions::Btn_OKClick()
{
    // LangClick has already loaded this language into the table; here it becomes the stored
    // language name.
    m_state.settings.Language_Name = Language_In_Use;
    m_state.settings.enable_internet = CB_En_Con->isChecked();
    m_state.settings.enable_update = CB_Update->isChecked();
    m_state.settings.enable_jump_field_tables = CB_Soft_Set_Jump_Table->isChecked();
    m_state.settings.Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
    accept();
}
