// A connection to one database file. Failures come back as values; nothing here shows a dialog,
// and a file that cannot be opened is never created, overwritten or recreated.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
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
        CannotOpen,    // anything else (permissions, locked, I/O)
    };

    struct OpenResult {
        std::shared_ptr<Database> db; // null unless status is Ok or ReadOnly
        Status status = Status::CannotOpen;
        QString message;              // for the user; empty when Ok
    };

    // ReadOnly never writes, whatever the file's permissions (exports, checks).
    enum class Access { ReadWrite, ReadOnly };
    static OpenResult open(const QString &path, Access access = Access::ReadWrite);

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    sqlite3 *handle() const { return m_db; }
    const QString &path() const { return m_path; }
    bool isReadOnly() const { return m_readOnly; }
    QString lastError() const;

    bool tableExists(const QString &table) const;
    QStringList tableNames() const;
    QStringList columnNames(const QString &table) const;

    // Runs a statement with bound parameters; for statements that return no rows.
    bool exec(const QString &sql, const QVariantList &params = {}, QString *error = nullptr);

    static QString quoteIdentifier(const QString &name);

private:
    Database() = default;
    sqlite3 *m_db = nullptr;
    QString m_path;
    bool m_readOnly = false;
};

// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    QString error() const { return m_error; }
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
};

void bindValue(sqlite3_stmt *stmt, int index, const QVariant &v);
