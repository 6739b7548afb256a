// A connection to one database file. Failures come back as values; nothing here shows a dialog,
// and a file that cannot be opened is never created, overwritten or recreated.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

class Database {
public:
    enum class Status {
        Ok,
        ReadOnly,      // opened, but edits cannot be stored
        Missing,       // no such file
        NotADatabase,  // the file is not a database
        Locked,        // another program holds the file; opening it again later may work
        CannotOpen,    // anything else (permissions, I/O)
    };

    struct OpenResult {
        std::shared_ptr<Database> db; // null unless status is Ok or ReadOnly
        Status status = Status::CannotOpen;
        QString message;              // for the user; empty when Ok
        bool locked = false;          // another program's lock kept it from being read: try again later
    };

    // ReadOnly never writes, whatever the file's permissions (exports, checks).
    enum class Access { ReadWrite, ReadOnly };
    // How long a statement waits for another program's lock before it fails as busy.
    static constexpr int defaultLockWaitMs = 5000;
    static OpenResult open(const QString &path, Access access = Access::ReadWrite,
                           int lockWaitMs = defaultLockWaitMs);
    // The file and its folder take writes (a read-only mount or mode does not).
    static bool canWrite(const QString &path);

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    sqlite3 *handle() const { return m_db; }
    const QString &path() const { return m_path; }
    bool isReadOnly() const { return m_readOnly; }
    QString lastError() const;
    void setLockWait(int ms);
    // How long a statement waits for another program's lock before it fails as busy.
    int lockWait() const { return m_lockWait; }
    // The last failed exec() met another program's lock (it may succeed when tried again).
    bool lastFailureWasBusy() const { return m_lastFailureBusy; }

    bool tableExists(const QString &table) const;
    QStringList tableNames() const;
    QStringList columnNames(const QString &table) const;
    struct Column {
        QString name;
        QString declaredType; // as written in CREATE TABLE, empty when none
    };
    QList<Column> columns(const QString &table) const;

    // Runs a statement with bound parameters; for statements that return no rows.
    bool exec(const QString &sql, const QVariantList &params = {}, QString *error = nullptr);
    // Runs work inside BEGIN IMMEDIATE .. COMMIT, rolling back when it fails; afterwards
    // lastFailureWasBusy() says whether a lock stopped it. Refused on a read-only connection.
    bool transaction(QString *error, const std::function<bool(QString *error)> &work);

    // Called with the file and the text of every statement prepared on any connection, while set
    // (tests and benchmarks count statements with it); nullptr removes it.
    using StatementHook = std::function<void(const QString &file, const QString &sql)>;
    static void setStatementHook(StatementHook hook);

    static QString quoteIdentifier(const QString &name);

private:
    Database() = default;
    sqlite3 *m_db = nullptr;
    QString m_path;
    bool m_readOnly = false;
    bool m_lastFailureBusy = false;
    int m_lockWait = 0;
};

// SQLITE_BUSY or SQLITE_LOCKED, extended codes included: another connection holds a lock.
bool isBusyCode(int code);

// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    QString error() const { return m_error; }
    // The result code of the failed prepare or step; SQLITE_OK when nothing failed.
    int errorCode() const { return m_errorCode; }
    bool bind(const QVariantList &params);
    // SQLITE_ROW, SQLITE_DONE or an error code; on an error error() says what.
    int step();
    int columnCount() const;
    QString columnName(int i) const;
    QVariant value(int i) const;
    qint64 int64(int i) const;
    sqlite3_stmt *handle() const { return m_stmt; }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_error;
    int m_errorCode = 0;
};

void bindValue(sqlite3_stmt *stmt, int index, const QVariant &v);
