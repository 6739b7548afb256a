/*
 * Implements Picture as a base image with a lazily read @2x twin and a cache of the last scaled
 * pixmap. The Twin record is held by shared_ptr, so copies of one Picture share its read state,
 * twin image and scaled cache. imageFor reads the twin at most once, and only when a target needs
 * more pixels than the base image has. draw works out device pixels from the device ratio and the
 * painter's scale; pixmap builds or reuses the scaled copy from whichever image imageFor chose.
 */
#include "picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QtMath>

struct Picture::Twin {
    QString path;
    // Set on the first attempt whether or not the read succeeds, so a missing or mismatched twin
    // is not tried again.
    bool read = false;
    QImage image;
    // The last scaled copy drawn, so a repaint at the same size does not scale again.
    QPixmap scaled;
    QSize scaledFor;
};

Picture::Picture(const QImage &image, const QString &twinPath)
    : m_image(image)
    , m_twin(std::make_shared<Twin>())
{
    m_twin->path = twinPath;
}

QString Picture::twinPathOf(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    return suffix.isEmpty() ? base + QStringLiteral("@2x") : base + QStringLiteral("@2x.") + suffix;
}

Picture Picture::read(const QString &path, QString *error)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return {};
    }
    const QString twin = twinPathOf(path);
    // The twin is recorded only if its file exists now; its pixels are read later.
    return Picture(image, QFileInfo::exists(twin) ? twin : QString());
}

bool Picture::hasTwin() const
{
    return m_twin && !m_twin->path.isEmpty();
}

QImage Picture::imageFor(const QSize &devicePixels) const
{
    // More pixels are needed when either side of the target exceeds the image: a 20×14 image drawn
    // at 40×28 device pixels asks for the twin.
    const bool needsMore = devicePixels.width() > m_image.width() || devicePixels.height() > m_image.height();
    if (!needsMore || !hasTwin())
        return m_image;
    if (!m_twin->read) {
        m_twin->read = true;
        QImage twin = QImageReader(m_twin->path).read();
        // A twin of another shape would draw another picture.
        if (!twin.isNull() && twin.size() == m_image.size() * 2)
            m_twin->image = twin;
    }
    // Falls back to the base image when the twin failed to read or was not exactly double the
    // size.
    return m_twin->image.isNull() ? m_image : m_twin->image;
}

void Picture::draw(QPainter &painter, const QRectF &target) const
{
    if (isNull() || target.isEmpty())
        return;
    const QPaintDevice *device = painter.device();
    // The ratio multiplies the device pixel ratio by the larger world-transform scale, so a window
    // scaled 1.5 on a ratio-2 screen gives 3.
    const qreal ratio = (device ? device->devicePixelRatioF() : 1.0)
                        * qMax(qAbs(painter.worldTransform().m11()), qAbs(painter.worldTransform().m22()));
    const QSize devicePixels = (target.size() * ratio).toSize();
    if (devicePixels == m_image.size()) {
        painter.drawImage(target, m_image); // its own pixels: nothing to scale
        return;
    }
    // The target size is rounded to whole units before pixmap() multiplies it back by the ratio.
    painter.drawPixmap(target, pixmap(target.size().toSize(), ratio), QRectF());
}

QPixmap Picture::pixmap(const QSize &logicalSize, qreal ratio) const
{
    if (isNull() || logicalSize.isEmpty())
        return {};
    const QSize devicePixels = (QSizeF(logicalSize) * ratio).toSize();
    if (devicePixels == m_image.size()) {
        QPixmap own = QPixmap::fromImage(m_image);
        own.setDevicePixelRatio(ratio);
        return own;
    }
    // The cache holds one size only, so drawing at alternating sizes rescales each time.
    if (m_twin->scaledFor != devicePixels || m_twin->scaled.isNull()) {
        const QImage source = imageFor(devicePixels);
        // IgnoreAspectRatio fills the device-pixel size exactly, as the target rectangle demands.
        m_twin->scaled = QPixmap::fromImage(source.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_twin->scaledFor = devicePixels;
    }
    QPixmap scaled = m_twin->scaled;
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}
