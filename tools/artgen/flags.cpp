/*
 * Turns a team name into a small framed flag image. makeFlag looks the name up in a fixed table of
 * picture codes, with England painted here instead. It loads <code>.png from the given directory,
 * crops away the picture's soft transparent rim and scales the flat inside down in steps onto
 * white. framed then adds a grey border one scale unit wide and a light sheen. Failures return a
 * null image and, when an error string is supplied, a message naming the team or the path.
 */
#include "flags.h"

#include <QDir>
#include <QHash>
#include <QPainter>

#include <algorithm>

namespace art {

namespace {

// The table is built once, on the first call, and shared by every later lookup; names must match
// exactly, including case and punctuation.
const QHash<QString, QString> &codes()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("France"), QStringLiteral("fr")},
        {QStringLiteral("Senegal"), QStringLiteral("sn")},
        {QStringLiteral("Uruguay"), QStringLiteral("uy")},
        {QStringLiteral("Denmark"), QStringLiteral("dk")},
        {QStringLiteral("Spain"), QStringLiteral("es")},
        {QStringLiteral("Slovenia"), QStringLiteral("si")},
        {QStringLiteral("Paraguay"), QStringLiteral("py")},
        {QStringLiteral("South Africa"), QStringLiteral("za")},
        {QStringLiteral("Brazil"), QStringLiteral("br")},
        {QStringLiteral("Turkey"), QStringLiteral("tr")},
        {QStringLiteral("China"), QStringLiteral("cn")},
        {QStringLiteral("Costa Rica"), QStringLiteral("cr")},
        {QStringLiteral("South Korea"), QStringLiteral("kr")},
        {QStringLiteral("Poland"), QStringLiteral("pl")},
        {QStringLiteral("U.S.A"), QStringLiteral("us")},
        {QStringLiteral("Portugal"), QStringLiteral("pt")},
        {QStringLiteral("Germany"), QStringLiteral("de")},
        {QStringLiteral("Saudi Arabia"), QStringLiteral("sa")},
        {QStringLiteral("Republic of Ireland"), QStringLiteral("ie")},
        {QStringLiteral("Cameroon"), QStringLiteral("cm")},
        {QStringLiteral("Argentina"), QStringLiteral("ar")},
        {QStringLiteral("Nigeria"), QStringLiteral("ng")},
        {QStringLiteral("Sweden"), QStringLiteral("se")},
        {QStringLiteral("Italy"), QStringLiteral("it")},
        {QStringLiteral("Ecuador"), QStringLiteral("ec")},
        {QStringLiteral("Croatia"), QStringLiteral("hr")},
        {QStringLiteral("Mexico"), QStringLiteral("mx")},
        {QStringLiteral("Japan"), QStringLiteral("jp")},
        {QStringLiteral("Belgium"), QStringLiteral("be")},
        {QStringLiteral("Russia"), QStringLiteral("ru")},
        {QStringLiteral("Tunisia"), QStringLiteral("tn")},
    };
    return table;
}

// The source pictures draw each flag on a transparent canvas with a soft rim and rounded
// corners; keep the flat inside.
QRect flagArea(const QImage &img)
{
    // The box starts inverted, with left and top past the far edge and right and bottom at -1, so
    // the first qualifying pixel sets all four bounds.
    int left = img.width(), top = img.height(), right = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        // Reading rows as QRgb needs a 32-bit format; makeFlag converts to ARGB32 before calling.
        const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Only nearly opaque pixels count, so the semi-transparent rim and rounded corners
            // fall outside the box.
            if (qAlpha(row[x]) >= 250) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return img.rect();
    // A further 4 pixels come off every side, dropping rim pixels that still passed the alpha
    // test.
    const int inset = 4;
    return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(inset, inset, -inset, -inset);
}

QImage englandFlag(const QSize &size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(250, 250, 250));
    QPainter p(&img);
    // The cross arms are a fifth of the height thick: at scale 1 the inside is 28 x 18, so each
    // bar is 3.6 pixels and the horizontal one spans y 7.2 to 10.8.
    const double bar = size.height() / 5.0;
    const QColor red(206, 17, 38);
    p.fillRect(QRectF(0, (size.height() - bar) / 2, size.width(), bar), red);
    p.fillRect(QRectF((size.width() - bar) / 2, 0, bar, size.height()), red);
    return img;
}

QImage framed(const QImage &inner, int scale)
{
    // One pixel per scale step exactly fills the gap left by makeFlag's inside size, e.g. 28 x 18
    // inside a 30 x 20 frame, or 56 x 36 inside 60 x 40.
    const int border = scale;
    QImage out(kFlagWidth * scale, kFlagHeight * scale, QImage::Format_RGB32);
    out.fill(QColor(112, 112, 112));
    QPainter p(&out);
    p.drawImage(border, border, inner);
    // Soft sheen from the top, as on a printed flag badge.
    QLinearGradient g(0, border, 0, out.height() - border);
    g.setColorAt(0, QColor(255, 255, 255, 40));
    g.setColorAt(0.5, QColor(255, 255, 255, 0));
    g.setColorAt(1, QColor(0, 0, 0, 30));
    p.fillRect(QRect(border, border, out.width() - 2 * border, out.height() - 2 * border), g);
    return out;
}

} // namespace

QString flagCode(const QString &team)
{
    // QHash::value gives an empty string for a name not in the table, which makeFlag reports as
    // unknown.
    return codes().value(team);
}

QImage makeFlag(const QString &team, const QString &flagDir, QString *error, int scale)
{
    const QSize inner((kFlagWidth - 2) * scale, (kFlagHeight - 2) * scale);
    // Checked before the lookup because England has no code in the table.
    if (team == QLatin1String("England"))
        return framed(englandFlag(inner), scale);
    const QString code = flagCode(team);
    if (code.isEmpty()) {
        if (error)
            *error = QStringLiteral("no flag known for team \"%1\"").arg(team);
        return {};
    }
    const QString path = QDir(flagDir).filePath(code + QStringLiteral(".png"));
    QImage src(path);
    if (src.isNull()) {
        if (error)
            *error = QStringLiteral("cannot read flag picture %1").arg(path);
        return {};
    }
    src = src.convertToFormat(QImage::Format_ARGB32);
    const QImage flat = src.copy(flagArea(src));
    // Two smooth halvings before the last step keep thin stripes and emblems from aliasing.
    QImage scaledDown = flat;
    // Halves while the crop is more than three times the target width; a 640-pixel crop for a
    // 28-pixel inside goes 640, 320, 160, 80, then the last step scales 80 to 28.
    while (scaledDown.width() > inner.width() * 3)
        scaledDown = scaledDown.scaled(scaledDown.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Aspect ratio is ignored, so the crop is stretched to the exact inside size whatever its
    // proportions.
    scaledDown = scaledDown.scaled(inner, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Painting onto white RGB32 turns any leftover transparency into white before framing.
    QImage opaque(inner, QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter p(&opaque);
    p.drawImage(0, 0, scaledDown);
    // The painter must end before framed reads the image.
    p.end();
    return framed(opaque, scale);
}

} // namespace art
