/*
 * Keeps edits that could not be stored in a versioned JSON file and later writes them back into
 * their SQLite databases. read and write convert between RecoveredEdit and JSON, and write
 * replaces the file through QSaveFile or deletes it when no edits remain. add appends to what the
 * file holds, setting a damaged file aside first. apply groups the edits by database file and
 * opens each file read-write in one immediate transaction. It stores each edit under its own
 * savepoint through store and findRow, and returns the edits that stayed unstored.
 */
#include "recovery.h"

#include "database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <sqlite3.h>

namespace recovery {

namespace {

// Written as "format" and required to match exactly on read; any other value makes read report the
// file damaged or of another version.
constexpr int kFormat = 1;
// At start-up, before any window: a lock may be waited out a little longer than in a window.
constexpr int kLockWaitMs = 1000;

// A null QVariant becomes JSON null, which fromJson turns back into a null QVariant.
QJsonValue toJson(const QVariant &v)
{
    return v.isNull() ? QJsonValue() : QJsonValue::fromVariant(v);
}

// JSON numbers come back as doubles: a whole one is a whole number again.
QVariant fromJson(const QJsonValue &v)
{
    // 3.0 comes back as qint64 3 and 2.5 stays a double; a JSON bool, null, array or object yields
    // a null QVariant.
    if (v.isDouble()) {
        const double d = v.toDouble();
        const qint64 n = qint64(d);
        return double(n) == d ? QVariant(n) : QVariant(d);
    }
    if (v.isString())
        return v.toString();
    return {};
}

// Key values are compared as text, so a qint64 read back from JSON matches the value SQLite
// returns whenever both print the same.
bool sameText(const QVariant &a, const QVariant &b)
{
    return a.toString() == b.toString();
}

// The rowid of the edit's row in the table as it is now; 0 when it cannot be told.
qint64 findRow(Database &db, const RecoveredEdit &e, QString *why)
{
    // Table and field names come from the recovery file, so they are quoted before being put into
    // SQL.
    const QString table = Database::quoteIdentifier(e.table);
    if (!e.keyField.isEmpty()) {
        const QString key = Database::quoteIdentifier(e.keyField);
        Statement at(db.handle(), QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(key, table));
        // First try: the stored rowid still holds a row whose key prints as the value last read.
        if (at.bind({e.rowid}) && at.step() == SQLITE_ROW && sameText(at.value(0), e.keyValue))
            return e.rowid;
        // Moved (the table was rebuilt): the one row that still has the key.
        Statement all(db.handle(), QStringLiteral("SELECT rowid, %1 FROM %2").arg(key, table));
        // Scans every row; only a single match is trusted, and none or several fall through to the
        // one-row check.
        qint64 found = 0;
        int matches = 0;
        while (all.step() == SQLITE_ROW) {
            if (sameText(all.value(1), e.keyValue)) {
                found = all.int64(0);
                ++matches;
            }
        }
        if (matches == 1)
            return found;
    }
    // A table of one row (a Match Summary): that row.
    Statement count(db.handle(), QStringLiteral("SELECT count(*), min(rowid) FROM %1").arg(table));
    if (count.step() == SQLITE_ROW) {
        // A table holding exactly one row gives that row, whatever its rowid or key.
        if (count.int64(0) == 1)
            return count.int64(1);
        // Without a key field, the stored rowid is used as long as a row with it still exists.
        if (e.keyField.isEmpty()) {
            Statement at(db.handle(), QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(table));
            if (at.bind({e.rowid}) && at.step() == SQLITE_ROW)
                return e.rowid;
        }
    }
    *why = count.error().isEmpty() ? QStringLiteral("its row is no longer in the table") : count.error();
    // Callers treat 0 as failure; *why is set on this path, from the count query's error when it
    // had one.
    return 0;
}

// A negative rowid inserts a new row; otherwise findRow locates the row and it is updated. Values
// bind in map order, with the rowid appended last for the WHERE clause.
bool store(Database &db, const RecoveredEdit &e, QString *why)
{
    QStringList columns;
    QVariantList values;
    for (auto it = e.values.cbegin(); it != e.values.cend(); ++it) {
        columns << Database::quoteIdentifier(it.key());
        values << it.value();
    }
    // An edit with no values has nothing to store and counts as stored.
    if (columns.isEmpty())
        return true;
    const QString table = Database::quoteIdentifier(e.table);
    if (e.rowid < 0) {
        // One placeholder per column: three columns give "?, ?, ?".
        const QStringList marks(columns.size(), QStringLiteral("?"));
        return db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       values, why);
    }
    const qint64 rowid = findRow(db, e, why);
    if (rowid == 0)
        return false;
    values << rowid;
    // Columns "A" and "B" give SET "A" = ?, "B" = ? WHERE rowid = ?, the join supplying the inner
    // " = ?, ".
    return db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                       .arg(table, columns.join(QStringLiteral(" = ?, "))),
                   values, why);
}

} // namespace

QString filePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("recovered-edits.json"));
}

bool read(const QString &path, QList<RecoveredEdit> *edits, QString *error)
{
    edits->clear();
    QFile file(path);
    // A missing file is not an error: there is simply nothing to recover.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 could not be read: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject() || doc.object().value("format").toInt() != kFormat) {
        *error = QStringLiteral("%1 is damaged or of another version.").arg(path);
        return false;
    }
    for (const QJsonValue &v : doc.object().value("edits").toArray()) {
        const QJsonObject o = v.toObject();
        RecoveredEdit e;
        e.database = o.value("database").toString();
        e.table = o.value("table").toString();
        // rowid travels as a JSON double, which holds whole numbers exactly up to 2^53.
        e.rowid = qint64(o.value("rowid").toDouble());
        e.keyField = o.value("keyField").toString();
        e.keyValue = fromJson(o.value("keyValue"));
        const QJsonObject values = o.value("values").toObject();
        for (auto it = values.begin(); it != values.end(); ++it)
            e.values.insert(it.key(), fromJson(it.value()));
        // One entry lacking a database, a table or values fails the whole read.
        if (e.database.isEmpty() || e.table.isEmpty() || e.values.isEmpty()) {
            *error = QStringLiteral("%1 is damaged.").arg(path);
            return false;
        }
        edits->append(e);
    }
    return true;
}

