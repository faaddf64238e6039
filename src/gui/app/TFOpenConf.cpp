/*
 * Lists the configurations found under Projects_Folder and keeps the chosen name in Name_Conf,
 * which the caller reads after the dialog is accepted. Each show reloads the list through FormShow
 * and selects the active configuration, or the first one. Later row changes update Name_Conf
 * through ListBox1Click. OK and a double-click both accept; texts follow the language table
 * through Set_Lang.
 */
#include "gui/app/TFOpenConf.h"

#include "core/lang/Texts.h"
#include "core/state/AppState.h"
#include "core/state/Configurations.h"
#include "gui/widgets/DialogFrame.h"
#include "gui/widgets/FormStyle.h"
#include "gui/widgets/Labels.h"
#include "gui/widgets/TitlePanel.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFOpenConf::TFOpenConf(AppState &state, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("TFOpenConf"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FormStyle::applyForm(this);

    P_Title = new TitlePanel(this);
    Label1 = new QLabel(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setStyleSheet(QStringLiteral("QListWidget::item { padding: 3px 4px; }"));
    const DialogFrame::OkCancel buttons = DialogFrame::okCancel(this);
    Btn_OK = buttons.ok;
    Btn_Cancel = buttons.cancel;
    // Enter presses the button that has the focus, OK from the list.
    for (QPushButton *b : {Btn_OK, Btn_Cancel})
        b->setAutoDefault(true);
    Btn_OK->setDefault(true);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 10, 16, 10);
    body->addWidget(Label1);
    body->addWidget(ListBox1, 1);
    body->addLayout(buttons.row);
    DialogFrame::titled(this, P_Title)->addLayout(body, 1);
    // Only resized, not fixed, so the list takes the extra height when the user enlarges the
    // dialog.
    resize(377, 351);

    connect(ListBox1, &QListWidget::currentRowChanged, this, &TFOpenConf::ListBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Set_Lang();
    connect(m_state.Lang_Table.notifier(), &LanguageNotifier::languageChanged, this, &TFOpenConf::Set_Lang);
}

void TFOpenConf::Set_Lang()
{
    const Labels::Label labels[] = {
        {this, Text::OpenConf::Caption},
        {P_Title->L_SW_Desc, Text::OpenConf::Description},
        {Label1, Text::OpenConf::ListLabel},
        {Btn_OK, Text::OpenConf::Ok, Text::OpenConf::OkHint},
        {Btn_Cancel, Text::OpenConf::Cancel, Text::OpenConf::CancelHint},
        {ListBox1, Labels::None, Text::OpenConf::ListHint},
    };
    Labels::set(m_state.Lang_Table, labels);
}

void TFOpenConf::showEvent(QShowEvent *event)
{
    // FormShow runs before the base showEvent, so the list is already filled when the dialog
    // appears.
    FormShow();
    QDialog::showEvent(event);
}

void TFOpenConf::FormShow()
{
    Conf_List = Load_Existing_Configuration(m_state.Projects_Folder);
    {
        // Keeps clear() and addItems() from firing currentRowChanged into ListBox1Click while the
        // list is rebuilt; the selection is set explicitly below.
        const QSignalBlocker block(ListBox1);
        ListBox1->clear();
        ListBox1->addItems(Conf_List);
    }

    // The active configuration's name is what follows PROJECTS and one separator.
    QString active;
    if (!m_state.Conf_Folder.isEmpty())
        active = m_state.Conf_Folder.mid(m_state.Projects_Folder.size() + 1);

    int index = Search_Open_Conf(Conf_List, active);
    // A negative index means the active name is not in the list; the first row is taken then. An
    // empty list keeps no selection, and Name_Conf is left unchanged.
    if (index < 0 && !Conf_List.isEmpty())
        index = 0;
    if (index >= 0) {
        ListBox1->setCurrentRow(index);
        Name_Conf = Conf_List.at(index);
    }
    ListBox1->setFocus();
}

void TFOpenConf::ListBox1Click()
{
    const int row = ListBox1->currentRow();
    // The row is -1 when nothing is selected, so the bounds check keeps Conf_List.at from being
    // called out of range.
    if (row >= 0 && row < Conf_List.size())
        Name_Conf = Conf_List.at(row);
}
