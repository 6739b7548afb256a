#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

struct Folders {
    QString databases;
    QString images;
    QString fonts;
    QString share; // installed: the share folder the databases are seeded from
    bool resolved = false;
    bool seeded = false;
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
    f.share.clear();
    f.resolved = true;
    f.seeded = true; // nothing to seed
}

QString shareFolder(const QString &exeDir)
{
    return QDir::cleanPath(exeDir + QStringLiteral("/../") + QStringLiteral(VANTARO_SHARE_SUBDIR));
}

// Chooses the folders for this run without writing anything.
const Folders &located()
{
    Folders &f = folders();
    if (f.resolved)
        return f;
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString share = shareFolder(exeDir);
    if (QFileInfo::exists(QDir(exeDir).filePath(QStringLiteral("DB1.mdb"))) || !QFileInfo(share).isDir()) {
        usePortable(exeDir);
        return f;
    }
    // Installed: the shipped databases are the seed of the user's own copies.
    f.share = share;
    f.images = QDir(share).filePath(QStringLiteral("Images"));
    f.fonts = QDir(share).filePath(QStringLiteral("fonts"));
    f.databases = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    f.resolved = true;
    return f;
}

// Folders given for one run whose databases are protected (not the rest of the folder).
QStringList &databaseFolders()
{
    static QStringList folders;
    return folders;
}

// An address inside this library, for asking the system which file it was loaded from.
void insideThisLibrary() {}

QString parentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString nameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The folder with every link and "." or ".." resolved, as the system resolves it; empty when it
// does not exist.
QString realFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    char *real = ::realpath(QFile::encodeName(folder).constData(), nullptr);
    if (!real)
        return {};
    const QString result = QFile::decodeName(real);
    std::free(real);
    return result;
#else
    return QFileInfo(folder).canonicalFilePath();
#endif
}

// What a path given to a writer reaches: the last link's target in its real folder.
struct Reached {
    enum Kind { New, File, Other, Loop, NoFolder, Unknown } kind = Unknown;
    QString path;
    QString problem;       // Other: what it is ("a folder"); Unknown: the system's reason
    QString missingFolder; // NoFolder
};

#ifdef Q_OS_UNIX
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a special file");
}
#endif

Reached reach(QString current)
{
    // As many links as the system itself follows before it gives up.
    constexpr int kMaxLinks = 40;
    for (int links = 0; links <= kMaxLinks; ++links) {
        const QString name = nameOf(current);
        const QString folder = realFolder(parentOf(current));
        if (folder.isEmpty())
            return {Reached::NoFolder, {}, {}, QFileInfo(parentOf(current)).absoluteFilePath()};
        if (name.isEmpty() || name == u'.' || name == QLatin1String(".."))
            return {Reached::Other, folder, QStringLiteral("a folder"), {}};
        const QString path = joined(folder, name);
#ifdef Q_OS_UNIX
        const QByteArray native = QFile::encodeName(path);
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0) {
            if (errno == ENOENT)
                return {Reached::New, path, {}, {}};
            return {Reached::Unknown, path, QString::fromLocal8Bit(std::strerror(errno)), {}};
        }
        if (S_ISREG(st.st_mode))
            return {Reached::File, path, {}, {}};
        if (!S_ISLNK(st.st_mode))
            return {Reached::Other, path, kindOf(st.st_mode), {}};
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(native.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            return {Reached::Unknown, path, QString::fromLocal8Bit(std::strerror(errno)), {}};
        target.truncate(length);
        const QString link = QFile::decodeName(target);
        // A relative link is relative to the folder it lies in, which is real: ".." in it is exact.
        current = link.startsWith(u'/') ? link : joined(folder, link);
#else
        const QFileInfo info(path);
        if (info.isSymLink()) {
            current = QDir::fromNativeSeparators(info.symLinkTarget());
            continue;
        }
        if (!info.exists())
            return {Reached::New, path, {}, {}};
        if (info.isFile())
            return {Reached::File, path, {}, {}};
        return {Reached::Other, path, info.isDir() ? QStringLiteral("a folder") : QStringLiteral("a special file"), {}};
#endif
    }
    return {Reached::Loop, {}, {}, {}};
}

