// Pictures, pen strokes and pixel checks for the picture window's tests.
#pragma once

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QString>

class DrawingArea;
class PictureWindow;

namespace drawing {

inline const QColor kBlue(0, 0, 200);
inline const QColor kYellow(240, 220, 0);
inline const QColor kRed(220, 0, 0);

// 300 x 200: a blue left half and a yellow right half, flat, so a lossy format still tells them
// apart from the pen's red. Other sizes keep the halves.
QImage testPicture(const QSize &size = QSize(300, 200));
bool near(const QColor &a, const QColor &b, int tolerance);
// The largest difference of any channel between two pictures of one size; -1 for other sizes.
int largestDifference(const QImage &a, const QImage &b);

// A mouse event on the drawing area at a position inside its border.
void mouse(DrawingArea *area, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons);
// A press, moves through `points` with the left button held, and the release.
void stroke(DrawingArea *area, const QList<QPoint> &points);
// A click as the user makes it: it also moves the focus into the area.
void click(DrawingArea *area, QPoint at);
// Bounding box of the drawn (non-transparent) pixels of a drawing layer.
QRect drawnBounds(const QImage &layer);
// What the screen shows inside the area's border, as rendered.
QImage shownInArea(DrawingArea *area);

// A new picture window, shown and active, with the picture file (if any) in it; null if it
// could not be made active.
PictureWindow *openPictureWindow(const QString &picture = QString());

// The first bytes of a file.
QByteArray header(const QString &path, int bytes);

} // namespace drawing
