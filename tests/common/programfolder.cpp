/*
 * Gives each test its own program folder in a temporary directory, holding writable copies of the
 * two built databases and the pictures, either copied or linked. The program is pointed at this
 * folder until the object is destroyed. The free functions keep the user's settings and desktop
 * user folders inside the XDG_CONFIG_HOME that useTestSettings provides.
 */
#include "programfolder.h"

#include "data/paths.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>

QString builtProgramFolder()
{
    return QStringLiteral(VANTARO_TEST_PROGRAM_DIR);
}

ProgramFolder::ProgramFolder(int options)
{
    if (!m_dir.isValid())
        return;
    const QDir built(builtProgramFolder());
    m_valid = QFile::copy(built.filePath("DB1.mdb"), db1()) && QFile::copy(built.filePath("DB2.mdb"), db2());
    // The copies keep the modes of the build output; setting owner read and write lets the program
    // open the databases for changes.
    QFile(db1()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile(db2()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // CopyImages wins when both options are given. A link points at the built pictures, so only a
    // copy is the test's to change.
    if (options & CopyImages) {
        QDir().mkpath(images());
        const QDir src(built.filePath("Images"));
        for (const QString &f : src.entryList(QDir::Files))
            QFile::copy(src.filePath(f), QDir(images()).filePath(f));
    } else if (options & WithImages) {
        QFile::link(built.filePath("Images"), images());
    }
    paths::setProgramFolder(m_dir.path());
}

ProgramFolder::~ProgramFolder()
{
    paths::setProgramFolder(builtProgramFolder());
}

QString ProgramFolder::db1() const
{
    return file(QStringLiteral("DB1.mdb"));
}

QString ProgramFolder::db2() const
{
    return file(QStringLiteral("DB2.mdb"));
}

QString ProgramFolder::images() const
{
    return file(QStringLiteral("Images"));
}

QString ProgramFolder::file(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

void useTestSettings()
{
    // The static directory lasts until the process ends, so every call in one run shares the same
    // settings folder when the environment names none.
    static QTemporaryDir own;
    if (!qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(own.path()));
    QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME"));
}

void forgetLastFolders()
{
    useTestSettings();
    QSettings settings(QSettings::UserScope, QStringLiteral("vantaro2002"), QStringLiteral("vantaro2002"));
    settings.remove(QStringLiteral("LastFolder"));
}

bool useUserFolder(const char *name, const QString &folder)
{
    useTestSettings();
    QFile dirs(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("user-dirs.dirs")));
    QMap<QByteArray, QByteArray> lines;
    if (dirs.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : dirs.readAll().split('\n')) {
            // Lines are keyed by the text before '=', so lines without '=' are dropped and the
            // named entry replaces any earlier one. QMap writes them back sorted by key.
            if (line.contains('='))
                lines.insert(line.left(line.indexOf('=')), line.mid(line.indexOf('=') + 1));
        }
        dirs.close();
    }
    lines.insert(name, '"' + QFile::encodeName(folder) + '"');
    if (!dirs.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        dirs.write(it.key() + '=' + it.value() + '\n');
    return true;
}
