#include "picturelabel.h"

#include "designscale.h"

#include <QPainter>
#include <QStyle>

PictureLabel::PictureLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

void PictureLabel::setPicture(const Picture &picture)
{
    m_picture = picture;
    if (picture.isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(picture.image()));
}

QRect PictureLabel::pictureRect() const
{
    const QSize size = (QSizeF(m_picture.size()) * designscale::factor(this)).toSize();
    return QStyle::alignedRect(layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()), size,
                               contentsRect());
}

void PictureLabel::paintEvent(QPaintEvent *event)
{
    // The label's own pixmap goes when its text is set: then it is a label like any other.
    if (m_picture.isNull() || pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    m_picture.draw(p, QRectF(pictureRect()));
}
