/*
 * Shrinks a window to the room left in an area once the window's frame is taken off, then centres
 * it there.
 */
#include "gui/widgets/ScreenFit.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

namespace ScreenFit {

void fit(QWidget *window, const QRect &available)
{
    // The frame the window system draws round the window (nothing before the first showing).
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize room = (available.size() - frame).expandedTo(QSize(1, 1));
    const QSize wanted = window->size();
    if (wanted.width() > room.width() || wanted.height() > room.height()) {
        // Minimum and maximum sizes are bounded first, or the resize would be clamped back; with
        // 1280 by 720 available and a 16 by 39 frame the room is 1264 by 681, so a 1400 by 800
        // window becomes 1264 by 681 while an 800 by 600 one keeps its size.
        window->setMinimumSize(window->minimumSize().boundedTo(room));
        window->setMaximumSize(window->maximumSize().boundedTo(room).expandedTo(window->minimumSize()));
        window->resize(wanted.boundedTo(room));
    }
    QRect placed(QPoint(), window->size() + frame);
    placed.moveCenter(available.center());
    placed.moveTopLeft(QPoint(qMax(placed.left(), available.left()), qMax(placed.top(), available.top())));
    window->move(placed.topLeft());
}

void fitToScreen(QWidget *window)
{
    if (const QScreen *screen = window->screen())
        fit(window, screen->availableGeometry());
}

} // namespace ScreenFit
