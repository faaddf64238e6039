#include "EveryForm.h"
#include "gui/widgets/ScreenFit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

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
