/*
 * Draws stylised footballers and a ball with QPainter in "figure units", where y grows downward,
 * the hips sit near the origin and one unit is roughly the standing height (head top near -0.45,
 * sole at 0.54). A Pose of joint angles is turned by build into a Skeleton of joint points.
 * placement then scales and shifts that skeleton so the lowest boot rests on a ground point, and
 * drawFigure paints the parts back to front under that transform. Front and back views are
 * mirrored by rewriting the pose, side views by a negative x scale. figureMarks repeats the same
 * pose and placement steps so its points match the drawing.
 */
#include "figure.h"

#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;
// Limb lengths are in figure units, so they scale with the height given to placement. Thigh and
// shin are further multiplied by the pose's per-leg length factors.
constexpr double kUpperArm = 0.165;
constexpr double kForearm = 0.145;
constexpr double kThigh = 0.245;
constexpr double kShin = 0.235;
constexpr double kSole = 0.040;   // ankle to the bottom of the boot
// Pen width in figure units. QPen is not cosmetic here, so outlines thicken and thin with the
// figure's size.
constexpr double kOutline = 0.0035;

// Light from the upper left: a gradient across the part plus a thin darker outline.
void fillShaded(QPainter &p, const QPainterPath &path, const QColor &base, double dim = 1.0, bool outline = true)
{
    // dim darkens the whole part (0.80 for far-side limbs). The gradient runs from the bounding
    // box's top-left towards its right edge at 35% of its height, from 112% brightness down to
    // 70%.
    const QColor c = scaled(base, dim);
    const QRectF r = path.boundingRect();
    QLinearGradient g(r.topLeft(), QPointF(r.right(), r.top() + r.height() * 0.35));
    g.setColorAt(0.0, scaled(c, 1.12));
    g.setColorAt(0.45, c);
    g.setColorAt(1.0, scaled(c, 0.70));
    p.setBrush(g);
    p.setPen(outline ? QPen(scaled(c, 0.45), kOutline) : QPen(Qt::NoPen));
    p.drawPath(path);
}

QColor gloveColour(const Kit &kit)
{
    // Dark gloves on a light shirt and near-white gloves otherwise, so the hands stay visible
    // against the kit.
    return luma(kit.shirt) > 150 ? QColor(30, 30, 34) : QColor(240, 240, 236);
}

// Joint positions in untransformed figure units. Index 0 is the near limb in side view and the -x
// limb in front and back views.
struct Skeleton {
    QTransform torso;         // local torso frame (upright, hips at origin) to figure units
    QPointF shoulder[2], elbow[2], wrist[2], hand[2];
    QPointF hip[2], knee[2], ankle[2];
    double shinAngle[2];
    QPointF neckTop;
    double headAngle;         // degrees
};

// Arm and leg angles are absolute, measured from straight down; they are not relative to the lean.
// Each elbow or knee angle is added to its limb's angle. Only the shoulders and neck follow the
// torso rotation; the hips stay fixed at y 0.02, so lean tilts the upper body over still legs.
// With a default pose, ankle y = 0.02 + 0.245 + 0.235 = 0.50.
Skeleton build(const Pose &pose)
{
    Skeleton s;
    s.torso.rotateRadians(pose.lean);
    const bool side = pose.view == View::Side;
    for (int i = 0; i < 2; ++i) {
        // Side view stacks both shoulders almost on the body's centre line. Front and back views
        // spread them to the shirt's width.
        const double sx = side ? (i == 0 ? 0.012 : -0.012) : (i == 0 ? -0.105 : 0.105);
        s.shoulder[i] = s.torso.map(QPointF(sx, -0.272));
        s.elbow[i] = s.shoulder[i] + downDir(pose.arm[i]) * kUpperArm;
        const double fa = pose.arm[i] + pose.elbow[i];
        s.wrist[i] = s.elbow[i] + downDir(fa) * kForearm;
        // The hand centre lies a little beyond the wrist along the forearm.
        s.hand[i] = s.wrist[i] + downDir(fa) * 0.024;
        const double hx = side ? (i == 0 ? 0.008 : -0.008) : (i == 0 ? -0.052 : 0.052);
        s.hip[i] = QPointF(hx, 0.02);
        s.knee[i] = s.hip[i] + downDir(pose.leg[i]) * kThigh * pose.thighLength[i];
        s.shinAngle[i] = pose.leg[i] + pose.knee[i];
        s.ankle[i] = s.knee[i] + downDir(s.shinAngle[i]) * kShin * pose.shinLength[i];
    }
    s.neckTop = s.torso.map(QPointF(0, -0.325));
    // Kept in degrees because QPainter::rotate and QTransform::rotate take degrees.
    s.headAngle = (pose.lean + pose.headTilt) * 180.0 / kPi;
    return s;
}

