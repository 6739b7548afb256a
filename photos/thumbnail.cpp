#include "thumbnail.h"

#include "ui/designscale.h"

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
    PictureLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Drawn over the picture's edge: the box keeps the picture's size.
    QPainter p(this);
    const int width = qMax(2, qRound(kFocusFrameWidth * designscale::factor(this)));
    QPen pen(palette().color(QPalette::Highlight), width);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal inset = width / 2.0;
    p.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}
