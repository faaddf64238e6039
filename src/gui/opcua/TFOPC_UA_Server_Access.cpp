/*
 * Builds the OPC UA variable editor: a titled form with the variable grid above a band of buttons,
 * the grid bound to this dialog's own VariableTable and delegate, with every label taken from the
 * language table and set again when the language changes. Each show the program requests fits the
 * window to the screen and runs FormShow, which empties the rows, reads the byte counts and the
 * variable file, and clears the copy flag. The row buttons act on the focused row through shared
 * grid helpers. OK checks positions against the byte counts, asks its questions, then writes the
 * file. The byte map window is created once and kept; it selects rows here when asked.
 */
#include "gui/opcua/TFOPC_UA_Server_Access.h"

#include "core/common/GridRows.h"
#include "core/common/Ports.h"
#include "core/common/Product.h"
#include "core/common/Prompts.h"
#include "core/common/SafeFile.h"
#include "core/lang/Texts.h"
#include "core/opcua/VariableCsv.h"
#include "core/opcua/VariableTable.h"
#include "core/state/AppState.h"
#include "gui/opcua/ByteMapView.h"
#include "gui/opcua/VariableGrid.h"
#include "gui/opcua/VariableGridDelegate.h"
#include "gui/widgets/DialogFrame.h"
#include "gui/widgets/FieldFocus.h"
#include "gui/widgets/FormStyle.h"
#include "gui/widgets/Labels.h"
#include "gui/widgets/ScreenFit.h"
#include "gui/widgets/TitlePanel.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The button band's grid: four row operations, a gap, three tools, a stretch, OK and Cancel.
constexpr int kToolsColumn = 5;

// The 104 x 28 minimum is also the width floor that resizeEvent adds up when it decides whether
// every button fits on one row.
QPushButton *makeButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    FormStyle::applyButton(button);
    button->setMinimumSize(104, 28);
    button->setAutoDefault(false); // Enter belongs to the table
    return button;
}

// Starting widths in pixels, one per VariableTable column in column order; Init_Table applies them
// before the last column is set to stretch.
const int kColumnWidths[VariableTable::ColumnCount] = {40, 50, 120, 70, 70, 70, 200, 70, 70, 70, 70, 200};

} // namespace

