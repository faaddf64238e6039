/*
 * Draws its own header, with a gradient, the heading text and a chevron, above a body widget that
 * holds the panel's controls. It switches between a collapsed height equal to HeaderHeight and an
 * expanded height set by the owner, and hides the body while collapsed. Clicks and hover on the
 * header are handled in mousePressEvent and event, and each change of state repaints only the
 * header strip.
 */
#include "gui/comm/CategoryPanel.h"

#include "gui/widgets/FormStyle.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

CategoryPanel::CategoryPanel(QWidget *parent)
    : QWidget(parent)
    , m_body(new QWidget(this))
{
    m_body->setObjectName(QStringLiteral("body"));
    // Needed for MouseMove events without a pressed button, which event uses to light up the
    // header.
    setMouseTracking(true);
    // Starts expanded at the minimum height, 24, until setExpandedHeight is called.
    applyHeight();
}

void CategoryPanel::setHeading(const QString &heading)
{
    m_heading = heading;
    update(headerRect());
}

void CategoryPanel::setExpandedHeight(int height)
{
    // Never below the header's 24 px, so an expanded panel is at least as tall as a collapsed one.
    m_expandedHeight = qMax(height, int(HeaderHeight));
    applyHeight();
}

void CategoryPanel::setCollapsed(bool collapsed)
{
    // Repeating the current state does nothing, which avoids a relayout and a repaint.
    if (m_collapsed == collapsed)
        return;
    m_collapsed = collapsed;
    applyHeight();
    update(headerRect());
}

void CategoryPanel::applyHeight()
{
    m_body->setVisible(!m_collapsed);
    // The height is fixed, so the parent layout moves the panels below up or down by the
    // difference.
    setFixedHeight(m_collapsed ? int(HeaderHeight) : m_expandedHeight);
}

void CategoryPanel::resizeEvent(QResizeEvent *event)
{
    // The body is sized from the expanded height, not the current one, so its controls keep their
    // places while collapsed. For example, an expanded height of 94 gives a body 70 px tall at y
    // 24.
    m_body->setGeometry(0, HeaderHeight, width(), qMax(0, m_expandedHeight - HeaderHeight));
    QWidget::resizeEvent(event);
}

void CategoryPanel::mousePressEvent(QMouseEvent *event)
{
    // Only a left click in the top 24 px toggles the panel; other clicks go on to QWidget.
    if (event->button() == Qt::LeftButton && headerRect().contains(event->position().toPoint())) {
        setCollapsed(!m_collapsed);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

bool CategoryPanel::event(QEvent *event)
{
    // The header lights up under the mouse, like the buttons do.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave) {
        // Leave always turns the highlight off, and a move over the body also clears it.
        const bool hot = event->type() == QEvent::MouseMove
                         && headerRect().contains(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (hot != m_hot) {
            m_hot = hot;
            setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
            update(headerRect());
        }
    }
    return QWidget::event(event);
}

void CategoryPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect header = headerRect();

    QLinearGradient fill(header.topLeft(), header.bottomLeft());
    fill.setColorAt(0, m_hot ? FormStyle::HeadingHotTop : FormStyle::HeadingTop);
    fill.setColorAt(1, m_hot ? FormStyle::HeadingHotBottom : FormStyle::HeadingBottom);
    p.fillRect(header, fill);
    p.setPen(FormStyle::Frame);
    p.drawLine(header.bottomLeft(), header.bottomRight());
    // Offset by half a pixel so that the one-pixel antialiased frame falls on pixel centres
    // instead of blurring across two.
    p.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));

    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(FormStyle::HeadingText);
    // Keeps 30 px free on the right for the chevron.
    p.drawText(header.adjusted(10, 0, -30, 0), Qt::AlignVCenter | Qt::AlignLeft, m_heading);

    // The mark: a chevron pointing up while expanded (a click collapses), down while collapsed.
    const QPointF c(header.right() - 15.5, header.center().y() + 0.5);
    // With d = -2.5 the ends are at c.y + 2.5 and the middle at c.y - 2.5, so the tip points up;
    // collapsing flips the sign.
    const qreal d = m_collapsed ? 2.5 : -2.5;
    QPainterPath chevron;
    chevron.moveTo(c.x() - 5, c.y() - d);
    chevron.lineTo(c.x(), c.y() + d);
    chevron.lineTo(c.x() + 5, c.y() - d);
    p.setPen(QPen(m_hot ? FormStyle::Pressed : FormStyle::HeadingMark, 2));
    p.drawPath(chevron);
}
