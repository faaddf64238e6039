/*
 * Builds the main window by hand at fixed pixel positions, band by band, then runs start-up
 * through AppState and routes each of the window's push buttons to one dispatcher, Btn_Click.
 * Clicks open dialogs that are built on first use, once each, and parented to the window; the
 * steps after the first two need an active configuration. A QTimer drives a version check that
 * shows a download link when a newer release exists: the first check comes one minute after start,
 * the later ones every two hours, and only while both internet settings are on. Start-up and
 * opening a configuration both try to recover bank files left by an interrupted compile, and
 * closing the window saves the settings.
 */
#include "gui/app/TFTesseraeFirmWare.h"

#include "core/common/LinkOpener.h"
#include "core/common/Ports.h"
#include "core/common/Product.h"
#include "core/common/Prompts.h"
#include "core/gsdml/GsdmlFile.h"
#include "core/image/BankCompiler.h"
#include "core/lang/Texts.h"
#include "core/options/VersionCheck.h"
#include "core/state/AppState.h"
#include "gui/app/TFAbout.h"
#include "gui/app/TFNew_Project.h"
#include "gui/app/TFOpenConf.h"
#include "gui/comm/TFParGen.h"
#include "gui/gsdml/TFProfinetFileName.h"
#include "gui/opcua/TFOPC_UA_Server_Access.h"
#include "gui/options/TFSoftOptions.h"
#include "gui/update/TFBoot.h"
#include "gui/widgets/ClickableLabel.h"
#include "gui/widgets/FormStyle.h"
#include "gui/widgets/Icons.h"
#include "gui/widgets/Labels.h"
#include "gui/widgets/Logo.h"
#include "gui/widgets/TitlePanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Creates a label at (left, top). The parameters come as top then left, the reverse of
// QWidget::move, so callers pass the row first. Bold is set on a copy of the label's font, so only
// this label changes.
QLabel *makeLabel(QWidget *parent, int top, int left, bool bold = false)
{
    auto *label = new QLabel(parent);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    label->move(left, top);
    return label;
}

// Unlike makeLabel, this takes a full geometry and an object name, and FormStyle then styles the
// button.
QPushButton *makeButton(QWidget *parent, const char *name, int top, int left, int width, int height)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, top, width, height);
    FormStyle::applyButton(button);
    return button;
}

} // namespace

