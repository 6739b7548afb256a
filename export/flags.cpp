/*
 * Finds team flag images for painters and for HTML. flagPath maps a team to its image file and
 * readFlag loads and caches it; the public functions then return the flag, pick a
 * higher-resolution twin, or inline the file's bytes.
 */
#include "flags.h"

#include "data/content.h"
#include "data/paths.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QPaintDevice>

namespace exporting {

namespace {

QString flagPath(const QString &team)
{
    // A team name never holds a path separator; a slot text or odd text gets no flag.
    if (team.isEmpty() || team.contains(u'/') || team.contains(u'\\'))
        return {};
    return paths::image(content::flagFile(team));
}

QImage readFlag(const QString &file)
{
    // Null images are cached too, so a missing file is looked for only once per path.
    static QHash<QString, QImage> cache; // by path: tests switch program folders
    const auto it = cache.constFind(file);
    if (it != cache.constEnd())
        return *it;
    QImage flag(file);
    if (!flag.isNull())
        flag = flag.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cache.insert(file, flag);
    return flag;
}

} // namespace

QImage flagImage(const QString &team)
{
    const QString file = flagPath(team);
    return file.isEmpty() ? QImage() : readFlag(file);
}

QImage flagImageFor(const QString &team, const QPainter &p, const QSizeF &target)
{
    const QImage flag = flagImage(team);
    if (flag.isNull())
        return flag;
    const QTransform &t = p.worldTransform();
    // The effective scale is the device pixel ratio times the larger world-transform scale. A
    // target 10 pixels high on a ratio-2 device needs 20 pixels, so a flag 12 pixels high sends
    // the lookup to the twin.
    const double ratio = (p.device() ? p.device()->devicePixelRatioF() : 1.0) * qMax(qAbs(t.m11()), qAbs(t.m22()));
    if (target.height() * ratio <= flag.height())
        return flag;
    const QString file = flagPath(team);
    // The twin's name drops the last four characters of the flag file's name and adds "@2x.gif";
    // if the twin is missing, the original flag is kept.
    const QImage twin = readFlag(file.left(file.size() - 4) + QStringLiteral("@2x.gif"));
    return twin.isNull() ? flag : twin;
}

QString flagDataUrl(const QString &team)
{
    const QString file = flagPath(team);
    QFile in(file);
    if (file.isEmpty() || !in.open(QIODevice::ReadOnly))
        return {};
    // The file's raw bytes are inlined without conversion, so the page needs no separate image
    // files.
    return QStringLiteral("data:image/gif;base64,") + QString::fromLatin1(in.readAll().toBase64());
}

} // namespace exporting