// A file or folder's identity: device and inode, the same whatever path or mount leads to it.
struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    bool valid = false;
    bool operator==(const Identity &o) const { return valid && o.valid && device == o.device && inode == o.inode; }
};

Identity identityOf(const QString &path, bool followLink = true)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    if ((followLink ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st)) != 0)
        return {};
    if (!followLink && S_ISLNK(st.st_mode))
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino), true};
#else
    Q_UNUSED(path);
    Q_UNUSED(followLink);
    return {};
#endif
}

struct ProtectedFolder {
    QString path; // real
    QString what; // "folder", "Images folder", ...
    Identity identity;
};

QList<ProtectedFolder> protectedFolders()
{
    const Folders &f = located();
    QList<ProtectedFolder> list;
    const auto add = [&list](const QString &folder, const QString &what) {
        const QString real = folder.isEmpty() ? QString() : realFolder(folder);
        if (!real.isEmpty())
            list << ProtectedFolder{real, what, identityOf(real)};
    };
    // The most particular name first: in a portable program folder they are the same folder.
    add(f.images, QStringLiteral("Images folder"));
    add(f.fonts, QStringLiteral("fonts folder"));
    add(QCoreApplication::applicationDirPath(), QStringLiteral("folder"));
    add(paths::libraryFolder(), QStringLiteral("folder"));
    add(f.share, QStringLiteral("folder"));
    add(f.databases, QStringLiteral("data folder"));
    return list;
}

// Whether `path` (in a real folder) is a database of a folder given for this run, or a file
// SQLite keeps beside one (its journal, write-ahead log or shared memory), by name or identity.
bool isDatabaseOfGivenFolder(const QString &path)
{
    const Identity file = identityOf(path);
    for (const QString &given : std::as_const(databaseFolders())) {
        const QString folder = realFolder(given);
        if (folder.isEmpty())
            continue;
        for (const char *database : {"DB1.mdb", "DB2.mdb"}) {
            for (const char *beside : {"", "-journal", "-wal", "-shm"}) {
                const QString own = joined(folder, QLatin1String(database) + QLatin1String(beside));
                if (path == own || file == identityOf(own))
                    return true;
            }
        }
    }
    return false;
}

// The protected folder that holds `path` (whose folder is real), at any depth.
std::optional<ProtectedFolder> protectedFolderOf(const QString &path)
{
    const QList<ProtectedFolder> folders = protectedFolders();
    for (QString folder = parentOf(path);; folder = parentOf(folder)) {
        const Identity identity = identityOf(folder);
        for (const ProtectedFolder &p : folders) {
            if (folder == p.path || identity == p.identity)
                return p;
        }
        if (folder == QLatin1String("/") || !folder.contains(u'/'))
            return std::nullopt;
    }
}

// Whether the file at `path` is one of the program's own files reached another way: a hard link
// or a bind mount shares its device and inode. The program's files lie at most two folders deep
// (Images/, fonts/, plugins); build files further down are not looked at.
bool isProgramFile(const QString &path)
{
    const Identity file = identityOf(path);
    if (!file.valid)
        return false;
    if (file == identityOf(QCoreApplication::applicationFilePath()))
        return true;
    constexpr int kDepth = 2;
    std::function<bool(const QString &, int)> holds = [&](const QString &folder, int depth) {
        const QDir dir(folder);
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            const QString child = dir.filePath(entry);
            const QFileInfo info(child);
            if (info.isSymLink())
                continue;
            if (info.isDir()) {
                if (depth < kDepth && holds(child, depth + 1))
                    return true;
            } else if (identityOf(child, false) == file) {
                return true;
            }
        }
        return false;
    };
    for (const ProtectedFolder &p : protectedFolders()) {
        if (holds(p.path, 0))
            return true;
    }
    return false;
}

} // namespace

