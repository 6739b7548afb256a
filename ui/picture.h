// A picture with the pixels for more than one screen density: its own image and, where the
// artwork has one, a twin with twice the pixels ("name@2x.ext" beside "name.ext"). It is drawn
// from the image that has the pixels the target needs, so it stays sharp at display scale 2 and
// in an enlarged window, and exactly as stored at its own size.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <memory>

class QPainter;
class QRectF;

class Picture {
public:
    Picture() = default;
    // `twinPath`, when given, is read the first time more pixels are needed.
    explicit Picture(const QImage &image, const QString &twinPath = QString());

    // Reads `path`; its "@2x" twin is read when first needed. Null when `path` cannot be read;
    // `error` then says why.
    static Picture read(const QString &path, QString *error = nullptr);
    // "Italy@2x.gif" for "Italy.gif".
    static QString twinPathOf(const QString &path);

    bool isNull() const { return m_image.isNull(); }
    // The size it is laid out at: its own image's.
    QSize size() const { return m_image.size(); }
    const QImage &image() const { return m_image; }
    bool hasTwin() const;
    // The image with the fewest pixels that still has the pixels of `devicePixels`.
    QImage imageFor(const QSize &devicePixels) const;

    // Draws the picture into `target` (in the painter's coordinates): pixel for pixel when the
    // target has the image's own size on a device of ratio 1, smoothly scaled otherwise.
    void draw(QPainter &painter, const QRectF &target) const;
    // A pixmap of `logicalSize` for a device of pixel ratio `ratio`.
    QPixmap pixmap(const QSize &logicalSize, qreal ratio) const;

private:
    struct Twin;

    QImage m_image;
    std::shared_ptr<Twin> m_twin;
};
