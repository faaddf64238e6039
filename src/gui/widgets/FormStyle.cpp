/*
 * Gives the forms their look in two ways: palettes and fonts set directly on widgets, and a
 * QProxyStyle installed once over the application's style. That proxy draws buttons, tabs, grid
 * headers, list rows and framed panels itself. A widget takes part through setLook, which stores a
 * look name in a dynamic property. Each FormLook override tests that name on the widget, or on its
 * parent for the tab bars and headers Qt creates inside, and falls through to the base style
 * otherwise. The padding constants are shared by drawing, content rectangles and size hints, so
 * the three agree.
 */
#include "gui/widgets/FormStyle.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

namespace FormStyle {

namespace {

// The looks that palette and font cannot give: drawn by one proxy of the
// application's style, which the application gets when the first widget takes a
// look. Each styled widget names its look in the property "formLook"; every other
// widget is drawn by the application's style as before.
constexpr char kLook[] = "formLook";

// A null widget, or one without the property, has an empty look and matches no named look.
QByteArray lookOf(const QWidget *widget)
{
    return widget ? widget->property(kLook).toByteArray() : QByteArray();
}

bool hasLook(const QWidget *widget, const char *look)
{
    return lookOf(widget) == look;
}

// A part that Qt makes inside a widget with the look: the tab bar of a tab widget,
// a header of a grid.
bool partOf(const QWidget *widget, const char *look)
{
    // The look is read from the parent, since a tab widget's tab bar and a table's header views
    // are its children and carry no look of their own.
    return widget && hasLook(widget->parentWidget(), look);
}

// Room inside a button's frame, and a tab's: the frame line, then the padding.
constexpr int kButtonPadX = 8, kButtonPadY = 2;
// Tabs get 14 by 5 pixels of padding, plus a 2-pixel gap to their right and, for unselected tabs,
// above them.
constexpr int kTabPadX = 14, kTabPadY = 5, kTabGap = 2;
// Header sections get 3 pixels above and below their text and 1 pixel at each side.
constexpr int kHeaderPadY = 3, kHeaderPadX = 1;

void outline(QPainter *painter, const QRectF &rect, const QColor &line, const QColor &fill, qreal radius = 0)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, radius > 0);
    painter->setPen(QPen(line, 1));
    painter->setBrush(fill);
    // Moving each edge half a pixel inwards centres the 1-pixel pen on whole pixels, so the
    // outline stays sharp and inside rect.
    const QRectF inside = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    if (radius > 0)
        painter->drawRoundedRect(inside, radius, radius);
    else
        painter->drawRect(inside);
    painter->restore();
}

void line(QPainter *painter, QPoint from, QPoint to, const QColor &colour)
{
    painter->save();
    // With antialiasing off, a 1-pixel line covers exactly one row or column of pixels.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(colour, 1));
    painter->drawLine(from, to);
    painter->restore();
}

