/*
 * Draws the program's non-photo artwork: the application icon as a raster of any size and as a
 * 256-pixel SVG, two 32 x 32 black-and-white cursors, and the named toolbar buttons. drawIcon and
 * iconSvg both take their geometry from layoutFor, so the ball and gold ribbon land in the same
 * place in both. The raster draws the ball with drawBall, while the SVG writes out ballGeometry's
 * polygons and seams. Cursors are pixel art, or drawn without smoothing and snapped to pure black
 * and white. Toolbar images are painted on transparency in unscaled units, then flattened against
 * kToolbarMask.
 */
#include "icons.h"

#include "art.h"
#include "figure.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace art {

namespace {

// The ribbon sits under the ball from this size on; smaller icons show the ball alone.
constexpr int kRibbonFrom = 48;

// Where the icon's ball and ribbon go for a given pixel size.
struct IconLayout {
    QPointF centre;
    double radius;
    QRectF ribbon; // empty when there is none
};

// Below kRibbonFrom the ball fills the square less a margin of 3% of the size, never under half a
// pixel: 16 gives radius 7.5, 32 gives 15.04. From 48 up the ball moves up, shrinks to 40% of the
// size, and the ribbon overlaps its lower part; at 256 the centre is (128, 110.08), the radius
// 102.4, and the ribbon runs from y 168.96 to 243.2.
IconLayout layoutFor(double size)
{
    IconLayout l;
    // The small case returns the default QRectF, which is empty, so drawIcon draws no ribbon.
    if (size < kRibbonFrom) {
        l.centre = QPointF(size / 2, size / 2);
        l.radius = size / 2 - std::max(0.5, size * 0.03);
        return l;
    }
    l.centre = QPointF(size / 2, size * 0.43);
    l.radius = size * 0.40;
    l.ribbon = QRectF(size * 0.04, size * 0.66, size * 0.92, size * 0.29);
    return l;
}

} // namespace

QImage drawIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const IconLayout l = layoutFor(size);
    // Seams are left out below 32 pixels; turn 0 here and in iconSvg keeps both icons' panels
    // alike.
    drawBall(p, l.centre, l.radius, 0.0, size >= 32);
    if (!l.ribbon.isEmpty()) {
        // Corner radius is 30% of the ribbon height, the same ratio as the SVG's rx.
        const double r = l.ribbon.height() * 0.3;
        QLinearGradient g(l.ribbon.topLeft(), l.ribbon.bottomLeft());
        g.setColorAt(0, QColor(255, 226, 110));
        g.setColorAt(0.5, QColor(238, 180, 30));
        g.setColorAt(1, QColor(180, 120, 10));
        p.setBrush(g);
        // The outline grows a pixel per 64 of size, giving 4 at 256, the width written into the
        // SVG.
        p.setPen(QPen(QColor(110, 70, 0), std::max(1.0, size / 64.0)));
        p.drawRoundedRect(l.ribbon, r, r);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 30, 90));
        // The year fits inside the ribbon, inset by 6% of the icon size left and right and 17% of
        // the ribbon height top and bottom.
        p.drawPath(textPath(QStringLiteral("2002"), l.ribbon.adjusted(size * 0.06, l.ribbon.height() * 0.17,
                                                                      -size * 0.06, -l.ribbon.height() * 0.17),
                            false));
    }
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

