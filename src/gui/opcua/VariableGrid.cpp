/*
 * Extends QTableView for the variable table, adding keyboard rules. Tab and Backtab visit only
 * editable or checkable cells, Ctrl+Tab leaves the grid, and Enter can move on according to a
 * preference. Copy, Paste and Delete work on blocks of tab-separated text. A paste is all or
 * nothing: cells are written while they are checked, and if any cell is refused the rows are
 * restored from a snapshot and onPasteRefused is called. Model rows start at 0 while the table
 * counts rows from 1. Fitting a column on a heading double click also depends on a preference.
 */
#include "gui/opcua/VariableGrid.h"

#include "core/opcua/VariableTable.h"
#include "gui/opcua/VariableGridDelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

#include <vector>

namespace {

bool isEditable(const QModelIndex &index)
{
    // A checkable cell counts as editable, so Tab also stops on check boxes.
    return index.isValid() && (index.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
}

bool isChecked(const QString &text)
{
    // Y, 1, X and TRUE mean checked, in any case and with spaces trimmed, so " x " is checked;
    // anything else, empty included, is unchecked.
    const QString t = text.trimmed().toUpper();
    return t == QLatin1String("Y") || t == QLatin1String("1") || t == QLatin1String("X") || t == QLatin1String("TRUE");
}

} // namespace

VariableGrid::VariableGrid(QWidget *parent)
    : QTableView(parent)
{
    // Tab key navigation must be on for Tab to reach moveCursor.
    setTabKeyNavigation(true);
    // A double click on a heading's edge fits the column only when the preference asks for it.
    disconnect(horizontalHeader(), SIGNAL(sectionHandleDoubleClicked(int)), this, SLOT(resizeColumnToContents(int)));
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, [this](int column) {
        if (m_autoSize)
            resizeColumnToContents(column);
    });
}

void VariableGrid::setTable(VariableTable *table)
{
    m_table = table;
    setModel(table);
}

QModelIndex VariableGrid::nextEditable(const QModelIndex &from, bool forward) const
{
    const int columns = model()->columnCount();
    const int rows = model()->rowCount();
    int row = from.row();
    int col = from.column();
    // Walks row by row; the step limit ends the loop even when no cell is editable. With 12
    // columns, going forward from (0, 11) continues at (1, 0).
    for (int steps = 0; steps < rows * columns; ++steps) {
        col += forward ? 1 : -1;
        if (col >= columns) {
            col = 0;
            if (++row >= rows)
                return from; // the last cell: Tab stays
        } else if (col < 0) {
            col = columns - 1;
            if (--row < 0)
                return from;
        }
        const QModelIndex candidate = model()->index(row, col);
        if (isEditable(candidate))
            return candidate;
    }
    return from;
}

QModelIndex VariableGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    // Tab and Backtab arrive as MoveNext and MovePrevious; arrow keys keep the default movement
    // and still reach read-only cells.
    if (current.isValid() && (cursorAction == MoveNext || cursorAction == MovePrevious))
        return nextEditable(current, cursorAction == MoveNext);
    return QTableView::moveCursor(cursorAction, modifiers);
}

bool VariableGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    // A drop-down opens its list when asked for (F2, typing, a click), not when Tab
    // or Enter merely moved an editor into it.
    if (trigger != AllEditTriggers && trigger != CurrentChanged)
        if (auto *combo = qobject_cast<QComboBox *>(focusWidget()))
            QTimer::singleShot(0, combo, [combo] {
                if (combo->isVisible())
                    combo->showPopup();
            });
    return true;
}

void VariableGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    // Enter commits with SubmitModelCache; with the preference it also moves on.
    if (m_enterMovesOn && hint == QAbstractItemDelegate::SubmitModelCache)
        setCurrentIndex(nextEditable(currentIndex(), true));
}

void VariableGrid::leaveGrid(bool forward)
{
    QWidget *w = this;
    do {
        // Focus moves to the first widget outside the grid that takes Tab focus and is enabled and
        // visible, skipping the grid's own children such as editors and scroll bars. If the walk
        // comes back to the grid, focus stays where it is.
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (
        w != this
        && (isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(window())));
    if (w != this)
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void VariableGrid::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is masked out, so keypad Enter and keypad Delete pass the same tests as the
    // main keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (mods & Qt::ControlModifier)) {
        leaveGrid(key == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(selectedText());
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QApplication::clipboard()->text());
        return;
    }
    if (key == Qt::Key_Delete && mods == Qt::NoModifier) {
        clearSelectedCells();
        return;
    }
    if (key == Qt::Key_Down && mods == Qt::AltModifier && state() != EditingState) {
        // Opening with EditKeyPressed counts as a request for the list, so edit() opens the
        // drop-down.
        edit(currentIndex(), EditKeyPressed, event);
        return;
    }
    // While a cell is being edited, Enter goes to the editor and reaches closeEditor instead.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && state() != EditingState) {
        if (m_enterMovesOn) {
            setCurrentIndex(nextEditable(currentIndex(), true));
            return;
        }
        event->ignore(); // the dialog's default button
        return;
    }
    QTableView::keyPressEvent(event);
}

