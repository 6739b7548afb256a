/*
 * Draws head-and-shoulders portraits, each built from a Look that comes from the table below when
 * the file name is listed, or else from random choices seeded by that name and bounded by the
 * team's look. drawPortrait paints the backdrop, the neck, the body and then the head layers (back
 * hair, ears, face fill, features, front hair) onto a canvas kScale times the final size. It then
 * scales that canvas down smoothly and adds grain. Every helper sets its own pen and brush before
 * it draws, and save/restore pairs bracket each clip and zoom. drawUnknownPortrait draws a plain
 * grey silhouette with no randomness.
 */
#include "portraits.h"

#include "art.h"
#include "kits.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace art {

namespace {

// Drawn at four times the final size, then scaled down smoothly.
constexpr int kScale = 4;
// W and H are the canvas size in pixels, and every offset below is a fixed number in these units.
// Changing kScale therefore resizes the canvas but not the features, so they would shrink or grow
// relative to the frame.
constexpr double W = kPortraitWidth * kScale;
constexpr double H = kPortraitHeight * kScale;
// Centre of the face: horizontally centred and 40% of the way down. Face, ear, hair, neck and
// glasses geometry is all offset from it, and the 1.12 zoom in drawPortrait is centred on it.
const QPointF kHead(W / 2, H * 0.40);

// lookFor casts rng.below(4), (8), (6) and (5) to Outfit, Hair, Tache and Backdrop. Those counts
// must match the number of enumerators here, or a value becomes unreachable or falls outside every
// switch.
enum class Outfit { Suit, Tracksuit, Sweater, Polo };
enum class Hair { SidePart, SlickedBack, Receding, BaldFringe, Crew, Curly, Wavy, Bald };
enum class Tache { None, Full, Thin, Walrus, Goatee, Stubble };
enum class Backdrop { Studio, Warm, Stadium, PressWall, Plain };

// Complete description of one portrait; the drawing helpers only read it.
struct Look {
    const char *file;
    // drawPortrait clamps this index to the tone table, so an out-of-range value gets the first or
    // last tone.
    int skin;            // index into skinTones()
    QColor hair;
    Hair style;
    Tache tache;
    // drawFace draws frames for any value above 0 and uses the heavy style only for exactly 2.
    int glasses;         // 0 none, 1 thin metal, 2 heavy frames
    Outfit outfit;
    QColor jacket;
    QColor accent;       // tie, or tracksuit stripes
    QColor eyes;
    // Above 0 adds under-eye lines and nose folds; above 1 also adds crow's feet, forehead lines
    // and thicker brows.
    int age;             // 0..2: lines on the face
    Backdrop backdrop;
    // Multiplies horizontal offsets only: the face half-width (88), eye, brow, ear, neck and
    // glasses x positions. For example, 1.1 gives a half-width of 96.8 while the face height stays
    // 114.
    double faceWidth;    // 0.9 narrow .. 1.1 broad
};

// drawFace tests hair colour for equality with kSilver and then uses fixed light greys for brows
// and moustache instead of darkening the hair colour.
const QColor kGreyHair(176, 174, 170);
const QColor kSilver(210, 208, 204);
const QColor kDarkGrey(96, 92, 88);
const QColor kBlackHair(26, 22, 20);
const QColor kBrown(74, 52, 36);
const QColor kSandy(160, 126, 84);
const QColor kGinger(150, 86, 48);
const QColor kNavy(26, 34, 70);
const QColor kCharcoal(52, 54, 60);
const QColor kBlackSuit(24, 24, 28);
const QColor kGreySuit(100, 104, 110);
const QColor kBrownEyes(82, 52, 30);
const QColor kBlueEyes(70, 110, 150);
const QColor kGreenEyes(84, 110, 70);

// One look per portrait file; the names are the ones the manager list uses.
const Look kLooks[] = {
    {"framan.jpg", 0, kDarkGrey, Hair::Receding, Tache::None, 0, Outfit::Suit, kNavy, QColor(30, 60, 160), kBlueEyes, 2,
     Backdrop::PressWall, 1.0},
    {"uruman.jpg", 2, kBlackHair, Hair::SlickedBack, Tache::Full, 0, Outfit::Tracksuit, QColor(118, 182, 232),
     QColor(250, 250, 250), kBrownEyes, 1, Backdrop::Stadium, 1.05},
    {"denman.jpg", 0, kSilver, Hair::BaldFringe, Tache::None, 1, Outfit::Tracksuit, QColor(200, 20, 36),
     QColor(250, 250, 250), kBlueEyes, 2, Backdrop::Studio, 0.95},
    {"spaman.jpg", 2, kGreyHair, Hair::Crew, Tache::None, 0, Outfit::Suit, kCharcoal, QColor(200, 20, 36), kBrownEyes,
     2, Backdrop::Warm, 1.08},
    {"slovman.jpg", 1, kBrown, Hair::SidePart, Tache::Stubble, 0, Outfit::Suit, kGreySuit, QColor(0, 120, 70),
     kGreenEyes, 1, Backdrop::Plain, 0.95},
    {"southman.jpg", 5, kGreyHair, Hair::Crew, Tache::Thin, 0, Outfit::Tracksuit, QColor(0, 110, 60),
     QColor(252, 210, 0), kBrownEyes, 1, Backdrop::Stadium, 1.0},
    {"braman.jpg", 3, kSilver, Hair::BaldFringe, Tache::Walrus, 0, Outfit::Suit, kNavy, QColor(240, 200, 0), kBrownEyes,
     2, Backdrop::PressWall, 1.1},
    {"chinaman.jpg", 1, kBlackHair, Hair::SidePart, Tache::None, 1, Outfit::Suit, kBlackSuit, QColor(200, 20, 36),
     kBrownEyes, 1, Backdrop::Studio, 0.98},
    {"korman.jpg", 0, kGreyHair, Hair::Receding, Tache::None, 2, Outfit::Tracksuit, QColor(200, 20, 36),
     QColor(20, 40, 120), kBlueEyes, 2, Backdrop::Stadium, 1.02},
    {"usaman.jpg", 0, kSandy, Hair::SidePart, Tache::None, 0, Outfit::Suit, kNavy, QColor(190, 24, 40), kBlueEyes, 0,
     Backdrop::PressWall, 1.0},
    {"german.jpg", 0, kBrown, Hair::Wavy, Tache::None, 0, Outfit::Sweater, kBlackSuit, QColor(220, 30, 30), kBrownEyes,
     1, Backdrop::Warm, 0.96},
    {"ireman.jpg", 0, kGinger, Hair::Curly, Tache::Full, 0, Outfit::Tracksuit, QColor(0, 128, 64), QColor(250, 250, 250),
     kBlueEyes, 1, Backdrop::Stadium, 1.04},
    {"camman.jpg", 6, kBlackHair, Hair::Bald, Tache::Goatee, 0, Outfit::Suit, kGreySuit, QColor(0, 120, 60), kBrownEyes,
     1, Backdrop::Studio, 1.06},
    {"argman.jpg", 2, kDarkGrey, Hair::Wavy, Tache::None, 0, Outfit::Suit, kBlackSuit, QColor(118, 182, 232),
     kBrownEyes, 1, Backdrop::PressWall, 0.92},
    {"engman.jpg", 0, kGreyHair, Hair::Bald, Tache::None, 1, Outfit::Suit, kCharcoal, QColor(26, 34, 84), kBlueEyes, 2,
     Backdrop::Plain, 1.0},
    {"swedman.jpg", 0, kSilver, Hair::SidePart, Tache::None, 1, Outfit::Tracksuit, QColor(252, 210, 0),
     QColor(24, 64, 168), kBlueEyes, 2, Backdrop::Stadium, 0.97},
    {"croman.jpg", 1, kDarkGrey, Hair::Receding, Tache::Full, 0, Outfit::Suit, kNavy, QColor(200, 20, 36), kBrownEyes, 2,
     Backdrop::Warm, 1.05},
    {"mexman.jpg", 3, kBlackHair, Hair::SlickedBack, Tache::Thin, 0, Outfit::Tracksuit, QColor(0, 110, 60),
     QColor(200, 20, 36), kBrownEyes, 1, Backdrop::Studio, 1.0},
    {"japman.jpg", 0, kSandy, Hair::Curly, Tache::Stubble, 1, Outfit::Tracksuit, QColor(24, 64, 168),
     QColor(250, 250, 250), kGreenEyes, 1, Backdrop::PressWall, 0.95},
    {"belman.jpg", 0, kGreyHair, Hair::BaldFringe, Tache::None, 2, Outfit::Sweater, QColor(160, 20, 30),
     QColor(20, 20, 20), kBlueEyes, 2, Backdrop::Plain, 1.02},
    {"rusman.jpg", 1, kSilver, Hair::Crew, Tache::None, 0, Outfit::Suit, kBlackSuit, QColor(30, 60, 160), kBlueEyes, 2,
     Backdrop::Studio, 1.1},
};

// Linear search on an exact, case-sensitive match of the file name. The first entry wins, so a
// later duplicate name would never be used.
Look lookFor(const QString &file, const QString &team)
{
    for (const Look &l : kLooks) {
        if (file == QLatin1String(l.file))
            return l;
    }
    // A portrait name the table does not know still gets a consistent face.
    Rng rng(seedFor(file, 77));
    const TeamLook &t = teamLook(team);
    // Value-initialised, then every field is assigned below.
    Look l{};
    l.file = "";
    // The skin index is taken from the team's skinLow..skinHigh span rather than the whole tone
    // table.
    l.skin = t.skinLow + rng.below(t.skinHigh - t.skinLow + 1);
    l.hair = hairColour(rng, t, true);
    l.style = Hair(rng.below(8));
    l.tache = Tache(rng.below(6));
    l.glasses = rng.below(3);
    l.outfit = Outfit(rng.below(4));
    // Half of random looks wear the team's home shirt colour and half wear navy. The accent is
    // always the home trim and the eyes are always brown.
    l.jacket = rng.chance(0.5) ? t.home.shirt : kNavy;
    l.accent = t.home.trim;
    l.eyes = kBrownEyes;
    l.age = rng.below(3);
    l.backdrop = Backdrop(rng.below(5));
    // A narrower span than the table's widths (0.92..1.1), so random faces stay near average.
    l.faceWidth = rng.range(0.92, 1.08);
    return l;
}

// Runs first in drawPortrait, so every case must cover the whole canvas: either fillRect on `all`
// or an image stretched to `all`. Only the Stadium case draws from rng, so the grain that
// drawPortrait later adds with the same rng follows a different sequence for that backdrop.
void drawBackdrop(QPainter &p, const Look &look, const TeamLook &team, Rng &rng)
{
    const QRectF all(0, 0, W, H);
    switch (look.backdrop) {
    case Backdrop::Studio: {
        // The gradient's radius is the full canvas width from a point up and left of centre, so
        // the lower right corner ends near the dark end colour.
        QRadialGradient g(QPointF(W * 0.4, H * 0.3), W);
        g.setColorAt(0, QColor(120, 140, 170));
        g.setColorAt(1, QColor(40, 52, 76));
        p.fillRect(all, g);
        break;
    }
    case Backdrop::Warm: {
        QRadialGradient g(QPointF(W * 0.35, H * 0.3), W);
        g.setColorAt(0, QColor(176, 146, 110));
        g.setColorAt(1, QColor(76, 54, 40));
        p.fillRect(all, g);
        break;
    }
    case Backdrop::Plain: {
        QLinearGradient g(0, 0, 0, H);
        g.setColorAt(0, QColor(196, 198, 200));
        g.setColorAt(1, QColor(138, 142, 148));
        p.fillRect(all, g);
        break;
    }
    case Backdrop::Stadium: {
        // Out-of-focus stands behind a touchline interview.
        QImage blurry(int(W / 4), int(H / 4), QImage::Format_RGB32);
        blurry.fill(QColor(50, 56, 66));
        QPainter b(&blurry);
        b.setPen(Qt::NoPen);
        for (int i = 0; i < 900; ++i) {
            // A 60% chance of a fan colour, indexed by team.fans.size(), so that list must hold at
            // least one colour; otherwise a dark seat colour.
            const QColor c = rng.chance(0.6) ? team.fans[rng.below(int(team.fans.size()))] : QColor(40, 40, 46);
            b.setBrush(scaled(c, rng.range(0.6, 1.0)));
            // Dots are confined to the top 80% of the image; the strip below becomes the pitch.
            b.drawEllipse(QPointF(rng.uniform() * blurry.width(), rng.uniform() * blurry.height() * 0.8), 2.0, 2.0);
        }
        b.setBrush(QColor(60, 130, 60));
        // The rectangle's height is the full image height, so it runs past the bottom edge and is
        // clipped there.
        b.drawRect(QRectF(0, blurry.height() * 0.8, blurry.width(), blurry.height()));
        b.end();
        blur(blurry, 3.0);
        p.drawImage(all, blurry);
        break;
    }
    case Backdrop::PressWall: {
        // Sponsor wall of a press conference: repeated marks, softly focused.
        QImage wall(int(W / 2), int(H / 2), QImage::Format_RGB32);
        wall.fill(QColor(236, 238, 240));
        QPainter b(&wall);
        b.setRenderHint(QPainter::Antialiasing);
        // Cells are a third of the wall width wide and rows sit 0.7 cells apart. Columns start at
        // -1 and odd rows shift half a cell, so the staggered marks run off both edges without
        // leaving a gap.
        const double step = wall.width() / 3.0;
        for (int row = 0; row < 6; ++row) {
            for (int col = -1; col < 4; ++col) {
                const double x = col * step + (row % 2) * step / 2;
                const double y = row * step * 0.7;
                // Alternates colours in a checkerboard. For col -1 and an even row, (row + col) %
                // 2 is -1 in C++, which is still true, so the pattern holds in that column.
                const QColor ink = (row + col) % 2 ? team.home.shirt : QColor(30, 40, 110);
                // A shirt colour brighter than luma 200 would vanish on the near-white wall, so it
                // is swapped for dark blue before being blended with the wall colour at 0.55.
                b.setBrush(mix(luma(ink) > 200 ? QColor(30, 40, 110) : ink, QColor(236, 238, 240), 0.55));
                b.setPen(Qt::NoPen);
                // The text box is inset 8 px from the cell and is 0.22 cells tall.
                b.drawPath(textPath(QStringLiteral("2002"), QRectF(x + 8, y + 8, step - 16, step * 0.22), false));
            }
        }
        b.end();
        blur(wall, 4.0);
        p.drawImage(all, wall);
        break;
    }
    }
}

// Drawn after the neck so the jacket covers the neck's lower end. The silhouette reaches 10 to 20
// px past the left, right and bottom edges, so no outline shows at the frame. Each outfit fills
// the body first and layers its details on top.
void drawBody(QPainter &p, const Look &look)
{
    const double cx = W / 2;
    const double neckY = H * 0.64;
    QPainterPath body;
    body.moveTo(-20, H + 10);
    body.lineTo(-10, H * 0.86);
    body.cubicTo(0, H * 0.76, W * 0.16, H * 0.72, W * 0.34, H * 0.69);
    body.lineTo(cx, neckY + 10);
    body.lineTo(W * 0.66, H * 0.69);
    body.cubicTo(W * 0.84, H * 0.72, W, H * 0.76, W + 10, H * 0.86);
    body.lineTo(W + 20, H + 10);
    body.closeSubpath();

    // Lighter on the left (1.15) and darker on the right (0.7), matching the face gradient whose
    // bright point is up and left of kHead. The brush and pen stay set after the call.
    auto shadedFill = [&](const QPainterPath &path, const QColor &c) {
        QLinearGradient g(0, 0, W, 0);
        g.setColorAt(0, scaled(c, 1.15));
        g.setColorAt(0.5, c);
        g.setColorAt(1, scaled(c, 0.7));
        p.setBrush(g);
        p.setPen(QPen(scaled(c, 0.5), 2));
        p.drawPath(path);
    };

    switch (look.outfit) {
    case Outfit::Suit: {
        shadedFill(body, look.jacket);
        // Shirt opening and tie.
        QPainterPath shirt;
        shirt.moveTo(cx - 52, neckY + 4);
        shirt.lineTo(cx + 52, neckY + 4);
        shirt.lineTo(cx + 30, H + 5);
        shirt.lineTo(cx - 30, H + 5);
        shirt.closeSubpath();
        p.setBrush(QColor(240, 242, 246));
        p.setPen(Qt::NoPen);
        p.drawPath(shirt);
        QPainterPath collar;
        collar.moveTo(cx - 54, neckY);
        collar.lineTo(cx - 4, neckY + 40);
        collar.lineTo(cx - 30, neckY + 56);
        collar.closeSubpath();
        collar.moveTo(cx + 54, neckY);
        collar.lineTo(cx + 4, neckY + 40);
        collar.lineTo(cx + 30, neckY + 56);
        collar.closeSubpath();
        p.setBrush(QColor(250, 250, 252));
        p.setPen(QPen(QColor(170, 174, 180), 2));
        p.drawPath(collar);
        // The knot is 28 px wide, 22 px deep, then the blade flares to 52 px past the bottom edge.
        QPainterPath tie;
        tie.moveTo(cx - 14, neckY + 36);
        tie.lineTo(cx + 14, neckY + 36);
        tie.lineTo(cx + 10, neckY + 58);
        tie.lineTo(cx + 26, H + 5);
        tie.lineTo(cx - 26, H + 5);
        tie.lineTo(cx - 10, neckY + 58);
        tie.closeSubpath();
        shadedFill(tie, look.accent);
        // Lapels.
        QPainterPath lapels;
        lapels.moveTo(cx - 56, neckY - 2);
        lapels.lineTo(cx - 34, H + 5);
        lapels.lineTo(cx - 90, H * 0.84);
        lapels.lineTo(cx - 70, H * 0.80);
        lapels.closeSubpath();
        lapels.moveTo(cx + 56, neckY - 2);
        lapels.lineTo(cx + 34, H + 5);
        lapels.lineTo(cx + 90, H * 0.84);
        lapels.lineTo(cx + 70, H * 0.80);
        lapels.closeSubpath();
        shadedFill(lapels, scaled(look.jacket, 0.82));
        break;
    }
    case Outfit::Tracksuit: {
        shadedFill(body, look.jacket);
        // Stripes over the shoulders and a zip.
        p.setPen(QPen(look.accent, 14, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath l;
        l.moveTo(W * 0.30, H * 0.70);
        l.cubicTo(W * 0.16, H * 0.72, W * 0.06, H * 0.78, W * 0.02, H);
        QPainterPath r;
        r.moveTo(W * 0.70, H * 0.70);
        r.cubicTo(W * 0.84, H * 0.72, W * 0.94, H * 0.78, W * 0.98, H);
        p.drawPath(l);
        p.drawPath(r);
        p.setPen(QPen(scaled(look.accent, 0.8), 5));
        // The zip starts 30 px below the neck line so the stand-up collar drawn next covers its
        // top.
        p.drawLine(QPointF(cx, neckY + 30), QPointF(cx, H + 5));
        // Stand-up collar.
        QPainterPath collar;
        collar.moveTo(cx - 70, neckY - 20);
        collar.quadTo(cx, neckY + 20, cx + 70, neckY - 20);
        collar.lineTo(cx + 76, neckY + 14);
        collar.quadTo(cx, neckY + 58, cx - 76, neckY + 14);
        collar.closeSubpath();
        shadedFill(collar, scaled(look.jacket, 0.9));
        p.setPen(QPen(look.accent, 6));
        p.setBrush(Qt::NoBrush);
        QPainterPath edge;
        edge.moveTo(cx - 70, neckY - 20);
        edge.quadTo(cx, neckY + 20, cx + 70, neckY - 20);
        p.drawPath(edge);
        break;
    }
    case Outfit::Sweater: {
        shadedFill(body, look.jacket);
        // Shirt collar in the neck of a V sweater.
        QPainterPath v;
        v.moveTo(cx - 60, neckY);
        v.lineTo(cx, neckY + 110);
        v.lineTo(cx + 60, neckY);
        v.closeSubpath();
        p.setBrush(QColor(236, 238, 244));
        p.setPen(Qt::NoPen);
        p.drawPath(v);
        QPainterPath tie;
        tie.moveTo(cx - 12, neckY + 34);
        tie.lineTo(cx + 12, neckY + 34);
        tie.lineTo(cx + 18, neckY + 110);
        tie.lineTo(cx - 18, neckY + 110);
        tie.closeSubpath();
        shadedFill(tie, look.accent);
        p.setPen(QPen(scaled(look.jacket, 0.7), 10));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(cx - 60, neckY), QPointF(cx, neckY + 110));
        p.drawLine(QPointF(cx + 60, neckY), QPointF(cx, neckY + 110));
        break;
    }
    // No table entry uses this outfit; only random looks from lookFor reach it.
    case Outfit::Polo: {
        shadedFill(body, look.jacket);
        QPainterPath collar;
        collar.moveTo(cx - 64, neckY - 6);
        collar.lineTo(cx - 8, neckY + 40);
        collar.lineTo(cx - 60, neckY + 50);
        collar.closeSubpath();
        collar.moveTo(cx + 64, neckY - 6);
        collar.lineTo(cx + 8, neckY + 40);
        collar.lineTo(cx + 60, neckY + 50);
        collar.closeSubpath();
        shadedFill(collar, look.accent);
        break;
    }
    }
}

// Three cubics form the face: a crown arc between the temples at y -10, then two curves down to
// the chin 114 px below kHead. The crown's control points sit at -1.05 ry (-119.7), so the top of
// the arc is (-10 - 3*119.7*2 - 10) / 8 ≈ -92. The side hair pieces reach the same height.
QPainterPath faceShape(double fw)
{
    const double rx = 88 * fw, ry = 114;
    QPainterPath head;
    head.moveTo(kHead + QPointF(-rx, -10));
    head.cubicTo(kHead + QPointF(-rx, -ry * 1.05), kHead + QPointF(rx, -ry * 1.05), kHead + QPointF(rx, -10));
    head.cubicTo(kHead + QPointF(rx, ry * 0.55), kHead + QPointF(rx * 0.55, ry), kHead + QPointF(0, ry));
    head.cubicTo(kHead + QPointF(-rx * 0.55, ry), kHead + QPointF(-rx, ry * 0.55), kHead + QPointF(-rx, -10));
    head.closeSubpath();
    return head;
}

// Called twice. behind = true runs before the ears and face to add volume around the outline;
// styles without volume return without drawing. behind = false runs after the face features to
// draw the hair over them.
void drawHair(QPainter &p, const Look &look, const QColor &skin, bool behind)
{
    const double fw = look.faceWidth;
    const double rx = 88 * fw;
    const QColor hc = look.hair;
    // The gradient spans the face width, so hair shading lines up with the face's light-to-dark
    // direction.
    auto fill = [&](const QPainterPath &path, const QColor &c) {
        QLinearGradient g(kHead.x() - rx, 0, kHead.x() + rx, 0);
        g.setColorAt(0, scaled(c, 1.18));
        g.setColorAt(0.6, c);
        g.setColorAt(1, scaled(c, 0.72));
        p.setBrush(g);
        p.setPen(QPen(scaled(c, 0.6), 1.5));
        p.drawPath(path);
    };
    const QPointF h = kHead;
    if (behind) {
        // Volume that shows around the head outline.
        QPainterPath back;
        switch (look.style) {
        case Hair::Curly:
            back.addEllipse(h + QPointF(0, -40), rx + 26, 104);
            break;
        case Hair::Wavy:
            back.addEllipse(h + QPointF(0, -30), rx + 14, 106);
            break;
        case Hair::SlickedBack:
        case Hair::SidePart:
            back.addEllipse(h + QPointF(0, -44), rx + 6, 90);
            break;
        default:
            return;
        }
        fill(back, hc);
        return;
    }
    switch (look.style) {
    // Bald heads get only a translucent highlight; the hair colour is not used.
    case Hair::Bald: {
        // A shine on the scalp.
        QRadialGradient g(h + QPointF(-30, -86), 60);
        g.setColorAt(0, QColor(255, 255, 255, 70));
        g.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawEllipse(h + QPointF(-30, -86), 60, 40);
        break;
    }
    case Hair::BaldFringe:
    case Hair::Receding: {
        // Hair at the sides and back; the top is bare (fringe) or thinning (receding).
        QPainterPath sides;
        sides.moveTo(h + QPointF(-rx - 6, 10));
        sides.cubicTo(h + QPointF(-rx - 8, -50), h + QPointF(-rx + 10, -80), h + QPointF(-rx + 30, -92));
        sides.lineTo(h + QPointF(-rx + 36, -70));
        sides.cubicTo(h + QPointF(-rx + 14, -50), h + QPointF(-rx + 10, -20), h + QPointF(-rx + 8, 10));
        sides.closeSubpath();
        sides.moveTo(h + QPointF(rx + 6, 10));
        sides.cubicTo(h + QPointF(rx + 8, -50), h + QPointF(rx - 10, -80), h + QPointF(rx - 30, -92));
        sides.lineTo(h + QPointF(rx - 36, -70));
        sides.cubicTo(h + QPointF(rx - 14, -50), h + QPointF(rx - 10, -20), h + QPointF(rx - 8, 10));
        sides.closeSubpath();
        fill(sides, hc);
        if (look.style == Hair::Receding) {
            // A thin tuft in the middle of the crown, combed back.
            QPainterPath top;
            top.moveTo(h + QPointF(-rx + 26, -88));
            top.cubicTo(h + QPointF(-40, -128), h + QPointF(40, -128), h + QPointF(rx - 26, -88));
            top.cubicTo(h + QPointF(40, -104), h + QPointF(10, -88), h + QPointF(0, -96));
            top.cubicTo(h + QPointF(-10, -88), h + QPointF(-40, -104), h + QPointF(-rx + 26, -88));
            top.closeSubpath();
            // The tuft is blended 25% toward the skin colour so it reads as thinning hair.
            fill(top, mix(hc, skin, 0.25));
        }
        break;
    }
    case Hair::Crew: {
        QPainterPath cap;
        cap.moveTo(h + QPointF(-rx - 3, -8));
        cap.cubicTo(h + QPointF(-rx - 6, -130), h + QPointF(rx + 6, -130), h + QPointF(rx + 3, -8));
        cap.lineTo(h + QPointF(rx - 8, -20));
        cap.cubicTo(h + QPointF(rx - 14, -60), h + QPointF(40, -76), h + QPointF(0, -74));
        cap.cubicTo(h + QPointF(-40, -76), h + QPointF(-rx + 14, -60), h + QPointF(-rx + 8, -20));
        cap.closeSubpath();
        // Blended 20% toward the skin colour; the inner hairline sits at y -74.
        fill(cap, mix(hc, skin, 0.2));
        break;
    }
    case Hair::SidePart:
    case Hair::SlickedBack:
    case Hair::Wavy:
    case Hair::Curly: {
        const bool part = look.style == Hair::SidePart;
        // Raises the crown's control points. With lift 24 they sit at -144, so the top is (4 -
        // 3*144*2 + 4) / 8 ≈ -107, about 15 px above the face's crown at -92. With lift 8 the top
        // is about -95.
        const double lift = look.style == Hair::Curly ? 24 : (look.style == Hair::Wavy ? 14 : 8);
        QPainterPath cap;
        cap.moveTo(h + QPointF(-rx - 6, 4));
        cap.cubicTo(h + QPointF(-rx - 14, -120 - lift), h + QPointF(rx + 14, -120 - lift), h + QPointF(rx + 6, 4));
        cap.lineTo(h + QPointF(rx - 6, -16));
        // The hairline shape: slicked back sits high and even (y -82), the side part is asymmetric
        // with a peak at (-44, -96), and the remaining styles get an even fringe at y -58.
        if (look.style == Hair::SlickedBack) {
            cap.cubicTo(h + QPointF(rx - 16, -70), h + QPointF(30, -84), h + QPointF(0, -82));
            cap.cubicTo(h + QPointF(-30, -84), h + QPointF(-rx + 16, -70), h + QPointF(-rx + 6, -16));
        } else if (part) {
            cap.cubicTo(h + QPointF(rx - 10, -60), h + QPointF(50, -70), h + QPointF(10, -62));
            cap.cubicTo(h + QPointF(-30, -56), h + QPointF(-50, -84), h + QPointF(-44, -96));
            cap.cubicTo(h + QPointF(-60, -70), h + QPointF(-rx + 10, -50), h + QPointF(-rx + 6, -16));
        } else {
            cap.cubicTo(h + QPointF(rx - 10, -56), h + QPointF(40, -60), h + QPointF(0, -58));
            cap.cubicTo(h + QPointF(-40, -60), h + QPointF(-rx + 10, -56), h + QPointF(-rx + 6, -16));
        }
        cap.closeSubpath();
        fill(cap, hc);
        // Texture strands.
        p.setPen(QPen(scaled(hc, look.style == Hair::Curly ? 0.7 : 1.3), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // This Rng is separate from drawPortrait's, so drawing strands does not shift the grain
        // sequence.
        Rng rng(seedFor(QString::fromLatin1(look.file), 5));
        const int strands = look.style == Hair::Curly ? 60 : 26;
        for (int i = 0; i < strands; ++i) {
            const double x = rng.range(-rx + 10, rx - 10);
            // Strands start near y -100 and drop by a quarter of |x| to follow the crown. For
            // example, x = 60 gives -85 plus a jitter of -10..20.
            const double y = -100 + rng.range(-10, 20) + std::abs(x) * 0.25;
            if (look.style == Hair::Curly) {
                // Qt arc angles are in sixteenths of a degree, hence the *16. Each curl is a
                // 200-degree arc with a random start.
                p.drawArc(QRectF(h.x() + x - 7, h.y() + y - 7 - lift / 2, 14, 14), rng.below(360) * 16, 200 * 16);
            } else {
                QPainterPath s;
                s.moveTo(h + QPointF(x, y));
                // Strands on the right half bend further (18 px) than those on the left (6 px).
                s.quadTo(h + QPointF(x + 10, y + 16), h + QPointF(x + (x > 0 ? 18 : 6), y + 34));
                p.drawPath(s);
            }
        }
        break;
    }
    }
}

// Draws over the filled face in a fixed order: eyes and brows, nose, age lines, mouth, facial
// hair, then glasses. Glasses go last so the frames lie over the brows and moustache.
void drawFace(QPainter &p, const Look &look, const QColor &skin)
{
    const QPointF h = kHead;
    const double fw = look.faceWidth;
    const QColor dark = scaled(skin, 0.62);
    // Eyes.
    for (int side = -1; side <= 1; side += 2) {
        // The eyes sit 36 * fw either side of centre and 6 px below kHead; the glasses lenses
        // below are centred 2 px lower.
        const QPointF e = h + QPointF(side * 36 * fw, 6);
        QPainterPath eye;
        eye.moveTo(e + QPointF(-17, 0));
        eye.quadTo(e + QPointF(0, -13), e + QPointF(17, 0));
        eye.quadTo(e + QPointF(0, 9), e + QPointF(-17, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(238, 234, 228));
        p.drawPath(eye);
        // save/restore keeps the clip to this eye, so the iris, pupil and highlight cannot spill
        // outside it. Without the restore, everything drawn afterwards would be clipped to the
        // eye.
        p.save();
        p.setClipPath(eye);
        p.setBrush(look.eyes);
        // The iris is shifted 1.5 px outward on each side.
        p.drawEllipse(e + QPointF(side * 1.5, -1), 8.5, 8.5);
        p.setBrush(QColor(16, 12, 10));
        p.drawEllipse(e + QPointF(side * 1.5, -1), 4, 4);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(e + QPointF(side * 1.5 - 3, -4), 2, 2);
        p.restore();
        p.setPen(QPen(scaled(skin, 0.45), 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath lid;
        lid.moveTo(e + QPointF(-18, 1));
        lid.quadTo(e + QPointF(0, -14), e + QPointF(18, 1));
        p.drawPath(lid);
        if (look.age > 0) {
            p.setPen(QPen(withAlpha(dark, 110), 1.8));
            // Lines under the eyes and crow's feet.
            QPainterPath under;
            under.moveTo(e + QPointF(-12, 10));
            under.quadTo(e + QPointF(0, 16), e + QPointF(12, 10));
            p.drawPath(under);
            if (look.age > 1) {
                p.drawLine(e + QPointF(side * 22, 0), e + QPointF(side * 30, -4));
                p.drawLine(e + QPointF(side * 22, 4), e + QPointF(side * 30, 6));
            }
        }
        // Eyebrow.
        const QColor brow = look.hair == kSilver ? QColor(150, 146, 140) : scaled(look.hair, 0.85);
        p.setPen(QPen(brow, look.age > 1 ? 7 : 6, Qt::SolidLine, Qt::RoundCap));
        QPainterPath b;
        b.moveTo(h + QPointF(side * 16 * fw, -16));
        b.quadTo(h + QPointF(side * 34 * fw, -26), h + QPointF(side * 54 * fw, -16));
        p.drawPath(b);
    }
    // Nose: a shadow down one side and the nostrils.
    p.setPen(QPen(withAlpha(dark, 170), 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath nose;
    nose.moveTo(h + QPointF(6, 2));
    nose.cubicTo(h + QPointF(10, 20), h + QPointF(16, 36), h + QPointF(14, 44));
    p.drawPath(nose);
    QPainterPath base;
    base.moveTo(h + QPointF(-16, 44));
    base.quadTo(h + QPointF(-8, 52), h + QPointF(0, 50));
    base.quadTo(h + QPointF(8, 52), h + QPointF(16, 44));
    p.drawPath(base);
    if (look.age > 0) {
        p.setPen(QPen(withAlpha(dark, 120), 2.2));
        QPainterPath folds;
        folds.moveTo(h + QPointF(-22, 48));
        folds.quadTo(h + QPointF(-34, 62), h + QPointF(-32, 78));
        folds.moveTo(h + QPointF(22, 48));
        folds.quadTo(h + QPointF(34, 62), h + QPointF(32, 78));
        p.drawPath(folds);
        if (look.age > 1) {
            // The path is cleared so the nasal folds are not stroked a second time with the
            // forehead pen.
            folds.clear();
            for (int k = 0; k < 3; ++k) {
                folds.moveTo(h + QPointF(-40, -44 - k * 10));
                folds.quadTo(h + QPointF(0, -50 - k * 10), h + QPointF(40, -44 - k * 10));
            }
            p.setPen(QPen(withAlpha(dark, 70), 1.6));
            p.drawPath(folds);
        }
    }
    // Mouth.
    QPainterPath lips;
    lips.moveTo(h + QPointF(-24, 70));
    lips.quadTo(h + QPointF(0, 64), h + QPointF(24, 70));
    lips.quadTo(h + QPointF(0, 82), h + QPointF(-24, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(mix(skin, QColor(150, 60, 60), 0.35));
    p.drawPath(lips);
    p.setPen(QPen(scaled(skin, 0.45), 2.4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath line;
    line.moveTo(h + QPointF(-24, 70));
    line.quadTo(h + QPointF(0, 73), h + QPointF(24, 70));
    p.drawPath(line);

    // Facial hair.
    const QColor tache = look.hair == kSilver ? QColor(190, 188, 184) : scaled(look.hair, 0.9);
    p.setPen(QPen(scaled(tache, 0.7), 1.2));
    p.setBrush(tache);
    switch (look.tache) {
    case Tache::None:
        break;
    case Tache::Full:
    case Tache::Walrus: {
        // The moustache ends drop to 66 + droop: 82 for walrus and 70 for full, straddling the
        // mouth line at 70.
        const double droop = look.tache == Tache::Walrus ? 16 : 4;
        QPainterPath m;
        m.moveTo(h + QPointF(-30, 66 + droop));
        m.cubicTo(h + QPointF(-30, 52), h + QPointF(-12, 50), h + QPointF(0, 54));
        m.cubicTo(h + QPointF(12, 50), h + QPointF(30, 52), h + QPointF(30, 66 + droop));
        m.cubicTo(h + QPointF(20, 64), h + QPointF(10, 64), h + QPointF(0, 64));
        m.cubicTo(h + QPointF(-10, 64), h + QPointF(-20, 64), h + QPointF(-30, 66 + droop));
        m.closeSubpath();
        p.drawPath(m);
        break;
    }
    case Tache::Thin: {
        QPainterPath m;
        m.moveTo(h + QPointF(-24, 64));
        m.quadTo(h + QPointF(0, 52), h + QPointF(24, 64));
        m.quadTo(h + QPointF(0, 58), h + QPointF(-24, 64));
        p.drawPath(m);
        break;
    }
    case Tache::Goatee: {
        QPainterPath g;
        g.moveTo(h + QPointF(-14, 84));
        g.quadTo(h + QPointF(0, 80), h + QPointF(14, 84));
        g.quadTo(h + QPointF(12, 104), h + QPointF(0, 110));
        g.quadTo(h + QPointF(-12, 104), h + QPointF(-14, 84));
        g.closeSubpath();
        p.drawPath(g);
        QPainterPath m;
        m.moveTo(h + QPointF(-26, 70));
        m.quadTo(h + QPointF(0, 54), h + QPointF(26, 70));
        m.quadTo(h + QPointF(0, 62), h + QPointF(-26, 70));
        p.drawPath(m);
        break;
    }
    case Tache::Stubble: {
        // Seeded separately (with 9) so the stubble pattern does not change drawPortrait's rng.
        Rng rng(seedFor(QString::fromLatin1(look.file), 9));
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(scaled(look.hair, 0.8), 90));
        for (int i = 0; i < 500; ++i) {
            // Angles 0.15..2.99 radians have positive sine, so the dots fall on the lower half of
            // an ellipse 80 * fw by 92 centred 20 px below kHead. The nearest dots are about 20 +
            // 0.15 * 92 * 0.55 ≈ 28 px below kHead.
            const double a = rng.range(0.15, 2.99);
            const double r = rng.range(0.55, 1.0);
            const QPointF at = h + QPointF(std::cos(a) * 80 * fw * r, 20 + std::sin(a) * 92 * r);
            // Dots above y 48 within 40 px of the centre line are skipped to keep the nose clear.
            if (at.y() < h.y() + 48 && std::abs(at.x() - h.x()) < 40)
                continue;
            p.drawEllipse(at, 1.3, 1.3);
        }
        break;
    }
    }

    // Glasses.
    if (look.glasses > 0) {
        const bool heavy = look.glasses == 2;
        const QColor frame = heavy ? QColor(30, 24, 20) : QColor(150, 140, 110);
        p.setPen(QPen(frame, heavy ? 6 : 3));
        p.setBrush(QColor(255, 255, 255, 26));
        for (int side = -1; side <= 1; side += 2) {
            // Each lens is 54 by 38 px. The arm runs from the outer lens edge to x 86 * fw, where
            // drawPortrait centres the ears.
            const QPointF c = h + QPointF(side * 36 * fw, 8);
            p.drawRoundedRect(QRectF(c.x() - 27, c.y() - 19, 54, 38), 12, 12);
            p.drawLine(c + QPointF(side * 27, -8), h + QPointF(side * 86 * fw, -4));
        }
        p.setBrush(Qt::NoBrush);
        QPainterPath bridge;
        // Joins the inner lens edges at ±(36 * fw - 27); with fw 1.0 that spans x -9 to 9.
        bridge.moveTo(h + QPointF(-36 * fw + 27, 0));
        bridge.quadTo(h + QPointF(0, -8), h + QPointF(36 * fw - 27, 0));
        p.drawPath(bridge);
    }
}

} // namespace

// The order matters: backdrop, zoomed neck, unzoomed body over the neck's base, then the zoomed
// head layers. The zoom is undone around drawBody so the shoulders keep their size. The result is
// kPortraitWidth * scale by kPortraitHeight * scale pixels, and the rng seeded by the file name
// feeds both the backdrop and the grain.
QImage drawPortrait(const QString &file, const QString &team, int scale)
{
    const Look look = lookFor(file, team);
    const TeamLook &teamColours = teamLook(team);
    Rng rng(seedFor(file));
    QImage big(int(W), int(H), QImage::Format_RGB32);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    drawBackdrop(p, look, teamColours, rng);

    // Clamping keeps any skin index inside the tone table.
    const QColor skin = skinTones()[std::clamp(look.skin, 0, int(skinTones().size()) - 1)];
    const double fw = look.faceWidth;

    // Neck, head and hair are drawn a little larger than the body for a closer framing.
    p.save();
    // Translate, scale, translate back: kHead stays fixed while points 100 px from it move to 112
    // px.
    p.translate(kHead);
    p.scale(1.12, 1.12);
    p.translate(-kHead);
    QPainterPath neck;
    // The neck starts 40 px below kHead, inside the face outline, so the face fill covers its top.
    neck.addRoundedRect(QRectF(kHead.x() - 50 * fw, kHead.y() + 40, 100 * fw, 150), 30, 30);
    QLinearGradient ng(kHead.x() - 50, 0, kHead.x() + 50, 0);
    ng.setColorAt(0, scaled(skin, 0.85));
    ng.setColorAt(1, scaled(skin, 0.6));
    p.setBrush(ng);
    p.setPen(Qt::NoPen);
    p.drawPath(neck);
    p.restore();
    drawBody(p, look);
    p.save();
    p.translate(kHead);
    p.scale(1.12, 1.12);
    p.translate(-kHead);

    // The back volume must come before the ears and face so they are painted over it.
    drawHair(p, look, skin, true);
    // Ears.
    for (int side = -1; side <= 1; side += 2) {
        // Ears are centred at 86 * fw, just inside the face edge at 88 * fw, so the face fill
        // covers their inner halves.
        const QPointF e = kHead + QPointF(side * 86 * fw, 8);
        p.setBrush(scaled(skin, 0.9));
        p.setPen(QPen(scaled(skin, 0.6), 1.5));
        p.drawEllipse(e, 16, 27);
    }
    const QPainterPath face = faceShape(fw);
    QRadialGradient g(kHead + QPointF(-30, -30), 170);
    g.setColorAt(0, scaled(skin, 1.08));
    g.setColorAt(0.6, skin);
    g.setColorAt(1, scaled(skin, 0.72));
    p.setBrush(g);
    p.setPen(QPen(scaled(skin, 0.55), 2));
    p.drawPath(face);
    // Features go after the face fill and before the front hair, so fringes cover the top of the
    // brows where they overlap.
    drawFace(p, look, skin);
    drawHair(p, look, skin, false);
    p.restore();
    p.end();

    // The conversion gives addGrain an RGB32 image. Grain is added after downscaling, so its size
    // is set in output pixels.
    QImage small = big.scaled(kPortraitWidth * scale, kPortraitHeight * scale, Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    addGrain(small, rng, 1.5);
    return small;
}

// A flat grey silhouette on a grey gradient with no Look, team, rng or grain. It uses the same
// canvas size and the same smooth downscale, so it matches drawPortrait's output size for the same
// scale. Every shape shares one colour, so their overlaps are invisible.
QImage drawUnknownPortrait(int scale)
{
    QImage big(int(W), int(H), QImage::Format_RGB32);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, H);
    bg.setColorAt(0, QColor(214, 214, 214));
    bg.setColorAt(1, QColor(182, 182, 182));
    p.fillRect(QRectF(0, 0, W, H), bg);
    const QColor shape(128, 128, 128);
    p.setPen(Qt::NoPen);
    p.setBrush(shape);
    QPainterPath body;
    body.moveTo(10, H + 10);
    body.lineTo(20, H * 0.88);
    body.cubicTo(30, H * 0.74, W * 0.22, H * 0.70, W * 0.38, H * 0.68);
    body.lineTo(W * 0.62, H * 0.68);
    body.cubicTo(W * 0.78, H * 0.70, W - 30, H * 0.74, W - 20, H * 0.88);
    body.lineTo(W - 10, H + 10);
    body.closeSubpath();
    p.drawPath(body);
    p.drawRoundedRect(QRectF(W / 2 - 46, H * 0.5, 92, H * 0.2), 30, 30);
    // The head is centred at 0.39 H, close to kHead's 0.40 H, so it lines up with real portraits.
    p.drawEllipse(QPointF(W / 2, H * 0.39), 88, 112);
    p.end();
    return big.scaled(kPortraitWidth * scale, kPortraitHeight * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace art