QByteArray iconSvg()
{
    // 256 is past kRibbonFrom, so this layout always has the ribbon that the rect and text below
    // rely on.
    const double size = 256;
    const IconLayout l = layoutFor(size);
    const BallGeometry g = ballGeometry(l.centre, l.radius, 0.0);
    // Formats a polygon as an SVG points list, "x,y x,y", with two decimals and no trailing space.
    auto pts = [](const QPolygonF &poly) {
        QString s;
        for (const QPointF &pt : poly)
            s += QStringLiteral("%1,%2 ").arg(pt.x(), 0, 'f', 2).arg(pt.y(), 0, 'f', 2);
        return s.trimmed();
    };
    QString svg;
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
                          "  <defs>\n"
                          "    <radialGradient id=\"shine\" cx=\"0.33\" cy=\"0.3\" r=\"0.75\">\n"
                          "      <stop offset=\"0\" stop-color=\"#ffffff\"/>\n"
                          "      <stop offset=\"0.55\" stop-color=\"#e8e8e4\"/>\n"
                          "      <stop offset=\"1\" stop-color=\"#969696\"/>\n"
                          "    </radialGradient>\n"
                          "    <linearGradient id=\"gold\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
                          "      <stop offset=\"0\" stop-color=\"#ffe26e\"/>\n"
                          "      <stop offset=\"0.5\" stop-color=\"#eeb41e\"/>\n"
                          "      <stop offset=\"1\" stop-color=\"#b4780a\"/>\n"
                          "    </linearGradient>\n");
    svg += QStringLiteral("    <clipPath id=\"ball\"><circle cx=\"%1\" cy=\"%2\" r=\"%3\"/></clipPath>\n")
               .arg(l.centre.x())
               .arg(l.centre.y())
               .arg(l.radius);
    svg += QStringLiteral("  </defs>\n");
    svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"url(#shine)\"/>\n")
               .arg(l.centre.x())
               .arg(l.centre.y())
               .arg(l.radius);
    // Panels and seams are clipped to the ball's circle and drawn over the shaded circle before
    // them.
    svg += QStringLiteral("  <g clip-path=\"url(#ball)\" fill=\"#1a1a1c\">\n");
    svg += QStringLiteral("    <polygon points=\"%1\"/>\n").arg(pts(g.middle));
    for (const QPolygonF &outer : g.outer)
        svg += QStringLiteral("    <polygon points=\"%1\"/>\n").arg(pts(outer));
    svg += QStringLiteral("    <g stroke=\"#282828\" stroke-width=\"%1\">\n").arg(l.radius * 0.045, 0, 'f', 2);
    for (const QLineF &s : g.seams) {
        svg += QStringLiteral("      <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>\n")
                   .arg(s.x1(), 0, 'f', 2)
                   .arg(s.y1(), 0, 'f', 2)
                   .arg(s.x2(), 0, 'f', 2)
                   .arg(s.y2(), 0, 'f', 2);
    }
    svg += QStringLiteral("    </g>\n  </g>\n");
    // The rim comes after the panels so it covers where they meet the outline; its width is 3% of
    // the radius, 3.07 at 256.
    svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"none\" stroke=\"#3c3c3c\" stroke-opacity=\"0.63\" "
                          "stroke-width=\"%4\"/>\n")
               .arg(l.centre.x())
               .arg(l.centre.y())
               .arg(l.radius)
               .arg(l.radius * 0.03, 0, 'f', 2);
    const QRectF r = l.ribbon;
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"url(#gold)\" "
                          "stroke=\"#6e4600\" stroke-width=\"4\"/>\n")
               .arg(r.x(), 0, 'f', 2)
               .arg(r.y(), 0, 'f', 2)
               .arg(r.width(), 0, 'f', 2)
               .arg(r.height(), 0, 'f', 2)
               .arg(r.height() * 0.3, 0, 'f', 2);
    // Centred on x 128, half the width; the baseline sits 20% of the ribbon height above its
    // bottom, at 228.35, and the font is 82% of that height, 60.88.
    svg += QStringLiteral("  <text x=\"128\" y=\"%1\" text-anchor=\"middle\" font-family=\"Liberation Sans, Arial, "
                          "Helvetica, sans-serif\" font-weight=\"bold\" font-size=\"%2\" fill=\"#141e5a\">2002</text>\n")
               .arg(r.bottom() - r.height() * 0.2, 0, 'f', 2)
               .arg(r.height() * 0.82, 0, 'f', 2);
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

namespace {

// '#' black, 'o' white, anything else transparent.
QImage fromArt(const char *const rows[], int count)
{
    // Rows past count and characters past a row's end stay transparent; only the first 32 columns
    // are read.
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < count; ++y) {
        for (int x = 0; rows[y][x] != '\0' && x < 32; ++x) {
            if (rows[y][x] == '#')
                img.setPixel(x, y, qRgba(0, 0, 0, 255));
            else if (rows[y][x] == 'o')
                img.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
    }
    return img;
}

} // namespace