class FormLook : public QProxyStyle
{
public:
    // Over a new instance of the style the application has (the platform's, or
    // the one named by -style).
    explicit FormLook(const QString &baseStyle)
        : QProxyStyle(baseStyle)
    {}

    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        // Tab bars inside a tabs widget get hover events, so State_MouseOver reaches
        // CE_TabBarTabShape and a tab lights up under the mouse.
        if (qobject_cast<QTabBar *>(widget) && partOf(widget, "tabs"))
            widget->setAttribute(Qt::WA_Hover);
    }

    void drawPrimitive(
        PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        switch (element) {
        case PE_PanelButtonCommand:
            if (hasLook(widget, "button")) {
                // The tests run in order and later ones win: hover gives the Hot face, pressing or
                // checking overrides it with the pressed face, a disabled button takes
                // DisabledFrame, and focus sets the pressed frame colour last.
                const State state = option->state;
                QColor face = Face, frame = Frame;
                if (state & State_MouseOver)
                    face = Hot, frame = Pressed;
                if (state & (State_Sunken | State_On))
                    face = Pressed, frame = Pressed;
                if (!(state & State_Enabled))
                    frame = DisabledFrame;
                if (state & State_HasFocus)
                    frame = Pressed;
                // The 3-pixel radius rounds the corners, which also turns antialiasing on in
                // outline.
                outline(painter, option->rect, frame, face, 3);
                return;
            }
            break;
        case PE_FrameFocusRect:
            if (hasLook(widget, "button")) // the frame's colour shows the focus
                return;
            break;
        case PE_FrameTabWidget:
            if (hasLook(widget, "tabs")) {
                // The page is framed and filled with Paper, the same colour the chosen tab gets.
                outline(painter, option->rect, Frame, Paper);
                return;
            }
            break;
        case PE_FrameTabBarBase:
            // No base line is drawn under the tabs; the page's frame takes its place.
            if (partOf(widget, "tabs"))
                return;
            break;
        default:
            break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(
        ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        switch (element) {
        case CE_PushButtonLabel:
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
                button && hasLook(widget, "button")) {
                QStyleOptionButton copy(*button);
                // On the pressed face the text turns Paper; working on a copy leaves the caller's
                // option unchanged.
                if (!(option->state & State_Enabled))
                    copy.palette.setColor(QPalette::ButtonText, DisabledText);
                else if (option->state & (State_Sunken | State_On))
                    copy.palette.setColor(QPalette::ButtonText, Paper);
                QProxyStyle::drawControl(element, &copy, painter, widget);
                return;
            }
            break;
        case CE_TabBarTabShape:
            if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option); tab && partOf(widget, "tabs")) {
                const bool selected = option->state & State_Selected;
                // Unselected tabs start 2 pixels lower, so the chosen tab stands taller than the
                // rest.
                const QRect r = tabBox(*tab);
                const QColor face = selected ? Paper : (option->state & State_MouseOver) ? Hot : Face;
                outline(painter, r, Frame, face);
                if (selected) // open towards the page
                    line(painter, r.bottomLeft() + QPoint(1, 0), r.bottomRight() - QPoint(1, 0), Paper);
                return;
            }
            break;
        case CE_HeaderSection:
            if (partOf(widget, "grid")) {
                const QRect r = option->rect;
                // A flat HeaderFace section with frame lines only on its right and bottom, so
                // neighbouring sections share one line.
                painter->fillRect(r, HeaderFace);
                line(painter, r.topRight(), r.bottomRight(), Frame);
                line(painter, r.bottomLeft(), r.bottomRight(), Frame);
                return;
            }
            break;
        case CE_HeaderLabel:
            // Qt 6.4 loses the header's elide mode on the way here (QCommonStyle copies
            // the section's option into the older option type), so the grid elides itself.
            if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
                header && partOf(widget, "grid")) {
                const auto *view = qobject_cast<const QHeaderView *>(widget);
                QStyleOptionHeader copy(*header);
                if (view && view->textElideMode() != Qt::ElideNone)
                    copy.text =
                        header->fontMetrics.elidedText(header->text, view->textElideMode(), header->rect.width());
                QProxyStyle::drawControl(element, &copy, painter, widget);
                return;
            }
            break;
        case CE_ShapedFrame:
            // CE_ShapedFrame is where a QFrame draws its frame; drawBox handles the named frame
            // looks and returns false for all others.
            if (drawBox(lookOf(widget), option, painter, widget))
                return;
            break;
        case CE_ItemViewItem:
            if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
                const QByteArray look = lookOf(widget);
                if (const QMargins padding = rowPadding(look); !padding.isNull()) {
                    // The row's panel over the whole row; its text inside the padding.
                    proxy()->drawPrimitive(PE_PanelItemViewItem, item, painter, widget);
                    QStyleOptionViewItem inner(*item);
                    inner.rect = item->rect.marginsRemoved(padding);
                    // The background is cleared on the inner copy because the panel has already
                    // been painted.
                    inner.backgroundBrush = Qt::NoBrush;
                    inner.state &= ~State_HasFocus; // the chosen row shows by its colour
                    QProxyStyle::drawControl(element, &inner, painter, widget);
                    if (look == "ruledRows")
                        line(painter, item->rect.bottomLeft(), item->rect.bottomRight(), HeaderFace);
                    return;
                }
            }
            break;
        default:
            break;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (element) {
        case SE_PushButtonContents:
            if (hasLook(widget, "button"))
                return option->rect.adjusted(1 + kButtonPadX, 1 + kButtonPadY, -1 - kButtonPadX, -1 - kButtonPadY);
            break;
        case SE_ShapedFrameContents:
            if (const QMargins m = boxMargins(lookOf(widget)); !m.isNull())
                return option->rect.marginsRemoved(m);
            break;
        case SE_TabBarTabText:
            if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option); tab && partOf(widget, "tabs"))
                return tabBox(*tab).adjusted(1 + kTabPadX, 1 + kTabPadY, -1 - kTabPadX, -1 - kTabPadY);
            break;
        case SE_TabWidgetTabPane:
            if (hasLook(widget, "tabs")) // the page's frame under the tabs' bottom line
                return QProxyStyle::subElementRect(element, option, widget).adjusted(0, -1, 0, 0);
            break;
        default:
            break;
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }

    QSize sizeFromContents(
        ContentsType type, const QStyleOption *option, const QSize &contents, const QWidget *widget) const override
    {
        switch (type) {
        case CT_PushButton:
            if (hasLook(widget, "button"))
                return contents + QSize(2 * (1 + kButtonPadX), 2 * (1 + kButtonPadY));
            break;
        case CT_TabBarTab:
            if (partOf(widget, "tabs"))
                return contents + QSize(2 * (1 + kTabPadX) + kTabGap, 2 * (1 + kTabPadY) + kTabGap);
            break;
        case CT_HeaderSection:
            if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
                header && partOf(widget, "grid")) {
                // Sized from the text itself plus padding and the 1-pixel line, but never smaller
                // than the contents size passed in.
                const QSize text = header->fontMetrics.size(0, header->text);
                return QSize(text.width() + 2 * kHeaderPadX + 1, text.height() + 2 * kHeaderPadY + 1)
                    .expandedTo(contents);
            }
            break;
        case CT_ItemViewItem:
            if (const QMargins padding = rowPadding(lookOf(widget)); !padding.isNull())
                return QProxyStyle::sizeFromContents(type, option, contents, widget).grownBy(padding);
            break;
        default:
            break;
        }
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // With no shift, a pressed button's text stays where it was.
        if ((metric == PM_ButtonShiftHorizontal || metric == PM_ButtonShiftVertical) && hasLook(widget, "button"))
            return 0;
        if (partOf(widget, "tabs")) {
            switch (metric) {
            case PM_TabBarBaseOverlap:
                // Tabs overlap the page by one pixel.
                return 1;
            case PM_TabBarTabHSpace: // the padding is the look's own
            case PM_TabBarTabVSpace:
            case PM_TabBarTabShiftHorizontal:
            case PM_TabBarTabShiftVertical:
                return 0;
            default:
                break;
            }
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(
        StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Table_GridLineColor && hasLook(widget, "grid"))
            return int(Frame.rgba());
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    // A tab's frame: a gap on its right, and above it unless it is the chosen one.
    static QRect tabBox(const QStyleOptionTab &tab)
    {
        // An unselected tab of 80 x 24 draws in 78 x 22 starting 2 pixels down; a selected one
        // draws in 78 x 24.
        return tab.rect.adjusted(0, (tab.state & State_Selected) ? 0 : kTabGap, -kTabGap, 0);
    }

    // The room round each row's text in the list looks; none for other widgets.
    static QMargins rowPadding(const QByteArray &look)
    {
        if (look == "roomyRows")
            return {4, 3, 4, 3};
        if (look == "ruledRows")
            return {2, 3, 2, 3};
        return {};
    }

    // The frame lines of the framed looks, and the room they take from the contents.
    static QMargins boxMargins(const QByteArray &look)
    {
        // valueBox takes the 1-pixel frame plus 4 pixels at each side and 2 above and below;
        // framePaper takes only the frame, and each rule look only its one line.
        if (look == "valueBox")
            return {1 + 4, 1 + 2, 1 + 4, 1 + 2};
        if (look == "framePaper")
            return {1, 1, 1, 1};
        if (look == "ruleAbove")
            return {0, 1, 0, 0};
        if (look == "titleBand")
            return {0, 0, 0, 1};
        return {};
    }

    static bool drawBox(const QByteArray &look, const QStyleOption *option, QPainter *painter, const QWidget *widget)
    {
        const QRect r = option->rect;
        if (look == "valueBox" || look == "framePaper") {
            outline(painter, r, Frame, look == "valueBox" ? FieldFace : Paper);
            return true;
        }
        if (look == "ruleAbove") {
            line(painter, r.topLeft(), r.topRight(), Rule);
            return true;
        }
        if (look == "titleBand") {
            painter->fillRect(r, Paper);
            line(painter, r.bottomLeft(), r.bottomRight(), Rule);
            return true;
        }
        if (look == "focusFrame") {
            // The dotted frame shows only while the label has the focus; true is returned either
            // way, so the base frame is never drawn for this look.
            if (widget && widget->hasFocus()) {
                painter->save();
                painter->setPen(QPen(HeadingMark, 1, Qt::DotLine));
                painter->drawRect(r.adjusted(0, 0, -1, -1));
                painter->restore();
            }
            return true;
        }
        return false;
    }
};

