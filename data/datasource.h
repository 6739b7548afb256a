// The bound data source: a database file, a record source (a table name or one select with bound
// parameters), a current record and the write-back of edited fields. Errors come back as values
// and signals; the window that owns the data source decides what the user sees.
#pragma once

#include "database.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

class DataSource : public QObject {
    Q_OBJECT
public:
    // Statements wait this long for another program's lock, so the window keeps answering; a
    // write that still meets the lock is tried again every retryIntervalMs for retryWindowMs.
    static constexpr int lockWaitMs = 25;
    static constexpr int retryIntervalMs = 250;
    static constexpr int retryWindowMs = 3000;
    // Rows are read in batches of this many; no statement stays open between two batches.
    static constexpr int batchRows = 256;

    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    void setDatabaseName(const QString &path);
    QString databaseName() const { return m_databaseName; }

    // A bare table name ("Table1", "Republic of Ireland", "17") or one select over one table
    // whose `?` placeholders take params in order. Takes effect at the next refresh().
    void setRecordSource(const QString &source, const QVariantList &params = {});
    QString recordSource() const { return m_recordSource; }
    QVariantList parameters() const { return m_params; }

    // Writes pending edits, opens the database if needed and runs the record source; the first
    // row, if any, becomes current. On failure the data source stays exactly as it was (same
    // record source, same rows) and lastError() says why.
    bool refresh();
    QString lastError() const { return m_lastError; }
    Database::Status openStatus() const { return m_openStatus; }
    bool isOpen() const { return m_hasResult; }
    bool isEof() const { return m_current < 0; }
    bool isReadOnly() const;
    // Rows can take edits (a table's rows, not an expression's); a read-only file still takes
    // them, and the write-back then says why they could not be stored.
    bool isEditable() const { return m_hasResult && m_hasRowid; }
    QString tableName() const { return m_table; }

    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString &name) const;

    // What the table declares for the field ("INTEGER", "TEXT"), empty when unknown.
    QString declaredType(int column) const;
    // Why the field cannot take this value (an INTEGER field takes a whole number only, a TEXT
    // field at most 255 characters); empty when it can.
    QString refusal(int column, const QVariant &value) const;

    int rowCount() const { return int(m_rows.size()); }
    bool canFetchMore() const { return m_more; }
    int fetchMore(int count = batchRows);
    bool isNewRow(int row) const;
    bool hasPendingEdits(int row) const;
    bool pendingApplies() const { return m_pendingTable == m_table; }
    bool hasPendingEdits() const { return !m_pending.isEmpty(); }

    int currentRow() const { return m_current; }
    // Makes another row current, writing the edits of the rows left behind first.
    void setCurrentRow(int row);

    QVariant value(int row, int column) const;
    QVariant field(const QString &name) const; // of the current record; null when there is none
    bool setValue(int row, int column, const QVariant &value);
    bool setField(const QString &name, const QVariant &value);

    // Writes every pending edit in one transaction. On failure the edits are kept and
    // writeFailed() is emitted (once until the next edit or a successful write; once per run for
    // a read-only file). When the file is locked by another program the write is tried again in
    // the background (isRetrying()); editsWritten() or, after retryWindowMs, writeFailed() and
    // writeGaveUp() tell how it ended.
    bool flush();
    // The same, waiting up to lockWait ms for a lock and not retrying: for the program's last moments.
    bool flushWaiting(int lockWait);
    bool isRetrying() const;
    // Work done inside the write-back's transaction, after the edits and before COMMIT (fields
    // that other rows derive from the edited ones). When it fails the edits are rolled back and
    // kept pending, and writeFailed() says why.
    using WriteStep = std::function<bool(Database &db, QString *error)>;
    void setWriteStep(WriteStep step) { m_writeStep = std::move(step); }
    // Forgets pending edits without writing them.
    void discardEdits();
    // Reads the cached rows again from their table, after other code changed it; edits still
    // pending stay on top. Emits valueChanged() for each value that changed.
    bool reloadValues();

    // Values that other code stored in a row of `table` on its own connection (found by rowid):
    // the cached row takes them without reading the table again; edits still pending stay on top.
    // Emits valueChanged() for each value that changed. Rows of another table are left alone.
    void takeStoredValues(const QString &table, qint64 rowid, const QHash<QString, QVariant> &values);

    int addRow();             // an empty new row at the end, stored when written back
    bool deleteRow(int row);  // deletes the record from the table at once

    std::shared_ptr<Database> database() const { return m_db; }

signals:
    void refreshed();
    void rowsAboutToBeFetched(int first, int last);
    void rowsFetched();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void currentChanged(int row);
    void valueChanged(int row, int column);
    void writeFailed(const QString &message);
    // Pending edits (and the write step with them) were stored.
    void editsWritten();
    // Background retries ended without storing the edits; they are still pending.
    void writeGaveUp();

private:
    struct Row {
        qint64 rowid = 0; // negative for a new row not yet stored
        QVariantList values;
    };
    // What produces the rows: a select, with the rowid first when the rows can take edits.
    struct Query {
        QString sql;
        QVariantList params;
        bool hasRowid = false;
        bool bareTable = false; // read in rowid order, each batch after the last rowid read
    };
    struct Batch {
        QStringList fields;
        std::vector<Row> rows;
        bool more = false;
    };
    enum class ReadResult { Ok, BadStatement, Busy, Failed };
    enum class WriteResult { Written, Busy, ReadOnly, Failed };

    bool ensureOpen();
    // Up to `count` rows of the query that follow the rows `before`.
    ReadResult readBatch(const Query &query, const std::vector<Row> &before, int count, Batch *batch,
                         QString *error) const;
    bool runRecordSource(Query *query, Batch *batch);
    void readFieldTypes();
    WriteResult writePending(QString *error);
    bool storeEdits(const QString &table, QString *error);
    void keepStoredValues();
    bool reopenWritable();
    void stopRetrying();
    void reportFailure(const QString &reason, const QString &advice = {});
    void reportReadOnly();

    QString m_databaseName;
    QString m_recordSource;
    QVariantList m_params;
    QString m_activeSource; // what produced the rows shown
    QVariantList m_activeParams;
    QString m_lastError;
    Database::Status m_openStatus = Database::Status::Missing;

    std::shared_ptr<Database> m_db;
    Query m_query;
    bool m_more = false;
    QString m_table;
    bool m_hasRowid = false;
    bool m_hasResult = false;
    QStringList m_fields;
    QStringList m_fieldTypes;
    std::vector<Row> m_rows;
    int m_current = -1;
    qint64 m_nextNewId = -1;
    // Edits not yet written: rowid -> field name -> new value, all for one table.
    QMap<qint64, QHash<QString, QVariant>> m_pending;
    QString m_pendingTable;
    bool m_failureReported = false;
    WriteStep m_writeStep;
    QHash<qint64, qint64> m_inserted; // new row's temporary id -> stored rowid, of the last write
    QTimer *m_retryTimer;
    QElapsedTimer m_retryClock;
};
