/*
 * Test helpers that reach a database file the way a separate program would: each call opens its
 * own connection to the path, runs one statement, and keeps the connection only for that call.
 * readBack and readColumn open it read-only, and execOn opens it without that restriction so it
 * can write. bytesOf and digest read the raw file.
 */
#include "databasefile.h"

#include "data/database.h"

#include <QCryptographicHash>
#include <QFile>
#include <sqlite3.h>

QVariant readBack(const QString &path, const QString &sql)
{
    auto opened = Database::open(path, Database::Access::ReadOnly);
    // A file that cannot be opened gives a null QVariant, the same as a query with no rows.
    if (!opened.db)
        return {};
    Statement st(opened.db->handle(), sql);
    // Only the first step is taken, so any further rows are ignored.
    return st.step() == SQLITE_ROW ? st.value(0) : QVariant();
}

QString readText(const QString &path, const QString &sql)
{
    return readBack(path, sql).toString();
}

QStringList readColumn(const QString &path, const QString &sql)
{
    auto opened = Database::open(path, Database::Access::ReadOnly);
    QStringList values;
    if (!opened.db)
        return values;
    Statement st(opened.db->handle(), sql);
    while (st.step() == SQLITE_ROW)
        values << st.value(0).toString();
    return values;
}

bool execOn(const QString &path, const QString &sql, const QVariantList &params)
{
    // Opened without ReadOnly, unlike the readers, since the statement may write.
    auto opened = Database::open(path);
    return opened.db && opened.db->exec(sql, params);
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    // An unreadable file gives empty bytes, so digest then returns the SHA-256 of nothing rather
    // than failing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray digest(const QString &path)
{
    return QCryptographicHash::hash(bytesOf(path), QCryptographicHash::Sha256);
}