QImage drawHandCursor()
{
    // Each string is one pixel row from the top; spaces stay transparent, so '#' draws the hand's
    // outline and 'o' its fill.
    static const char *const rows[] = {
        "     ##",
        "    #oo#",
        "    #oo#",
        "    #oo#",
        "    #oo#",
        "    #oo###",
        "    #oo#oo###",
        "    #oo#oo#oo#",
        "    #oo#oo#oo###",
        " ## #oo#oo#oo#oo#",
        "#oo##oo#oo#oo#oo#",
        "#ooo#ooooooooooo#",
        " #oo#ooooooooooo#",
        " #oooooooooooooo#",
        "  #ooooooooooooo#",
        "  #ooooooooooooo#",
        "   #oooooooooooo#",
        "   #ooooooooooo#",
        "    #oooooooooo#",
        "    #oooooooooo#",
        "     #ooooooooo#",
        "     #ooooooooo#",
        "     ###########",
    };
    return fromArt(rows, int(sizeof rows / sizeof rows[0]));
}

QImage drawPencilCursor()
{
    // Drawn along the diagonal from the tip up to the right, without smoothing, then
    // every pixel is forced to black or white.
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The tip is the centre of pixel (11, 20), the hot spot set at the end.
    const QPointF tip(11.5, 20.5);
    // u runs along the pencil towards the top right (y grows downwards) and n across it; at(along,
    // across) maps pencil coordinates to pixels, e.g. the eraser's point at(25, 0) lands near
    // (29.2, 2.8), still inside 32 x 32.
    const QPointF u(M_SQRT1_2, -M_SQRT1_2);
    const QPointF n(M_SQRT1_2, M_SQRT1_2);
    const double w = 2.9;
    auto at = [&](double along, double across) { return tip + u * along + n * across; };
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // Eraser, ferrule, body, sharpened wood.
    p.drawPolygon(QPolygonF({at(20.5, -w), at(24.0, -w), at(25.0, 0), at(24.0, w), at(20.5, w)}));
    p.setBrush(Qt::black);
    // Black ferrule from 18.5 to 20.5 along, then the body from 6 to 18.5 with a centre line.
    p.drawPolygon(QPolygonF({at(18.5, -w), at(20.5, -w), at(20.5, w), at(18.5, w)}));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({at(6.0, -w), at(18.5, -w), at(18.5, w), at(6.0, w)}));
    p.drawLine(at(7.0, 0), at(18.0, 0));
    // Bare wood cone from the tip to 6 along, with the black lead over its first 2.4.
    p.drawPolygon(QPolygonF({at(0, 0), at(6.0, -w), at(6.0, w)}));
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({at(0, 0), at(2.4, -1.1), at(2.4, 1.1)}));
    p.end();
    // Transparent pixels are kept; every painted one becomes black below grey level 128, white
    // otherwise.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) == 0)
                continue;
            img.setPixel(x, y, qGray(c) < 128 ? qRgba(0, 0, 0, 255) : qRgba(255, 255, 255, 255));
        }
    }
    img.setPixel(11, 20, qRgba(0, 0, 0, 255)); // the hot spot is always on the lead
    return img;
}

QStringList toolbarKeys()
{
    QStringList keys;
    // One key per entry of newstoolbar::kButtons, in the same order.
    for (const newstoolbar::Button &button : newstoolbar::kButtons)
        keys << QLatin1String(button.key);
    return keys;
}