TFOPC_UA_Server_Access::TFOPC_UA_Server_Access(AppState &state, Ports &ports, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
    , m_ports(ports)
    , m_table(new VariableTable(this))
    , m_delegate(new VariableGridDelegate(this))
{
    setObjectName(QStringLiteral("TFOPC_UA_Server_Access"));
    FormStyle::applyForm(this);

    P_Title = new TitlePanel(this);

    ASG = new VariableGrid(this);
    ASG->setObjectName(QStringLiteral("ASG"));
    QWidget *buttons = buildButtonBand();

    QVBoxLayout *layout = DialogFrame::titled(this, P_Title);
    layout->addWidget(ASG, 1);
    layout->addWidget(buttons);

    P_Title->L_SW_Code->setText(Product::SW_Code);
    // Only a starting size; showEvent's fitToScreen may shrink it, and resizeEvent then decides
    // where the tools go.
    resize(1200, 337);

    // Wiring and labels come before Init_Table binds the table to the grid; Set_Lang already calls
    // m_table, which the initializer list created.
    connectControls();
    Set_Lang();
    // The dialog is the connection's context, so language changes stop reaching it once it is
    // destroyed.
    connect(m_state.Lang_Table.notifier(), &LanguageNotifier::languageChanged, this, &TFOPC_UA_Server_Access::Set_Lang);
    Init_Table();
}

// The row operations on the left, OK and Cancel on the right.
QWidget *TFOPC_UA_Server_Access::buildButtonBand()
{
    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("P_Buttons"));
    Btn_OK = makeButton(buttons, "Btn_OK");
    Btn_Cancel = makeButton(buttons, "Btn_Cancel");
    Btn_DelRow = makeButton(buttons, "Btn_DelRow");
    Btn_InsRow = makeButton(buttons, "Btn_InsRow");
    Btn_CopyRow = makeButton(buttons, "Btn_CopyRow");
    Btn_PasteRow = makeButton(buttons, "Btn_PasteRow");
    Btn_ByteMap = makeButton(buttons, "Btn_ByteMap");
    Btn_ImportCsv = makeButton(buttons, "Btn_ImportCsv");
    Btn_ExportCsv = makeButton(buttons, "Btn_ExportCsv");
    Btn_OK->setDefault(true); // Enter outside a cell being edited
    m_buttonGrid = new QGridLayout(buttons);
    m_buttonGrid->setContentsMargins(10, 8, 10, 8);
    m_buttonGrid->setHorizontalSpacing(8);
    m_buttonGrid->setVerticalSpacing(8);
    QPushButton *const rowButtons[] = {Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (int i = 0; i < 4; ++i)
        m_buttonGrid->addWidget(rowButtons[i], 0, i);
    // With kToolsColumn = 5: row operations in columns 0–3, the empty gap column 4, tools in 5–7,
    // the stretch in column 8, OK in 9 and Cancel in 10.
    m_buttonGrid->setColumnMinimumWidth(kToolsColumn - 1, 8); // with the spacing: 16 px before the tools
    m_buttonGrid->setColumnStretch(kToolsColumn + 3, 1);
    m_buttonGrid->addWidget(Btn_OK, 0, kToolsColumn + 4);
    m_buttonGrid->addWidget(Btn_Cancel, 0, kToolsColumn + 5);
    // Puts the tools in row 0 and sets m_toolsOnSecondRow to match, so resizeEvent only moves them
    // when the wanted row changes.
    placeToolButtons(false);
    // The tab order runs OK, Cancel, then the row and tool buttons, whichever grid row the tools
    // are in.
    setTabOrder(Btn_OK, Btn_Cancel);
    setTabOrder(Btn_Cancel, Btn_DelRow);
    setTabOrder(Btn_DelRow, Btn_InsRow);
    setTabOrder(Btn_InsRow, Btn_CopyRow);
    setTabOrder(Btn_CopyRow, Btn_PasteRow);
    setTabOrder(Btn_PasteRow, Btn_ByteMap);
    setTabOrder(Btn_ByteMap, Btn_ImportCsv);
    setTabOrder(Btn_ImportCsv, Btn_ExportCsv);
    return buttons;
}

// The byte map and CSV buttons sit beside the row operations; when the window is
// too narrow for one row (a small screen) they move to a second row below them.
void TFOPC_UA_Server_Access::placeToolButtons(bool secondRow)
{
    QPushButton *const tools[] = {Btn_ByteMap, Btn_ImportCsv, Btn_ExportCsv};
    for (int i = 0; i < 3; ++i) {
        // Each tool is removed before it is added, so it never sits in two cells; on the second
        // row the tools take columns 0–2, under the row operations.
        m_buttonGrid->removeWidget(tools[i]);
        if (secondRow)
            m_buttonGrid->addWidget(tools[i], 1, i);
        else
            m_buttonGrid->addWidget(tools[i], 0, kToolsColumn + i);
    }
    m_toolsOnSecondRow = secondRow;
}

void TFOPC_UA_Server_Access::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Worked: 20 + 72 + 8 = 100 px, plus nine buttons of at least 104 px each, gives at least 1036
    // px, so the starting 1200 px width keeps one row unless translated texts widen the buttons.
    int oneRow = 20 + 8 * 9 + 8; // margins, spacings and the gap before the tools
    for (const QPushButton *button : {Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow, Btn_ByteMap, Btn_ImportCsv,
             Btn_ExportCsv, Btn_OK, Btn_Cancel})
        oneRow += button->minimumSizeHint().expandedTo(button->minimumSize()).width();
    const bool secondRow = event->size().width() < oneRow;
    // The tools are moved only when the decision flips, not on every resize.
    if (secondRow != m_toolsOnSecondRow)
        placeToolButtons(secondRow);
}

void TFOPC_UA_Server_Access::connectControls()
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_OKClick);
    // Cancel closes without a question, and the table is not written.
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_DelRow, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_PasteRowClick);
    connect(Btn_ByteMap, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_ByteMapClick);
    connect(Btn_ImportCsv, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_ImportCsvClick);
    connect(Btn_ExportCsv, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_ExportCsvClick);
    // The delegate reports a new type choice here, and ASGComboChange recomputes that row's
    // length.
    m_delegate->onTypeChosen = [this](int row, const QString &type) { ASGComboChange(row, type); };
}

void TFOPC_UA_Server_Access::Init_Table()
{
    ASG->setTable(m_table);
    // The grid calls this when a paste is refused as a whole; the table is unchanged by then.
    ASG->onPasteRefused = [this] { m_ports.prompts.error(m_state.tr(Text::GridKeys::PasteRefused)); };
    ASG->setItemDelegate(m_delegate);
    ASG->verticalHeader()->hide();
    ASG->verticalHeader()->setDefaultSectionSize(22);
    ASG->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView *header = ASG->horizontalHeader();
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    // A heading longer than its column ends in "…"; its tooltip holds it whole.
    header->setTextElideMode(Qt::ElideRight);
    header->setMinimumSectionSize(20);
    for (int col = 0; col < VariableTable::ColumnCount; ++col)
        ASG->setColumnWidth(col, kColumnWidths[col]);
    // The number column keeps its width; the other columns can be resized.
    header->setSectionResizeMode(VariableTable::ColNumber, QHeaderView::Fixed);
    header->setStretchLastSection(true); // Mnemonic takes what the window gives beyond its width
    ASG->setSelectionMode(QAbstractItemView::ContiguousSelection); // a block for Ctrl+C and Delete
    ASG->setSelectionBehavior(QAbstractItemView::SelectItems);
    ASG->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                         | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    ASG->setWordWrap(false);
    ASG->setCornerButtonEnabled(false);
    FormStyle::applyGrid(ASG);
    // The grid's rows are numbered from 1, so this is the first data row's Enable cell.
    ASG->setCurrentIndex(m_table->modelIndex(1, VariableTable::ColEnable));
}

