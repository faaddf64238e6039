/*
 * Draws and edits the variable table's cells. initStyleOption gives each cell its column's
 * background, centres the number column and drops its selection highlight, greys the text of
 * locked cells, and removes the standard check indicator. paint then draws check cells itself,
 * with the box centred, and editorEvent toggles those boxes on a click or Space. createEditor
 * gives a non-editable combo box to each column whose listItems are not empty, and that combo
 * commits and closes as soon as an item is activated. setModelData writes a choice only when it
 * differs and the model accepts it, then calls onTypeChosen for the Type column; every other case
 * falls back to the base delegate.
 */
#include "gui/opcua/VariableGridDelegate.h"

#include "core/opcua/VariableTable.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A cell counts as a check box when the model returns any value for CheckStateRole, checked or
// not.
bool isCheckIndex(const QModelIndex &index)
{
    return index.data(Qt::CheckStateRole).isValid();
}

// Locked means the model grants neither editing nor user checking; initStyleOption and paint grey
// such cells.
bool isLocked(const QModelIndex &index)
{
    return !(index.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
}

} // namespace

VariableGridDelegate::VariableGridDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

// Columns not named here, and any number outside the table's columns, fall to white.
QColor VariableGridDelegate::columnColour(int col)
{
    switch (col) {
    case VariableTable::ColNumber:
        return QColor(0xE6, 0xE3, 0xD3);
    case VariableTable::ColEnable:
        return QColor(0xFF, 0xD8, 0xB0);
    case VariableTable::ColType:
        return QColor(0xE0, 0xFA, 0xFE);
    case VariableTable::ColPosition:
    case VariableTable::ColStartBit:
    case VariableTable::ColLength:
        return QColor(0xA8, 0xFF, 0xA8);
    case VariableTable::ColName:
    case VariableTable::ColReadWrite:
        return QColor(0xFC, 0xD6, 0xF4);
    case VariableTable::ColSwap:
    case VariableTable::ColSwapWord:
    case VariableTable::ColSwapAll:
        return QColor(0xFF, 0xFF, 0xA8);
    default:
        return QColor(0xFF, 0xFF, 0xFF);
    }
}

// The empty list is a function-local static, so the returned reference stays valid; createEditor
// reads an empty list as "no drop-down".
const QStringList &VariableGridDelegate::listItems(int col)
{
    static const QStringList none;
    switch (col) {
    case VariableTable::ColType:
        return VariableTable::VarType();
    case VariableTable::ColStartBit:
        return VariableTable::StartBitType();
    case VariableTable::ColReadWrite:
        return VariableTable::RWType();
    default:
        return none;
    }
}

void VariableGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->backgroundBrush = columnColour(index.column());
    if (index.column() == VariableTable::ColNumber) {
        option->displayAlignment = Qt::AlignCenter;
        // Without this the number column would take the selection colour in a selected row instead
        // of its own.
        option->state &= ~QStyle::State_Selected;
    } else if (isLocked(index)) {
        option->palette.setColor(QPalette::Text, QColor(0x80, 0x80, 0x80));
    }
    option->features &= ~QStyleOptionViewItem::HasCheckIndicator; // drawn centred by paint()
}

void VariableGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!isCheckIndex(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // A check cell gets its background drawn with the text cleared first, then the box is drawn on
    // top.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    QStyleOptionViewItem box = opt;
    box.rect = QRect(0, 0, style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, widget),
        style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, widget));
    // Centred on the whole cell: an indicator 13 px wide in a cell 60 px wide has its left edge at
    // 29 - 6 = 23.
    box.rect.moveCenter(option.rect.center());
    // The inherited bits are cleared so the box shows only the model's check state and no
    // selection highlight.
    box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_Selected);
    box.state |=
        index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    // A locked box is drawn disabled, which greys it.
    if (isLocked(index))
        box.state &= ~QStyle::State_Enabled;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
}

bool VariableGridDelegate::editorEvent(
    QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Only check cells are handled here; text and drop-down cells keep the base behaviour.
    if (!isCheckIndex(index))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A toggle needs a left-button release inside the cell, so a press dragged out of the cell
        // before release does nothing.
        toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Returning true marks the double click as handled, so it does not open an editor.
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        break;
    }
    // A check cell that is not user-checkable ignores clicks and keys; false lets the view go on
    // handling the event.
    if (!toggle || !(index.flags() & Qt::ItemIsUserCheckable))
        return false;
    const bool checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    // The new state is the opposite of the current one, and setData's result is returned so a
    // refusal by the model counts as unhandled.
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QWidget *VariableGridDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QStringList &items = listItems(index.column());
    if (items.isEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *combo = new QComboBox(parent);
    // A non-editable combo accepts only the listed items, never typed text.
    combo->setEditable(false);
    combo->addItems(items);
    // As many visible rows as items, so the whole list opens without a scroll bar.
    combo->setMaxVisibleItems(items.size());
    // commitData and closeEditor are signals, which cannot be emitted through a const object,
    // hence the const_cast.
    auto *self = const_cast<VariableGridDelegate *>(this);
    // Activation ends the edit at once, so a single click on an item commits it without Enter.
    connect(combo, &QComboBox::activated, self, [self, combo] {
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    return combo;
}

void VariableGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // findText gives -1 when the cell's text is not in the list; the combo then shows no
        // choice and setModelData leaves the cell as it is.
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void VariableGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (combo->currentIndex() < 0)
        return; // nothing chosen: the cell keeps its text
    const QString previous = index.data(Qt::EditRole).toString();
    const QString chosen = combo->currentText();
    // Choosing the current value again writes nothing and skips onTypeChosen; so does a refusal by
    // the model.
    if (chosen == previous || !model->setData(index, chosen, Qt::EditRole))
        return;
    // The callback gets the row from GridTable::tableRow and the new text, and only after the
    // model has taken it.
    if (index.column() == VariableTable::ColType && onTypeChosen)
        onTypeChosen(GridTable::tableRow(index), chosen);
}
