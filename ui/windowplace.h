// Where a window opens and how large: never larger than the screen's free area (the part the
// desktop's panels leave), title bar included, and wholly on a screen; a secondary window beside
// the window it belongs to; the main window where the user left it.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QSettings;
class QWidget;

namespace windowplace {

// The frame a window manager puts around a window: the real one once the window is shown, and
// until then room for a usual title bar and border.
QMargins frameOf(const QWidget *window);

// The free area of the screen a window is on (or will open on).
QRect availableArea(const QWidget *window);

// A client size of `wanted` that fits `area` with its frame: scaled down as a whole (keeping its
// shape) when keepShape, else each side on its own.
QSize fitted(const QSize &wanted, const QRect &area, const QMargins &frame, bool keepShape);

// The client top-left that puts a window of `client` size with `frame` in the middle of `area`.
QPoint centred(const QSize &client, const QRect &area, const QMargins &frame);

// The client top-left of a window of `client` size beside `anchor`'s frame: to its right, or its
// left, or else as near as the area allows; always wholly inside `area`.
QPoint beside(const QRect &anchor, const QSize &client, const QRect &area, const QMargins &frame);

// True when the title bar of a window with client geometry `client` can be reached on one of the
// screens now connected: enough of it lies on a screen to take hold of it.
bool titleBarOnScreen(const QRect &client, const QMargins &frame);

// Sizes and places a window that is about to be shown for the first time: its size fitted to its
// screen, then moved beside `anchor` (when given) or centred.
void placeNew(QWidget *window, const QSize &wanted, bool keepShape, const QWidget *anchor = nullptr);

// What the main window remembers between runs.
struct Remembered {
    QRect normalGeometry; // client area when not maximised; null when nothing is remembered
    bool maximized = false;
    int tab = 0;
};
Remembered read(QSettings &settings);
void write(QSettings &settings, const Remembered &place);

} // namespace windowplace
