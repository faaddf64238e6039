#pragma once

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

// A label (text or picture) that reports a click. One that takes the focus (a
// focus policy other than NoFocus) is also clicked with Space or Enter.
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        if (focusPolicy() != Qt::NoFocus && event->modifiers() == Qt::NoModifier
            && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
            event->accept();
            emit clicked();
            return;
        }
        QLabel::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            emit clicked();
        QLabel::mouseReleaseEvent(event);
    }
};
