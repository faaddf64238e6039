/*
 * Implements the prompts with Qt message boxes and file dialogs, each owned by the window in front
 * and each box titled with the software code.
 */
#include "gui/widgets/WidgetPrompts.h"

#include "core/common/Product.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QWidget *owner()
{
    // An open modal dialog comes first so the box stacks over it; with no active window either,
    // the box gets no parent.
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

void box(QMessageBox::Icon icon, const QString &text)
{
    QMessageBox m(icon, Product::SW_Code, text, QMessageBox::Ok, owner());
    m.exec();
}

} // namespace

void WidgetPrompts::error(const QString &text)
{
    box(QMessageBox::Critical, text);
}

void WidgetPrompts::warning(const QString &text)
{
    box(QMessageBox::Warning, text);
}

void WidgetPrompts::information(const QString &text)
{
    box(QMessageBox::Information, text);
}

void WidgetPrompts::generalError(const QString &text)
{
    box(QMessageBox::Critical, text);
}

bool WidgetPrompts::confirm(const QString &text)
{
    QMessageBox m(QMessageBox::Question, Product::SW_Code, text, QMessageBox::Yes | QMessageBox::No, owner());
    // Yes is the default, so Enter confirms; any other way of closing the box returns false.
    m.setDefaultButton(QMessageBox::Yes);
    return m.exec() == QMessageBox::Yes;
}

QString WidgetPrompts::saveFileName(
    const QString &initialFolder, const QString &filterName, const QString &pattern, const QString &proposedName)
{
    const QString filter = QStringLiteral("%1 (%2)").arg(filterName, pattern);
    // The proposed name is joined to the folder; the dialog is told not to ask before overwriting,
    // and cancelling gives an empty string.
    return QFileDialog::getSaveFileName(owner(), QString(), QDir(initialFolder).filePath(proposedName), filter, nullptr,
        QFileDialog::DontConfirmOverwrite);
}

QString WidgetPrompts::openFileName(const QString &initialFolder, const QString &filterName, const QString &pattern)
{
    const QString filter = QStringLiteral("%1 (%2)").arg(filterName, pattern);
    return QFileDialog::getOpenFileName(owner(), QString(), initialFolder, filter);
}
