/*
 * Helpers for generating artwork: seeded random values, colour arithmetic, vector shapes (tapered
 * capsules, boolean path operations, fitted text outlines), in-place raster effects on 32-bit
 * images, and JPEG/PNG output. The shape operations hand back QPainterPath values, while blur,
 * grain and vignette change a QImage's pixels directly and leave images of any other depth
 * untouched. loadFonts fills the font family names that displayFontFamily and textPath read, so it
 * has to run before any text is drawn.
 */
#include "art.h"

#include <QFile>
#include <QFontDatabase>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QTransform>

#include <cmath>

#include <algorithm>
#include <vector>

namespace art {

// Approximates a unit normal by summing six uniform draws; if each draw has mean 1/2 and variance
// 1/12, the sum has mean 3 and variance 1/2, so subtracting 3 and scaling by sqrt(2) gives mean 0
// and variance 1.
double Rng::normal()
{
    double s = 0;
    for (int i = 0; i < 6; ++i)
        s += uniform();
    return (s - 3.0) * std::sqrt(2.0);
}

std::uint32_t seedFor(const QString &name, std::uint32_t salt)
{
    // FNV-1a over the UTF-16 code units: stable across runs and machines.
    std::uint32_t h = 2166136261u ^ salt;
    for (QChar c : name) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    // Interpolates each channel, alpha included, in floating point; t is clamped, so for example t
    // = 0.25 from black to white yields 25% grey and t = 2 yields plain b.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor scaled(const QColor &c, double factor)
{
    // Channels are rounded and clamped, e.g. red 200 with factor 1.5 gives 300, which becomes 255;
    // alpha is never scaled.
    auto ch = [factor](int v) { return std::clamp(int(std::lround(v * factor)), 0, 255); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()), c.alpha());
}

QColor withAlpha(const QColor &c, int alpha)
{
    QColor r = c;
    r.setAlpha(alpha);
    return r;
}

double luma(const QColor &c)
{
    // The weights sum to 1, so the result stays within 0..255 for any colour.
    return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
}

// Builds a quadrilateral whose sides are offset by ra at a and rb at b, with an optional
// semicircular cap at each end; a flat end is just the straight edge across.
QPainterPath capsule(const QPointF &a, const QPointF &b, double ra, double rb, bool roundA, bool roundB)
{
    QPainterPath path;
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // Coincident end points have no direction, so a circle of the larger radius is drawn instead.
    if (len < 1e-9) {
        const double r = std::max(ra, rb);
        path.addEllipse(a, r, r);
        return path;
    }
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    // QPainterPath angles: degrees, counter-clockwise as seen on screen (y grows downwards).
    auto angleOf = [](const QPointF &v) { return std::atan2(-v.y(), v.x()) * 180.0 / M_PI; };
    // The turn from the side normal to the axis is brought into (-180, 180] and doubled; a
    // 90-degree turn becomes a 180-degree sweep, so the arc passes through the tip and ends on the
    // opposite side.
    auto sweep = [&](const QPointF &from, const QPointF &via) {
        double delta = angleOf(via) - angleOf(from);
        while (delta > 180)
            delta -= 360;
        while (delta <= -180)
            delta += 360;
        return 2 * delta;
    };
    path.moveTo(a + n * ra);
    path.lineTo(b + n * rb);
    if (roundB)
        path.arcTo(QRectF(b.x() - rb, b.y() - rb, 2 * rb, 2 * rb), angleOf(n), sweep(n, u));
    path.lineTo(b - n * rb);
    path.lineTo(a - n * ra);
    if (roundA)
        path.arcTo(QRectF(a.x() - ra, a.y() - ra, 2 * ra, 2 * ra), angleOf(-n), sweep(-n, -u));
    path.closeSubpath();
    return path;
}

// Path clipping flattens curves with a fixed tolerance, so small shapes are worked on enlarged.
namespace {
// At a scale of 1000 a shape 2 px wide is clipped as 2000 px, so the flattening error becomes
// negligible once the result is scaled back down.
constexpr double kOpScale = 1000.0;
QPainterPath enlarge(const QPainterPath &p)
{
    return QTransform::fromScale(kOpScale, kOpScale).map(p);
}
QPainterPath shrinkBack(const QPainterPath &p)
{
    return QTransform::fromScale(1.0 / kOpScale, 1.0 / kOpScale).map(p);
}
} // namespace

QPainterPath unite(const QPainterPath &a, const QPainterPath &b)
{
    return shrinkBack(enlarge(a).united(enlarge(b)));
}

QPainterPath intersect(const QPainterPath &a, const QPainterPath &b)
{
    return shrinkBack(enlarge(a).intersected(enlarge(b)));
}

QPainterPath subtract(const QPainterPath &a, const QPainterPath &b)
{
    return shrinkBack(enlarge(a).subtracted(enlarge(b)));
}

namespace {

// One horizontal box pass over [x0, x1) of each row in [y0, y1), all four channels.
void boxPassH(QImage &img, const QRect &r, int radius)
{
    const int w = r.width();
    std::vector<quint32> line(static_cast<size_t>(w));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto *row = reinterpret_cast<quint32 *>(img.scanLine(y)) + r.left();
        // The row is written in place, so the window reads from this copy of the original values.
        std::copy(row, row + w, line.begin());
        int sum[4] = {0, 0, 0, 0};
        auto at = [&](int x) { return line[size_t(std::clamp(x, 0, w - 1))]; };
        for (int x = -radius; x <= radius; ++x) {
            const quint32 p = at(x);
            for (int c = 0; c < 4; ++c)
                sum[c] += int((p >> (8 * c)) & 0xff);
        }
        const int n = 2 * radius + 1;
        for (int x = 0; x < w; ++x) {
            quint32 out = 0;
            for (int c = 0; c < 4; ++c)
                out |= quint32((sum[c] + n / 2) / n) << (8 * c);
            row[x] = out;
            // Entering x+radius+1 and dropping x-radius moves the window one pixel right at
            // constant cost, whatever the radius.
            const quint32 add = at(x + radius + 1);
            const quint32 sub = at(x - radius);
            for (int c = 0; c < 4; ++c)
                sum[c] += int((add >> (8 * c)) & 0xff) - int((sub >> (8 * c)) & 0xff);
        }
    }
}

// Column version of boxPassH; the column is copied first because the results overwrite the same
// pixels.
void boxPassV(QImage &img, const QRect &r, int radius)
{
    const int h = r.height();
    std::vector<quint32> col(static_cast<size_t>(h));
    for (int x = r.left(); x <= r.right(); ++x) {
        for (int y = 0; y < h; ++y)
            col[size_t(y)] = reinterpret_cast<const quint32 *>(img.constScanLine(r.top() + y))[x];
        int sum[4] = {0, 0, 0, 0};
        auto at = [&](int y) { return col[size_t(std::clamp(y, 0, h - 1))]; };
        for (int y = -radius; y <= radius; ++y) {
            const quint32 p = at(y);
            for (int c = 0; c < 4; ++c)
                sum[c] += int((p >> (8 * c)) & 0xff);
        }
        const int n = 2 * radius + 1;
        for (int y = 0; y < h; ++y) {
            quint32 out = 0;
            for (int c = 0; c < 4; ++c)
                out |= quint32((sum[c] + n / 2) / n) << (8 * c);
            reinterpret_cast<quint32 *>(img.scanLine(r.top() + y))[x] = out;
            const quint32 add = at(y + radius + 1);
            const quint32 sub = at(y - radius);
            for (int c = 0; c < 4; ++c)
                sum[c] += int((add >> (8 * c)) & 0xff) - int((sub >> (8 * c)) & 0xff);
        }
    }
}

} // namespace

