// Shared drawing helpers of the artwork generator. Everything here is deterministic:
// random choices come from Rng, which is seeded explicitly by each picture.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <cmath>
#include <cstdint>
#include <random>

class QPainter;

namespace art {

// std::mt19937's output sequence is fixed by the standard; the distributions are not,
// so the arithmetic on top of it is our own.
class Rng
{
public:
    explicit Rng(std::uint32_t seed) : m_engine(seed) {}
    double uniform() { return double(m_engine()) / 4294967296.0; } // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return n <= 0 ? 0 : int(uniform() * n); }
    bool chance(double p) { return uniform() < p; }
    double normal(); // mean 0, deviation 1 (sum of uniforms, good enough for looks)

private:
    std::mt19937 m_engine;
};

// Seeds derived from a name, so each picture keeps its look when others are added.
std::uint32_t seedFor(const QString &name, std::uint32_t salt = 0);

QColor mix(const QColor &a, const QColor &b, double t);
QColor scaled(const QColor &c, double factor); // multiplies the RGB channels
QColor withAlpha(const QColor &c, int alpha);
double luma(const QColor &c);

// Direction at angle a measured from straight down, positive towards +x.
inline QPointF downDir(double a)
{
    return {std::sin(a), std::cos(a)};
}

// A limb: two circles joined by their tangents; an end that is not round is cut square
// (sleeves, hems).
QPainterPath capsule(const QPointF &a, const QPointF &b, double radiusA, double radiusB, bool roundA = true,
                     bool roundB = true);
// Boolean path operations that keep curves smooth at any scale.
QPainterPath unite(const QPainterPath &a, const QPainterPath &b);
QPainterPath intersect(const QPainterPath &a, const QPainterPath &b);
QPainterPath subtract(const QPainterPath &a, const QPainterPath &b);

// Separable box blur, three passes (close to a Gaussian). Works on 32-bit images.
void blur(QImage &image, double radius);
void blurRect(QImage &image, const QRect &rect, double radius);
void addGrain(QImage &image, Rng &rng, double amount);
void vignette(QImage &image, double strength);

// Number and letter shapes for kits and banners, filled as paths so they scale cleanly.
QPainterPath textPath(const QString &text, const QRectF &box, bool condensed, double maxWidthFraction = 1.0);
QString displayFontFamily(bool condensed);
void loadFonts();

bool saveJpeg(const QImage &image, const QString &path, int quality, QString *error);
bool savePng(const QImage &image, const QString &path, QString *error);

} // namespace art