void TFOPC_UA_Server_Access::Set_Lang()
{
    const Labels::Label labels[] = {
        {this, Text::Variables::Caption},
        {P_Title->L_SW_Desc, Text::Variables::Description},
        {Btn_OK, Text::Variables::Ok, Text::Variables::OkHint},
        {Btn_Cancel, Text::Variables::Cancel, Text::Variables::CancelHint},
        {Btn_DelRow, Text::Variables::DeleteRow, Text::Variables::DeleteRowHint},
        {Btn_InsRow, Text::Variables::InsertRow, Text::Variables::InsertRowHint},
        {Btn_CopyRow, Text::Variables::CopyRow, Text::Variables::CopyRowHint},
        {Btn_PasteRow, Text::Variables::PasteRow, Text::Variables::PasteRowHint},
        {Btn_ByteMap, Text::ByteMap::Button, Text::ByteMap::ButtonHint},
        {Btn_ImportCsv, Text::ByteMap::ImportCsv, Text::ByteMap::ImportCsvHint},
        {Btn_ExportCsv, Text::ByteMap::ExportCsv, Text::ByteMap::ExportCsvHint},
    };
    Labels::set(m_state.Lang_Table, labels);
    // The column headings come from the table, so it is relabelled along with the buttons.
    m_table->setTitles(m_state.Lang_Table);
}

void TFOPC_UA_Server_Access::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; only a show the program requests reloads the data, so edits made so far survive
    // being restored.
    if (event->spontaneous())
        return;
    // Centred, and no larger than the screen: the grid scrolls, the buttons stay in view.
    ScreenFit::fitToScreen(this);
    FormShow();
}

void TFOPC_UA_Server_Access::FormShow()
{
    // Rows are emptied first, so the file read below starts from blank rows and not from the
    // previous showing.
    m_table->resetRows();

    QString error;
    // A failure to read the byte counts is reported, but the form still opens.
    if (!readByteCounts(m_state.File_ParGen, &m_counts, &error))
        m_ports.prompts.generalError(error);

    const VariableFileRead read = readVariableFile(m_state.File_OPC_UA_Server, m_state.Lang_Table, *m_table);
    // Only Unreadable is flagged; with any other status the form opens with no prompt. The flag
    // makes OK ask before overwriting the file.
    m_fileUnreadable = read.status == VariableFileRead::Unreadable;
    if (m_fileUnreadable)
        m_ports.prompts.generalError(read.error);

    Do_Copy = false;
    // Both preferences are read again on every showing, so a change to them takes effect the next
    // time the form opens.
    ASG->setEnterMovesOn(m_state.settings.enable_jump_field_tables);
    ASG->setAutoSizeOnDoubleClick(m_state.settings.Double_Click_Auto_Size);
    ASG->setCurrentIndex(m_table->modelIndex(1, VariableTable::ColEnable));
    ASG->setFocus(Qt::TabFocusReason);
}

int TFOPC_UA_Server_Access::focusedRow() const
{
    const QModelIndex current = ASG->currentIndex();
    // GridTable::tableRow converts the model index to the table's own row number.
    return current.isValid() ? GridTable::tableRow(current) : 1;
}

