/*
 * Test helpers for the picture window. They build a flat two-colour picture, compare colours and
 * pictures channel by channel, and send mouse input to a DrawingArea at positions measured from
 * its contents rectangle. They also find what a layer drew or the area shows, and open a
 * PictureWindow, waiting until it is active before loading a picture.
 */
#include "drawingtools.h"

#include "photos/drawingarea.h"
#include "photos/picturewindow.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

namespace drawing {

QImage testPicture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBlue);
    // The right half starts at width / 2 and spans width - width / 2, so with an odd width such as
    // 301 it is 151 pixels wide and every column is filled.
    QPainter(&image).fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), kYellow);
    return image;
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    // Both pictures are converted to RGB32 so scan lines can be read as QRgb arrays; alpha is not
    // compared.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            largest = qMax(largest, qAbs(qRed(p[col]) - qRed(q[col])));
            largest = qMax(largest, qAbs(qGreen(p[col]) - qGreen(q[col])));
            largest = qMax(largest, qAbs(qBlue(p[col]) - qBlue(q[col])));
        }
    }
    return largest;
}

void mouse(DrawingArea *area, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // Positions are given inside the border, so the contents rectangle's top-left is added here,
    // as in stroke and click.
    const QPointF local = at + area->contentsRect().topLeft();
    QMouseEvent event(type, local, area->mapToGlobal(local), button, buttons, Qt::NoModifier);
    // sendEvent delivers the event at once, without the event loop or any QTest mouse state.
    QApplication::sendEvent(area, &event);
}

void stroke(DrawingArea *area, const QList<QPoint> &points)
{
    if (points.isEmpty())
        return;
    const QPoint border = area->contentsRect().topLeft();
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, points.first() + border);
    // A single point gives a press and a release at the same place with no moves.
    for (qsizetype i = 1; i < points.size(); ++i)
        QTest::mouseMove(area, points[i] + border);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, points.last() + border);
}

void click(DrawingArea *area, QPoint at)
{
    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, at + area->contentsRect().topLeft());
}

QRect drawnBounds(const QImage &layer)
{
    QRect bounds;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if (qAlpha(layer.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QImage shownInArea(DrawingArea *area)
{
    // Only the contents rectangle is grabbed, so the border is left out of the image.
    return area->grab(area->contentsRect()).toImage();
}

PictureWindow *openPictureWindow(const QString &picture)
{
    auto *window = new PictureWindow(nullptr);
    window->show();
    window->activateWindow();
    // A window that does not become active in time is deleted and null returned, before any
    // picture is loaded.
    if (!QTest::qWaitForWindowActive(window)) {
        delete window;
        return nullptr;
    }
    if (!picture.isEmpty())
        window->showPicture(picture);
    return window;
}

QByteArray header(const QString &path, int bytes)
{
    QFile f(path);
    // Fewer bytes come back when the file is shorter, and none when it cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
}

} // namespace drawing