QString VariableGrid::selectedText() const
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty() || !m_table)
        return {};
    // The bounding rectangle of the selection; ContiguousSelection keeps it a single block.
    int top = selected.first().row(), bottom = top, left = selected.first().column(), right = left;
    for (const QModelIndex &i : selected) {
        top = qMin(top, i.row());
        bottom = qMax(bottom, i.row());
        left = qMin(left, i.column());
        right = qMax(right, i.column());
    }
    left = qMax(left, int(VariableTable::ColEnable)); // the row numbers are no data
    QStringList lines;
    for (int r = top; r <= bottom; ++r) {
        // Model row r is table row r + 1.
        const int row = r + 1;
        QStringList cells;
        for (int col = left; col <= right; ++col)
            cells << (m_table->isCheckColumn(col) ? QString(m_table->isChecked(row, col) ? u'Y' : u'N')
                                                  : m_table->text(row, col));
        lines << cells.join(u'\t');
    }
    // Two rows by three columns gives "a\tb\tc\nd\te\tf\n"; pasteText drops the trailing empty
    // line, so copying and pasting round-trips.
    return lines.join(u'\n') + u'\n';
}

bool VariableGrid::pasteText(const QString &text)
{
    if (!m_table || !currentIndex().isValid())
        return false;
    // Removing \r accepts Windows line ends, and trailing empty lines are dropped.
    QStringList lines = QString(text).remove(u'\r').split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return false;
    const int firstRow = GridTable::tableRow(currentIndex());
    // The block is anchored at the current cell, and a paste that starts on the number column
    // starts at Enable.
    const int firstCol = qMax(currentIndex().column(), int(VariableTable::ColEnable));
    const int lastRow = firstRow + int(lines.size()) - 1;

    // What the rows were, to put back when the block does not fit.
    std::vector<GridCell> before;
    // The snapshot covers whole rows, because the type rule can change cells outside the pasted
    // block. A block that runs past the last row is refused before anything is written.
    const bool rowsFit = lastRow <= m_table->lastRow();
    if (rowsFit)
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = 0; col < m_table->columns(); ++col)
                before.push_back(m_table->cell(row, col));

    // Checking and writing are done together, so a refusal part-way leaves earlier cells changed
    // until the snapshot restores them.
    const auto fits = [&] {
        if (!rowsFit)
            return false;
        for (int k = 0; k < lines.size(); ++k) {
            const int row = firstRow + k;
            const QStringList cells = lines.at(k).split(u'\t');
            if (firstCol + int(cells.size()) > m_table->columns())
                return false;
            // The type first: its rule decides which cells of the row are locked.
            const int typeAt = VariableTable::ColType - firstCol;
            if (typeAt >= 0 && typeAt < cells.size()) {
                const QString type = cells.at(typeAt).trimmed();
                if (m_table->isReadOnly(row, VariableTable::ColType)
                    || (!type.isEmpty() && !VariableTable::VarType().contains(type)))
                    return false;
                m_table->setText(row, VariableTable::ColType, type);
                m_table->VarSetLength(type, row);
            }
            for (int i = 0; i < cells.size(); ++i) {
                const int col = firstCol + i;
                if (col == VariableTable::ColType)
                    continue;
                const QString value = cells.at(i).trimmed();
                if (m_table->isCheckColumn(col)) {
                    // A locked check cell accepts only its current state.
                    if (m_table->isReadOnly(row, col) && m_table->isChecked(row, col) != isChecked(value))
                        return false;
                    m_table->setChecked(row, col, isChecked(value));
                    continue;
                }
                if (m_table->isReadOnly(row, col)) {
                    if (value != m_table->text(row, col))
                        return false; // a locked cell keeps what the type rule gave it
                    continue;
                }
                // Columns with a drop-down list accept only one of its items or an empty value.
                const QStringList &items = VariableGridDelegate::listItems(col);
                if (!items.isEmpty() && !value.isEmpty() && !items.contains(value))
                    return false;
                m_table->setText(row, col, value);
            }
        }
        return true;
    };
    if (fits())
        return true;
    if (rowsFit) {
        std::size_t n = 0;
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = 0; col < m_table->columns(); ++col)
                m_table->editCell(row, col) = before[n++];
        m_table->rowsChanged(firstRow, lastRow);
    }
    if (onPasteRefused)
        onPasteRefused();
    return false;
}

void VariableGrid::clearSelectedCells()
{
    if (!m_table || !selectionModel())
        return;
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        // Read-only cells and the number column are skipped; check cells become unchecked and text
        // cells become empty.
        if (!isEditable(index) || index.column() == VariableTable::ColNumber)
            continue;
        const int row = GridTable::tableRow(index);
        if (m_table->isCheckColumn(index.column()))
            m_table->setChecked(row, index.column(), false);
        else
            m_table->setText(row, index.column(), QString());
    }
}
