#include "gui/widgets/FormStyle.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

namespace FormStyle {

QString css(const QColor &colour)
{
    return colour.name(QColor::HexRgb).toUpper();
}

void applyForm(QWidget *form)
{
    QPalette p = form->palette();
    p.setColor(QPalette::Window, Face);
    form->setPalette(p);
    form->setAutoFillBackground(true);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(11);
    form->setFont(f);
}

void applyButton(QPushButton *button)
{
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral(
            "QPushButton { background-color: %1; border: 1px solid %2; border-radius: 3px; padding: 2px 8px; }"
            "QPushButton:hover { background-color: %3; border-color: %4; }"
            "QPushButton:pressed { background-color: %4; color: %5; }"
            "QPushButton:disabled { color: %6; border-color: %7; }"
            "QPushButton:focus { border-color: %4; }")
            .arg(css(Face), css(Frame), css(Hot), css(Pressed), css(Paper), css(DisabledText), css(DisabledFrame)));
}

void applyTabs(QTabWidget *tabs)
{
    tabs->setStyleSheet(
        QStringLiteral("QTabWidget::pane { border: 1px solid %1; background: %2; top: -1px; }"
                       "QTabBar::tab { background: %3; border: 1px solid %1; padding: 5px 14px; margin-right: 2px; }"
                       "QTabBar::tab:selected { background: %2; border-bottom-color: %2; }"
                       "QTabBar::tab:!selected { margin-top: 2px; }"
                       "QTabBar::tab:hover { background: %4; }")
            .arg(css(Frame), css(Paper), css(Face), css(Hot)));
}

void applyGrid(QTableView *grid)
{
    grid->setStyleSheet(
        QStringLiteral("QTableView { gridline-color: %1; background-color: %2;"
                       " selection-background-color: %3; selection-color: %4; }"
                       "QHeaderView::section { background-color: %5; border: none; border-right: 1px solid %1;"
                       " border-bottom: 1px solid %1; padding: 3px 1px; }")
            .arg(css(Frame), css(Paper), css(Selection), css(Ink), css(HeaderFace)));
}

void styleText(QWidget *label, const QColor &colour)
{
    label->setStyleSheet(QStringLiteral("color: %1;").arg(css(colour)));
}

void styleLink(QWidget *label, bool bold, const QColor &colour)
{
    label->setStyleSheet(QStringLiteral("color: %1; text-decoration: underline;%2")
                             .arg(css(colour), bold ? QStringLiteral(" font-weight: bold;") : QString()));
}

void styleValueBox(QLabel *label)
{
    label->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: 1px solid %2;"
                                        " padding: 2px 4px; color: %3; }")
                             .arg(css(FieldFace), css(Frame), css(DarkText)));
}

void ruleAbove(QWidget *band)
{
    band->setStyleSheet(QStringLiteral("#%1 { border-top: 1px solid %2; }").arg(band->objectName(), css(Rule)));
}

void titleBand(QWidget *band)
{
    band->setStyleSheet(QStringLiteral("#%1 { background-color: %2; border-bottom: 1px solid %3; }")
                            .arg(band->objectName(), css(Paper), css(Rule)));
}

void framePaper(QWidget *panel)
{
    panel->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; background: %3; }")
                             .arg(panel->objectName(), css(Frame), css(Paper)));
}

void fill(QWidget *area, const QColor &colour)
{
    area->setStyleSheet(QStringLiteral("background: %1;").arg(css(colour)));
}

void fitCaption(QPushButton *button)
{
    QFont font = button->parentWidget() ? button->parentWidget()->font() : button->font();
    const int room = button->width() - (button->icon().isNull() ? 0 : button->iconSize().width() + 4) - 20;
    int size = font.pixelSize() > 0 ? font.pixelSize() : 11;
    font.setPixelSize(size);
    while (size > 9 && QFontMetrics(font).horizontalAdvance(button->text()) > room)
        font.setPixelSize(--size);
    button->setFont(font);
}

} // namespace FormStyle
