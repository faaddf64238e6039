#pragma once

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

// The look that every window of the configurator shares.
namespace FormStyle {

inline const QColor Face(0xF8, 0xF7, 0xED);    // window and button face
inline const QColor Pressed(0xFF, 0x80, 0x00); // a button while pressed
inline const QColor Hot(0xFF, 0xE0, 0xB8);     // a button under the mouse

inline const QColor Paper(0xFF, 0xFF, 0xFF);         // pages, panels and grids
inline const QColor Frame(0xC8, 0xC4, 0xB0);         // frames, tab borders, grid lines
inline const QColor Rule(0xE0, 0xDC, 0xC8);          // the line between a band and the body
inline const QColor HeaderFace(0xE6, 0xE3, 0xD3);    // grid headers
inline const QColor FieldFace(0xEF, 0xED, 0xE0);     // a read-only value shown as a field
inline const QColor Selection(0xFF, 0xC8, 0x80);     // selected grid cells
inline const QColor Ink(0x00, 0x00, 0x00);           // text on a selection
inline const QColor DarkText(0x30, 0x30, 0x30);      // plain text where the default is too light
inline const QColor SoftText(0x50, 0x50, 0x50);      // descriptions and notes
inline const QColor MutedText(0x8C, 0x8C, 0x8C);     // secondary lines (version, product line)
inline const QColor Link(0x00, 0x00, 0xEE);          // a link to click
inline const QColor PlainLink(0x00, 0x00, 0xFF);     // the About box's link
inline const QColor FlagOutline(0xA0, 0xA0, 0xA0);   // the outline drawn round a flag
inline const QColor DisabledText(0xA0, 0xA0, 0xA0);  // a disabled button's caption
inline const QColor DisabledFrame(0xDD, 0xDD, 0xDD); // a disabled button's frame

// A category panel's heading: a gradient from top to bottom, warmer under the mouse.
inline const QColor HeadingTop(0xF2, 0xEF, 0xDF);
inline const QColor HeadingBottom(0xE0, 0xDB, 0xC2);
inline const QColor HeadingHotTop(0xFF, 0xEC, 0xD2);
inline const QColor HeadingHotBottom(0xFF, 0xDA, 0xAE);
inline const QColor HeadingText(0x40, 0x40, 0x40);
inline const QColor HeadingMark(0x70, 0x6C, 0x5C); // the chevron; Pressed under the mouse

// Background colour and font (Verdana, 11 pixels) of a form. The first widget styled
// here also gives the application the style that draws every look below.
void applyForm(QWidget *form);

// The flat picture-button look: face colour, hot-track highlight, orange when pressed.
void applyButton(QPushButton *button);

// The tab look: white pages in a thin frame, face-coloured tabs, hot-track highlight.
void applyTabs(QTabWidget *tabs);

// The grid look: white cells, frame-coloured lines and headers, orange selection.
void applyGrid(QTableView *grid);

// A list with room round each row.
void roomyRows(QListWidget *list);
// A list with room round each row and a rule line under it.
void ruledRows(QListWidget *list);

// Text in `colour`.
void styleText(QWidget *label, const QColor &colour);

// An underlined link, bold when asked.
void styleLink(QWidget *label, bool bold = false, const QColor &colour = Link);

// A read-only value shown in a frame on the field face.
void styleValueBox(QLabel *label);
// A label that shows a dotted frame while it has the keyboard focus.
void focusFrame(QLabel *label);

// A band with the rule line along its top.
void ruleAbove(QFrame *band);

// A white title band with the rule line along its bottom.
void titleBand(QFrame *band);

// A white panel in a thin frame.
void framePaper(QFrame *panel);

// A plain area filled with `colour`.
void fill(QWidget *area, const QColor &colour);

// Makes a translated caption fit its fixed-size button: the font shrinks a little
// (down to 9 pixels) when the text would be cut.
void fitCaption(QPushButton *button);

} // namespace FormStyle
