#include "picturebox.h"

#include <QImage>
#include <QPainter>
#include <QResource>

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

QPixmap builtinRawPicture(const QString &resource, const QSize &size)
{
    const QResource r(resource);
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (!r.isValid() || r.compressionAlgorithm() != QResource::NoCompression || r.size() != bytes)
        return {};
    const QImage image(r.data(), size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
    return QPixmap::fromImage(image);
}
