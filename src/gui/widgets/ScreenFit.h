#pragma once

class QRect;
class QWidget;

// Keeps windows inside the screen's available area (the screen less task bars).
namespace ScreenFit {

// Shrinks `window` where it is larger than `available` (its frame included) and
// moves it to the centre of `available`. A window that fits keeps its size. The
// window's layout decides what gives way: a scrolling group or a grid scrolls.
void fit(QWidget *window, const QRect &available);

// fit() on the available area of the window's own screen.
void fitToScreen(QWidget *window);

} // namespace ScreenFit
