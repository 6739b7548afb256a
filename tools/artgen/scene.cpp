/*
 * Paints a complete stadium photograph into a QImage, layer by layer from the top down: sky, roof,
 * stands of supporters, floodlights, advertising boards and a perspective pitch. drawStadium lays
 * out the horizontal bands, calls each painter in order, builds the metres-to-pixels pitch
 * transform and returns it, then blurs the stands and far grass. Every painter draws from the one
 * shared Rng, so the number and order of random draws fixes the whole picture: adding, removing or
 * reordering a draw changes everything painted after it. pitchScaleAt turns the returned transform
 * into pixels per metre for sizing figures, and drawShadow and finishPhoto are applied by callers
 * afterwards.
 */
#include "scene.h"

#include "kits.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Pitch size in metres; world x runs along the 105 m length and world y from the far touchline (0)
// toward the camera.
constexpr double kPitchLength = 105.0;
constexpr double kPitchWidth = 68.0;
// Negative world y is used for this strip, so the far edge of the drawn grass sits at y = -3.5.
constexpr double kBehindFarLine = 3.5; // grass between the far touchline and the boards

void drawSky(QPainter &p, const QRectF &r, const Stadium &st, Rng &rng)
{
    // The gradient runs top to bottom, so stop 0 is the top of the sky band and stop 1 its bottom,
    // near the stands.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    switch (st.light) {
    case Light::Day:
        g.setColorAt(0, QColor(78, 132, 200));
        g.setColorAt(1, QColor(170, 202, 232));
        break;
    case Light::Overcast:
        g.setColorAt(0, QColor(136, 142, 152));
        g.setColorAt(1, QColor(190, 194, 198));
        break;
    case Light::Dusk:
        g.setColorAt(0, QColor(18, 22, 58));
        g.setColorAt(0.55, QColor(74, 52, 96));
        g.setColorAt(0.85, QColor(182, 92, 70));
        g.setColorAt(1, QColor(236, 146, 70));
        break;
    case Light::Night:
        g.setColorAt(0, QColor(4, 6, 16));
        g.setColorAt(1, QColor(18, 22, 44));
        break;
    }
    p.fillRect(r, g);
    // Overcast and Night skies get no clouds and draw nothing from rng here.
    if (st.light == Light::Day || st.light == Light::Dusk) {
        // A few soft clouds.
        p.setPen(Qt::NoPen);
        // Each cloud is five overlapping radial puffs around one centre, spread up to half the
        // cloud width sideways and 6 units vertically.
        const int clouds = 3 + rng.below(4);
        for (int i = 0; i < clouds; ++i) {
            const QPointF c(r.left() + rng.uniform() * r.width(), r.top() + rng.range(0.15, 0.8) * r.height());
            const double w = rng.range(40, 140);
            const QColor cc = st.light == Light::Day ? QColor(255, 255, 255, 90) : QColor(240, 150, 120, 60);
            for (int k = 0; k < 5; ++k) {
                QRadialGradient rg(c + QPointF(rng.range(-w, w) * 0.5, rng.range(-6, 6)), w * rng.range(0.3, 0.6));
                rg.setColorAt(0, cc);
                rg.setColorAt(1, withAlpha(cc, 0));
                p.setBrush(rg);
                // The whole band is filled with the radial brush, but the gradient fades to alpha
                // 0 at its radius, so only the round puff shows.
                p.drawRect(r);
            }
        }
    }
}

// Brightness multiplier for the stands, roof and concrete in each light; the final return covers a
// value outside the four enumerators.
double lightFactor(Light l)
{
    switch (l) {
    case Light::Day: return 1.0;
    case Light::Overcast: return 0.85;
    case Light::Dusk: return 0.72;
    case Light::Night: return 0.78;
    }
    return 1.0;
}

QColor neutralClothes(Rng &rng)
{
    static const QList<QColor> n{QColor(236, 236, 232), QColor(30, 30, 34), QColor(70, 72, 80), QColor(40, 50, 96),
                                 QColor(150, 140, 120), QColor(120, 30, 30), QColor(200, 190, 170)};
    // Picks one of the seven fixed colours for supporters not wearing team colours.
    return n[rng.below(int(n.size()))];
}