void drawBoot(QPainter &p, const Skeleton &s, int i, View view, double dim)
{
    const QColor boot(24, 24, 26);
    if (view == View::Side) {
        const QPointF down = downDir(s.shinAngle[i]);
        // Forward along the foot is a quarter turn from the shin, tipped 0.12 rad, so with a
        // vertical shin the toe points towards +x, the way the side figure faces.
        const QPointF fwd = downDir(s.shinAngle[i] + kPi / 2 - 0.12);
        const QPointF heel = s.ankle[i] + down * 0.016 - fwd * 0.022;
        const QPointF toe = s.ankle[i] + down * 0.024 + fwd * 0.082;
        // Heel end wider than toe end. The white line drawn next is a stripe along the side of the
        // boot.
        fillShaded(p, capsule(heel, toe, 0.024, 0.016), boot, dim);
        p.setPen(QPen(scaled(QColor(230, 230, 230), dim), 0.007, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(heel + fwd * 0.03 - down * 0.004, toe - fwd * 0.03 - down * 0.002);
    } else {
        // Front and back views show the boot as a flat ellipse nudged outward from the centre
        // line.
        const double out = (i == 0 ? -1 : 1) * 0.006;
        QPainterPath b;
        b.addEllipse(s.ankle[i] + QPointF(out, 0.018), 0.030, 0.024);
        fillShaded(p, b, boot, dim);
    }
}

void drawLeg(QPainter &p, const Person &who, const Skeleton &s, int i, View view, double dim)
{
    const QPointF hip = s.hip[i], knee = s.knee[i], ankle = s.ankle[i];
    // Skin first, then the boot, then the sock over the lower shin and the top of the boot. The
    // sock's square top hides under the turned-down band.
    fillShaded(p, capsule(hip, knee, 0.041, 0.031), who.skin, dim);
    fillShaded(p, capsule(knee, ankle, 0.031, 0.020), who.skin, dim);
    drawBoot(p, s, i, view, dim);
    const QPointF sockTop = knee + (ankle - knee) * 0.2;
    // The sock runs from 20% down the shin to 4% past the ankle.
    fillShaded(p, capsule(sockTop, ankle + (ankle - knee) * 0.04, 0.033, 0.024, false, true), who.kit.socks, dim);
    // Turned-down band at the top of the sock.
    const QPointF bandEnd = knee + (ankle - knee) * 0.27;
    // Both ends are square and there is no outline, so the band reads as a fold of the same sock
    // in a darker shade.
    fillShaded(p, capsule(sockTop, bandEnd, 0.034, 0.032, false, false), scaled(who.kit.socks, 0.84), dim, false);
}

// only picks one leg's half (0 or 1); the pelvis block is added only for the whole pair. Each leg
// of the shorts covers the top 48% of the thigh, with a round end at the hip and a square hem. The
// pelvis is in untransformed units, matching the hips, which ignore lean.
QPainterPath shortsPath(const Skeleton &s, View view, int only = -1)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int i = 0; i < 2; ++i) {
        if (only >= 0 && i != only)
            continue;
        const QPointF end = s.hip[i] + (s.knee[i] - s.hip[i]) * 0.48;
        path = unite(path, capsule(s.hip[i], end, 0.054, 0.050, true, false));
    }
    if (only < 0) {
        QPainterPath pelvis;
        if (view == View::Side)
            pelvis.addRoundedRect(QRectF(-0.072, -0.035, 0.144, 0.10), 0.03, 0.03);
        else
            pelvis.addRoundedRect(QRectF(-0.102, -0.035, 0.204, 0.095), 0.02, 0.02);
        path = unite(path, pelvis);
    }
    return path;
}

// Bit flags: WholeArm is UpperArm | Forearm, so drawFigure can draw the two halves at different
// points in the paint order.
enum ArmPart { WholeArm = 3, UpperArm = 1, Forearm = 2 };

void drawArm(QPainter &p, const Person &who, const Skeleton &s, int i, double dim, int parts = WholeArm)
{
    const QPointF sh = s.shoulder[i], el = s.elbow[i], wr = s.wrist[i];
    // Keepers always get sleeves, even with a sleeveless kit.
    const bool sleeves = !(who.kit.sleeveless && !who.keeper);
    if (parts & UpperArm) {
        fillShaded(p, capsule(sh, el, 0.028, 0.022), who.skin, dim);
        // Keeper shirts cover the whole upper arm. Outfield sleeves stop at 58% of it, with a trim
        // cuff from 52% to 58%.
        if (sleeves && who.keeper) {
            fillShaded(p, capsule(sh, el, 0.041, 0.031), who.kit.shirt, dim);
        } else if (sleeves) {
            const QPointF end = sh + (el - sh) * 0.58;
            fillShaded(p, capsule(sh, end, 0.041, 0.035, true, false), who.kit.shirt, dim);
            const QPointF cuff = sh + (el - sh) * 0.52;
            fillShaded(p, capsule(cuff, end, 0.0355, 0.0345, false, false), who.kit.trim, dim, false);
        }
    }
    if (parts & Forearm) {
        fillShaded(p, capsule(el, wr, 0.022, 0.017), who.skin, dim);
        if (who.keeper) {
            fillShaded(p, capsule(el, wr, 0.031, 0.025), who.kit.shirt, dim);
            // The keeper's wrist cuff covers the last 10% of the forearm.
            fillShaded(p, capsule(wr - (wr - el) * 0.10, wr, 0.026, 0.025, false, false), who.kit.trim, dim, false);
        }
        QPainterPath hand;
        // The larger ellipse gives keepers a glove instead of a bare hand.
        const double hr = who.keeper ? 0.029 : 0.021;
        hand.addEllipse(s.hand[i], hr, hr * 1.1);
        fillShaded(p, hand, who.keeper ? gloveColour(who.kit) : who.skin, dim);
    }
}

