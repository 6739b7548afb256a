// Stadium scenes: sky, stands full of supporters, advertising boards and the pitch in perspective.
#pragma once

#include "art.h"

#include <QColor>
#include <QList>
#include <QTransform>

class QPainter;

namespace art {

enum class Light { Day, Overcast, Dusk, Night };

struct Stadium {
    Light light = Light::Day;
    QColor seats{70, 80, 120};      // seat colour, seen between supporters
    QList<QColor> fans;              // colours worn in the stands
    double standTop = 0.0;           // top of the stands, fraction of the height (sky above)
    double horizon = 0.5;            // bottom of the advertising boards, fraction of the height
    int tiers = 2;
    double rowHeight = 7.0;          // pixels, nearest row of the lowest tier
    double crowdBlur = 1.0;          // depth of field
    // Pitch seen from the camera: the part of the far touchline in view (metres along it),
    // how much nearer the bottom edge is than the far side, and a sideways skew.
    double viewX0 = 30, viewX1 = 75;
    double depthRatio = 3.0;
    double skew = 0.0;
    double nearWorldY = 40;          // how far into the pitch the bottom edge reaches (metres from the far line)
    bool goals = true;
    bool banners = true;
    bool floodlights = true;
};

// Paints the whole picture. Returns the pitch transform (metres on the pitch to pixels), so
// callers can place players and the ball on it.
// `scale` draws the same scene with that many times the pixels: the picture's size in its own
// units is the image's divided by it.
QTransform drawStadium(QImage &image, const Stadium &st, Rng &rng, int scale = 1);

// Pixels per metre at an image point on the pitch, for sizing figures.
double pitchScaleAt(const QTransform &pitch, QPointF imagePoint);

void drawShadow(QPainter &p, QPointF feet, double width, double alpha);

// Photographic finish: light grain, a soft vignette.
void finishPhoto(QImage &image, Rng &rng, double grain = 2.2, double vignetteStrength = 0.35);

} // namespace art