void blurRect(QImage &image, const QRect &rect, double radius)
{
    const QRect r = rect.intersected(image.rect());
    if (r.isEmpty() || radius < 0.5 || image.depth() != 32)
        return;
    // Three box passes of radius r approximate a Gaussian of deviation ~ r.
    const int box = std::max(1, int(std::lround(radius * 0.8)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPassH(image, r, box);
        boxPassV(image, r, box);
    }
}

void blur(QImage &image, double radius)
{
    blurRect(image, image.rect(), radius);
}

void addGrain(QImage &image, Rng &rng, double amount)
{
    if (image.depth() != 32)
        return;
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One offset is added to red, green and blue alike, so the grain changes brightness,
            // not hue; with a unit normal, amount is the standard deviation in 0..255 levels.
            const int d = int(std::lround(rng.normal() * amount));
            const QRgb p = row[x];
            row[x] = qRgba(std::clamp(qRed(p) + d, 0, 255), std::clamp(qGreen(p) + d, 0, 255),
                           std::clamp(qBlue(p) + d, 0, 255), qAlpha(p));
        }
    }
}

void vignette(QImage &image, double strength)
{
    if (image.depth() != 32)
        return;
    const double cx = image.width() / 2.0, cy = image.height() / 2.0;
    const double norm = cx * cx + cy * cy;
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // d is the squared distance from the centre divided by the squared half-diagonal: 0 at
            // the centre and 1 at the corner pixel (0, 0).
            const double d = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / norm;
            // Darkening grows with the fourth power of distance; with strength 0.4, the midpoint
            // of the diagonal (d = 0.25) keeps 97.5% and the corners keep 60%.
            const double f = 1.0 - strength * d * d;
            const QRgb p = row[x];
            row[x] = qRgba(int(qRed(p) * f), int(qGreen(p) * f), int(qBlue(p) * f), qAlpha(p));
        }
    }
}