QPainterPath torsoPath(View view, bool back)
{
    QPainterPath t;
    if (view == View::Side) {
        t.moveTo(-0.030, -0.318);
        t.cubicTo(-0.070, -0.300, -0.078, -0.240, -0.066, -0.170);
        t.cubicTo(-0.056, -0.100, -0.062, -0.020, -0.066, 0.040);
        t.lineTo(0.064, 0.040);
        t.cubicTo(0.066, -0.040, 0.060, -0.120, 0.080, -0.200);
        t.cubicTo(0.088, -0.260, 0.070, -0.300, 0.034, -0.318);
        t.quadTo(0.0, -0.300, -0.030, -0.318);
        return t;
    }
    t.moveTo(-0.044, -0.318);
    t.cubicTo(-0.080, -0.306, -0.118, -0.300, -0.128, -0.268);
    t.cubicTo(-0.130, -0.230, -0.114, -0.210, -0.110, -0.190);
    t.cubicTo(-0.100, -0.120, -0.092, -0.080, -0.104, 0.045);
    t.quadTo(0.0, 0.056, 0.104, 0.045);
    t.cubicTo(0.092, -0.080, 0.100, -0.120, 0.110, -0.190);
    t.cubicTo(0.114, -0.210, 0.130, -0.230, 0.128, -0.268);
    t.cubicTo(0.118, -0.300, 0.080, -0.306, 0.044, -0.318);
    if (back)
        t.quadTo(0.0, -0.306, -0.044, -0.318);
    else
        t.quadTo(0.0, -0.270, -0.044, -0.318);
    return t;
}

void drawPattern(QPainter &p, const Kit &kit, const QPainterPath &clip, double dim)
{
    if (kit.pattern == Pattern::Plain)
        return;
    p.save();
    // Pattern coordinates are in the torso frame, so the clip to the shirt outline trims every
    // band to the body.
    p.setClipPath(clip, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    const QColor c2 = scaled(kit.second, dim);
    if (kit.pattern == Pattern::Stripes) {
        const double w = 0.034;
        // Odd k only: six stripes of width w centred at odd multiples of w (x = ±0.034, ±0.102,
        // ±0.170), leaving a shirt-coloured gap of w between them.
        for (int k = -5; k <= 5; k += 2) {
            QLinearGradient g(QPointF(k * w - w / 2, 0), QPointF(k * w + w / 2, 0));
            g.setColorAt(0, scaled(c2, 1.0));
            g.setColorAt(1, scaled(c2, 0.86));
            p.setBrush(g);
            p.drawRect(QRectF(k * w - w / 2, -0.4, w, 0.5));
        }
    } else if (kit.pattern == Pattern::Checks) {
        const double w = 0.042;
        p.setBrush(c2);
        for (int row = -9; row <= 2; ++row) {
            for (int col = -4; col <= 4; ++col) {
                // Checkerboard over rows y from -0.378 to 0.126. In C++ a negative odd sum gives
                // remainder -1, so only even sums, negative ones included, are filled.
                if ((row + col) % 2 == 0)
                    p.drawRect(QRectF(col * w - w / 2, row * w, w, w));
            }
        }
    } else if (kit.pattern == Pattern::Sash) {
        p.setBrush(c2);
        QPolygonF sash;
        // A diagonal band from the upper left of the chest to the right hip.
        sash << QPointF(-0.13, -0.30) << QPointF(-0.08, -0.30) << QPointF(0.13, 0.0) << QPointF(0.13, 0.05);
        p.drawPolygon(sash);
    }
    // Re-apply the volume the flat pattern lost.
    QLinearGradient shade(QPointF(-0.12, 0), QPointF(0.12, 0));
    shade.setColorAt(0, QColor(255, 255, 255, 30));
    shade.setColorAt(0.5, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 70));
    p.setBrush(shade);
    p.drawRect(QRectF(-0.2, -0.4, 0.4, 0.5));
    p.restore();
}

void drawNumber(QPainter &p, const QString &text, const QRectF &box, const Kit &kit, double dim, bool condensed)
{
    const QPainterPath digits = textPath(text, box, condensed, 1.0);
    const QColor fill = scaled(kit.number, dim);
    p.setBrush(fill);
    // The edge contrasts with the shirt rather than the number: a lighter number gets a darker
    // shirt edge, and a darker number a lighter one. Its width is 3% of the box height.
    const QColor edge = luma(kit.number) > luma(kit.shirt) ? scaled(kit.shirt, 0.6) : scaled(kit.shirt, 1.3);
    p.setPen(QPen(edge, box.height() * 0.03));
    p.drawPath(digits);
}