// Draws one row of supporters of height h whose top edge is at y: a dark seat band, a lighter
// strip at 72% of the height, then people placed left to right. light multiplies every colour.
void drawRow(QPainter &p, double y, double h, double width, const Stadium &st, Rng &rng, double light)
{
    // Seats and shadow between the supporters.
    p.setPen(Qt::NoPen);
    p.setBrush(scaled(st.seats, 0.55 * light));
    p.drawRect(QRectF(0, y, width, h));
    p.setBrush(scaled(st.seats, 0.85 * light));
    p.drawRect(QRectF(0, y + h * 0.72, width, h * 0.16));

    const QList<QColor> &tones = skinTones();
    // Starting up to one row height left of 0 and running until width + h keeps people cut by the
    // edges from leaving bare seats at either end.
    double x = -h * rng.uniform();
    while (x < width + h) {
        // Spacing is 72–100% of the row height; with h = 7 people stand 5.04 to 7 units apart.
        const double step = h * rng.range(0.72, 1.0);
        // About 5% of places are left empty, though the step still advances.
        if (!rng.chance(0.05)) {
            const QColor shirt =
                (!st.fans.isEmpty() && rng.chance(0.68)) ? st.fans[rng.below(int(st.fans.size()))] : neutralClothes(rng);
            const double dy = rng.range(-0.08, 0.06) * h;
            const double bw = h * rng.range(0.66, 0.84);
            p.setBrush(scaled(shirt, light * rng.range(0.8, 1.05)));
            p.drawRoundedRect(QRectF(x - bw / 2, y + h * 0.38 + dy, bw, h * 0.7), bw * 0.3, bw * 0.3);
            if (rng.chance(0.12)) {
                // Arms up, or a scarf held high.
                const QColor arm = rng.chance(0.5) ? shirt : tones[rng.below(int(tones.size()))];
                p.setPen(QPen(scaled(arm, light), h * 0.16, Qt::SolidLine, Qt::RoundCap));
                const double spread = rng.range(0.15, 0.4) * h;
                // The two raised arms go from the shoulders up to 0.25 h above the row top, spread
                // 0.15–0.4 h either side of centre.
                p.drawLine(QPointF(x - bw * 0.35, y + h * 0.45 + dy), QPointF(x - spread, y - h * 0.25 + dy));
                p.drawLine(QPointF(x + bw * 0.35, y + h * 0.45 + dy), QPointF(x + spread, y - h * 0.25 + dy));
                p.setPen(Qt::NoPen);
            }
            const QColor skin = tones[rng.below(int(tones.size()))];
            p.setBrush(scaled(skin, light * rng.range(0.85, 1.0)));
            p.drawEllipse(QPointF(x + rng.range(-0.05, 0.05) * h, y + h * 0.26 + dy), h * 0.22, h * 0.25);
            if (rng.chance(0.35)) {
                // Hair or a cap.
                const QColor top = rng.chance(0.3) && !st.fans.isEmpty() ? st.fans[rng.below(int(st.fans.size()))]
                                                                         : QColor(30, 24, 20);
                p.setBrush(scaled(top, light));
                // Start angle 0 and span 180*16 sixteenths of a degree give the upper half of the
                // ellipse, covering the top of the head.
                p.drawChord(QRectF(x - h * 0.23, y + h * 0.01 + dy, h * 0.46, h * 0.36), 0, 180 * 16);
            }
        }
        x += step;
    }
}

// Paints up to three stripes from the given colours, starting at a random colour and wrapping
// around the list; returns without drawing when colours is empty.
void drawBanner(QPainter &p, const QRectF &r, const QList<QColor> &colours, Rng &rng, double light)
{
    if (colours.isEmpty())
        return;
    const int n = std::min<int>(3, int(colours.size()));
    const int start = rng.below(int(colours.size()));
    const bool vertical = rng.chance(0.5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        p.setBrush(scaled(colours[(start + i) % colours.size()], light));
        // The extra 0.5 on each stripe overlaps the next one so no gap shows between stripes.
        if (vertical)
            p.drawRect(QRectF(r.left() + r.width() * i / n, r.top(), r.width() / n + 0.5, r.height()));
        else
            p.drawRect(QRectF(r.left(), r.top() + r.height() * i / n, r.width(), r.height() / n + 0.5));
    }
}

