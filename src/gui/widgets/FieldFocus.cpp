/*
 * Finds and enters form fields by walking the focus chain: firstField steps round the form's chain
 * until it comes back to the form, taking the first widget of a field type that accepts Tab focus
 * and is enabled and visible.
 */
#include "gui/widgets/FieldFocus.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace FieldFocus {

void enter(QWidget *field)
{
    field->setFocus(Qt::TabFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
}

QWidget *firstField(QWidget *form)
{
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        // isVisibleTo(form) lets this search run before the form itself is shown.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(form))
            continue;
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w)
            || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QLabel *>(w))
            return w;
    }
    return nullptr;
}

bool enterFirst(QWidget *form)
{
    QWidget *field = firstField(form);
    if (field)
        enter(field);
    return field != nullptr;
}

} // namespace FieldFocus
