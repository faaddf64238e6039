/*
 * Builds the GSDML file-name dialog: a title panel over a three-column grid of fixed part, typed
 * part and date part, with an OK/Cancel row below. The fixed and date parts are read-only labels
 * styled as value boxes and given the edit's height, so the row reads as one field. OK, or Return
 * in the edit, joins the typed text and the date label's text through formGsdmlFileName into
 * Name_File_XML and accepts; Cancel rejects. Captions come from the language table and are set
 * again whenever the language changes.
 */
#include "gui/gsdml/TFProfinetFileName.h"

#include "core/gsdml/GsdmlFileName.h"
#include "core/lang/Texts.h"
#include "core/state/AppState.h"
#include "gui/widgets/DialogFrame.h"
#include "gui/widgets/FormStyle.h"
#include "gui/widgets/Labels.h"
#include "gui/widgets/TitlePanel.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A fixed part of the name: framed like the edit box beside it, so that the three
// parts read as one line.
QLabel *namePart(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    FormStyle::styleValueBox(label);
    // Lets the user select and copy the fixed text without being able to change it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel *caption(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    FormStyle::styleText(label, FormStyle::SoftText);
    return label;
}

} // namespace

TFProfinetFileName::TFProfinetFileName(AppState &state, Ports &, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("TFProfinetFileName"));
    // Title and close button only, with no minimise or maximise, to match the fixed size set
    // further down.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FormStyle::applyForm(this);

    P_Title = new TitlePanel(this);
    L_Select_Name = new QLabel(this);
    L_Select_Name->setObjectName(QStringLiteral("L_Select_Name"));
    QFont bold = L_Select_Name->font();
    bold.setBold(true);
    L_Select_Name->setFont(bold);
    QGridLayout *name = buildNameParts();

    const DialogFrame::OkCancel buttons = DialogFrame::okCancel(this);
    Btn_OK = buttons.ok;
    Btn_Cancel = buttons.cancel;

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(8);
    body->addWidget(L_Select_Name);
    body->addLayout(name);
    body->addStretch();
    body->addLayout(buttons.row);
    DialogFrame::titled(this, P_Title)->addLayout(body);
    // The size is fixed, so only the grid's stretch column can take up width; the stretch line in
    // the body keeps the buttons at the bottom.
    setFixedSize(540, 205);

    // Tab runs from the edit to OK to Cancel; the labels take no focus.
    setTabOrder(E_XML_User, Btn_OK);
    setTabOrder(Btn_OK, Btn_Cancel);
    connect(Btn_OK, &QPushButton::clicked, this, &TFProfinetFileName::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Return in the edit does exactly what OK does; nothing checks the typed text before accept().
    connect(E_XML_User, &QLineEdit::returnPressed, this, &TFProfinetFileName::Btn_OKClick);
    Set_Lang();
    // Connected after the first Set_Lang call, so the captions are filled at once and then follow
    // each later language change.
    connect(m_state.Lang_Table.notifier(), &LanguageNotifier::languageChanged, this, &TFProfinetFileName::Set_Lang);
}

// The three parts of the name side by side, each under its caption: fixed, typed, date.
QGridLayout *TFProfinetFileName::buildNameParts()
{
    L_FixPart_1 = caption(this, "L_FixPart_1");
    L_XML_Fix1 = namePart(this, "L_XML_Fix1", GSDML_Fixed_Part);
    L_UsedPart = caption(this, "L_UsedPart");
    E_XML_User = new QLineEdit(this);
    E_XML_User->setObjectName(QStringLiteral("E_XML_User"));
    L_FixPart_2 = caption(this, "L_FixPart_2");
    // The date of the program's start, kept for the whole run.
    L_XML_Fix2 = namePart(this, "L_XML_Fix2", gsdmlDatePart(QDate::currentDate()));
    // Both labels take the edit's preferred height, so the three boxes line up on one baseline.
    for (QLabel *part : {L_XML_Fix1, L_XML_Fix2})
        part->setFixedHeight(E_XML_User->sizeHint().height());

    auto *name = new QGridLayout;
    name->setHorizontalSpacing(4);
    name->setVerticalSpacing(3);
    name->addWidget(L_FixPart_1, 0, 0);
    name->addWidget(L_XML_Fix1, 1, 0);
    name->addWidget(L_UsedPart, 0, 1);
    name->addWidget(E_XML_User, 1, 1);
    name->addWidget(L_FixPart_2, 0, 2);
    name->addWidget(L_XML_Fix2, 1, 2);
    // Only the typed column grows; the fixed and date columns stay at their content width.
    name->setColumnStretch(1, 1);
    return name;
}

void TFProfinetFileName::Set_Lang()
{
    const Labels::Label labels[] = {
        {this, Text::Gsdml::Caption},
        {P_Title->L_SW_Desc, Text::Gsdml::Description},
        {L_Select_Name, Text::Gsdml::SelectName},
        {L_FixPart_1, Text::Gsdml::FixedPart},
        {L_UsedPart, Text::Gsdml::UserPart},
        {L_FixPart_2, Text::Gsdml::FixedPartEnd},
        {Btn_OK, Text::Gsdml::Ok},
        {Btn_Cancel, Text::Gsdml::Cancel},
    };
    Labels::set(m_state.Lang_Table, labels);
}

void TFProfinetFileName::showEvent(QShowEvent *event)
{
    // Runs on every showing, not only the first, so the cursor is back in the edit each time the
    // dialog opens.
    E_XML_User->setFocus();
    QDialog::showEvent(event);
}

void TFProfinetFileName::Btn_OKClick()
{
    // Uses the date as the label shows it, so the saved name matches what the user saw.
    Name_File_XML = formGsdmlFileName(E_XML_User->text(), L_XML_Fix2->text());
    accept();
}
