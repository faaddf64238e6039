/*
 * Fits translated captions into fixed-size labels and buttons. It keeps, as dynamic properties on
 * each control, the full caption, the hint, the text last put on the control and its unshrunk
 * pixel size. setCaption and setHint store their texts and call fit, and a Refit event filter
 * calls fit again on every resize and show. fit first shrinks the font one pixel at a time down to
 * the smallest size, then cuts the text with an ellipsis and puts the whole text into the tooltip.
 */
#include "gui/widgets/CaptionFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVariant>

namespace CaptionFit {

namespace {

constexpr const char *kFull = "captionFitFull";
constexpr const char *kHint = "captionFitHint";
constexpr const char *kShown = "captionFitShown";
constexpr const char *kBasePixels = "captionFitBasePixels";
// Shrinking stops at this pixel size; a caption that is still too wide is then cut.
constexpr int kSmallestPixels = 9;

// Refits a control after each resize.
class Refit : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            fit(static_cast<QWidget *>(watched));
        // Returns false, so the control still handles its own resize and show.
        return false;
    }
};

bool isCaptioned(const QWidget *control)
{
    // Word-wrapped, rich-text and picture labels are left alone, as is any widget that is neither
    // a label nor a button.
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return !label->wordWrap() && label->textFormat() != Qt::RichText && label->pixmap().isNull();
    return qobject_cast<const QAbstractButton *>(control) != nullptr;
}

// The width the caption may take inside the control.
int room(const QWidget *control)
{
    const QStyle *style = control->style();
    if (const auto *button = qobject_cast<const QPushButton *>(control))
        return button->width() - (button->icon().isNull() ? 0 : button->iconSize().width() + 4) - 12;
    if (qobject_cast<const QCheckBox *>(control))
        return control->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, control)
               - style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, control) - 2;
    if (qobject_cast<const QRadioButton *>(control))
        return control->width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, control)
               - style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, control) - 2;
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
    return control->width();
}

QString shownText(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    return {};
}

void show(QWidget *control, const QString &text)
{
    // The text is recorded before it is put on the control, so fit can tell its own text from one
    // that other code set.
    control->setProperty(kShown, text);
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
}

} // namespace

void setCaption(QWidget *control, const QString &text)
{
    control->setProperty(kFull, text);
    // The Refit becomes the control's child and is deleted along with the control.
    if (isCaptioned(control) && !control->findChild<Refit *>(QString(), Qt::FindDirectChildrenOnly))
        control->installEventFilter(new Refit(control));
    show(control, text);
    fit(control);
}

void setHint(QWidget *control, const QString &hint)
{
    control->setProperty(kHint, hint);
    control->setToolTip(hint);
    fit(control);
}

QString fullText(const QWidget *control)
{
    return control->property(kFull).toString();
}

void fit(QWidget *control)
{
    const QVariant full = control->property(kFull);
    if (!full.isValid() || !isCaptioned(control))
        return;
    // A text that other code put on the control since counts as its caption now.
    if (shownText(control) != control->property(kShown).toString())
        control->setProperty(kFull, shownText(control));
    const QString text = control->property(kFull).toString();
    const QString hint = control->property(kHint).toString();
    if (!control->isVisible()) {
        // Its size is not settled yet (a layout places it when shown): whole for now.
        if (shownText(control) != text)
            show(control, text);
        control->setToolTip(hint);
        return;
    }

    // The font as the form gave it, before any shrinking.
    QFont font = control->font();
    if (!control->property(kBasePixels).isValid())
        control->setProperty(kBasePixels, font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize());
    int pixels = control->property(kBasePixels).toInt();
    font.setPixelSize(pixels);

    const int width = room(control);
    const bool oneLine = !text.contains(u'\n');
    // Multi-line captions, and controls with no room, keep their size and text. For example, from
    // a base of 11 px a caption too wide at 11 tries 10 and then 9, where the loop stops whether
    // the caption fits or not.
    if (oneLine && width > 0)
        while (pixels > kSmallestPixels && QFontMetrics(font).horizontalAdvance(text) > width)
            font.setPixelSize(--pixels);
    // The font is set only when its size has changed.
    if (font != control->font())
        control->setFont(font);

    QString shown = text;
    if (oneLine && width > 0 && QFontMetrics(font).horizontalAdvance(text) > width)
        shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
    show(control, shown);
    // When the caption is cut, the tooltip shows the whole caption, then the hint on its own line.
    if (shown != text)
        control->setToolTip(hint.isEmpty() ? text : text + u'\n' + hint);
    else
        control->setToolTip(hint);
}

} // namespace CaptionFit