void ensureApplicationLook()
{
    static bool done = false;
    // Runs once per process; before a QApplication exists it returns without marking itself done,
    // so a later call still installs the style.
    if (done || !qApp)
        return;
    done = true;
    // The proxy wraps a new instance of the current style, made by name, and
    // QApplication::setStyle takes ownership of it.
    QApplication::setStyle(new FormLook(QApplication::style()->name()));
}

// Gives the widget its look. A QFrame draws it as its frame, and its contents make
// room for the look's lines (the frame's widths are worked out again).
void setLook(QWidget *widget, const char *look)
{
    // The proxy has to be in place before a look name has any effect.
    ensureApplicationLook();
    widget->setProperty(kLook, QByteArray(look));
    if (auto *frame = qobject_cast<QFrame *>(widget))
        frame->setFrameStyle(frame->frameStyle());
    widget->update();
}

} // namespace

void applyForm(QWidget *form)
{
    ensureApplicationLook();
    QPalette p = form->palette();
    p.setColor(QPalette::Window, Face);
    form->setPalette(p);
    // The form's children inherit its palette and font, and autofill paints the Face colour behind
    // it.
    form->setAutoFillBackground(true);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(11);
    form->setFont(f);
}

void applyButton(QPushButton *button)
{
    button->setCursor(Qt::PointingHandCursor);
    button->setAttribute(Qt::WA_Hover); // the face lights up under the mouse
    setLook(button, "button");
}

