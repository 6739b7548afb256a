#include "flags.h"

#include "data/paths.h"

#include <QBuffer>
#include <QFile>
#include <QHash>

namespace exporting {

namespace {

QString flagFile(const QString &team)
{
    // A team name never holds a path separator; a slot text or odd text gets no flag.
    if (team.isEmpty() || team.contains(u'/') || team.contains(u'\\'))
        return {};
    return paths::image(team + QStringLiteral(".gif"));
}

} // namespace

QImage flagImage(const QString &team)
{
    static QHash<QString, QImage> cache; // by path: tests switch program folders
    const QString file = flagFile(team);
    if (file.isEmpty())
        return {};
    const auto it = cache.constFind(file);
    if (it != cache.constEnd())
        return *it;
    QImage flag(file);
    if (!flag.isNull())
        flag = flag.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cache.insert(file, flag);
    return flag;
}

QString flagDataUrl(const QString &team)
{
    const QString file = flagFile(team);
    QFile in(file);
    if (file.isEmpty() || !in.open(QIODevice::ReadOnly))
        return {};
    return QStringLiteral("data:image/gif;base64,") + QString::fromLatin1(in.readAll().toBase64());
}

} // namespace exporting