void drawTorso(QPainter &p, const Person &who, const Skeleton &s, const Pose &pose, double dim)
{
    const bool back = pose.view == View::Back;
    p.save();
    // Combines the lean rotation with the placement transform already on the painter, so
    // everything until restore is drawn in torso coordinates.
    p.setTransform(s.torso, true);
    const QPainterPath shirt = torsoPath(pose.view, back);
    fillShaded(p, shirt, who.kit.shirt, dim);
    drawPattern(p, who.kit, shirt, dim);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(scaled(who.kit.shirt, 0.45 * dim), kOutline));
    // Re-strokes the outline because the pattern was painted over fillShaded's edge.
    p.drawPath(shirt);

    // Collar.
    p.setPen(QPen(scaled(who.kit.trim, dim), 0.011, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (pose.view == View::Side) {
        p.drawLine(QPointF(-0.028, -0.316), QPointF(0.032, -0.314));
    } else if (back) {
        QPainterPath c;
        c.moveTo(-0.042, -0.314);
        c.quadTo(0.0, -0.302, 0.042, -0.314);
        p.drawPath(c);
    } else {
        QPainterPath c;
        c.moveTo(-0.042, -0.314);
        c.quadTo(0.0, -0.268, 0.042, -0.314);
        p.drawPath(c);
    }
    // Trim down the sides and the hem.
    if (pose.view != View::Side) {
        p.setPen(QPen(withAlpha(scaled(who.kit.trim, dim), 200), 0.008));
        p.drawLine(QPointF(-0.104, -0.17), QPointF(-0.100, 0.03));
        p.drawLine(QPointF(0.104, -0.17), QPointF(0.100, 0.03));
    }

    if (who.number > 0) {
        const QString n = QString::number(who.number);
        // A number of 0 or less draws no number, name or badge. The back carries a large number
        // with the uppercased name above it; the front carries a small number on the +x chest and
        // the badge on the -x side; side view carries neither.
        if (back) {
            drawNumber(p, n, QRectF(-0.075, -0.215, 0.15, 0.115), who.kit, dim, true);
            if (!who.name.isEmpty())
                drawNumber(p, who.name.toUpper(), QRectF(-0.080, -0.268, 0.16, 0.026), who.kit, dim, true);
        } else if (pose.view == View::Front) {
            drawNumber(p, n, QRectF(0.020, -0.255, 0.055, 0.045), who.kit, dim, true);
            // Badge on the other side of the chest.
            QPainterPath badge;
            badge.moveTo(-0.064, -0.255);
            badge.lineTo(-0.030, -0.255);
            badge.lineTo(-0.030, -0.232);
            badge.quadTo(-0.034, -0.214, -0.047, -0.207);
            badge.quadTo(-0.060, -0.214, -0.064, -0.232);
            badge.closeSubpath();
            p.setBrush(scaled(who.kit.trim, dim));
            p.setPen(QPen(scaled(who.kit.number, 0.7 * dim), 0.003));
            p.drawPath(badge);
        }
    }
    p.restore();
}

void drawHead(QPainter &p, const Person &who, const Skeleton &s, const Pose &pose, double dim)
{
    const QColor skin = scaled(who.skin, dim);
    const QColor hair = scaled(who.hair, dim);
    // Neck, in the shadow of the chin.
    fillShaded(p, capsule(s.torso.map(QPointF(0, -0.300)), s.neckTop + downDir(pose.lean + pose.headTilt + kPi) * 0.02,
                          0.026, 0.024),
               scaled(who.skin, 0.86), dim);

    p.save();
    p.translate(s.neckTop);
    p.rotate(s.headAngle);
    // Head centre in the rotated head frame. In side view it sits slightly forward and is wider.
    const QPointF c(pose.view == View::Side ? 0.004 : 0.0, -0.058);
    const double rx = pose.view == View::Side ? 0.058 : 0.053;
    const double ry = 0.066;

    QPainterPath head;
    head.addEllipse(c, rx, ry);
    QPainterPath ears;
    if (pose.view == View::Side) {
        ears.addEllipse(c + QPointF(-0.010, 0.004), 0.011, 0.017);
    } else {
        ears.addEllipse(c + QPointF(-rx, 0.004), 0.011, 0.017);
        ears.addEllipse(c + QPointF(rx, 0.004), 0.011, 0.017);
    }
    // In front and back views the ears are painted before the head, so only their outer halves
    // show. In side view one ear is painted after, on top of the face.
    if (pose.view != View::Side)
        fillShaded(p, ears, skin);
    // Jaw: a slightly squarer lower face.
    QPainterPath jaw;
    // Jaw box from the head centre downwards, 86% of the head's half-width each side, united so
    // the lower face squares off.
    jaw.addRoundedRect(QRectF(c.x() - rx * 0.86, c.y(), rx * 1.72, ry * 0.98), rx * 0.7, ry * 0.6);
    head = unite(head, jaw);
    if (pose.view == View::Side) {
        QPainterPath nose;
        nose.moveTo(c + QPointF(rx - 0.006, -0.004));
        nose.lineTo(c + QPointF(rx + 0.012, 0.020));
        nose.lineTo(c + QPointF(rx - 0.004, 0.026));
        nose.closeSubpath();
        head = unite(head, nose);
    }
    fillShaded(p, head, skin);
    if (pose.view == View::Side)
        fillShaded(p, ears, scaled(skin, 0.95));

    // Hair.
    if (who.hairStyle != 4) {
        QPainterPath cap;
        const double bulk = who.hairStyle == 3 ? 0.014 : (who.hairStyle == 2 ? 0.008 : 0.004);
        cap.addEllipse(c + QPointF(0, -0.006), rx + bulk, ry + bulk);
        QPainterPath keep;
        if (pose.view == View::Back) {
            const double nape = who.hairStyle == 2 ? 0.060 : 0.038;
            keep.addRect(QRectF(c.x() - 0.1, c.y() - 0.1, 0.2, 0.1 + nape));
        } else if (pose.view == View::Side) {
            QPolygonF poly;
            const double hl = who.hairStyle == 5 ? -0.050 : -0.036; // receding hairline sits higher
            poly << c + QPointF(0.09, -0.12) << c + QPointF(0.050, hl) << c + QPointF(0.012, hl + 0.012)
                 << c + QPointF(0.004, 0.010) << c + QPointF(-0.016, 0.012)
                 << c + QPointF(-0.030, who.hairStyle == 2 ? 0.070 : 0.046) << c + QPointF(-0.1, 0.06)
                 << c + QPointF(-0.1, -0.12);
            keep.addPolygon(poly);
        } else {
            // Front-view keep region: everything above the hairline, plus side strips down to
            // `side` (deeper for style 2). Style 5 uses three quads that sit higher at the
            // temples; the others use one cubic across the forehead.
            QPainterPath line;
            const double top = who.hairStyle == 5 ? -0.046 : -0.030;
            const double side = who.hairStyle == 2 ? 0.036 : 0.006;
            line.moveTo(c + QPointF(-0.1, -0.12));
            line.lineTo(c + QPointF(0.1, -0.12));
            line.lineTo(c + QPointF(0.1, side));
            line.lineTo(c + QPointF(rx - 0.004, side));
            line.lineTo(c + QPointF(rx - 0.010, -0.018));
            if (who.hairStyle == 5) {
                line.quadTo(c + QPointF(0.030, -0.050), c + QPointF(0.018, -0.036));
                line.quadTo(c + QPointF(0.0, top - 0.014), c + QPointF(-0.018, -0.036));
                line.quadTo(c + QPointF(-0.030, -0.050), c + QPointF(-rx + 0.010, -0.018));
            } else {
                line.cubicTo(c + QPointF(0.030, top), c + QPointF(-0.030, top + 0.004), c + QPointF(-rx + 0.010, -0.018));
            }
            line.lineTo(c + QPointF(-rx + 0.004, side));
            line.lineTo(c + QPointF(-0.1, side));
            line.closeSubpath();
            keep = line;
        }
        QPainterPath hairPath = intersect(cap, keep);
        if (who.hairStyle == 3) {
            // Tight curls: a bumpy outline.
            QPainterPath bumps;
            bumps.setFillRule(Qt::WindingFill);
            // 14 circles spaced at pi/13 from angle pi to 2pi. With y down that is the upper half
            // of the head outline; clipping by keep keeps the face clear.
            for (int k = 0; k < 14; ++k) {
                const double a = kPi + k * kPi / 13.0;
                bumps.addEllipse(c + QPointF(std::cos(a) * (rx + 0.004), std::sin(a) * (ry + 0.004) - 0.006), 0.012, 0.012);
            }
            hairPath = unite(hairPath, intersect(bumps, keep));
        }
        QColor hc = hair;
        if (who.hairStyle == 1)
            hc = mix(hair, skin, 0.35);
        // dim is 1.0 because hair and skin were already dimmed at the top of the function.
        fillShaded(p, hairPath, hc, 1.0, true);
    }

    // Face.
    if (pose.view == View::Front) {
        const QColor dark = scaled(skin, 0.45);
        p.setPen(Qt::NoPen);
        // side takes -1 and 1 to place a mirrored eye and brow pair. The pen is reset after each
        // brow so the next eye's fills have no outline.
        for (int side = -1; side <= 1; side += 2) {
            const QPointF eye = c + QPointF(side * 0.021, 0.004);
            p.setBrush(mix(QColor(236, 232, 226), skin, 0.35));
            p.drawEllipse(eye, 0.0085, 0.0050);
            p.setBrush(QColor(40, 28, 22));
            p.drawEllipse(eye, 0.0045, 0.0045);
            p.setPen(QPen(scaled(hair, 0.9), 0.0055, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c + QPointF(side * 0.010, -0.010), c + QPointF(side * 0.032, -0.013));
            p.setPen(Qt::NoPen);
        }
        p.setPen(QPen(dark, 0.0035, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath nose;
        nose.moveTo(c + QPointF(0.003, 0.006));
        nose.lineTo(c + QPointF(0.007, 0.026));
        nose.lineTo(c + QPointF(-0.004, 0.029));
        p.setBrush(Qt::NoBrush);
        p.drawPath(nose);
        // Open mouth is a dark ellipse with a thin strip of teeth near its top. Closed mouth is a
        // short curve. The back view gets no face at all.
        if (pose.mouthOpen) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(70, 20, 22));
            p.drawEllipse(c + QPointF(0, 0.046), 0.015, 0.012);
            p.setBrush(QColor(236, 232, 224));
            p.drawRect(QRectF(c.x() - 0.010, c.y() + 0.035, 0.020, 0.004));
        } else {
            QPainterPath mouth;
            mouth.moveTo(c + QPointF(-0.016, 0.042));
            mouth.quadTo(c + QPointF(0, 0.047), c + QPointF(0.016, 0.042));
            p.setPen(QPen(scaled(QColor(150, 70, 60), dim), 0.004, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(mouth);
        }
    } else if (pose.view == View::Side) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 28, 22));
        p.drawEllipse(c + QPointF(rx - 0.020, 0.002), 0.005, 0.0045);
        p.setPen(QPen(scaled(hair, 0.9), 0.005, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(rx - 0.030, -0.011), c + QPointF(rx - 0.010, -0.012));
        if (pose.mouthOpen) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(70, 20, 22));
            p.drawEllipse(c + QPointF(rx - 0.008, 0.044), 0.008, 0.010);
        } else {
            p.setPen(QPen(scaled(QColor(150, 70, 60), dim), 0.004, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c + QPointF(rx - 0.014, 0.043), c + QPointF(rx - 0.002, 0.042));
        }
    }
    p.restore();
}

// Mirrors a pose left for right: every angle changes sign and the two limbs swap, so limb i takes
// the negated angles of limb 1-i. Lengths swap but keep their sign. Used for front and back views,
// where a negative x scale would also reverse the printed number and name.
Pose mirrored(const Pose &in)
{
    Pose o = in;
    o.lean = -in.lean;
    o.headTilt = -in.headTilt;
    for (int i = 0; i < 2; ++i) {
        o.arm[i] = -in.arm[1 - i];
        o.elbow[i] = -in.elbow[1 - i];
        o.leg[i] = -in.leg[1 - i];
        o.knee[i] = -in.knee[1 - i];
        o.thighLength[i] = in.thighLength[1 - i];
        o.shinLength[i] = in.shinLength[1 - i];
    }
    return o;
}

} // namespace

