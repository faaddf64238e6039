#pragma once

class QString;
class QWidget;

// Translated captions on controls of a fixed size (labels, buttons, check boxes):
// a caption that does not fit first shrinks its font a little (down to 9 pixels),
// then is cut with "…", the whole text then being the tooltip (above the hint).
// The control keeps fitting its caption whenever it is shown or resized; while
// hidden it holds the whole caption.
namespace CaptionFit {

// Sets `text` as the caption of `control` (a QLabel or a QAbstractButton) and
// `hint` as its hint, and fits the caption. Other controls just take the texts.
void setCaption(QWidget *control, const QString &text);
void setHint(QWidget *control, const QString &hint);

// The caption as set, before any cut.
QString fullText(const QWidget *control);

// Fits the caption again to the control's present width.
void fit(QWidget *control);

} // namespace CaptionFit
