/*
 * Works out a window's size and position from the screen's free area and the frame around the
 * client area. placeNew gets the frame from frameOf and the area from availableArea of the anchor
 * or the window. It then shrinks the wanted size with fitted and places the window with beside or
 * centred. Positions are client top-lefts, with the frame added back in. titleBarOnScreen checks a
 * geometry against the connected screens, and read and write keep the main window's geometry,
 * maximised state and tab in QSettings.
 */
#include "windowplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QWindow>
#include <QtMath>

namespace {

// Until the window manager says, room for a usual title bar and border.
constexpr QMargins kExpectedFrame(4, 36, 4, 4);
// How much of the title bar must lie on a screen for the user to take hold of it.
constexpr int kGripWidth = 80;
constexpr int kGripHeight = 16;

const QString kGeometryKey = QStringLiteral("MainWindow/normalGeometry");
const QString kMaximizedKey = QStringLiteral("MainWindow/maximized");
const QString kTabKey = QStringLiteral("MainWindow/tab");

} // namespace

namespace windowplace {

QMargins frameOf(const QWidget *window)
{
    // The real frame margins are only taken once the window is visible; before that the fixed
    // guess stands in.
    if (const QWindow *handle = window->windowHandle(); handle && window->isVisible())
        return handle->frameMargins();
    return kExpectedFrame;
}

QRect availableArea(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all an empty rect is returned, and fitted then leaves the wanted size as
    // it is.
    return screen ? screen->availableGeometry() : QRect();
}

QSize fitted(const QSize &wanted, const QRect &area, const QMargins &frame, bool keepShape)
{
    if (area.isEmpty() || wanted.isEmpty())
        return wanted;
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    if (room.isEmpty())
        return wanted;
    if (!keepShape)
        return wanted.boundedTo(room);
    // The factor is capped at 1, so a window is never enlarged. For example, wanted 1200×800 in a
    // room of 600×450 gives factors 0.5 and 0.5625, so f = 0.5 and the result is 600×400.
    const double f = qMin(1.0, qMin(room.width() / double(wanted.width()), room.height() / double(wanted.height())));
    return QSize(qMin(room.width(), qFloor(wanted.width() * f)), qMin(room.height(), qFloor(wanted.height() * f)));
}

QPoint centred(const QSize &client, const QRect &area, const QMargins &frame)
{
    const QSize outer = client.grownBy(frame);
    // For example, an area of 1920×1040 at the origin, a client of 800×600 and a frame of
    // (4,36,4,4) give an outer size of 808×640. The frame's top-left is (556,200) and the client's
    // top-left is (560,236).
    const QPoint frameTopLeft(area.left() + (area.width() - outer.width()) / 2,
                              area.top() + (area.height() - outer.height()) / 2);
    // A window larger than the area has its frame pinned to the area's top-left, so the title bar
    // stays on screen.
    return QPoint(qMax(area.left(), frameTopLeft.x()), qMax(area.top(), frameTopLeft.y()))
           + QPoint(frame.left(), frame.top());
}

QPoint beside(const QRect &anchor, const QSize &client, const QRect &area, const QMargins &frame)
{
    const QSize outer = client.grownBy(frame);
    // QRect::right() is left + width − 1, which is why the +1 and −1 appear in these edge tests.
    int left = anchor.right() + 1;
    if (left + outer.width() - 1 > area.right())
        left = anchor.left() - outer.width(); // no room to the right: to the left
    if (left < area.left())
        left = area.right() + 1 - outer.width(); // no room either side: as far right as fits
    // This keeps the frame inside the area horizontally; when the window is wider than the area,
    // qMax wins and it starts at the area's left edge.
    left = qMax(area.left(), qMin(left, area.right() + 1 - outer.width()));
    // The top lines up with the anchor's frame top, is raised if the bottom would overflow, and is
    // never set above the area's top.
    int top = qMax(area.top(), qMin(anchor.top(), area.bottom() + 1 - outer.height()));
    return QPoint(left + frame.left(), top + frame.top());
}

bool titleBarOnScreen(const QRect &client, const QMargins &frame)
{
    if (client.isEmpty())
        return false;
    // The title bar and the top of the window under it: what the user takes hold of to move it.
    const QRect titleBar(client.left() - frame.left(), client.top() - frame.top(),
                         client.width() + frame.left() + frame.right(), frame.top() + kGripHeight);
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect grip = titleBar & screen->availableGeometry();
        // At least 80×16 of the strip must lie in one screen's free area, or the whole strip when
        // it is smaller than that. Pieces lying on different screens are not added together.
        if (grip.width() >= qMin(kGripWidth, titleBar.width()) && grip.height() >= qMin(kGripHeight, titleBar.height()))
            return true;
    }
    return false;
}

void placeNew(QWidget *window, const QSize &wanted, bool keepShape, const QWidget *anchor)
{
    const QMargins frame = frameOf(window);
    QRect area = availableArea(anchor ? anchor : window);
    const QSize size = fitted(wanted, area, frame, keepShape);
    // A hidden anchor still chooses the screen area, but the window is then centred rather than
    // placed beside it.
    const QPoint topLeft = anchor && anchor->isVisible() ? beside(anchor->frameGeometry(), size, area, frame)
                                                         : centred(size, area, frame);
    window->setGeometry(QRect(topLeft, size));
}

Remembered read(QSettings &settings)
{
    Remembered place;
    // A missing key reads as a null QRect, which stands for nothing remembered.
    place.normalGeometry = settings.value(kGeometryKey).toRect();
    place.maximized = settings.value(kMaximizedKey, false).toBool();
    place.tab = settings.value(kTabKey, 0).toInt();
    return place;
}

void write(QSettings &settings, const Remembered &place)
{
    settings.setValue(kGeometryKey, place.normalGeometry);
    settings.setValue(kMaximizedKey, place.maximized);
    settings.setValue(kTabKey, place.tab);
    // sync writes the values out at once rather than whenever QSettings would otherwise flush
    // them.
    settings.sync();
}

} // namespace windowplace