namespace {
// Empty until loadFonts runs.
QString g_regular;
QString g_condensed;
} // namespace

void loadFonts()
{
    // Fixed font files keep the lettering the same wherever the build runs.
    auto load = [](const char *file, const char *fallback) {
        const QString path = QStringLiteral("/usr/share/fonts/truetype/liberation/") + QLatin1String(file);
        // A missing file, or a font Qt cannot register (its family list comes back empty), falls
        // back to the generic family name.
        if (QFile::exists(path)) {
            const int id = QFontDatabase::addApplicationFont(path);
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                return families.first();
        }
        return QString::fromLatin1(fallback);
    };
    g_regular = load("LiberationSans-Bold.ttf", "Sans Serif");
    g_condensed = load("LiberationSansNarrow-Bold.ttf", "Sans Serif");
}

QString displayFontFamily(bool condensed)
{
    return condensed ? g_condensed : g_regular;
}

QPainterPath textPath(const QString &text, const QRectF &box, bool condensed, double maxWidthFraction)
{
    QFont font(displayFontFamily(condensed));
    // Outlines are laid out at a large fixed size without hinting, so glyph shapes are not snapped
    // to pixels before scaling.
    font.setPixelSize(200);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath raw;
    raw.addText(0, 0, font, text);
    const QRectF b = raw.boundingRect();
    if (b.isEmpty())
        return {};
    // Scales to the box height unless the width would exceed the allowed fraction: a 1000x150
    // outline in a 300x60 box at 0.9 first gets 0.4, which would be 400 wide, so the scale drops
    // to 0.27.
    double s = box.height() / b.height();
    if (b.width() * s > box.width() * maxWidthFraction)
        s = box.width() * maxWidthFraction / b.width();
    // Transforms apply last-added first: the outline is centred on the origin, scaled, then moved
    // to the box centre.
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(s, s);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(raw);
}

bool saveJpeg(const QImage &image, const QString &path, int quality, QString *error)
{
    // QSaveFile only replaces the target on commit, so a failed write leaves any existing file as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(quality);
    // JPEG has no alpha, so the image is converted to opaque RGB32 first.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)) || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, writer.errorString());
        return false;
    }
    return true;
}

bool savePng(const QImage &image, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QImageWriter writer(&file, "png");
    // Unlike the JPEG path, the image is written unconverted, so its alpha channel is kept.
    if (!writer.write(image) || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, writer.errorString());
        return false;
    }
    return true;
}

} // namespace art
