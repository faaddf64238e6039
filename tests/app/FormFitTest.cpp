#include "EveryForm.h"
#include "gui/widgets/ScreenFit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

// Every push button of `form` that is shown lies wholly inside the form.
void expectButtonsInside(QWidget &form, const std::string &name)
{
    for (QPushButton *button : form.findChildren<QPushButton *>()) {
        if (button->window() != &form || !button->isVisible())
            continue;
        const QRect at(button->mapTo(&form, QPoint()), button->size());
        EXPECT_TRUE(form.rect().contains(at)) << name << ' ' << button->objectName().toStdString();
    }
}

} // namespace

// On an 800 x 600 screen every form opens inside the screen, its buttons in view;
// on a large screen the forms keep their own sizes.
TEST(FormFit, EveryFormFitsASmallScreen)
{
    TestFolders folders;
    folders.makeConfiguration(QStringLiteral("Line A"));
    ScriptedPorts ports;
    const QRect small(0, 0, 800, 600);
    const QRect large(0, 0, 2560, 1400);
    const auto check = [&](QWidget &form, const QString &formName) {
        const std::string name = formName.toStdString();
        form.show();
        QApplication::processEvents();
        const QSize own = form.size();
        ScreenFit::fit(&form, large);
        EXPECT_EQ(form.size(), own) << name;
        EXPECT_TRUE(large.contains(form.frameGeometry())) << name;
        ScreenFit::fit(&form, small);
        QApplication::processEvents();
        EXPECT_TRUE(small.contains(form.frameGeometry())) << name << ' ' << form.width() << 'x' << form.height();
        expectButtonsInside(form, name);
        form.hide();
    };

    forEachForm(folders, ports, check);
}

// The look comes from the application's style, not from style sheets: under a
// sheet Qt stops fonts from passing from a form to its controls. So every caption,
// field, tab and heading of every form shown wears the form's font family.
TEST(FormLook, EveryControlWearsTheFormFontAndNoStyleSheet)
{
    TestFolders folders;
    folders.makeConfiguration(QStringLiteral("Line A"));
    ScriptedPorts ports;
    forEachForm(folders, ports, [](QWidget &form, const QString &formName) {
        form.show();
        QApplication::processEvents();
        const QString family = form.font().family();
        EXPECT_TRUE(form.styleSheet().isEmpty()) << formName.toStdString();
        for (QWidget *w : form.findChildren<QWidget *>()) {
            if (w->window() != &form)
                continue;
            const std::string where =
                formName.toStdString() + ' ' + w->metaObject()->className() + ' ' + w->objectName().toStdString();
            EXPECT_TRUE(w->styleSheet().isEmpty()) << where;
            if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                || qobject_cast<QTabBar *>(w) || qobject_cast<QHeaderView *>(w)) {
                EXPECT_EQ(w->font().family(), family) << where;
            }
        }
        form.hide();
    });
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}
