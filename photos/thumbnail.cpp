#include "thumbnail.h"

#include <QPainter>

namespace {

constexpr int kFocusFrameWidth = 3;

} // namespace

Thumbnail::Thumbnail(QWidget *parent)
    : ClickableLabel(QString(), parent)
{
}

void Thumbnail::paintEvent(QPaintEvent *event)
{
    // The label's own focus frame follows its text; a thumbnail has a picture instead.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Drawn over the picture's edge: the box keeps the picture's size.
    QPainter p(this);
    QPen pen(palette().color(QPalette::Highlight), kFocusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal inset = kFocusFrameWidth / 2.0;
    p.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}
