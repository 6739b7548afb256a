// The bound data source: a database file, a record source (a table name or one select with bound
// parameters), a current record and the write-back of edited fields. Errors come back as values
// and signals; the window that owns the data source decides what the user sees.
#pragma once

#include "database.h"
#include "recovery.h"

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
    // Statements wait this long for another program's lock, so the window keeps answering. A write
    // that meets the lock is tried again from the event loop every retryIntervalMs, and after
    // retryWindowMs every slowRetryIntervalMs, until it lands; a read that meets it, every
    // retryIntervalMs until it succeeds.
    static constexpr int lockWaitMs = 25;
    static constexpr int retryIntervalMs = 250;
    static constexpr int retryWindowMs = 3000;
    static constexpr int slowRetryIntervalMs = 1000;
    // How often the file is asked whether another program changed it.
    static constexpr int changeCheckIntervalMs = 1500;
    // Rows are read in batches of this many; no statement stays open between two batches.
    static constexpr int batchRows = 256;

    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    void setDatabaseName(const QString &path);
    QString databaseName() const { return m_databaseName; }

    // A bare table name ("Table1", "Republic of Ireland", "17") or one select over one table
    // whose `?` placeholders take params in order. Takes effect at the next refresh().
    void setRecordSource(const QString &source, const QVariantList &params = {});
    QVariantList parameters() const { return m_params; }

    // Writes pending edits, opens the database if needed and runs the record source; the first
    // row, if any, becomes current. On failure the data source stays exactly as it was (same
    // record source, same rows) and lastError() says why. When another program holds the file
    // the read is tried again from the event loop (isWaitingToRead()) until it succeeds
    // (refreshed()) or fails for another reason (refreshFailed()).
    bool refresh();
    QString lastError() const { return m_lastError; }
    Database::Status openStatus() const { return m_openStatus; }
    bool isOpen() const { return m_hasResult; }
    bool isWaitingToRead() const;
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
    // True when the field takes the value; otherwise valueRefused() says why.
    bool accepts(int column, const QVariant &value);

    int rowCount() const { return int(m_rows.size()); }
    bool canFetchMore() const { return m_more; }
    int fetchMore(int count = batchRows);
    bool hasPendingEdits(int row) const;
    bool pendingApplies() const { return m_pendingTable == m_table; }
    bool hasPendingEdits() const { return !m_pending.isEmpty(); }
    // The edited fields that a write has tried and failed to store (0 while none was tried).
    int waitingEditCount() const;

    int currentRow() const { return m_current; }
    // Makes another row current, writing the edits of the rows left behind first.
    void setCurrentRow(int row);

    QVariant value(int row, int column) const;
    QVariant field(const QString &name) const; // of the current record; null when there is none
    // Takes the value as an edit of the row when its field accepts() it. A value equal to what
    // the file holds is no edit.
    bool setValue(int row, int column, const QVariant &value);
    bool setField(const QString &name, const QVariant &value);

    // Writes every pending edit in one transaction. On failure the edits are kept and
    // writeFailed() is emitted (once until the next edit or a successful write; once per run for
    // a read-only file). When the file is locked by another program the write is tried again from
    // the event loop (isRetrying()) until it lands (editsWritten()); after retryWindowMs the user
    // is told (writeFailed()) and writeStalled() says that a close need not wait any longer.
    bool flush();
    // The same, waiting up to lockWait ms for a lock: for the program's last moments.
    bool flushWaiting(int lockWait);
    bool isRetrying() const;
    // Retried for longer than retryWindowMs.
    bool isStalled() const { return isRetrying() && m_stalled; }
    // Work done inside the write-back's transaction, after the edits and before COMMIT (fields
    // that other rows derive from the edited ones). When it fails the edits are rolled back and
    // kept pending, and writeFailed() says why.
    using WriteStep = std::function<bool(Database &db, QString *error)>;
    void setWriteStep(WriteStep step) { m_writeStep = std::move(step); }
    // Forgets pending edits without writing them.
    void discardEdits();
    // The pending edits, enough to store them later without this data source.
    QList<RecoveredEdit> pendingEditsForRecovery() const;

    // Reads the cached rows again from their table, after other code changed it; edits still
    // pending stay on top. Emits valueChanged() for each value that changed.
    bool reloadValues();
    // Asks the file whether another connection changed it since it was last read, and if so runs
    // the record source again for the rows shown: valueChanged() for values that changed, or
    // refreshed() when rows came or went, then changedElsewhere(). Edits still pending stay on
    // top. Also runs every changeCheckIntervalMs while the source is open.
    void checkForChanges();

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
    // A value its field does not take; nothing was changed.
    void valueRefused(int column, const QString &message);
    // Another program holds the file: the read waits (true) or has been done (false).
    void waitingToReadChanged(bool waiting);
    // A read that waited for a lock failed for another reason.
    void refreshFailed(const QString &message);
    void writeFailed(const QString &message);
    // Pending edits (and the write step with them) were stored.
    void editsWritten();
    // A write has met a lock for retryWindowMs; it is still being retried.
    void writeStalled();
    // Another program changed the file; what is shown has been read again.
    void changedElsewhere();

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
    ReadResult runRecordSource(Query *query, Batch *batch);
    void readFieldTypes();
    void waitToRead(bool fetch);
    void retryRead();
    void stopWaitingToRead();
    qint64 dataVersion() const;
    // What the file holds in a field of a stored row; false when it cannot be read now.
    bool storedValue(qint64 rowid, int column, QVariant *value) const;
    WriteResult writePending(QString *error);
    bool storeEdits(const QString &table, QString *error);
    void keepStoredValues();
    bool reopenWritable();
    void stopRetrying();
    void setWaiting(bool waiting);
    void updateWaitingCount();
    // Reads the record source's rows again, as many as are cached; false when it cannot now.
    bool reloadRows();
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
    bool m_waiting = false; // a write tried and failed to store the pending edits
    bool m_stalled = false;
    WriteStep m_writeStep;
    QHash<qint64, qint64> m_inserted; // new row's temporary id -> stored rowid, of the last write
    QTimer *m_retryTimer;
    QElapsedTimer m_retryClock;
    QTimer *m_readRetryTimer;
    bool m_fetchWaits = false; // the read that waits is the next batch, not a refresh
    QTimer *m_changeTimer;
    qint64 m_dataVersion = -1;
};
