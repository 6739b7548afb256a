/*
 * Keeps the run's list of database files found read-only, keyed by absolute path, beside a
 * separate set of files whose read-only state the user has already been told about. setReadOnly is
 * the one place the list changes, and it emits changed only when membership really changes. check
 * and recheck ask Database::canWrite about files on disk, and notice turns the sorted names into
 * one status line.
 */
#include "readonlyfiles.h"

#include "database.h"

#include <QFileInfo>

namespace {

// Paths are compared in absolute form, so a relative and an absolute spelling of one file count
// once; links are not resolved.
QString key(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

ReadOnlyFiles &ReadOnlyFiles::instance()
{
    static ReadOnlyFiles files;
    return files;
}

void ReadOnlyFiles::setReadOnly(const QString &path, bool readOnly)
{
    const QString k = key(path);
    // Marking a listed file read-only again, or an unlisted file writable, changes nothing and
    // emits nothing.
    if (readOnly == m_paths.contains(k))
        return;
    if (readOnly) {
        m_paths << k;
    } else {
        m_paths.removeAll(k);
        m_reported.remove(k); // should it turn read-only again, that is news
    }
    emit changed();
}

void ReadOnlyFiles::check(const QString &path)
{
    // A file that does not exist is left as it stands, neither added nor removed.
    if (QFileInfo::exists(path))
        setReadOnly(path, !Database::canWrite(path));
}

void ReadOnlyFiles::recheck()
{
    // Loops over a copy, because check can remove entries from m_paths while the loop runs.
    for (const QString &path : QStringList(m_paths))
        check(path);
}

bool ReadOnlyFiles::isReadOnly(const QString &path) const
{
    return m_paths.contains(key(path));
}

QStringList ReadOnlyFiles::fileNames() const
{
    QStringList names;
    for (const QString &p : m_paths)
        names << QFileInfo(p).fileName();
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool ReadOnlyFiles::takeFirstReport(const QString &path)
{
    const QString k = key(path);
    if (m_reported.contains(k))
        return false;
    m_reported.insert(k);
    return true;
}

void ReadOnlyFiles::reset()
{
    m_reported.clear();
    if (m_paths.isEmpty())
        return;
    m_paths.clear();
    emit changed();
}

QString ReadOnlyFiles::notice() const
{
    const QStringList names = fileNames();
    if (names.isEmpty())
        return {};
    if (names.size() == 1)
        return QStringLiteral("%1 is read-only: changes cannot be stored").arg(names.first());
    const QString last = names.last();
    // With sorted names A, B and C this gives "A, B and C are read-only: changes cannot be
    // stored".
    return QStringLiteral("%1 and %2 are read-only: changes cannot be stored")
        .arg(names.mid(0, names.size() - 1).join(QStringLiteral(", ")), last);
}
