/*
 * Wraps an SQLite connection and its prepared statements. open checks the path, opens the file
 * without ever creating it, reads the schema to sort failures into missing, locked, damaged or
 * unreadable, and installs Access-style like before handing out a shared Database. Statement owns
 * one prepared statement, and each query method builds one per call that is finalized when it
 * leaves scope. exec and transaction record in m_lastFailureBusy whether the last failure was a
 * lock. A hook shared by the whole process, when set, is shown each statement's SQL and database
 * file before the statement is prepared.
 */
#include "database.h"

#include "accesslike.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// One hook serves every connection in the process; as a function-local static it exists before the
// first Statement is built.
Database::StatementHook &statementHook()
{
    static Database::StatementHook hook;
    return hook;
}

} // namespace

Database::OpenResult Database::open(const QString &path, Access access, int lockWaitMs)
{
    OpenResult r;
    const QFileInfo info(path);
    if (!info.exists()) {
        r.status = Status::Missing;
        r.message = QStringLiteral("The database file %1 was not found in %2.")
                        .arg(fileName(path), info.absolutePath());
        return r;
    }
    if (!info.isFile()) {
        r.status = Status::NotADatabase;
        r.message = QStringLiteral("%1 is not a database file.").arg(path);
        return r;
    }
    // A ReadWrite request drops to read-only when the file or its folder cannot be written, and
    // open still succeeds with Status::ReadOnly.
    const bool writable = access == Access::ReadWrite && canWrite(path);

    // No SQLITE_OPEN_CREATE: a vanished file must never be recreated empty.
    const int flags = (writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_FULLMUTEX;
    sqlite3 *db = nullptr;
    // On failure sqlite may still return a handle whose message is more specific than the code's
    // generic text, and that handle is closed either way.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        r.status = Status::CannotOpen;
        r.message = QStringLiteral("The database file %1 could not be opened: %2.")
                        .arg(path, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        return r;
    }
    // Later statements on this connection wait up to lockWaitMs for a lock. Extended result codes
    // are needed by the masking in isBusyCode and in the NOTADB check below.
    sqlite3_busy_timeout(db, lockWaitMs);
    sqlite3_extended_result_codes(db, 1);

    // sqlite opens lazily: read the schema now to find out whether this is a database at all.
    int prc;
    {
        // The probe has its own scope so that it is finalized before any sqlite3_close below;
        // sqlite3_close refuses with SQLITE_BUSY while statements are unfinalized.
        Statement probe(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // A failure at prepare time reports through errorCode, and one at step time through step's
        // result.
        prc = probe.isValid() ? probe.step() : probe.errorCode();
    }
    if (prc != SQLITE_ROW) {
        r.locked = isBusyCode(prc);
        // Extended codes are reduced to their primary code: SQLITE_BUSY_RECOVERY is 261, and 261 &
        // 0xff is 5, SQLITE_BUSY.
        const int primary = prc & 0xff;
        r.status = (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? Status::NotADatabase
                   : isBusyCode(prc)                                       ? Status::Locked
                                                                           : Status::CannotOpen;
        r.message = r.status == Status::NotADatabase
            ? QStringLiteral("%1 is not a database file, or it is damaged.").arg(path)
            : r.status == Status::Locked
            ? QStringLiteral("Another program is using %1.").arg(fileName(path))
            : QStringLiteral("The database file %1 could not be read: %2.")
                  .arg(path, QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        return r;
    }
    // A connection that cannot get the like replacement is refused, so searches on it never fall
    // back to SQLite's own like.
    if (!registerAccessLike(db)) {
        r.status = Status::CannotOpen;
        r.message = QStringLiteral("The database file %1 could not be prepared for searching.").arg(path);
        sqlite3_close(db);
        return r;
    }

    // Fields are set only after every check has passed, so a Database never holds a half-opened
    // handle.
    auto d = std::shared_ptr<Database>(new Database);
    d->m_db = db;
    d->m_path = path;
    d->m_readOnly = !writable;
    d->m_lockWait = lockWaitMs;
    r.db = d;
    // The read-only case still returns the database, together with a message for the user.
    if (!writable) {
        r.status = Status::ReadOnly;
        r.message = QStringLiteral("The database file %1 is read-only: changes cannot be saved.").arg(path);
    } else {
        r.status = Status::Ok;
    }
    return r;
}

bool Database::canWrite(const QString &path)
{
    // Writing needs the file and, for the rollback journal, its folder.
    const QFileInfo info(path);
    return info.isFile() && info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
}

// sqlite3_close_v2 puts off the close until the remaining statements are finalized, so no close
// call here is refused.
Database::~Database()
{
    sqlite3_close_v2(m_db);
}

QString Database::lastError() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

void Database::setLockWait(int ms)
{
    sqlite3_busy_timeout(m_db, ms);
    m_lockWait = ms;
}

// Masks extended codes: SQLITE_LOCKED_SHAREDCACHE is 262, and 262 & 0xff is 6, SQLITE_LOCKED.
bool isBusyCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Inner quotes are doubled before wrapping, so my"t becomes "my""t".
QString Database::quoteIdentifier(const QString &name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

bool Database::tableExists(const QString &table) const
{
    Statement st(m_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    // An unknown name steps to SQLITE_DONE and gives false; a failed prepare or bind also gives
    // false.
    return st.bind({table}) && st.step() == SQLITE_ROW;
}

QStringList Database::tableNames() const
{
    QStringList names;
    Statement st(m_db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (st.step() == SQLITE_ROW)
        names << st.value(0).toString();
    return names;
}

QStringList Database::columnNames(const QString &table) const
{
    QStringList names;
    for (const Column &c : columns(table))
        names << c.name;
    return names;
}

QList<Database::Column> Database::columns(const QString &table) const
{
    QList<Column> result;
    // The name is bound as a value, so an unknown table gives an empty list instead of an error.
    Statement st(m_db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    if (!st.bind({table}))
        return result;
    while (st.step() == SQLITE_ROW)
        result.append({st.value(0).toString(), st.value(1).toString()});
    return result;
}

bool Database::exec(const QString &sql, const QVariantList &params, QString *error)
{
    Statement st(m_db, sql);
    // Reset first so that the flag describes only this call.
    m_lastFailureBusy = false;
    if (!st.isValid() || !st.bind(params)) {
        m_lastFailureBusy = isBusyCode(st.errorCode());
        if (error)
            *error = st.error();
        return false;
    }
    int rc;
    // Any rows are stepped through and discarded; only reaching SQLITE_DONE counts.
    while ((rc = st.step()) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        m_lastFailureBusy = isBusyCode(rc);
        if (error)
            *error = st.error();
        return false;
    }
    return true;
}

bool Database::transaction(QString *error, const std::function<bool(QString *)> &work)
{
    m_lastFailureBusy = false;
    if (m_readOnly) {
        if (error)
            *error = QStringLiteral("%1 is read-only: the change could not be stored.").arg(fileName(m_path));
        return false;
    }
    QString message;
    // BEGIN IMMEDIATE takes the write lock at the start, so a lock conflict is reported here and
    // not partway through work.
    if (!exec(QStringLiteral("BEGIN IMMEDIATE"), {}, &message)) {
        if (error)
            *error = message;
        return false;
    }
    if (work(&message) && exec(QStringLiteral("COMMIT"), {}, &message))
        return true;
    // ROLLBACK goes through exec, which clears the flag, so the value left by the real failure is
    // saved and put back. ROLLBACK's own error is ignored.
    const bool busy = m_lastFailureBusy;
    exec(QStringLiteral("ROLLBACK"));
    m_lastFailureBusy = busy;
    if (error)
        *error = message;
    return false;
}

void Database::setStatementHook(StatementHook hook)
{
    statementHook() = std::move(hook);
}

// A null variant binds NULL. Int, LongLong, UInt and Bool bind as 64-bit integers, with true as 1,
// and Double binds as a double. Every other type binds as its toString() text in UTF-8, and
// SQLITE_TRANSIENT makes SQLite copy it before text goes out of scope.
void bindValue(sqlite3_stmt *stmt, int index, const QVariant &v)
{
    if (v.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(stmt, index, v.toDouble());
        break;
    default: {
        const QByteArray text = v.toString().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

Statement::Statement(sqlite3 *db, const QString &sql)
    : m_db(db)
{
    // The hook runs before prepare, so statements that fail to prepare are reported too.
    if (const Database::StatementHook &hook = statementHook())
        hook(QString::fromUtf8(sqlite3_db_filename(db, "main")), sql);
    m_errorCode = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr);
    if (m_errorCode != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(db));
        // A null m_stmt makes bind fail, step return SQLITE_MISUSE and columnCount return 0.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

bool Statement::bind(const QVariantList &params)
{
    if (!m_stmt)
        return false;
    // The count must match exactly, and nothing is bound on a mismatch: two placeholders given one
    // value report "expects 2 values, 1 given".
    if (sqlite3_bind_parameter_count(m_stmt) != params.size()) {
        m_error = QStringLiteral("The statement expects %1 values, %2 given.")
                      .arg(sqlite3_bind_parameter_count(m_stmt))
                      .arg(params.size());
        return false;
    }
    for (int i = 0; i < params.size(); ++i)
        bindValue(m_stmt, i + 1, params[i]);
    return true;
}

int Statement::step()
{
    if (!m_stmt)
        return SQLITE_MISUSE;
    const int rc = sqlite3_step(m_stmt);
    // Only failures overwrite the stored message and code; ROW and DONE leave them unchanged.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        m_errorCode = rc;
    }
    return rc;
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString Statement::columnName(int i) const
{
    // There is no m_stmt check here or in int64 and value: call them only on a valid statement
    // after step returned SQLITE_ROW.
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

qint64 Statement::int64(int i) const
{
    return sqlite3_column_int64(m_stmt, i);
}

QVariant Statement::value(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, i)),
                                   sqlite3_column_bytes(m_stmt, i)));
    default: {
        // sqlite3_column_text is read before sqlite3_column_bytes, so the byte count is that of
        // the UTF-8 text. Passing the length keeps any embedded NUL characters.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i)));
    }
    }
}