void applyTabs(QTabWidget *tabs)
{
    setLook(tabs, "tabs");
}

void applyGrid(QTableView *grid)
{
    QPalette p = grid->palette();
    p.setColor(QPalette::Base, Paper);
    p.setColor(QPalette::Highlight, Selection);
    // Selected cells draw Ink text on the Selection colour.
    p.setColor(QPalette::HighlightedText, Ink);
    grid->setPalette(p);
    setLook(grid, "grid");
}

namespace {

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

} // namespace

void styleText(QWidget *label, const QColor &colour)
{
    setTextColour(label, colour);
    if (label->font().underline()) { // was a link
        QFont f = label->font();
        f.setUnderline(false);
        label->setFont(f);
    }
}

void styleLink(QWidget *label, bool bold, const QColor &colour)
{
    setTextColour(label, colour);
    QFont f = label->font();
    f.setUnderline(true);
    // Bold is only ever added here; a label that is already bold stays bold when bold is false.
    if (bold)
        f.setBold(true);
    label->setFont(f);
}

void styleValueBox(QLabel *label)
{
    setTextColour(label, DarkText);
    setLook(label, "valueBox");
}

void focusFrame(QLabel *label)
{
    setLook(label, "focusFrame");
}

void ruleAbove(QFrame *band)
{
    setLook(band, "ruleAbove");
}

void titleBand(QFrame *band)
{
    setLook(band, "titleBand");
}

void framePaper(QFrame *panel)
{
    setLook(panel, "framePaper");
}

void roomyRows(QListWidget *list)
{
    setLook(list, "roomyRows");
}

void ruledRows(QListWidget *list)
{
    setLook(list, "ruledRows");
}

void fill(QWidget *area, const QColor &colour)
{
    QPalette p = area->palette();
    p.setColor(QPalette::Window, colour);
    area->setPalette(p);
    area->setAutoFillBackground(true);
}

void fitCaption(QPushButton *button)
{
    // Starts from the parent's font, so a button shrunk before is measured again from the form's
    // size; without a pixel size it assumes 11.
    QFont font = button->parentWidget() ? button->parentWidget()->font() : button->font();
    // Leaves 20 pixels for the frame and padding, besides the icon: a 190-pixel button with an
    // 18-pixel icon has 190 - 22 - 20 = 148 pixels.
    const int room = button->width() - (button->icon().isNull() ? 0 : button->iconSize().width() + 4) - 20;
    int size = font.pixelSize() > 0 ? font.pixelSize() : 11;
    font.setPixelSize(size);
    // Shrinks one pixel at a time down to no less than 9; the text is never cut here.
    while (size > 9 && QFontMetrics(font).horizontalAdvance(button->text()) > room)
        font.setPixelSize(--size);
    button->setFont(font);
}

} // namespace FormStyle
