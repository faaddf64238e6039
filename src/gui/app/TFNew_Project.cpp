/*
 * Asks for a name, creates a configuration of that name under Projects_Folder and makes it the
 * active one. Texts come from the language table through Set_Lang, which runs once in the
 * constructor and again on each languageChanged signal. Every show clears the name field. OK first
 * makes sure the PROJECTS folder can be used, then creates the configuration, activates it and
 * accepts; any failure shows an error and leaves the dialog open for another name.
 */
#include "gui/app/TFNew_Project.h"

#include "core/common/Prompts.h"
#include "core/lang/Texts.h"
#include "core/state/AppState.h"
#include "core/state/Configurations.h"
#include "gui/widgets/DialogFrame.h"
#include "gui/widgets/FormStyle.h"
#include "gui/widgets/Labels.h"
#include "gui/widgets/TitlePanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFNew_Project::TFNew_Project(AppState &state, Prompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("TFNew_Project"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FormStyle::applyForm(this);

    P_Title = new TitlePanel(this);
    Label1 = new QLabel(this);
    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
    const DialogFrame::OkCancel buttons = DialogFrame::okCancel(this);
    Btn_OK = buttons.ok;
    Btn_Cancel = buttons.cancel;

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 10, 16, 10);
    body->addWidget(Label1);
    body->addWidget(E_New_Proj);
    body->addStretch();
    body->addLayout(buttons.row);
    DialogFrame::titled(this, P_Title)->addLayout(body);
    setFixedSize(331, 162);

    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Called once before the connect so that the texts are present on the first show, not only
    // after a language change.
    Set_Lang();
    connect(m_state.Lang_Table.notifier(), &LanguageNotifier::languageChanged, this, &TFNew_Project::Set_Lang);
}

void TFNew_Project::Set_Lang()
{
    const Labels::Label labels[] = {
        {this, Text::NewProject::Caption},
        {P_Title->L_SW_Desc, Text::NewProject::Description},
        {Label1, Text::NewProject::NameLabel},
        {Btn_OK, Text::NewProject::Ok, Text::NewProject::OkHint},
        {Btn_Cancel, Text::NewProject::Cancel, Text::NewProject::CancelHint},
        {E_New_Proj, Labels::None, Text::NewProject::NameHint},
    };
    Labels::set(m_state.Lang_Table, labels);
}

void TFNew_Project::showEvent(QShowEvent *event)
{
    // A dialog shown again must not offer the name entered the last time.
    E_New_Proj->clear();
    E_New_Proj->setFocus();
    QDialog::showEvent(event);
}

void TFNew_Project::Btn_OKClick()
{
    const QString name = E_New_Proj->text();
    // A PROJECTS folder that cannot be made or written is not the name's fault.
    if (const Result<void> ready = prepareProjectsFolder(m_state.Projects_Folder); !ready) {
        m_prompts.error(m_state.tr(Text::Folders::CannotCreateConfiguration).arg(ready.error()));
        return;
    }
    // A non-zero result is the language-table key of the refusal, passed to tr; zero means the
    // folder was created.
    if (const int refusal = createConfiguration(m_state.Projects_Folder, name)) {
        m_prompts.error(m_state.tr(refusal));
        return;
    }
    // The configuration is activated only after it was created; accept then closes the dialog with
    // a positive result.
    m_state.activateConfiguration(name);
    accept();
}