bool write(const QString &path, const QList<RecoveredEdit> &edits, QString *error)
{
    if (edits.isEmpty()) {
        // Nothing left to keep: the file is removed, and a file already absent counts as success.
        if (!QFile::exists(path) || QFile::remove(path))
            return true;
        *error = QStringLiteral("%1 could not be removed.").arg(path);
        return false;
    }
    QJsonArray list;
    for (const RecoveredEdit &e : edits) {
        QJsonObject values;
        for (auto it = e.values.cbegin(); it != e.values.cend(); ++it)
            values.insert(it.key(), toJson(it.value()));
        list.append(QJsonObject{{"database", e.database}, {"table", e.table}, {"rowid", double(e.rowid)},
                                {"keyField", e.keyField}, {"keyValue", toJson(e.keyValue)}, {"values", values}});
    }
    const QByteArray bytes = QJsonDocument(QJsonObject{{"format", kFormat}, {"edits", list}}).toJson();
    // QSaveFile needs the folder to exist; mkpath also succeeds when it already does.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("The folder of %1 could not be made.").arg(path);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves the previous file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("%1 could not be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool add(const QString &path, const QList<RecoveredEdit> &edits, QString *error)
{
    QList<RecoveredEdit> all;
    if (!read(path, &all, error)) {
        // Never write over what a damaged file may still hold: keep it beside the new one.
        const QString kept = path + QStringLiteral(".damaged");
        // Any older .damaged copy goes first, because QFile::rename does not replace an existing
        // file.
        QFile::remove(kept);
        // If the damaged file cannot be set aside, nothing is written and the caller gets read's
        // error.
        if (!QFile::rename(path, kept))
            return false;
        // read may have appended entries before it failed; they are dropped so that only the new
        // edits are written.
        all.clear();
    }
    return write(path, all + edits, error);
}

QList<RecoveredEdit> apply(const QList<RecoveredEdit> &edits, QStringList *problems)
{
    QList<RecoveredEdit> left;
    QStringList files;
    // Each database path is taken once, in order of first appearance, and the files are handled in
    // that order.
    for (const RecoveredEdit &e : edits) {
        if (!files.contains(e.database))
            files << e.database;
    }
    for (const QString &path : std::as_const(files)) {
        QList<RecoveredEdit> ofFile;
        for (const RecoveredEdit &e : edits) {
            if (e.database == path)
                ofFile << e;
        }
        // Waits up to kLockWaitMs for a lock that another connection holds.
        const Database::OpenResult opened = Database::open(path, Database::Access::ReadWrite, kLockWaitMs);
        QString error = opened.status == Database::Status::Ok ? QString()
                        : opened.status == Database::Status::ReadOnly
                            ? QStringLiteral("%1 is read-only.").arg(QFileInfo(path).fileName())
                            : opened.message;
        // BEGIN IMMEDIATE takes the write lock at once, so later statements do not fail for want
        // of it. When exec fails without a message, the connection's last error is used.
        if (error.isEmpty() && !opened.db->exec(QStringLiteral("BEGIN IMMEDIATE"), {}, &error) && error.isEmpty())
            error = opened.db->lastError();
        // A file that cannot be opened or locked keeps all of its edits for a later attempt.
        if (!error.isEmpty()) {
            left += ofFile;
            problems->append(error);
            continue;
        }
        Database &db = *opened.db;
        QList<RecoveredEdit> notStored;
        for (const RecoveredEdit &e : std::as_const(ofFile)) {
            QString why;
            // Each edit gets its own savepoint, so a failing one is undone alone while the others
            // in the transaction stay.
            db.exec(QStringLiteral("SAVEPOINT edit"));
            if (store(db, e, &why)) {
                db.exec(QStringLiteral("RELEASE edit"));
            } else {
                // ROLLBACK TO leaves the savepoint open, so RELEASE follows to drop it.
                db.exec(QStringLiteral("ROLLBACK TO edit"));
                db.exec(QStringLiteral("RELEASE edit"));
                notStored << e;
                problems->append(QStringLiteral("%1: %2").arg(describe(e), why));
            }
        }
        // If the commit fails, the rollback undoes every edit of this file, so all of them are
        // returned as unstored.
        if (!db.exec(QStringLiteral("COMMIT"), {}, &error)) {
            db.exec(QStringLiteral("ROLLBACK"));
            left += ofFile;
            problems->append(error);
            continue;
        }
        left += notStored;
    }
    return left;
}

QString describe(const RecoveredEdit &edit)
{
    QStringList values;
    for (auto it = edit.values.cbegin(); it != edit.values.cend(); ++it)
        values << QStringLiteral("%1 = %2").arg(it.key(), it.value().toString());
    // A negative rowid gives "a new row", no key field gives "row 7", and otherwise the key field
    // and value are shown.
    const QString row = edit.rowid < 0 ? QStringLiteral("a new row")
                        : edit.keyField.isEmpty()
                            ? QStringLiteral("row %1").arg(edit.rowid)
                            : QStringLiteral("%1 %2").arg(edit.keyField, edit.keyValue.toString());
    return QStringLiteral("%1, %2, %3: %4")
        .arg(QFileInfo(edit.database).fileName(), edit.table, row, values.join(QStringLiteral(", ")));
}

} // namespace recovery
