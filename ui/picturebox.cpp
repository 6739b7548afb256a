/*
 * Implements PictureBox, which repaints its Picture from the top-left corner at the window's
 * design scale, and loaders for raw-pixel pictures kept in the program's resources.
 */
#include "picturebox.h"

#include "designscale.h"

#include <QImage>
#include <QPainter>
#include <QResource>

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    designscale::setDesignContainer(this);
}

void PictureBox::setPicture(const Picture &picture)
{
    m_picture = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    const double factor = designscale::factor(this);
    // A 300×200 picture in a window scaled 1.5 is drawn into 450×300, and Picture::draw chooses
    // which pixels to use.
    m_picture.draw(p, QRectF(QPointF(0, 0), QSizeF(m_picture.size()) * factor));
}

QImage builtinRawImage(const QString &resource, const QSize &size)
{
    const QResource r(resource);
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    // A resource is used only when it is uncompressed and exactly width×height×4 bytes; the image
    // then reads the resource's bytes in place.
    if (!r.isValid() || r.compressionAlgorithm() != QResource::NoCompression || r.size() != bytes)
        return {};
    return QImage(r.data(), size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
}

QPixmap builtinRawPicture(const QString &resource, const QSize &size)
{
    return QPixmap::fromImage(builtinRawImage(resource, size));
}