Person makePlayer(Rng &rng, const QString &team, int number, const QString &name, bool keeper)
{
    // The order of rng calls (skin tone, skin scale, hair colour, hair style) fixes which look a
    // given seed yields; inserting a draw changes every later choice.
    const TeamLook &look = teamLook(team);
    Person who;
    who.kit = keeper ? look.keeper : look.home;
    const int lo = look.skinLow, hi = look.skinHigh;
    // Picks an inclusive index in [skinLow, skinHigh]. If skinHigh < skinLow, below returns 0 and
    // the tone is skinLow.
    const int tone = lo + rng.below(hi - lo + 1);
    const QColor base = skinTones()[tone];
    who.skin = scaled(base, rng.range(0.95, 1.04));
    who.hair = hairColour(rng, look, false);
    // Weighted table: style 0 comes up 3 times in 8, style 1 2 in 8, and styles 2, 3 and 4 once
    // each. Style 5 is never picked here.
    static const int styles[] = {0, 0, 1, 1, 2, 3, 4, 0};
    who.hairStyle = styles[rng.below(8)];
    // Tones 4 and up trade style 2 for curls, and curls below tone 4 fall back to style 0. After
    // these two checks, curls occur only for tone 4 and up, and style 2 only below it.
    if (tone >= 4 && who.hairStyle == 2)
        who.hairStyle = 3;
    if (who.hairStyle == 3 && tone < 4)
        who.hairStyle = 0;
    who.number = number;
    who.name = name;
    who.keeper = keeper;
    return who;
}

