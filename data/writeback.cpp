// The data source's write-back: pending edits stored in one transaction, a lock met by retries from
// the event loop until the write lands, a read-only file told once.
#include "datasource.h"

#include "readonlyfiles.h"
#include "waitingedits.h"

#include <QFileInfo>
#include <QTimer>
#include <sqlite3.h>

// A file opened read-only may have become writable (remounted, permissions changed).
bool DataSource::reopenWritable()
{
    // When Database::canWrite still says no, nothing is opened and the read-only connection in
    // m_db stays in place.
    if (!Database::canWrite(m_databaseName))
        return false;
    // The new connection waits up to lockWaitMs for a lock, the same wait that flushWaiting sets
    // back after its longer try.
    Database::OpenResult r = Database::open(m_databaseName, Database::Access::ReadWrite, lockWaitMs);
    if (r.status != Database::Status::Ok)
        return false;
    m_db = r.db;
    m_openStatus = r.status;
    m_dataVersion = -1; // a new connection: the next check reads the rows again
    ReadOnlyFiles::instance().setReadOnly(m_databaseName, false);
    ReadOnlyFiles::instance().recheck(); // a remount frees the files beside it too
    return true;
}

// Busy comes back only when the transaction failed and the database reports that failure as a
// lock, so flush can retry. Any other failure is Failed. On every result but Written, the edits
// stay in m_pending.
DataSource::WriteResult DataSource::writePending(QString *error)
{
    if (!m_db || m_pendingTable.isEmpty()) {
        *error = QStringLiteral("There is no table to write to.");
        return WriteResult::Failed;
    }
    if (m_db->isReadOnly() && !reopenWritable()) {
        *error = QStringLiteral("the file is read-only");
        return WriteResult::ReadOnly;
    }
    // m_inserted maps the negative keys of new rows to the rowids this one transaction gives them.
    // Clearing it keeps an earlier write's mapping out of keepStoredValues.
    m_inserted.clear();
    const bool written = m_db->transaction(error, [this](QString *err) {
        // m_writeStep, when set, runs only after storeEdits succeeded, inside the same
        // transaction, and its failure fails the whole write.
        return storeEdits(Database::quoteIdentifier(m_pendingTable), err) && (!m_writeStep || m_writeStep(*m_db, err));
    });
    if (!written)
        return m_db->lastFailureWasBusy() ? WriteResult::Busy : WriteResult::Failed;
    // This must run before m_pending is cleared, because it reads the edits and m_inserted to
    // bring the cached rows up to date.
    keepStoredValues();
    m_pending.clear();
    return WriteResult::Written;
}

// The UPDATEs and INSERTs of the pending edits, inside the open transaction.
bool DataSource::storeEdits(const QString &table, QString *error)
{
    // m_pending maps a rowid to the edited fields of that row; a negative key stands for a row not
    // yet in the table.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        QStringList assignments;
        QStringList columns;
        QVariantList values;
        for (auto f = it->cbegin(); f != it->cend(); ++f) {
            const QString col = Database::quoteIdentifier(f.key());
            assignments << col + QStringLiteral(" = ?");
            columns << col;
            values << f.value();
        }
        bool ok;
        // Key -1 with fields Name and Goals becomes INSERT INTO table (Name, Goals) VALUES (?, ?),
        // with the columns quoted, and the rowid SQLite assigns is kept in m_inserted under -1.
        if (it.key() < 0) {
            // A new row with no fields writes nothing and gets no entry in m_inserted.
            if (columns.isEmpty())
                continue;
            QStringList marks(columns.size(), QStringLiteral("?"));
            ok = m_db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                            values, error);
            if (ok)
                m_inserted.insert(it.key(), sqlite3_last_insert_rowid(m_db->handle()));
        } else {
            // The rowid goes last and binds the final ? of the WHERE clause: key 5 with Name and
            // Goals binds Name, Goals, 5.
            values << it.key();
            ok = m_db->exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                .arg(table, assignments.join(QStringLiteral(", "))),
                            values, error);
        }
        // The first failed statement ends the loop and makes the transaction's callback return
        // false.
        if (!ok)
            return false;
    }
    return true;
}

// Stored: the cached rows now hold what the table holds.
void DataSource::keepStoredValues()
{
    if (!pendingApplies())
        return;
    for (Row &r : m_rows) {
        const auto it = m_pending.constFind(r.rowid);
        if (it == m_pending.constEnd())
            continue;
        for (auto f = it->cbegin(); f != it->cend(); ++f) {
            // Fields the cached row does not carry (fieldIndex below 0 or past the row's values)
            // are skipped.
            const int column = fieldIndex(f.key());
            if (column >= 0 && column < r.values.size())
                r.values[column] = f.value();
        }
        // The rowid is swapped last, after the lookup that used the negative key, so the cached
        // row then carries the table's real rowid.
        if (m_inserted.contains(r.rowid))
            r.rowid = m_inserted.value(r.rowid);
    }
}