void TFOPC_UA_Server_Access::Btn_OKClick()
{
    // The checks run in order: positions, rows that will be dropped, then an unreadable file. Any
    // failure or refusal returns with the dialog open and nothing written.
    if (const std::optional<PositionFailure> failure = Controllo_dati(*m_table, m_counts)) {
        m_ports.prompts.error(positionMessage(m_state.Lang_Table, *failure));
        // The failing row's Position cell takes the focus.
        const QModelIndex position = m_table->modelIndex(failure->row, VariableTable::ColPosition);
        ASG->setCurrentIndex(position);
        ASG->scrollTo(position);
        ASG->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString dropping = unsavedRowsQuestion(m_state.Lang_Table, *m_table);
    if (!dropping.isEmpty() && !m_ports.prompts.confirm(dropping))
        return;
    // Asked only when the file existed but could not be read, because writing replaces its
    // content.
    if (m_fileUnreadable
        && !m_ports.prompts.confirm(replaceUnreadableQuestion(m_state.Lang_Table, m_state.File_OPC_UA_Server)))
        return;
    QString error;
    if (!writeVariableFile(m_state.File_OPC_UA_Server, *m_table, &error)) {
        m_ports.prompts.generalError(error);
        return;
    }
    // Accept runs only after a successful write.
    m_fileUnreadable = false;
    accept();
}

void TFOPC_UA_Server_Access::Btn_DelRowClick()
{
    const int row = focusedRow();
    // formatNumbers puts the row number into the confirmation text.
    if (m_ports.prompts.confirm(formatNumbers(m_state.tr(Text::Variables::ConfirmDeleteRow), {row})))
        Delete_Grid_Row(row, *m_table, true);
}

void TFOPC_UA_Server_Access::Btn_InsRowClick()
{
    Insert_Grid_Row(focusedRow(), *m_table, true);
}

void TFOPC_UA_Server_Access::Btn_CopyRowClick()
{
    Copy_Grid_Row(*m_table, focusedRow(), m_state.Row_Clipboard);
    Do_Copy = true;
}

void TFOPC_UA_Server_Access::Btn_PasteRowClick()
{
    const int row = focusedRow();
    // The copied Length is kept: VarSetLength applies the pasted type's rule, which may lock cells
    // or change the length, and the pasted row's own length is then put back.
    Paste_Grid_Row(*m_table, row, Do_Copy, m_state.Row_Clipboard, m_ports.prompts, m_state.Lang_Table);
    const QString length = m_table->text(row, VariableTable::ColLength);
    m_table->VarSetLength(m_table->text(row, VariableTable::ColType), row);
    m_table->setText(row, VariableTable::ColLength, length);
}

void TFOPC_UA_Server_Access::ASGComboChange(int row, const QString &type)
{
    m_table->VarSetLength(type, row);
}

void TFOPC_UA_Server_Access::selectRow(int row)
{
    // Rows that are not data rows are ignored; a valid row gets its Name cell made current and
    // scrolled into view.
    if (!m_table->isDataRow(row))
        return;
    const QModelIndex index = m_table->modelIndex(row, VariableTable::ColName);
    ASG->setCurrentIndex(index);
    ASG->scrollTo(index);
}

void TFOPC_UA_Server_Access::Btn_ByteMapClick()
{
    // The byte map window is a child of this dialog and is kept after the first click; later
    // clicks refresh it instead of rebuilding it. show() leaves it modeless, so the grid stays
    // editable beside it.
    if (!m_byteMap) {
        m_byteMap = new ByteMapView(m_state, m_ports, *m_table, m_counts, this);
        connect(m_byteMap, &ByteMapView::rowChosen, this, &TFOPC_UA_Server_Access::selectRow);
    } else {
        m_byteMap->refresh();
    }
    m_byteMap->show();
    // Raising and activating brings a window that is already open back to the front.
    m_byteMap->raise();
    m_byteMap->activateWindow();
}

void TFOPC_UA_Server_Access::Btn_ImportCsvClick()
{
    const QString path =
        m_ports.prompts.openFileName(m_state.Conf_Folder, m_state.tr(Text::ByteMap::CsvFiles), QStringLiteral("*.csv"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_ports.prompts.generalError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return;
    }
    // Read aside first, so a refused file leaves the grid as it was.
    VariableTable imported;
    // The import table is set up empty before reading, as FormShow does for the grid.
    imported.resetRows();
    const CsvRead csv = readVariablesCsv(file.readAll(), imported);
    if (!csv.ok) {
        m_ports.prompts.error(QStringLiteral("%1: %2").arg(path, csv.error));
        return;
    }
    // Every data row is copied from column 1 on, leaving column 0 as the grid had it.
    for (int row = 1; row <= m_table->lastRow(); ++row)
        for (int col = 1; col < VariableTable::ColumnCount; ++col)
            m_table->editCell(row, col) = imported.cell(row, col);
    // editCell sends no notification, so one rowsChanged covers the whole range afterwards.
    m_table->rowsChanged(1, m_table->lastRow());
}

void TFOPC_UA_Server_Access::Btn_ExportCsvClick()
{
    // The proposed name is the configuration folder's name, so a folder named Line3 proposes
    // Line3.csv.
    const QString proposed = QFileInfo(m_state.Conf_Folder).fileName() + QStringLiteral(".csv");
    const QString path = m_ports.prompts.saveFileName(
        m_state.Conf_Folder, m_state.tr(Text::ByteMap::CsvFiles), QStringLiteral("*.csv"), proposed);
    if (path.isEmpty())
        return;
    QString error;
    // Only the saved rows are exported, comma-separated.
    if (!writeFileSafely(path, variablesToCsv(*m_table, m_table->savedRowCount(), u',', true), &error))
        m_ports.prompts.generalError(error);
}