namespace {

// Figure units to picture: the lowest boot stands on `ground`.
QTransform placement(const Pose &pose, const Skeleton &s, QPointF ground, double height, bool mirror)
{
    // Lowest sole point, never above 0. Default pose: 0.50 + 0.04 = 0.54. Crouch pose: ankle about
    // 0.293, giving 0.333, so the crouching figure is shifted down by about 0.21 × height to keep
    // its boots on the ground.
    double lowest = 0;
    for (int i = 0; i < 2; ++i)
        lowest = std::max(lowest, s.ankle[i].y() + kSole);
    QTransform t;
    // QTransform applies the scale before the translation, so a point at y = lowest lands at
    // ground.y - lift × height. lift raises the figure off the ground.
    t.translate(ground.x(), ground.y() - (lowest + pose.lift) * height);
    // Only side views are mirrored by flipping x; front and back views are mirrored by mirrored()
    // before this.
    t.scale(mirror && pose.view == View::Side ? -height : height, height);
    return t;
}

} // namespace

FigureMarks figureMarks(const Pose &in, QPointF ground, double height, bool mirror)
{
    // Uses the same mirroring choice, skeleton and placement as drawFigure, so the marks land on
    // the drawn figure.
    const Pose pose = mirror && in.view != View::Side ? mirrored(in) : in;
    const Skeleton s = build(pose);
    const QTransform t = placement(pose, s, ground, height, mirror);
    FigureMarks m;
    QTransform head;
    head.translate(s.neckTop.x(), s.neckTop.y());
    head.rotate(s.headAngle);
    // The head mark is the point (0, -0.058) in the head frame. Unlike the drawn head, it ignores
    // the side view's 0.004 forward shift.
    m.head = t.map(head.map(QPointF(0, -0.058)));
    for (int i = 0; i < 2; ++i) {
        // In side view the foot mark moves 0.07 forward along the foot towards the toe. It also
        // sits 0.02 below the ankle along the shin in every view.
        const QPointF fwd = pose.view == View::Side ? downDir(s.shinAngle[i] + kPi / 2 - 0.12) * 0.07 : QPointF();
        m.foot[i] = t.map(s.ankle[i] + downDir(s.shinAngle[i]) * 0.02 + fwd);
    }
    return m;
}