// Fills area with st.tiers tiers stacked upward. Each tier but the top takes half of the height
// left above it and the top tier takes the rest: for an area from 200 down to 0 with three tiers
// that gives 200–100, 100–50 and 50–0.
void drawStands(QPainter &p, const QRectF &area, const Stadium &st, Rng &rng)
{
    const double light = lightFactor(st.light);
    // Zero or negative tier counts still draw one tier.
    const int tiers = std::max(1, st.tiers);
    // Upper tiers are farther away: thinner rows.
    double bottom = area.bottom();
    for (int t = 0; t < tiers; ++t) {
        const double share = (t == tiers - 1) ? 1.0 : 0.5;
        const double top = (t == tiers - 1) ? area.top() : bottom - (bottom - area.top()) * share;
        // Row height shrinks by 0.78 per tier: 7, 5.46, 4.26 for a rowHeight of 7.
        const double baseRow = st.rowHeight * std::pow(0.78, t);
        const double fascia = baseRow * 1.1;
        // Rows from the back to the front, so nearer rows overlap the ones behind.
        std::vector<std::pair<double, double>> rows;
        // Rows start above the tier's concrete front, which is one fascia (1.1 row heights) tall.
        double y = bottom - fascia;
        // Rows are collected upward until one passes above the tier top by a whole row, so the top
        // is always covered; the caller's clip cuts the overflow.
        while (y > top - baseRow) {
            const double f = (y - top) / std::max(1.0, bottom - top);
            // f is 1 at the tier bottom and 0 at its top, so rows shrink to 72% of baseRow at the
            // top of the tier.
            const double h = baseRow * (0.72 + 0.28 * f);
            y -= h;
            rows.emplace_back(y, h);
        }
        // Collected bottom-up; reversing makes the farthest row draw first.
        std::reverse(rows.begin(), rows.end());
        // Each row is drawn 2% taller than its slot to hide seams, and tiers above the first get
        // 10% less light.
        for (const auto &[ry, rh] : rows)
            drawRow(p, ry, rh * 1.02, area.width(), st, rng, light * (t == 0 ? 1.0 : 0.9));
        // Tier front: concrete with banners hung over it.
        QLinearGradient fg(0, bottom - fascia, 0, bottom);
        const QColor concrete = scaled(QColor(150, 150, 146), light);
        fg.setColorAt(0, concrete);
        fg.setColorAt(1, scaled(concrete, 0.7));
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        // The concrete front is drawn after the rows so it covers the lowest row's lower edge.
        p.drawRect(QRectF(area.left(), bottom - fascia, area.width(), fascia));
        if (st.banners) {
            double bx = rng.range(0, 40);
            while (bx < area.width()) {
                const double bw = fascia * rng.range(3, 9);
                if (rng.chance(0.55))
                    drawBanner(p, QRectF(bx, bottom - fascia * 1.6, bw, fascia * 1.5), st.fans, rng, light);
                bx += bw + fascia * rng.range(2, 10);
            }
        }
        // The next tier starts where this one ended.
        bottom = top;
    }
    // Shadow under the roof.
    QLinearGradient shade(0, area.top(), 0, area.bottom());
    // The shade is darkest at the top of the stands and gone at their bottom.
    const int topAlpha = st.light == Light::Day ? 150 : 110;
    shade.setColorAt(0, QColor(0, 0, 0, topAlpha));
    shade.setColorAt(0.6, QColor(0, 0, 0, topAlpha / 3));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(area, shade);
}

// Fills the roof band with a gradient, bright at the outer edge and dark underneath, then draws
// diagonal trusses.
void drawRoof(QPainter &p, const QRectF &band, const Stadium &st, Rng &rng)
{
    QLinearGradient g(band.topLeft(), band.bottomLeft());
    const double light = lightFactor(st.light);
    g.setColorAt(0, scaled(QColor(120, 122, 128), light * 0.8));
    g.setColorAt(0.3, scaled(QColor(60, 62, 68), light * 0.8));
    g.setColorAt(1, scaled(QColor(24, 24, 28), light));
    p.fillRect(band, g);
    // Roof trusses.
    p.setPen(QPen(scaled(QColor(40, 40, 46), light), std::max(1.0, band.height() * 0.05)));
    // Trusses are 2.2 band heights apart, each slanting 0.8 band heights to the right from top to
    // bottom.
    for (double x = rng.range(0, 30); x < band.right(); x += band.height() * 2.2)
        p.drawLine(QPointF(x, band.top()), QPointF(x + band.height() * 0.8, band.bottom()));
}