namespace {

void drawArrow(QPainter &p, bool right)
{
    // Points left with its tip at (2, 8); the right arrow maps x to 20 - x, so its tip lands at
    // 18.
    QPolygonF a({QPointF(2, 8), QPointF(9, 1), QPointF(9, 5), QPointF(18, 5), QPointF(18, 11), QPointF(9, 11),
                 QPointF(9, 15)});
    if (right) {
        for (QPointF &pt : a)
            pt.setX(20 - pt.x());
    }
    p.setPen(QPen(QColor(0, 88, 24), 1));
    // The gradient spans the arrow's full height, lighter at the top.
    QLinearGradient g(0, 1, 0, 15);
    g.setColorAt(0, QColor(120, 214, 110));
    g.setColorAt(1, QColor(24, 140, 40));
    p.setBrush(g);
    p.drawPolygon(a);
}

void drawGlobe(QPainter &p, QPointF c, double r, bool alive)
{
    // Smoothing goes on for the globe and back off at the end, so the caller's next shapes keep
    // hard edges.
    p.setRenderHint(QPainter::Antialiasing);
    // The highlight sits 0.4 r up and left of the centre; alive picks blue sea and green land,
    // otherwise greys.
    QRadialGradient g(c + QPointF(-r * 0.4, -r * 0.4), r * 1.6);
    g.setColorAt(0, alive ? QColor(140, 200, 255) : QColor(170, 180, 196));
    g.setColorAt(1, alive ? QColor(20, 70, 180) : QColor(80, 90, 110));
    p.setPen(QPen(alive ? QColor(10, 40, 110) : QColor(60, 64, 74), 1));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // Land.
    p.setPen(Qt::NoPen);
    p.setBrush(alive ? QColor(60, 170, 60) : QColor(130, 140, 130));
    // Two closed shapes, each of quadratic curves ending where they began.
    QPainterPath land;
    land.moveTo(c + QPointF(-r * 0.6, -r * 0.5));
    land.quadTo(c + QPointF(-r * 0.1, -r * 0.9), c + QPointF(r * 0.1, -r * 0.3));
    land.quadTo(c + QPointF(-r * 0.2, r * 0.1), c + QPointF(-r * 0.5, r * 0.5));
    land.quadTo(c + QPointF(-r * 0.9, 0), c + QPointF(-r * 0.6, -r * 0.5));
    land.moveTo(c + QPointF(r * 0.3, r * 0.1));
    land.quadTo(c + QPointF(r * 0.9, r * 0.1), c + QPointF(r * 0.5, r * 0.7));
    land.quadTo(c + QPointF(r * 0.2, r * 0.5), c + QPointF(r * 0.3, r * 0.1));
    p.drawPath(land);
    p.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

QImage drawToolbarImage(const QString &key, int scale)
{
    // Drawn on transparency first; smoothed edges are then cut hard against the mask colour,
    // since a GIF pixel is either the mask or opaque.
    QImage img(kToolbarWidth * scale, kToolbarHeight * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Coordinates below are in unscaled units; the painter scale makes scale 2 double every pixel.
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor outline(40, 40, 40);

    if (key == QLatin1String("open")) {
        // Open folder.
        p.setPen(QPen(QColor(120, 84, 0), 1));
        p.setBrush(QColor(226, 176, 40));
        p.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(6, 3), QPointF(8, 5), QPointF(15, 5), QPointF(15, 14),
                                 QPointF(1, 14)}));
        p.setBrush(QColor(255, 222, 100));
        p.drawPolygon(QPolygonF({QPointF(4, 8), QPointF(19, 8), QPointF(15, 14), QPointF(1, 14)}));
        // Paper inside.
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(QRect(4, 1, 8, 6));
        p.setPen(QColor(100, 130, 200));
        p.drawLine(6, 3, 10, 3);
        p.drawLine(6, 5, 10, 5);
        p.setPen(QPen(QColor(120, 84, 0), 1));
        p.setBrush(QColor(255, 222, 100));
        p.drawPolygon(QPolygonF({QPointF(4, 8), QPointF(19, 8), QPointF(15, 14), QPointF(1, 14)}));
    } else if (key == QLatin1String("save")) {
        // Floppy disk.
        p.setPen(QPen(QColor(10, 10, 40), 1));
        p.setBrush(QColor(40, 60, 150));
        // Body with a cut top-right corner, then the shutter with its hole and the white label
        // with two lines.
        p.drawPolygon(QPolygonF({QPointF(3, 1), QPointF(16, 1), QPointF(18, 3), QPointF(18, 15), QPointF(3, 15)}));
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(220, 222, 226));
        p.drawRect(QRect(6, 1, 9, 5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 60, 150));
        p.drawRect(QRect(12, 2, 2, 4));
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.setBrush(QColor(252, 252, 252));
        p.drawRect(QRect(5, 9, 11, 6));
        p.setPen(QColor(200, 60, 60));
        p.drawLine(6, 11, 14, 11);
        p.setPen(QColor(130, 130, 150));
        p.drawLine(6, 13, 14, 13);
    } else if (key == QLatin1String("back")) {
        drawArrow(p, false);
    } else if (key == QLatin1String("forward")) {
        drawArrow(p, true);
    } else if (key == QLatin1String("stop")) {
        // Red octagon with a white cross.
        p.setRenderHint(QPainter::Antialiasing);
        QPolygonF oct;
        for (int k = 0; k < 8; ++k) {
            // Starting at pi/8 and stepping pi/4 puts vertices either side of each axis, giving
            // flat top, bottom and sides; radius 7.6 around (10.5, 8.5).
            const double a = M_PI / 8 + k * M_PI / 4;
            oct << QPointF(10.5 + 7.6 * std::cos(a), 8.5 + 7.6 * std::sin(a));
        }
        p.setPen(QPen(QColor(110, 0, 0), 1));
        QRadialGradient g(QPointF(8, 6), 10);
        g.setColorAt(0, QColor(255, 90, 80));
        g.setColorAt(1, QColor(190, 0, 0));
        p.setBrush(g);
        p.drawPolygon(oct);
        p.setPen(QPen(QColor(255, 255, 255), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7.5, 5.5), QPointF(13.5, 11.5));
        p.drawLine(QPointF(13.5, 5.5), QPointF(7.5, 11.5));
    } else if (key == QLatin1String("refresh")) {
        // Two arrows chasing each other round a circle.
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF ring(4.5, 2.5, 12, 12);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(20, 110, 40), 2.4, Qt::SolidLine, Qt::FlatCap));
        // Qt arc angles are sixteenths of a degree, counter-clockwise from three o'clock, so the
        // arcs cover 20 to 160 and 200 to 340 degrees, leaving gaps left and right.
        p.drawArc(ring, 20 * 16, 140 * 16);
        p.drawArc(ring, 200 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 110, 40));
        // Heads at the ends of the arcs (160 and 340 degrees), pointing along the turn.
        p.drawPolygon(QPolygonF({QPointF(1.5, 8.0), QPointF(7.6, 8.0), QPointF(4.6, 11.6)}));
        p.drawPolygon(QPolygonF({QPointF(13.4, 9.0), QPointF(19.5, 9.0), QPointF(16.4, 5.4)}));
    } else if (key == QLatin1String("home")) {
        p.setPen(QPen(QColor(60, 40, 30), 1));
        p.setBrush(QColor(150, 60, 40));
        // The chimney goes first so the roof hides its base.
        p.drawRect(QRect(14, 2, 2, 4)); // chimney
        p.setBrush(QColor(250, 240, 210));
        p.drawRect(QRect(4, 8, 12, 7));
        p.setBrush(QColor(200, 40, 30));
        p.drawPolygon(QPolygonF({QPointF(2, 8), QPointF(10, 1), QPointF(18, 8)}));
        p.setBrush(QColor(120, 70, 30));
        p.drawRect(QRect(9, 10, 3, 5));
        p.setBrush(QColor(120, 170, 230));
        p.drawRect(QRect(5, 10, 2, 2));
        p.drawRect(QRect(13, 10, 2, 2));
    } else if (key == QLatin1String("connect") || key == QLatin1String("disconnect")) {
        const bool on = key == QLatin1String("connect");
        drawGlobe(p, QPointF(8.5, 7.5), 6.4, on);
        // Cable and plug in the lower right.
        p.setPen(QPen(outline, 1));
        p.setBrush(QColor(120, 120, 126));
        // Connected: the plug sits against the globe with a green light at top right.
        // Disconnected: the plug is pulled right and a red cross replaces the light.
        if (on) {
            p.drawRect(QRect(12, 11, 5, 4));
            p.drawLine(17, 13, 20, 13);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(0, 120, 30), 1));
            p.setBrush(QColor(40, 210, 70));
            p.drawEllipse(QPointF(17.5, 3.5), 3.0, 3.0);
        } else {
            p.drawRect(QRect(15, 11, 4, 4));
            p.drawLine(19, 13, 20, 13);
            p.setPen(QPen(QColor(200, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
            p.setRenderHint(QPainter::Antialiasing);
            p.drawLine(QPointF(15.5, 1.5), QPointF(19.5, 5.5));
            p.drawLine(QPointF(19.5, 1.5), QPointF(15.5, 5.5));
        }
    } else {
        // An unknown key gets a null image.
        return {};
    }
    p.end();
    QImage out(img.size(), QImage::Format_RGB32);
    const QRgb mask = kToolbarMask.rgb();
    const QRgb nearMask = qRgb(qRed(mask) - 1, qGreen(mask) - 1, qBlue(mask) - 1);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // Unpremultiplying first gives edge pixels their true colour rather than one darkened
            // by their alpha.
            const QRgb c = qUnpremultiply(img.pixel(x, y));
            // Alpha of 128 or more becomes a fully opaque pixel of the same colour; anything less
            // becomes the mask colour.
            QRgb o = qAlpha(c) >= 128 ? (c | 0xff000000u) : mask;
            // A drawn pixel that equals the mask colour exactly is moved one step down in each
            // channel so it is not lost with the background.
            if (qAlpha(c) >= 128 && o == mask)
                o = nearMask;
            out.setPixel(x, y, o);
        }
    }
    return out;
}

} // namespace art
