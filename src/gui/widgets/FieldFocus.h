#pragma once

class QWidget;

// Where the keyboard goes in a form's fields.
namespace FieldFocus {

// Moves the focus to `field` as Tab does: a text field gets its whole text
// selected, so what is typed next replaces it.
void enter(QWidget *field);

// The first field of `form` in its tab order that can take the focus now (text
// fields, lists, check boxes, tables, focusable labels; buttons are no fields),
// or nullptr.
QWidget *firstField(QWidget *form);

// Enters the first field of `form`; true when there was one.
bool enterFirst(QWidget *form);

} // namespace FieldFocus