namespace paths {

QString libraryFolder()
{
#ifdef Q_OS_UNIX
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&insideThisLibrary), &info) && info.dli_fname)
        return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
#endif
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder)
{
    usePortable(QDir(folder).absolutePath());
}

QString initialize()
{
    Folders &f = folders();
    located();
    if (f.seeded)
        return {}; // portable, already chosen (tests, benchmarks) or seeded
    f.seeded = true;
    if (!QDir().mkpath(f.databases))
        return QStringLiteral("The folder %1 could not be created.").arg(f.databases);
    QString error;
    for (const QString name : {QStringLiteral("DB1.mdb"), QStringLiteral("DB2.mdb")}) {
        const QString target = QDir(f.databases).filePath(name);
        if (QFileInfo::exists(target))
            continue; // never overwrite the user's data
        const QString tmp = target + QStringLiteral(".part");
        QFile::remove(tmp);
        if (!QFile::copy(QDir(f.share).filePath(name), tmp) || !QFile::rename(tmp, target)) {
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
    if (!folders().seeded)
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

void protectDatabasesIn(const QString &folder)
{
    if (!folder.isEmpty())
        databaseFolders() << QDir(folder).absolutePath();
}

WriteTarget writeTarget(const QString &typed)
{
    const QString shown = QDir::toNativeSeparators(typed);
    const Reached reached = reach(QDir::fromNativeSeparators(typed));
    WriteTarget target{reached.path, {}};
    // "X is ..." when the path typed is the file reached, else "X leads to Y, which is ...".
    const bool same = reached.path.isEmpty() || QFileInfo(typed).absoluteFilePath() == reached.path;
    const QString is = same ? QStringLiteral("%1 is").arg(shown)
                            : QStringLiteral("%1 leads to %2, which is").arg(shown, QDir::toNativeSeparators(reached.path));
    switch (reached.kind) {
    case Reached::Loop:
        target.refusal = QStringLiteral("%1 is a link that leads round in a circle: nothing was written. "
                                        "Choose another name.").arg(shown);
        return target;
    case Reached::NoFolder:
        target.refusal = QStringLiteral("%1 cannot be written: the folder %2 does not exist.")
                             .arg(shown, QDir::toNativeSeparators(reached.missingFolder));
        return target;
    case Reached::Unknown:
        target.refusal = QStringLiteral("%1 cannot be written: %2.").arg(shown, reached.problem);
        return target;
    case Reached::Other:
        target.refusal = QStringLiteral("%1 %2, not a file, and cannot be written to. Choose a file name.")
                             .arg(is, reached.problem);
        return target;
    case Reached::File:
    case Reached::New:
        break;
    }
    const std::optional<ProtectedFolder> inside = protectedFolderOf(reached.path);
    if (inside && reached.kind == Reached::File) {
        target.refusal = QStringLiteral("%1 one of this program's own files and cannot be replaced. "
                                        "Choose another name or folder.").arg(is);
        return target;
    }
    if (inside) {
        target.refusal = QStringLiteral("%1 in this program's %2 %3, where nothing may be saved. Choose another folder.")
                             .arg(is, inside->what, QDir::toNativeSeparators(inside->path));
        return target;
    }
    if (isDatabaseOfGivenFolder(reached.path)) {
        target.refusal = QStringLiteral("%1 one of this program's own files (its databases) and cannot be written. "
                                        "Choose another name or folder.").arg(is);
        return target;
    }
    if (reached.kind == Reached::File && isProgramFile(reached.path)) {
        target.refusal = QStringLiteral("%1 the same file as one of this program's own files and cannot be replaced. "
                                        "Choose another name or folder.").arg(is);
        return target;
    }
    return target;
}

} // namespace paths