void drawFigure(QPainter &p, QPointF ground, double height, const Person &who, Pose pose, bool mirror)
{
    const bool side = pose.view == View::Side;
    if (mirror && !side)
        pose = mirrored(pose);
    const Skeleton s = build(pose);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(placement(pose, s, ground, height, mirror), true);

    // Side view paints the far limbs (index 1) first at 80% brightness, then the shorts, torso,
    // near leg and its shorts, and head. The near arm comes last so it crosses in front of the
    // body.
    if (side) {
        const double far = 0.80;
        drawArm(p, who, s, 1, far);
        drawLeg(p, who, s, 1, pose.view, far);
        fillShaded(p, shortsPath(s, pose.view, 1), who.kit.shorts, far);
        fillShaded(p, shortsPath(s, pose.view), who.kit.shorts);
        drawTorso(p, who, s, pose, 1.0);
        drawLeg(p, who, s, 0, pose.view, 1.0);
        fillShaded(p, shortsPath(s, pose.view, 0), who.kit.shorts);
        drawHead(p, who, s, pose, 1.0);
        drawArm(p, who, s, 0, 1.0);
    } else {
        drawLeg(p, who, s, 0, pose.view, 1.0);
        drawLeg(p, who, s, 1, pose.view, 1.0);
        fillShaded(p, shortsPath(s, pose.view), who.kit.shorts);
        // A small number on the front of the shorts, 22% down the -x thigh.
        if (pose.view == View::Front && who.number > 0) {
            const QPointF at = s.hip[0] + (s.knee[0] - s.hip[0]) * 0.22;
            drawNumber(p, QString::number(who.number), QRectF(at.x() - 0.018, at.y() - 0.014, 0.036, 0.028), who.kit, 1.0,
                       true);
        }
        // Upper arms go under the shirt so the sleeves join it; forearms may cross in front.
        drawArm(p, who, s, 0, 1.0, UpperArm);
        drawArm(p, who, s, 1, 1.0, UpperArm);
        drawTorso(p, who, s, pose, 1.0);
        drawHead(p, who, s, pose, 1.0);
        drawArm(p, who, s, 0, 1.0, Forearm);
        drawArm(p, who, s, 1, 1.0, Forearm);
    }
    p.restore();
}

BallGeometry ballGeometry(QPointF centre, double radius, double turn)
{
    // Regular pentagon with its first corner at angle rot. With y down, rot = -pi/2 puts that
    // corner straight up.
    auto pentagon = [](QPointF c, double r, double rot) {
        QPolygonF poly;
        for (int k = 0; k < 5; ++k) {
            const double a = rot + k * 2 * kPi / 5;
            poly << c + QPointF(std::cos(a), std::sin(a)) * r;
        }
        return poly;
    };
    BallGeometry g;
    const double rot = -kPi / 2 + turn;
    g.middle = pentagon(centre, radius * 0.30, rot);
    for (int k = 0; k < 5; ++k) {
        // Outer panels sit past each corner of the middle one, pointing back at it.
        const double a = rot + k * 2 * kPi / 5;
        // Each outer panel is centred at 98% of the radius, beyond the middle panel's corner k,
        // and rotated by a + pi so its corner 0 faces the middle. Outer panels extend past the
        // rim; drawBall clips them to the disc.
        g.outer.append(pentagon(centre + QPointF(std::cos(a), std::sin(a)) * radius * 0.98, radius * 0.34, a + kPi));
    }
    for (int k = 0; k < 5; ++k) {
        const QPolygonF &outer = g.outer[k];
        const QPolygonF &next = g.outer[(k + 1) % 5];
        // One seam joins the middle panel's corner k to the outer panel corner facing it. The
        // other joins corner 4 of panel k to corner 1 of the next panel, wrapping from panel 4 to
        // panel 0.
        g.seams.append(QLineF(g.middle[k], outer[0]));
        g.seams.append(QLineF(outer[4], next[1]));
    }
    return g;
}

