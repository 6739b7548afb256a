/*
 * Makes a PictureLabel act as a link that can be reached with the keyboard. A press remembers
 * whether it was the left button, and only a left release inside the label afterwards emits
 * activated. Return, Enter and Space emit it at once. While the label has the focus, a style focus
 * frame is painted over the width of its text.
 */
#include "clickablelabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent)
    : PictureLabel(text, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setTextFormat(Qt::PlainText);
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    PictureLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a left press and release over the label.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Reset on every release, so a press that ended outside cannot count towards a later click.
    m_pressed = false;
    PictureLabel::mouseReleaseEvent(event);
    // The signal comes last, after the base class has handled the release.
    if (click)
        emit activated();
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit activated();
        return;
    default:
        PictureLabel::keyPressEvent(event);
    }
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    PictureLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // The frame starts at the left and is as wide as the text plus 4 pixels, clipped to the
    // contents, e.g. text 60 pixels wide gets a 64-pixel frame.
    frame.rect = contentsRect().intersected(QRect(QPoint(0, 0), QSize(fontMetrics().horizontalAdvance(text()) + 4,
                                                                        height())));
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}
