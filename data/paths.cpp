#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

struct Folders {
    QString databases;
    QString images;
    QString fonts;
    bool resolved = false;
};

Folders &folders()
{
    static Folders f;
    return f;
}

void usePortable(const QString &dir)
{
    Folders &f = folders();
    f.databases = dir;
    f.images = QDir(dir).filePath(QStringLiteral("Images"));
    f.fonts = QDir(dir).filePath(QStringLiteral("fonts"));
    f.resolved = true;
}

QString shareFolder(const QString &exeDir)
{
    return QDir::cleanPath(exeDir + QStringLiteral("/../") + QStringLiteral(VANTARO_SHARE_SUBDIR));
}

} // namespace

namespace paths {

void setProgramFolder(const QString &folder)
{
    usePortable(QDir(folder).absolutePath());
}

QString initialize()
{
    if (folders().resolved)
        return {}; // already chosen (tests, benchmarks)
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString share = shareFolder(exeDir);
    if (QFileInfo::exists(QDir(exeDir).filePath(QStringLiteral("DB1.mdb"))) || !QFileInfo(share).isDir()) {
        usePortable(exeDir);
        return {};
    }
    // Installed: the shipped databases are the seed of the user's own copies.
    Folders &f = folders();
    f.images = QDir(share).filePath(QStringLiteral("Images"));
    f.fonts = QDir(share).filePath(QStringLiteral("fonts"));
    f.databases = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    f.resolved = true;
    if (!QDir().mkpath(f.databases))
        return QStringLiteral("The folder %1 could not be created.").arg(f.databases);
    QString error;
    for (const QString name : {QStringLiteral("DB1.mdb"), QStringLiteral("DB2.mdb")}) {
        const QString target = QDir(f.databases).filePath(name);
        if (QFileInfo::exists(target))
            continue; // never overwrite the user's data
        const QString tmp = target + QStringLiteral(".part");
        QFile::remove(tmp);
        if (!QFile::copy(QDir(share).filePath(name), tmp) || !QFile::rename(tmp, target)) {
            QFile::remove(tmp);
            error += QStringLiteral("%1 could not be copied to %2.\n").arg(name, f.databases);
            continue;
        }
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return error.trimmed();
}

static const Folders &resolved()
{
    if (!folders().resolved)
        initialize();
    return folders();
}

QString databaseFolder()
{
    return resolved().databases;
}

QString imagesFolder()
{
    return resolved().images;
}

QString fontsFolder()
{
    return resolved().fonts;
}

QString db1()
{
    return QDir(databaseFolder()).filePath(QStringLiteral("DB1.mdb"));
}

QString db2()
{
    return QDir(databaseFolder()).filePath(QStringLiteral("DB2.mdb"));
}

QString image(const QString &fileName)
{
    return QDir(imagesFolder()).filePath(fileName);
}

QString programFileRefusal(const QString &path)
{
    // Compared as resolved paths, so another spelling or a link to the same file is caught too.
    const auto resolved = [](const QString &file) {
        const QFileInfo info(file);
        if (info.exists())
            return info.canonicalFilePath();
        const QString folder = info.absoluteDir().canonicalPath();
        return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
    };
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    const QString target = resolved(path);
    const QString shown = QDir::toNativeSeparators(path);
    for (const QString &own : {db1(), db2(), QCoreApplication::applicationFilePath()}) {
        if (target.compare(resolved(own), cs) == 0)
            return QStringLiteral("%1 is one of this program's own files and cannot be replaced. "
                                  "Choose another name or folder.").arg(shown);
    }
    const QString images = QFileInfo(imagesFolder()).canonicalFilePath();
    if (!images.isEmpty() && target.startsWith(images + u'/', cs))
        return QStringLiteral("%1 is in this program's Images folder, whose pictures cannot be replaced. "
                              "Choose another folder.").arg(shown);
    return {};
}

} // namespace paths