// Returns true only when nothing is left pending. wasRetrying is read before the write, because
// every outcome below may stop or start the timer.
bool DataSource::flush()
{
    if (m_pending.isEmpty()) {
        stopRetrying();
        setWaiting(false);
        return true;
    }
    QString error;
    const bool wasRetrying = isRetrying();
    switch (writePending(&error)) {
    case WriteResult::Written:
        stopRetrying();
        m_failureReported = false;
        setWaiting(false);
        emit editsWritten();
        return true;
    // On the first Busy this starts the fast timer and the clock. A later Busy while the timer
    // runs only counts against retryWindowMs.
    case WriteResult::Busy:
        m_lastError = error;
        setWaiting(true);
        if (!wasRetrying) {
            m_stalled = false;
            m_retryClock.start();
            m_retryTimer->start(retryIntervalMs);
            return false;
        }
        // Once retryWindowMs has passed, the user is told once and the timer slows to
        // slowRetryIntervalMs. m_stalled keeps this from repeating until stopRetrying resets it.
        if (!m_stalled && m_retryClock.elapsed() >= retryWindowMs) {
            // Tried long enough to tell the user; tried on, less often, until it lands.
            m_stalled = true;
            m_retryTimer->setInterval(slowRetryIntervalMs);
            reportFailure(QStringLiteral("Another program is using %1 (%2).").arg(QFileInfo(m_databaseName).fileName(), error),
                          QStringLiteral("Your change is kept: it is stored as soon as the other program lets go of the file."));
            if (isRetrying())
                emit writeStalled(); // a close that waits for it need not wait any longer
        }
        return false;
    case WriteResult::ReadOnly:
        // For read-only and other failures the timer is stopped; only Busy retries.
        stopRetrying();
        m_lastError = error;
        setWaiting(true);
        reportReadOnly();
        break;
    case WriteResult::Failed:
        stopRetrying();
        setWaiting(true);
        reportFailure(error);
        break;
    }
    // A retry that was running has ended without storing the edits, so writeStalled tells those
    // waiting on it.
    if (wasRetrying)
        emit writeStalled();
    return false;
}

// Stopping the timer first makes flush see wasRetrying as false, so a Busy here starts the fast
// timer and the clock again from zero. The lock wait is then set back on whatever connection m_db
// holds by then.
bool DataSource::flushWaiting(int lockWait)
{
    if (m_pending.isEmpty() || !m_db)
        return flush();
    m_db->setLockWait(lockWait);
    stopRetrying(); // one long try instead
    const bool written = flush();
    if (m_db)
        m_db->setLockWait(lockWaitMs);
    return written;
}

bool DataSource::isRetrying() const
{
    return m_retryTimer->isActive();
}

void DataSource::stopRetrying()
{
    m_retryTimer->stop();
    m_stalled = false;
}

void DataSource::setWaiting(bool waiting)
{
    // Waiting is never set with nothing pending, so the count falls to 0 once the edits are gone.
    m_waiting = waiting && !m_pending.isEmpty();
    updateWaitingCount();
}

// This counts edited fields, not rows: two rows with two and one edited fields give 3.
int DataSource::waitingEditCount() const
{
    if (!m_waiting)
        return 0;
    int count = 0;
    for (const auto &fields : m_pending)
        count += int(fields.size());
    return count;
}

void DataSource::updateWaitingCount()
{
    if (m_pending.isEmpty())
        m_waiting = false;
    // Each data source reports under its own pointer, so WaitingEdits can total the counts across
    // sources.
    WaitingEdits::instance().set(this, waitingEditCount());
}

// m_lastError always takes the newest reason, but writeFailed is emitted only once until a
// successful write clears m_failureReported.
void DataSource::reportFailure(const QString &reason, const QString &advice)
{
    m_lastError = reason;
    if (m_failureReported)
        return;
    m_failureReported = true;
    QString message = QStringLiteral("Your change could not be saved to %1.\n%2").arg(QFileInfo(m_databaseName).fileName(), reason);
    if (!advice.isEmpty())
        message += u'\n' + advice;
    emit writeFailed(message);
}

void DataSource::reportReadOnly()
{
    // Told once per file and run; the main window's status bar says it for as long as it lasts.
    ReadOnlyFiles &files = ReadOnlyFiles::instance();
    files.setReadOnly(m_databaseName, true);
    // Setting m_failureReported also holds back reportFailure's message until a write succeeds.
    // The message here comes only when ReadOnlyFiles hands out the file's first report.
    m_failureReported = true;
    if (files.takeFirstReport(m_databaseName))
        emit writeFailed(QStringLiteral("%1 is read-only: changes cannot be stored.\nYour change is kept on "
                                        "screen; it is stored once the file can be written.")
                             .arg(QFileInfo(m_databaseName).fileName()));
}
