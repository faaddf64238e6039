/*
 * Implements delete, insert, copy and paste of rows for a GridTable. The operations edit cells
 * directly through editCell() and then emit one rowsChanged() over the whole touched range. Delete
 * and insert shift content cell by cell between rows that keep their positions, so the row count
 * never changes. Copy and paste go through a RowClipboard holding one text per data column plus a
 * mark per column saying whether that text encodes a check box.
 */
#include "core/common/GridRows.h"

#include "core/common/GridTable.h"
#include "core/common/Prompts.h"
#include "core/common/RowClipboard.h"
#include "core/lang/LangTable.h"
#include "core/lang/Texts.h"

namespace {

// A check box takes the source's state, any other cell its text; both take the
// source's read-only flag.
void copyRow(GridTable &table, int from, int to)
{
    for (int col = 1; col < table.columns(); ++col) {
        const GridCell &source = table.cell(from, col);
        GridCell &target = table.editCell(to, col);
        if (table.isCheckColumn(col))
            target.checked = source.checked;
        else
            target.text = source.text;
        // The read-only flag travels with the content, so a locked row stays locked as it shifts.
        target.readOnly = source.readOnly;
    }
}

// Text cells become empty, check boxes clear; the check box of column 1 is set
// when new rows are enabled.
void emptyRow(GridTable &table, int row, bool enableNew, bool readOnly)
{
    for (int col = 1; col < table.columns(); ++col) {
        GridCell &c = table.editCell(row, col);
        // Only column 1 can start ticked; every other check column is cleared.
        if (table.isCheckColumn(col))
            c.checked = col == 1 && enableNew;
        else
            c.text.clear();
        c.readOnly = readOnly;
    }
}

} // namespace

void Delete_Grid_Row(int row, GridTable &table, bool enableNew)
{
    if (!table.isDataRow(row))
        return;
    const int last = table.lastRow();
    // Top-down, so each row is overwritten only after its own content has moved up. Deleting row 3
    // of rows 1..5 copies 4 to 3, then 5 to 4, and empties 5.
    for (int r = row; r < last; ++r)
        copyRow(table, r + 1, r);
    // The emptied last row is made read-only, whereas insert leaves its new row editable.
    emptyRow(table, last, enableNew, true);
    table.rowsChanged(row, last);
}

void Insert_Grid_Row(int row, GridTable &table, bool enableNew)
{
    if (!table.isDataRow(row))
        return;
    const int last = table.lastRow();
    // Bottom-up, so no row is overwritten before it has been copied down. Inserting at row 3 of
    // rows 1..5 copies 4 to 5, then 3 to 4, drops the old row 5 and empties 3.
    for (int r = last - 1; r >= row; --r)
        copyRow(table, r, r + 1);
    emptyRow(table, row, enableNew, false);
    table.rowsChanged(row, last);
}

void Copy_Grid_Row(const GridTable &table, int row, RowClipboard &clipboard)
{
    if (!table.isDataRow(row))
        return;
    const int n = table.dataColumns();
    clipboard.Row_Clipboard.clear();
    // Sized before the loop so that indexing by col - 1 stays in range.
    clipboard.Row_Clipboard_Marks = QList<bool>(n, false);
    for (int col = 1; col <= n; ++col) {
        const GridCell &c = table.cell(row, col);
        const bool check = table.isCheckColumn(col);
        clipboard.Row_Clipboard_Marks[col - 1] = check;
        clipboard.Row_Clipboard.append(check ? QString(c.checked ? u'Y' : u'N') : c.text);
    }
}

void Paste_Grid_Row(GridTable &table, int row, bool copyAvailable, const RowClipboard &clipboard, Prompts &prompts,
    const LangTable &texts)
{
    if (!table.isDataRow(row))
        return;
    if (!copyAvailable) {
        prompts.error(texts.text(Text::Rows::NothingCopied));
        return;
    }
    const int n = table.dataColumns();
    // Both lists must match this table's data columns, so a row copied from a table of another
    // width is refused instead of landing in the wrong columns.
    if (clipboard.Row_Clipboard.size() != n || clipboard.Row_Clipboard_Marks.size() != n) {
        prompts.error(texts.text(Text::Rows::CopiedRowDoesNotFit));
        return;
    }
    // Only text cells count for the question; a row holding nothing but ticked boxes is
    // overwritten without asking.
    if (table.rowHasText(row) && !prompts.confirm(texts.text(Text::Rows::OverwriteRow)))
        return;
    for (int col = 1; col <= n; ++col) {
        const QString &entry = clipboard.Row_Clipboard.at(col - 1);
        GridCell &c = table.editCell(row, col);
        // The clipboard's mark, not this table's column kind, decides how the entry is read; only
        // "Y" ticks.
        if (clipboard.Row_Clipboard_Marks.at(col - 1))
            c.checked = entry == QLatin1String("Y");
        else
            c.text = entry;
    }
    table.rowsChanged(row, row);
}
