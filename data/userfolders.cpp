#include "userfolders.h"

#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace userfolders {

namespace {

struct KindInfo {
    Kind kind;
    const char *key;
    QStandardPaths::StandardLocation location;
};

constexpr KindInfo kKinds[] = {
    {Kind::Pictures, "pictures", QStandardPaths::PicturesLocation},
    {Kind::Downloads, "downloads", QStandardPaths::DownloadLocation},
    {Kind::Exports, "exports", QStandardPaths::DocumentsLocation},
};

const KindInfo &infoOf(Kind kind)
{
    for (const KindInfo &k : kKinds) {
        if (k.kind == kind)
            return k;
    }
    return kKinds[0];
}

QString settingsKey(Kind kind)
{
    return QStringLiteral("LastFolder/") + QLatin1String(infoOf(kind).key);
}

// The program's settings, named explicitly so that a run without application names (a tool, a
// test) reads and writes the same file.
QSettings settings()
{
    return QSettings(QSettings::UserScope, QStringLiteral("vantaro2002"), QStringLiteral("vantaro2002"));
}

// A folder a save may start in: it exists and is not one of the program's own.
bool usable(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    return paths::writeTarget(QDir(folder).filePath(QStringLiteral("new file"))).allowed();
}

} // namespace

QString startFolder(Kind kind)
{
    const QString remembered = settings().value(settingsKey(kind)).toString();
    if (usable(remembered))
        return remembered;
    const QString standard = QStandardPaths::writableLocation(infoOf(kind).location);
    if (usable(standard))
        return standard;
    return QDir::homePath();
}

void remember(Kind kind, const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (folder.isEmpty())
        return;
    QSettings s = settings();
    s.setValue(settingsKey(kind), folder);
}

} // namespace userfolders
