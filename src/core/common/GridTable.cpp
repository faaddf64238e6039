/*
 * Stores a fixed grid of GridCell in one row-major vector and presents it to Qt views as a table
 * model whose rows are the table's data rows, shifted by one. Row 0 holds the titles and reaches
 * views only through headerData(). Each setter changes one cell and emits the matching signal,
 * while editCell() changes cells silently and rowsChanged() announces a range afterwards. Edits
 * from views arrive through setData(), which refuses column 0, read-only cells and a role that
 * does not fit the column's kind.
 */
#include "core/common/GridTable.h"

#include <algorithm>

// Every cell starts empty, clear and editable, and every column starts as a text column.
GridTable::GridTable(int columns, int rows, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(columns)
    , m_rows(rows)
    , m_cells(std::size_t(columns) * std::size_t(rows))
    , m_checkColumns(columns, false)
{}

void GridTable::setCheckColumn(int col, bool check)
{
    m_checkColumns[col] = check;
    // With only the title row there are no model rows to refresh.
    if (m_rows > 1)
        emit dataChanged(modelIndex(1, col), modelIndex(lastRow(), col));
}

void GridTable::setText(int row, int col, const QString &text)
{
    GridCell &c = editCell(row, col);
    if (c.text == text)
        return;
    c.text = text;
    // Row 0 is not a model row, so a title change is announced as a header change instead.
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex i = modelIndex(row, col);
    emit dataChanged(i, i);
}

void GridTable::setChecked(int row, int col, bool checked)
{
    GridCell &c = editCell(row, col);
    if (c.checked == checked)
        return;
    c.checked = checked;
    // Row 0's check state and read-only flag are never shown, so changing them emits nothing.
    if (row > 0) {
        const QModelIndex i = modelIndex(row, col);
        emit dataChanged(i, i, {Qt::CheckStateRole});
    }
}

void GridTable::setReadOnly(int row, int col, bool readOnly)
{
    GridCell &c = editCell(row, col);
    if (c.readOnly == readOnly)
        return;
    c.readOnly = readOnly;
    if (row > 0) {
        const QModelIndex i = modelIndex(row, col);
        emit dataChanged(i, i);
    }
}

void GridTable::setTitle(int col, const QString &title)
{
    setText(0, col, title);
}

void GridTable::rowsChanged(int firstRow, int lastRowChanged)
{
    // Clamped to the data rows, so callers may pass a range reaching the title row or past the
    // end; a range left empty emits nothing. The signal covers every column, column 0 included.
    firstRow = std::max(firstRow, 1);
    lastRowChanged = std::min(lastRowChanged, lastRow());
    if (firstRow <= lastRowChanged)
        emit dataChanged(modelIndex(firstRow, 0), modelIndex(lastRowChanged, m_columns - 1));
}

bool GridTable::rowHasText(int row) const
{
    for (int col = 1; col < m_columns; ++col)
        if (!isCheckColumn(col) && !text(row, col).isEmpty())
            return true;
    return false;
}

int GridTable::rowCount(const QModelIndex &parent) const
{
    // One fewer than the table's rows, because the title row is not a model row: a table of 5 rows
    // shows 4.
    return parent.isValid() ? 0 : m_rows - 1;
}

int GridTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant GridTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = tableRow(index);
    const int col = index.column();
    const GridCell &c = cell(row, col);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Text is returned for every column, check columns included; a check state only for data
        // check columns.
        return c.text;
    case Qt::CheckStateRole:
        if (col > 0 && isCheckColumn(col))
            return c.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

bool GridTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() == 0)
        return false;
    const int row = tableRow(index);
    const int col = index.column();
    if (isReadOnly(row, col))
        return false;
    if (role == Qt::CheckStateRole && isCheckColumn(col)) {
        // Success is reported even when the state is unchanged; setChecked() and setText() then
        // emit nothing.
        setChecked(row, col, value.value<Qt::CheckState>() == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole && !isCheckColumn(col)) {
        setText(row, col, value.toString());
        return true;
    }
    return false;
}

Qt::ItemFlags GridTable::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int col = index.column();
    // Row numbers are enabled but neither selectable nor editable.
    if (col == 0)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A read-only cell stays selectable; it only loses its check or edit flag.
    if (!isReadOnly(tableRow(index), col))
        f |= isCheckColumn(col) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant GridTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A heading shows its whole text as its tooltip, for a column too narrow for it.
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns ? QVariant(text(0, section)) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns ? QVariant(text(0, section)) : QVariant();
    // Vertical headers count model rows from 1, so model row 0, which is table row 1, shows 1.
    return section + 1;
}