void drawFloodlights(QPainter &p, const QRectF &band, const Stadium &st, Rng &rng)
{
    // Floodlights only show when enabled and the light is Overcast, Dusk or Night; on Day nothing
    // is drawn or drawn from rng.
    if (!st.floodlights || st.light == Light::Day)
        return;
    const double y = band.top() + band.height() * 0.55;
    // Between 7 and 11 lamps across the width, never closer than 18 units.
    const double spacing = std::max(18.0, band.width() / rng.range(7, 11));
    for (double x = rng.range(5, spacing); x < band.width(); x += spacing) {
        // Each glow's radius is 1.6–2.4 band heights, wider than the band, so it spills over the
        // sky and stands; the bright bar drawn over it is the lamp.
        const double r = band.height() * rng.range(1.6, 2.4);
        QRadialGradient g(QPointF(x, y), r);
        g.setColorAt(0, QColor(255, 255, 240, st.light == Light::Night ? 210 : 160));
        g.setColorAt(0.15, QColor(255, 250, 220, 110));
        g.setColorAt(1, QColor(255, 240, 200, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(x, y), r, r);
        p.setBrush(QColor(255, 255, 246));
        p.drawRect(QRectF(x - band.height() * 0.35, y - band.height() * 0.12, band.height() * 0.7, band.height() * 0.24));
    }
}

// Paints the advertising boards as panels 5–10 board heights wide from a little left of 0 to the
// right edge.
void drawBoards(QPainter &p, const QRectF &r, const Stadium &st, Rng &rng)
{
    static const QList<QColor> backs{QColor(20, 60, 150), QColor(200, 20, 30), QColor(250, 250, 250), QColor(10, 10, 12),
                                     QColor(240, 200, 0),  QColor(0, 120, 70),  QColor(230, 110, 0)};
    static const char *words[] = {"VANTARO 2002", "KOREA JAPAN", "GOAL", "2002", "FAIR PLAY", "STADIUM", "SEOUL",
                                  "YOKOHAMA"};
    // Boards keep 95% brightness away from daylight instead of lightFactor's darker values.
    const double light = st.light == Light::Day ? 1.0 : 0.95; // boards are lit
    double x = -rng.range(0, 60);
    while (x < r.right()) {
        const double w = r.height() * rng.range(5, 10);
        const QColor back = backs[rng.below(int(backs.size()))];
        p.setPen(Qt::NoPen);
        p.setBrush(scaled(back, light));
        p.drawRect(QRectF(x, r.top(), w, r.height()));
        // Light backgrounds (luma above 150) get dark blue lettering, dark ones white.
        const QColor ink = luma(back) > 150 ? QColor(20, 40, 120) : QColor(255, 255, 255);
        // The fixed 8 matches the length of words.
        const QString word = QString::fromLatin1(words[rng.below(8)]);
        p.setBrush(scaled(ink, light));
        p.setRenderHint(QPainter::Antialiasing);
        p.drawPath(textPath(word, QRectF(x + w * 0.08, r.top() + r.height() * 0.2, w * 0.84, r.height() * 0.6), false));
        p.setPen(QPen(QColor(0, 0, 0, 120), 1));
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        x += w;
    }
    // Top edge and the shadow the boards cast on the grass.
    p.setPen(QPen(QColor(30, 30, 30), std::max(1.0, r.height() * 0.06)));
    p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
}

// Sets the two alternating stripe colours for the grass in each light; a is the darker of each
// pair.
void grassColours(Light l, QColor &a, QColor &b)
{
    switch (l) {
    case Light::Day: a = QColor(64, 142, 58); b = QColor(82, 162, 70); break;
    case Light::Overcast: a = QColor(62, 118, 60); b = QColor(76, 134, 70); break;
    case Light::Dusk: a = QColor(44, 112, 50); b = QColor(56, 128, 60); break;
    case Light::Night: a = QColor(34, 122, 58); b = QColor(46, 142, 68); break;
    }
}

// Draws the goal on the goal line at world x, with its net reaching 2 m behind the line in the
// direction dir (-1 or +1).
void drawGoal(QPainter &p, const QTransform &t, double x, double dir)
{
    // Posts are vertical in the picture; their height follows the local scale.
    const double y1 = 34 - 3.66, y2 = 34 + 3.66;
    const QPointF b1 = t.map(QPointF(x, y1)), b2 = t.map(QPointF(x, y2));
    const QPointF n1 = t.map(QPointF(x + dir * 2.0, y1)), n2 = t.map(QPointF(x + dir * 2.0, y2));
    // Heights are metres times the pixels per metre at each base, so the posts stand upright in
    // the image instead of following the perspective: 2.44 m for the crossbar, 1.5 m at the back
    // of the net.
    const double h1 = 2.44 * pitchScaleAt(t, b1), h2 = 2.44 * pitchScaleAt(t, b2);
    const double hn1 = 1.5 * pitchScaleAt(t, n1), hn2 = 1.5 * pitchScaleAt(t, n2);
    const QPointF t1 = b1 - QPointF(0, h1), t2 = b2 - QPointF(0, h2);
    const QPointF m1 = n1 - QPointF(0, hn1), m2 = n2 - QPointF(0, hn2);
    // Net.
    QPolygonF back;
    back << n1 << m1 << m2 << n2;
    p.setPen(QPen(QColor(235, 235, 235, 90), std::max(0.5, h1 * 0.012)));
    p.setBrush(QColor(255, 255, 255, 28));
    QPolygonF net;
    // The outline runs from the posts over the crossbar to the top of the back frame and down to
    // the ground behind, forming the side and roof of the net as one translucent shape.
    net << b1 << t1 << m1 << m2 << t2 << b2 << n2 << n1;
    p.drawPolygon(net);
    // Eleven lines across the top and back of the net, spaced at twelfths of the goal width.
    for (int k = 1; k < 12; ++k) {
        const double f = k / 12.0;
        p.drawLine(t1 + (t2 - t1) * f, m1 + (m2 - m1) * f);
        p.drawLine(m1 + (m2 - m1) * f, n1 + (n2 - n1) * f);
    }
    // Four lines between the posts, at fifths of their height.
    for (int k = 1; k < 5; ++k) {
        const double f = k / 5.0;
        p.drawLine(t1 + (b1 - t1) * f, t2 + (b2 - t2) * f);
    }
    // Frame thickness is 5% of the near post's height, never less than 1 unit.
    const double w = std::max(1.0, h1 * 0.05);
    p.setPen(QPen(QColor(250, 250, 250), w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(b1, t1);
    p.drawLine(b2, t2);
    p.drawLine(t1, t2);
}

// Paints the grass, markings and goals in perspective, then the haze. The painter's transform is
// set to t inside save/restore, so coordinates here are metres until restore.
void drawPitch(QPainter &p, const QRectF &area, const QTransform &t, const Stadium &st)
{
    p.save();
    p.setClipRect(area);
    QColor a, b;
    grassColours(st.light, a, b);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(t, true);
    p.setPen(Qt::NoPen);
    // Stripes are 5.25 m wide; k from -16 to 35 covers world x from -84 m to 189 m, and each
    // stripe runs from 4.5 m behind the far line to 143.5 m in front of it, wider than any view.
    const double stripe = kPitchLength / 20.0;
    for (int k = -16; k < 36; ++k) {
        p.setBrush(k % 2 ? a : b);
        p.drawRect(QRectF(k * stripe, -kBehindFarLine - 1, stripe + 0.02, kPitchWidth + 80));
    }
    // Pitch markings.
    QPen line(QColor(245, 245, 240, 225), 0.14);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, kPitchLength, kPitchWidth));
    p.drawLine(QPointF(kPitchLength / 2, 0), QPointF(kPitchLength / 2, kPitchWidth));
    p.drawEllipse(QPointF(kPitchLength / 2, kPitchWidth / 2), 9.15, 9.15);
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? 0 : kPitchLength;
        const double d = side == 0 ? 1 : -1;
        QPolygonF box;
        // The penalty area is 16.5 m deep and spans y 13.84–54.16, 40.32 m centred on y = 34; the
        // goal area below is 5.5 m deep and 18.32 m wide.
        box << QPointF(x0, 13.84) << QPointF(x0 + d * 16.5, 13.84) << QPointF(x0 + d * 16.5, 54.16) << QPointF(x0, 54.16);
        p.drawPolyline(box);
        QPolygonF six;
        six << QPointF(x0, 24.84) << QPointF(x0 + d * 5.5, 24.84) << QPointF(x0 + d * 5.5, 43.16) << QPointF(x0, 43.16);
        p.drawPolyline(six);
        // The arc outside the penalty area: the circle around the spot beyond x0 + 16.5.
        const QRectF arc(x0 + d * 11 - 9.15, 34 - 9.15, 18.3, 18.3);
        // The penalty spot is 11 m out, 5.5 m short of the area's edge, so only the part of its
        // 9.15 m circle where the cosine exceeds 5.5/9.15 lies outside; acos gives about 53°, and
        // the arc spans twice that about the direction facing away from the goal.
        const double half = std::acos(5.5 / 9.15) * 180.0 / M_PI;
        // Qt takes arc angles in sixteenths of a degree; side 0 centres the arc on 0° and side 1
        // on 180°.
        p.drawArc(arc, int((side == 0 ? -half : 180 - half) * 16), int(2 * half * 16));
        p.setBrush(QColor(245, 245, 240, 225));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x0 + d * 11, 34), 0.22, 0.22);
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        for (double cy : {0.0, kPitchWidth})
            p.drawEllipse(QPointF(x0, cy), 1.0, 1.0);
    }
    p.setBrush(QColor(245, 245, 240, 225));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(kPitchLength / 2, kPitchWidth / 2), 0.25, 0.25);
    p.restore();

    // Goals, when their side of the pitch is in view.
    p.save();
    // The clip reaches one pitch-area height above the horizon so posts and crossbars rising over
    // the boards are not cut off.
    p.setClipRect(area.adjusted(0, -area.height(), 0, 0));
    p.setRenderHint(QPainter::Antialiasing);
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 0 : kPitchLength;
        const QPointF base = t.map(QPointF(x, 34));
        // A goal is drawn only when its line centre maps to within 200 units of the image's sides.
        if (st.goals && base.x() > -200 && base.x() < area.width() + 200)
            drawGoal(p, t, x, side == 0 ? -1 : 1);
    }
    p.restore();

    // Floodlit grass is brighter nearer the camera; a little haze far away.
    QLinearGradient haze(area.topLeft(), area.bottomLeft());
    haze.setColorAt(0, QColor(255, 255, 255, st.light == Light::Night ? 10 : 34));
    haze.setColorAt(0.4, QColor(255, 255, 255, 0));
    haze.setColorAt(1, QColor(0, 0, 0, st.light == Light::Dusk ? 60 : 20));
    p.fillRect(area, haze);
}

} // namespace

