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

} // namespace paths
