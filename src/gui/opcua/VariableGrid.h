#pragma once

#include <QTableView>

#include <functional>

class VariableTable;

// The variable table's view with the keyboard a spreadsheet user expects: Tab and
// Shift+Tab go from editable cell to editable cell, wrapping to the next row; a
// drop-down opens on F2, Alt+Down, typing or a click, never when merely entered;
// Ctrl+C copies the selected cells as tab-separated text, Ctrl+V pastes such a
// block from the current cell, Delete clears the selected editable cells;
// Ctrl+Tab leaves the grid. Enter commits the cell being edited.
class VariableGrid : public QTableView
{
    Q_OBJECT
public:
    explicit VariableGrid(QWidget *parent = nullptr);

    using QTableView::edit;

    // The table shown; set once, before use.
    void setTable(VariableTable *table);

    // The two table preferences: Enter also moves to the next cell; a double click
    // on a column heading's edge fits that column to its content.
    void setEnterMovesOn(bool on) { m_enterMovesOn = on; }
    void setAutoSizeOnDoubleClick(bool on) { m_autoSize = on; }

    // The selected cells as tab-separated lines (check boxes as "Y" / "N").
    QString selectedText() const;
    // Pastes tab-separated lines from the current cell, each row through the type
    // rule first. False, and the table unchanged, when the block does not fit.
    bool pasteText(const QString &text);
    // Empties the selected editable cells (check boxes cleared).
    void clearSelectedCells();

    // Runs when a paste is refused.
    std::function<void()> onPasteRefused;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QModelIndex nextEditable(const QModelIndex &from, bool forward) const;
    void leaveGrid(bool forward);

    VariableTable *m_table = nullptr;
    bool m_enterMovesOn = false;
    bool m_autoSize = false;
};
