/*
 * Writes language-table texts onto controls: the list form passes each entry to the single-control
 * form, which skips any text marked None and puts the caption where the control's kind shows it.
 */
#include "gui/widgets/Labels.h"

#include "core/lang/LangTable.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace Labels {

namespace {

// The tab widget that shows `page` as one of its tabs, if any (a page sits in the
// tab widget's stack).
QTabWidget *tabsShowing(QWidget *page)
{
    // A tab page's parent is the tab widget's internal stack, so the tab widget is two levels up;
    // indexOf confirms the page really is one of its tabs.
    QWidget *stack = page->parentWidget();
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

void setCaption(QWidget *control, const QString &text)
{
    // Labels and buttons are tried first, then group boxes, tab pages and top-level windows last;
    // anything else trips the assertion in debug builds and gets no caption in release builds.
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        group->setTitle(text);
    else if (QTabWidget *tabs = tabsShowing(control))
        tabs->setTabText(tabs->indexOf(control), text);
    else if (control->isWindow())
        control->setWindowTitle(text);
    else
        Q_ASSERT_X(false, "Labels::set", "a control without a caption was given a caption entry");
}

} // namespace

void set(const LangTable &texts, QWidget *control, int caption, int hint)
{
    if (caption != None)
        setCaption(control, texts.text(caption));
    if (hint != None)
        control->setToolTip(texts.text(hint));
}

void set(const LangTable &texts, std::span<const Label> labels)
{
    for (const Label &l : labels)
        set(texts, l.control, l.caption, l.hint);
}

} // namespace Labels