// Maps the image point back to metres, maps points half a metre either side along the pitch length
// forward again, and returns the pixel distance between them. A transform that cannot be inverted
// gives 1.0.
double pitchScaleAt(const QTransform &pitch, QPointF imagePoint)
{
    bool invertible = false;
    const QTransform inv = pitch.inverted(&invertible);
    if (!invertible)
        return 1.0;
    const QPointF w = inv.map(imagePoint);
    const QPointF a = pitch.map(w - QPointF(0.5, 0));
    const QPointF b = pitch.map(w + QPointF(0.5, 0));
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

QTransform drawStadium(QImage &image, const Stadium &st, Rng &rng, int scale)
{
    // W and H are the picture's size in its own units; the painter is scaled so every length below
    // is in those units.
    const double W = image.width() / double(scale), H = image.height() / double(scale);
    image.fill(QColor(40, 44, 52)); // antialiased edges blend with what is underneath
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);

    // Bands from the top: sky down to standTop, a roof band straddling standTop (30% above, 70%
    // below), stands down to the boards, boards of height boardH ending at the horizon, pitch
    // below. With H = 400, standTop 0.1 and horizon 0.5, rowHeight 7: roof 35.8–49.8, stands
    // 49.8–189.5, boards 189.5–200.
    const double horizon = st.horizon * H;
    const double boardH = std::max(6.0, st.rowHeight * 1.5);
    const double standTop = st.standTop * H;
    const double roofH = std::max(8.0, H * 0.035);

    // With standTop 0 there is no sky or roof and the stands start at the top edge.
    if (standTop > 0) {
        drawSky(p, QRectF(0, 0, W, standTop), st, rng);
        drawRoof(p, QRectF(0, standTop - roofH * 0.3, W, roofH), st, rng);
    }
    const QRectF standArea(0, standTop + (standTop > 0 ? roofH * 0.7 : 0), W,
                           horizon - boardH - standTop - (standTop > 0 ? roofH * 0.7 : 0));
    // The stands are skipped when the boards leave no room for them; the clip keeps rows that
    // overflow the area off the roof and boards.
    if (standArea.height() > 0) {
        p.save();
        p.setClipRect(standArea);
        drawStands(p, standArea, st, rng);
        p.restore();
    }
    // Floodlights come after the stands so their glow lies over the top rows.
    if (standTop > 0)
        drawFloodlights(p, QRectF(0, standTop - roofH * 0.3, W, roofH), st, rng);
    drawBoards(p, QRectF(0, horizon - boardH, W, boardH), st, rng);

    // The pitch: the far edge (behind the far touchline) meets the boards.
    const QPolygonF world({QPointF(st.viewX0, -kBehindFarLine), QPointF(st.viewX1, -kBehindFarLine),
                           QPointF(st.viewX1, st.nearWorldY), QPointF(st.viewX0, st.nearWorldY)});
    // The far boundary spans the full width at the horizon; the near one is depthRatio image
    // widths wide at the bottom, centred skew widths off the middle. With depthRatio 3 and no skew
    // it runs from -W to 2W.
    const double nearCentre = W / 2 + st.skew * W;
    const double nearHalf = W / 2 * st.depthRatio;
    const QPolygonF screen({QPointF(0, horizon), QPointF(W, horizon), QPointF(nearCentre + nearHalf, H),
                            QPointF(nearCentre - nearHalf, H)});
    QTransform t;
    // quadToQuad finds the projective transform taking the world rectangle's corners to the screen
    // trapezoid's, in the same order.
    QTransform::quadToQuad(world, screen, t);
    const QRectF pitchArea(0, horizon, W, H - horizon);
    drawPitch(p, pitchArea, t, st);
    p.end();

    // Depth of field: the stands soften most, the far grass a little.
    const int standBottom = int(horizon);
    // Blur areas are in image pixels, so positions and radii are multiplied back by scale;
    // everything above the horizon gets the full crowd blur.
    blurRect(image, QRect(0, 0, int(W) * scale, standBottom * scale), st.crowdBlur * scale);
    // The far quarter of the pitch, starting 2 units above the horizon, gets 40% of the crowd
    // blur.
    blurRect(image, QRect(0, (standBottom - 2) * scale, int(W) * scale, (int((H - horizon) * 0.25) + 4) * scale),
             st.crowdBlur * 0.4 * scale);
    return t;
}

// Draws a soft dark ellipse centred on the feet: width across, squashed to 22% of that vertically,
// alpha at the centre fading to 0 at the rim.
void drawShadow(QPainter &p, QPointF feet, double width, double alpha)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(feet, width / 2);
    g.setColorAt(0, QColor(0, 0, 0, int(alpha * 255)));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // Scaling about the feet, not the origin, keeps the squashed ellipse centred on them.
    p.translate(feet);
    p.scale(1.0, 0.22);
    p.translate(-feet);
    p.drawEllipse(feet, width / 2, width / 2);
    p.restore();
}

// Applies the vignette first and the grain on top of it.
void finishPhoto(QImage &image, Rng &rng, double grain, double vignetteStrength)
{
    vignette(image, vignetteStrength);
    addGrain(image, rng, grain);
}

} // namespace art