void drawBall(QPainter &p, QPointF centre, double radius, double turn, bool seams)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    QRadialGradient g(centre + QPointF(-radius * 0.35, -radius * 0.4), radius * 1.5);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(0.55, QColor(232, 232, 228));
    g.setColorAt(1, QColor(150, 150, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(disc);
    // Panels and seams are clipped to the disc. The clip is dropped again before the rim outline
    // so the whole rim is stroked; restore puts back the caller's clip.
    p.setClipPath(disc, Qt::IntersectClip);

    const BallGeometry geo = ballGeometry(centre, radius, turn);
    p.setBrush(QColor(26, 26, 28));
    p.drawPolygon(geo.middle);
    for (const QPolygonF &outer : geo.outer)
        p.drawPolygon(outer);
    if (seams) {
        // The width floor keeps seams visible on very small balls.
        p.setPen(QPen(QColor(40, 40, 40), std::max(0.6, radius * 0.045)));
        for (const QLineF &l : geo.seams)
            p.drawLine(l);
    }
    p.setClipping(false);
    p.setPen(QPen(QColor(60, 60, 60, 160), std::max(0.5, radius * 0.03)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(disc);
    p.restore();
}

Pose standPose()
{
    return Pose{};
}

Pose handsOnHipsPose()
{
    Pose p;
    // Outward upper arms with elbows bent back by 1.45: the forearm angle is -0.75 + 1.45 = 0.70.
    // For limb 0 the shoulder (-0.105, -0.272) gives an elbow near (-0.218, -0.151) and a wrist
    // near (-0.124, -0.040), close to the shirt's side at the waist.
    p.arm[0] = -0.75;
    p.elbow[0] = 1.45;
    p.arm[1] = 0.75;
    p.elbow[1] = -1.45;
    p.leg[0] = -0.09;
    p.leg[1] = 0.09;
    return p;
}

Pose celebrateFrontPose()
{
    Pose p;
    p.arm[0] = -1.9;
    p.elbow[0] = -0.3;
    p.arm[1] = 1.9;
    p.elbow[1] = 0.3;
    p.leg[0] = -0.14;
    p.knee[0] = 0.12;
    p.leg[1] = 0.05;
    // Shorter thigh on limb 1 only; limb 0 keeps full length with a slight knee bend.
    p.thighLength[1] = 0.8;
    p.knee[1] = -0.05;
    p.mouthOpen = true;
    p.headTilt = -0.08;
    return p;
}

Pose armsUpPose(View view)
{
    Pose p;
    p.view = view;
    // About 149 degrees from straight down, so both arms point up and outwards.
    p.arm[0] = -2.6;
    p.elbow[0] = -0.25;
    p.arm[1] = 2.6;
    p.elbow[1] = 0.25;
    p.leg[0] = -0.10;
    p.leg[1] = 0.08;
    p.mouthOpen = true;
    return p;
}

Pose runPose(double phase)
{
    Pose p;
    p.view = View::Side;
    // One full stride per unit of phase. The arms swing opposite to their leg.
    const double s = std::sin(phase * 2 * kPi);
    p.lean = 0.16;
    p.arm[0] = -0.7 * s;
    p.elbow[0] = 1.7;
    p.arm[1] = 0.7 * s;
    p.elbow[1] = 1.7;
    p.leg[0] = 0.75 * s + 0.1;
    // Knees always bend back a little (negative angle), and up to 0.9 more while that leg is
    // behind the body. At phase 0.25, s = 1: leg 0 reaches forward with shin angle 0.85 - 0.35 =
    // 0.50, while leg 1 has shin angle -0.65 - 1.25 = -1.90, lifting the heel behind.
    p.knee[0] = -0.35 - 0.9 * std::max(0.0, -s);
    p.leg[1] = -0.75 * s + 0.1;
    p.knee[1] = -0.35 - 0.9 * std::max(0.0, s);
    p.headTilt = -0.1;
    return p;
}

Pose kickPose()
{
    Pose p;
    p.view = View::Side;
    p.lean = -0.12;
    p.arm[0] = 0.9;
    p.elbow[0] = 0.6;
    p.arm[1] = -1.1;
    p.elbow[1] = 0.4;
    p.leg[0] = 1.05;     // striking leg swinging through
    p.knee[0] = -0.25;
    p.leg[1] = -0.12;    // standing leg
    p.knee[1] = -0.1;
    p.headTilt = 0.25;
    return p;
}

Pose headerPose()
{
    Pose p;
    p.view = View::Side;
    p.lean = 0.05;
    p.arm[0] = 1.3;
    p.elbow[0] = 0.5;
    p.arm[1] = -1.2;
    p.elbow[1] = 0.8;
    p.leg[0] = 0.35;
    p.knee[0] = -1.2;
    p.leg[1] = -0.15;
    p.knee[1] = -0.7;
    p.headTilt = -0.35;
    // Raises the whole figure by 16% of its height above the ground point.
    p.lift = 0.16;
    return p;
}

Pose crouchPose()
{
    // Squatting, thighs pointing at the camera (foreshortened), hands resting on the knees.
    Pose p;
    p.leg[0] = -0.45;
    // Thighs at 32% length stand for legs pointing at the camera. placement lowers the body so the
    // shortened legs still reach the ground.
    p.thighLength[0] = 0.32;
    p.knee[0] = 0.42;
    p.shinLength[0] = 0.86;
    p.leg[1] = 0.45;
    p.thighLength[1] = 0.32;
    p.knee[1] = -0.42;
    p.shinLength[1] = 0.86;
    p.arm[0] = -0.10;
    p.elbow[0] = 0.12;
    p.arm[1] = 0.10;
    p.elbow[1] = -0.12;
    return p;
}

Pose clapPose()
{
    Pose p;
    p.arm[0] = -2.45;
    p.elbow[0] = 1.6;
    p.arm[1] = 2.45;
    p.elbow[1] = -1.6;
    p.leg[0] = -0.07;
    p.leg[1] = 0.07;
    p.mouthOpen = true;
    return p;
}

Pose pointUpPose(View view)
{
    Pose p;
    p.view = view;
    p.arm[0] = -0.2;
    p.elbow[0] = 0.15;
    // Nearly 163 degrees from straight down: limb 1 points almost straight up while limb 0 hangs.
    p.arm[1] = 2.85;
    p.elbow[1] = 0.05;
    p.leg[0] = -0.07;
    p.leg[1] = 0.10;
    p.knee[1] = 0.0;
    p.headTilt = 0.1;
    return p;
}

Pose walkBackPose()
{
    Pose p;
    p.view = View::Back;
    p.arm[0] = -0.30;
    p.elbow[0] = 0.2;
    p.arm[1] = 0.22;
    p.elbow[1] = -0.3;
    p.leg[0] = -0.04;
    p.leg[1] = 0.12;
    // Shortened thigh and a slight knee bend on limb 1 give the back view a stepping leg.
    p.thighLength[1] = 0.85;
    p.knee[1] = -0.1;
    return p;
}

} // namespace art