TFTesseraeFirmWare::TFTesseraeFirmWare(AppState &state, Ports &ports, const QString &exeFolder, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_ports(ports)
{
    setObjectName(QStringLiteral("TFTesseraeFirmWare"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    FormStyle::applyForm(this);

    // The layout: every control at its place, band by band from the top.
    buildHeaderBand();
    buildConfigurationBox();
    buildSteps();
    buildFooter();
    // The height follows the last step button. Btn_CreateBin sits at y 288, so the window is 694
    // by 440, which leaves room for the rule at y 339. This must run after buildSteps, which
    // places that button.
    setFixedSize(694, Btn_CreateBin->y() + 152);

    // Created before connectControls, which connects its timeout. The first interval is one
    // minute; Timer_UpdateTimer lengthens it to two hours after the first check.
    Timer_Update = new QTimer(this);
    Timer_Update->setInterval(60000);
    // Runs after every build step because it connects only the push buttons that are children at
    // this moment. The dialogs do not exist yet, so their buttons are not routed to Btn_Click.
    connectControls();

    // Start-up: folders, settings, language, the remembered configuration.
    const Result<void> folders = m_state.startUp(exeFolder);
    // Called after startUp so that it reads the internet settings that start-up has just loaded.
    Update_Timer_State();
    setWindowTitle(QStringLiteral("Korvell - Configurator %1 - %2 ")
                       .arg(Product::SW_Code, QStringLiteral("OPC UA Server / PROFINET")));
    L_SW_Code->setText(Product::SW_Code);
    L_SW_Desc->setText(Product::SW_Desc);
    L_Korvell->setText(Product::makerAddress());
    // Labels the window now and again on every languageChanged. Set_Lang also fills the
    // configuration box, so it needs the configuration remembered by startUp.
    Set_Lang();
    connect(m_state.Lang_Table.notifier(), &LanguageNotifier::languageChanged, this, &TFTesseraeFirmWare::Set_Lang);
    // Taken once, here, after the start-up language is in place; later language changes do not
    // alter it.
    m_startUpHeadings = TFParGen::panelHeadings(m_state.Lang_Table);
    setWindowIcon(makerLogoIcon());
    // The program still starts; the message says where and why nothing can be kept.
    if (!folders)
        m_ports.prompts.error(m_state.tr(Text::Folders::CannotUse).arg(folders.error()));
    // Runs after any folder error has been shown. With no active configuration it does nothing.
    recoverBanks();
}

// A compile that was cut off (power lost, program killed) may have left the new
// banks aside in bin/: they are put in place, or thrown away when they were not
// complete, as soon as the configuration is opened, so that the folder a user copies
// or sends holds a matching pair.
void TFTesseraeFirmWare::recoverBanks()
{
    // Nothing can be recovered without an active configuration, so Conf_Folder is not touched in
    // that case.
    if (!m_state.hasActiveConfiguration())
        return;
    // A failure is reported but leaves the configuration open.
    if (const Result<void> recovered = Recover_Bin_Banks(m_state.Conf_Folder); !recovered)
        m_ports.prompts.error(recovered.error());
}

// Product code and line, the update link, and the information, options and close buttons.
void TFTesseraeFirmWare::buildHeaderBand()
{
    L_SW_Code = makeLabel(this, 8, 16);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    TitlePanel::styleCode(L_SW_Code);
    L_SW_Desc = makeLabel(this, 42, 16, true);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    FormStyle::styleText(L_SW_Desc, FormStyle::MutedText);

    LL_Update = new ClickableLabel(this);
    LL_Update->setObjectName(QStringLiteral("LL_Update"));
    LL_Update->move(208, 19);
    LL_Update->setCursor(Qt::PointingHandCursor);
    FormStyle::styleLink(LL_Update, true);
    // Hidden until a version check finds a newer release; Timer_UpdateTimer shows it.
    LL_Update->hide();

    Btn_Info = makeButton(this, "Btn_Info", 8, 516, 50, 50);
    Btn_Opz = makeButton(this, "Btn_Opz", 8, 574, 50, 50);
    Btn_Close = makeButton(this, "Btn_Close", 8, 632, 50, 50);
    Btn_Info->setIcon(Icons::icon(Icons::Kind::Information));
    Btn_Opz->setIcon(Icons::icon(Icons::Kind::Options));
    Btn_Close->setIcon(Icons::icon(Icons::Kind::Close));
    for (QPushButton *b : {Btn_Info, Btn_Opz, Btn_Close})
        b->setIconSize(QSize(30, 30));
}

// The white box that names the active configuration.
void TFTesseraeFirmWare::buildConfigurationBox()
{
    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    // Its right edge (80 + 348 - 1 = 427) is the limit that showConfigurationLabels cuts the two
    // lines to.
    Shape2->setGeometry(80, 70, 348, 36);
    FormStyle::framePaper(Shape2);
    L_Name_Conf = makeLabel(this, 75, 87);
    L_Name_Conf->setObjectName(QStringLiteral("L_Name_Conf"));
    L_Name_Conf_L2 = makeLabel(this, 88, 87, true);
    L_Name_Conf_L2->setObjectName(QStringLiteral("L_Name_Conf_L2"));
}

// The five steps: a label and one or two buttons each.
void TFTesseraeFirmWare::buildSteps()
{
    L_Begin = makeLabel(this, 84, 16, true);
    L_Begin->setObjectName(QStringLiteral("L_Begin"));

    Btn_New = makeButton(this, "Btn_New", 112, 80, 170, 36);
    Btn_Open = makeButton(this, "Btn_Open", 112, 258, 170, 36);
    Btn_Prm_Gen = makeButton(this, "Btn_Prm_Gen", 156, 80, 170, 36);
    Btn_OPC_UA_Server_Access = makeButton(this, "Btn_OPC_UA_Server_Access", 200, 80, 170, 36);
    Btn_PROFINET_XML = makeButton(this, "Btn_PROFINET_XML", 244, 80, 170, 36);
    Btn_CreateBin = makeButton(this, "Btn_CreateBin", 288, 80, 170, 36);
    const std::pair<QPushButton *, Icons::Kind> stepIcons[] = {
        {Btn_New, Icons::Kind::New},
        {Btn_Open, Icons::Kind::Open},
        {Btn_Prm_Gen, Icons::Kind::Communication},
        {Btn_OPC_UA_Server_Access, Icons::Kind::Variables},
        {Btn_PROFINET_XML, Icons::Kind::Description},
        {Btn_CreateBin, Icons::Kind::Update},
    };
    for (const auto &[button, kind] : stepIcons) {
        button->setIcon(Icons::icon(kind));
        button->setIconSize(QSize(20, 20));
    }
    // Each step label sits on the row of its step's first button, 16 px lower: at 128, 172, 216,
    // 260 and 304 for buttons at 112 to 288. Btn_Open shares row one with Btn_New, so it is left
    // out.
    const QPushButton *rows[5] = {Btn_New, Btn_Prm_Gen, Btn_OPC_UA_Server_Access, Btn_PROFINET_XML, Btn_CreateBin};
    for (int i = 0; i < 5; ++i) {
        L_Step[i] = makeLabel(this, rows[i]->y() + 16, 16, true);
        L_Step[i]->setObjectName(QStringLiteral("L_Step_%1").arg(i + 1));
    }
}

// The maker's address link and the line below the steps.
void TFTesseraeFirmWare::buildFooter()
{
    L_Korvell = new ClickableLabel(this);
    L_Korvell->setObjectName(QStringLiteral("L_Korvell"));
    // On the line of the fifth step label, at y 304, at the right of the window.
    L_Korvell->move(565, L_Step[4]->y());
    L_Korvell->setCursor(Qt::PointingHandCursor);
    FormStyle::styleLink(L_Korvell, true);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    // A one-pixel rule 51 px under the last step button, at y 339.
    Shape1->setGeometry(10, Btn_CreateBin->y() + 51, 674, 1);
    FormStyle::fill(Shape1, FormStyle::Frame);
}

void TFTesseraeFirmWare::connectControls()
{
    // Each button is handed to Btn_Click, which tells the buttons apart by pointer.
    for (QPushButton *b : findChildren<QPushButton *>())
        connect(b, &QPushButton::clicked, this, [this, b] { Btn_Click(b); });
    connect(Timer_Update, &QTimer::timeout, this, &TFTesseraeFirmWare::Timer_UpdateTimer);
    connect(LL_Update, &ClickableLabel::clicked, this, [this] { m_ports.links.openLink(Product::downloadPageUrl()); });
    connect(L_Korvell, &ClickableLabel::clicked, this, [this] { m_ports.links.openLink(Product::homePageUrl()); });
}

namespace {

// The form in `slot`, built by `make` on the first call.
template <typename Form, typename Make>
Form &once(Form *&slot, Make make)
{
    // Only a null slot builds a form. The slot is a reference to the member, so the new pointer is
    // stored in the window and every later call returns the same form. Each form gets this window
    // as its parent, so Qt deletes the forms with it.
    if (!slot)
        slot = make();
    return *slot;
}

} // namespace

TFNew_Project &TFTesseraeFirmWare::newProjectForm()
{
    return once(FNew_Project, [this] { return new TFNew_Project(m_state, m_ports.prompts, this); });
}

TFOpenConf &TFTesseraeFirmWare::openConfForm()
{
    return once(FOpenConf, [this] { return new TFOpenConf(m_state, this); });
}

TFAbout &TFTesseraeFirmWare::aboutForm()
{
    return once(FAbout, [this] { return new TFAbout(m_ports.links, this); });
}

TFSoftOptions &TFTesseraeFirmWare::softOptionsForm()
{
    return once(FSoftOptions, [this] { return new TFSoftOptions(m_state, m_ports, this); });
}

TFParGen &TFTesseraeFirmWare::parGenForm()
{
    return once(FParGen, [this] { return new TFParGen(m_state, m_ports, this, m_startUpHeadings); });
}

TFOPC_UA_Server_Access &TFTesseraeFirmWare::opcUaServerAccessForm()
{
    return once(FOPC_UA_Server_Access, [this] { return new TFOPC_UA_Server_Access(m_state, m_ports, this); });
}

TFBoot &TFTesseraeFirmWare::bootForm()
{
    return once(FBoot, [this] { return new TFBoot(m_state, m_ports, this); });
}

TFProfinetFileName &TFTesseraeFirmWare::profinetFileNameForm()
{
    return once(FProfinetFileName, [this] { return new TFProfinetFileName(m_state, m_ports, this); });
}

// The forms are built in this order: new project, open, about, options, communication, OPC UA
// access, boot, PROFINET file name. Forms already built are left as they are.
void TFTesseraeFirmWare::createForms()
{
    newProjectForm();
    openConfForm();
    aboutForm();
    softOptionsForm();
    parGenForm();
    opcUaServerAccessForm();
    bootForm();
    profinetFileNameForm();
}

void TFTesseraeFirmWare::Btn_Click(QPushButton *sender)
{
    // The first five buttons work with or without a configuration. Every button below the
    // hasActiveConfiguration test needs one; without one, only an error is shown.
    if (sender == Btn_New) {
        Create_New_Project();
    } else if (sender == Btn_Open) {
        Open_Project();
    } else if (sender == Btn_Close) {
        close();
    } else if (sender == Btn_Info) {
        aboutForm().exec();
    } else if (sender == Btn_Opz) {
        // The settings are saved and the timer is re-evaluated only when the options dialog is
        // accepted.
        if (softOptionsForm().exec() == QDialog::Accepted) {
            Save_Setting();
            Update_Timer_State();
        }
    } else if (!m_state.hasActiveConfiguration()) {
        m_ports.prompts.error(m_state.tr(Text::Main::ProjectNotValid));
    } else if (sender == Btn_Prm_Gen) {
        parGenForm().exec();
    } else if (sender == Btn_OPC_UA_Server_Access) {
        opcUaServerAccessForm().exec();
    } else if (sender == Btn_PROFINET_XML) {
        PROFINET_XML();
    } else if (sender == Btn_CreateBin) {
        Update_Device();
    }
}

void TFTesseraeFirmWare::Create_New_Project()
{
    // The configuration labels are refreshed only on OK.
    if (newProjectForm().exec() == QDialog::Accepted)
        showConfigurationLabels();
}

void TFTesseraeFirmWare::Open_Project()
{
    if (openConfForm().exec() != QDialog::Accepted)
        return;
    // The name chosen in the form becomes the remembered setting. An empty name clears the active
    // configuration instead of activating one.
    m_state.settings.Conf_Name = openConfForm().Name_Conf;
    if (!m_state.settings.Conf_Name.isEmpty())
        m_state.activateConfiguration(m_state.settings.Conf_Name);
    else
        m_state.clearActiveConfiguration();
    // Recovery runs after activation so that it works on the folder just opened; with no
    // configuration it returns at once.
    recoverBanks();
    showConfigurationLabels();
}

void TFTesseraeFirmWare::showConfigurationLabels()
{
    if (m_state.hasActiveConfiguration()) {
        L_Name_Conf->setText(m_state.tr(Text::Main::OpenedConfiguration));
        L_Name_Conf_L2->setText(m_state.settings.Conf_Name);
    } else {
        L_Name_Conf->setText(m_state.tr(Text::Main::NoConfiguration));
        L_Name_Conf_L2->setText(m_state.tr(Text::Main::NoConfigurationAdvice));
    }
    // Both lines stay inside their box: a longer text is cut, whole in the tooltip.
    for (QLabel *line : {L_Name_Conf, L_Name_Conf_L2}) {
        // The full text is kept before adjustSize so that it is still at hand if the line must be
        // cut.
        const QString whole = line->text();
        line->adjustSize();
        // The room ends 3 px inside the box's right edge. With the box's right edge at 427 and the
        // labels at x 87, a line may be 337 px wide.
        const int room = Shape2->geometry().right() - 3 - line->x();
        if (line->width() > room) {
            // The visible text is cut with an ellipsis to fit the room, and the label is shrunk to
            // the room so that it stops at the box.
            line->setText(line->fontMetrics().elidedText(whole, Qt::ElideRight, room));
            line->setToolTip(whole);
            line->resize(room, line->height());
        } else {
            // A line that fits loses any tooltip left over from a longer earlier text.
            line->setToolTip(QString());
        }
    }
}

void TFTesseraeFirmWare::Set_Lang()
{
    const Labels::Label labels[] = {
        {L_Begin, Text::Main::Begin},
        {L_Step[0], Text::Main::Step1},
        {L_Step[1], Text::Main::Step2},
        {L_Step[2], Text::Main::Step3},
        {L_Step[3], Text::Main::Step4},
        {L_Step[4], Text::Main::Step5},
        {Btn_Info, Labels::None, Text::Main::InformationHint},
        {Btn_Opz, Labels::None, Text::Main::OptionsHint},
        {Btn_Close, Labels::None, Text::Main::CloseHint},
        {Btn_New, Text::Main::NewConfiguration, Text::Main::NewConfigurationHint},
        {Btn_Open, Text::Main::OpenConfiguration, Text::Main::OpenConfigurationHint},
        {Btn_Prm_Gen, Text::Main::SetCommunication, Text::Main::SetCommunicationHint},
        {Btn_OPC_UA_Server_Access, Text::Main::OpcUaAccess, Text::Main::OpcUaAccessHint},
        {Btn_PROFINET_XML, Text::Main::ProfinetXml, Text::Main::ProfinetXmlHint},
        {Btn_CreateBin, Text::Main::UpdateDevice, Text::Main::UpdateDeviceHint},
        {LL_Update, Text::Main::NewVersionLink},
    };
    // Sets the text and hint of every listed control from the current language table. Labels::None
    // in the text place is used for the three icon buttons, which get only a hint.
    Labels::set(m_state.Lang_Table, labels);
    for (QPushButton *b : {Btn_New, Btn_Open, Btn_Prm_Gen, Btn_OPC_UA_Server_Access, Btn_PROFINET_XML, Btn_CreateBin})
        FormStyle::fitCaption(b);
    // Only the window's own labels: the dialogs it owns are its children too, and
    // their captions keep the sizes their forms give them.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->window() == this)
            l->adjustSize();
    // Must come after the adjustSize loop. That loop gives each label its full natural width
    // again, undoing the cut of the configuration lines, and this call redoes the cut in the new
    // language.
    showConfigurationLabels();
}

void TFTesseraeFirmWare::Update_Device()
{
    BankImages images;
    QString error;
    // Save runs only when the compile succeeded. Whichever call fails fills error, which is shown,
    // and the step ends without opening the boot form.
    if (!Compile_Bin_Banks(m_state.Conf_Folder, m_state.Lang_Table, &images, &error)
        || !Save_Bin_Banks(m_state.Conf_Folder, images, &error)) {
        m_ports.prompts.generalError(error);
        return;
    }
    // Form_Type is set before every exec on the one kept instance.
    bootForm().Form_Type = 1;
    bootForm().exec();
}

void TFTesseraeFirmWare::PROFINET_XML()
{
    if (profinetFileNameForm().exec() == QDialog::Accepted)
        Create_GSDML_File(m_state, m_ports.prompts, profinetFileNameForm().Name_File_XML);
}

void TFTesseraeFirmWare::Timer_UpdateTimer()
{
    // The timer is stopped while the check runs, so no timeout can queue up during it, and
    // restarted afterwards.
    Timer_Update->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool newer = Check_Version(m_ports.http, Product::versionCheckUrl());
    // Undoes the single override cursor set just above.
    QApplication::restoreOverrideCursor();
    if (newer) {
        // The link is retexted in the current language before it is shown, and adjustSize fits the
        // label to the text.
        LL_Update->setText(m_state.tr(Text::Main::NewVersionLink));
        LL_Update->adjustSize();
        LL_Update->show();
    } else {
        LL_Update->hide();
    }
    // Every check after the first comes two hours later (7,200,000 ms).
    Timer_Update->setInterval(7200000);
    Timer_Update->start();
}

void TFTesseraeFirmWare::Update_Timer_State()
{
    // Both settings must be on: for example, internet on and update off stops the timer.
    const bool on = m_state.settings.enable_internet && m_state.settings.enable_update;
    // A timer that is already running is left alone, so re-applying the settings does not push the
    // next check back. When started, the timer uses whatever interval it last had.
    if (on && !Timer_Update->isActive())
        Timer_Update->start();
    else if (!on)
        Timer_Update->stop();
}

void TFTesseraeFirmWare::Save_Setting()
{
    if (const Result<void> saved = m_state.saveSettings(); !saved)
        m_ports.prompts.generalError(saved.error());
}

void TFTesseraeFirmWare::closeEvent(QCloseEvent *event)
{
    // The settings are written on every close, including through the Close button, which calls
    // close(). A failed save is shown but does not keep the window open.
    Save_Setting();
    event->accept();
}
