/*
 * Presents one table, or the rows of a select, from a database file as a list of rows that can be
 * read, edited, added to and deleted from. setDatabaseName and setRecordSource only record what to
 * show; refresh opens the connection when needed and reads the first batch, and fetchMore reads
 * later batches through readBatch. Edits are held in m_pending by rowid and field name until flush
 * writes them, and value() lays them over the rows as read. When another program holds a lock, the
 * wait runs on timers. m_readRetryTimer repeats a refresh or a fetch, m_retryTimer repeats flush,
 * and m_changeTimer polls the file's data version so rows changed elsewhere are read again. Rows
 * added here carry rowids below zero until they are stored.
 */
#include "datasource.h"

#include "readonlyfiles.h"
#include "waitingedits.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <limits>
#include <sqlite3.h>

namespace {

// The column name the rowid is selected under; readBatch skips that first column, so it never
// shows up in m_fields or a row's values.
const QString kRowidAlias = QStringLiteral("__vantaro_rowid");

// Trims the text and compares case-insensitively, so "  SELECT a FROM t" counts as a select.
bool isSelect(const QString &source)
{
    return source.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive);
}

// The table a single-table select reads from, unquoted.
QString tableOfSelect(const QString &sql)
{
    // Takes the first word after "from" that is either double-quoted, bracketed, backticked or
    // bare. For example, from "my ""t""" gives my "t" once the outer quotes are removed and
    // doubled quotes are undone.
    static const QRegularExpression re(
        QStringLiteral(R"(\bfrom\s+("(?:[^"]|"")+"|\[[^\]]+\]|`[^`]+`|[A-Za-z_][A-Za-z0-9_]*))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    // With no from clause the table is empty, and refresh then treats the result as having no
    // rowid, so it is read-only.
    if (!m.hasMatch())
        return {};
    QString t = m.captured(1);
    if (t.startsWith(u'"'))
        return t.mid(1, t.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (t.startsWith(u'[') || t.startsWith(u'`'))
        return t.mid(1, t.size() - 2);
    return t;
}

// Integer 5 and text "5" also compare equal, which matters once setValue has turned typed text
// into a number.
bool sameText(const QVariant &a, const QVariant &b)
{
    return a.toString() == b.toString(); // null and "" read alike in a text box
}

// The most characters a typed text value may have: every text field of the databases holds 255.
constexpr int kMaxTextLength = 255;

// Declared types by SQLite's affinity rules.
bool isIntegerType(const QString &upperType)
{
    // Expects an upper-cased type. "INTEGER", "BIGINT" and "TINYINT" all count; an empty type
    // counts as neither integer nor text.
    return upperType.contains(QLatin1String("INT"));
}

// refusal and setValue check integer first, so a type that matches both rules is treated as
// integer, as SQLite's rule order also does.
bool isTextType(const QString &upperType)
{
    return upperType.contains(QLatin1String("CHAR")) || upperType.contains(QLatin1String("CLOB"))
           || upperType.contains(QLatin1String("TEXT"));
}

// Only an optional sign and digits are allowed after trimming, so " -42 " gives true and -42,
// while "1.5" or "" give false. toLongLong fails on overflow, so a digit string beyond the qint64
// range also gives false. *number is written even on failure, as 0.
bool wholeNumber(const QString &text, qint64 *number = nullptr)
{
    static const QRegularExpression digits(QStringLiteral(R"(^[+-]?[0-9]+$)"));
    const QString t = text.trimmed();
    bool ok = false;
    const qint64 n = digits.match(t).hasMatch() ? t.toLongLong(&ok) : 0;
    if (number)
        *number = n;
    return ok;
}

} // namespace

// The three timers are children of this object and are destroyed with it; none is started here.
DataSource::DataSource(QObject *parent)
    : QObject(parent)
    , m_retryTimer(new QTimer(this))
    , m_readRetryTimer(new QTimer(this))
    , m_changeTimer(new QTimer(this))
{
    // Every wait for another program is a timer of the event loop, never a wait on this thread.
    m_retryTimer->setInterval(retryIntervalMs);
    connect(m_retryTimer, &QTimer::timeout, this, &DataSource::flush);
    m_readRetryTimer->setInterval(retryIntervalMs);
    connect(m_readRetryTimer, &QTimer::timeout, this, &DataSource::retryRead);
    m_changeTimer->setInterval(changeCheckIntervalMs);
    connect(m_changeTimer, &QTimer::timeout, this, &DataSource::checkForChanges);
}

DataSource::~DataSource()
{
    // Reports zero waiting edits for this source; any edits still in m_pending are not flushed
    // here.
    WaitingEdits::instance().set(this, 0);
}

void DataSource::setDatabaseName(const QString &path)
{
    // The same path keeps the connection, the rows and any pending edits.
    if (path == m_databaseName)
        return;
    // Pending edits are written to the old file first; whatever flush leaves behind is cleared a
    // few lines below. m_rows and m_fields stay as they are until the next refresh.
    if (!m_pending.isEmpty())
        flush();
    stopRetrying();
    stopWaitingToRead();
    m_changeTimer->stop();
    m_databaseName = path;
    // ensureOpen opens the new path lazily on the next refresh.
    m_db.reset();
    m_pending.clear();
    setWaiting(false);
}

void DataSource::setRecordSource(const QString &source, const QVariantList &params)
{
    // Nothing is read here. If the next refresh meets a bad statement, it restores the source that
    // was last read successfully.
    m_recordSource = source;
    m_params = params;
}

bool DataSource::isReadOnly() const
{
    // Rows are writable only with an open, writable connection and a result whose rows are
    // addressed by rowid from a known table.
    return !m_db || m_db->isReadOnly() || !m_hasRowid;
}

int DataSource::fieldIndex(const QString &name) const
{
    // Linear, case-insensitive search in which the first match wins. The -1 it returns for a
    // missing name is rejected as out of range by value and setValue.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString DataSource::declaredType(int column) const
{
    return m_fieldTypes.value(column);
}

QString DataSource::refusal(int column, const QVariant &value) const
{
    // A column out of range gives an empty type, so nothing is refused for it.
    const QString type = declaredType(column).toUpper();
    const QString text = value.toString();
    // A blank value is let through for integer columns because setValue stores it as NULL. For
    // example, "12" passes and "1.5" is refused.
    if (isIntegerType(type)) {
        if (!text.trimmed().isEmpty() && !wholeNumber(text))
            return QStringLiteral("%1 takes a whole number only.").arg(m_fields[column]);
    } else if (isTextType(type)) {
        // Counts code points through toUcs4, so a character outside the BMP counts once, not
        // twice. A value of 256 characters is refused.
        if (text.toUcs4().size() > kMaxTextLength)
            return QStringLiteral("%1 takes at most %2 characters.").arg(m_fields[column]).arg(kMaxTextLength);
    }
    return {};
}

bool DataSource::accepts(int column, const QVariant &value)
{
    const QString why = refusal(column, value);
    if (why.isEmpty())
        return true;
    emit valueRefused(column, why);
    return false;
}

// Opens lazily, only once. m_openStatus is recorded even when the open fails, so refresh can tell
// a lock from other failures.
bool DataSource::ensureOpen()
{
    if (m_db)
        return true;
    if (m_databaseName.isEmpty()) {
        m_lastError = QStringLiteral("No database file is set.");
        return false;
    }
    Database::OpenResult r = Database::open(m_databaseName, Database::Access::ReadWrite, lockWaitMs);
    m_openStatus = r.status;
    if (!r.db) {
        m_lastError = r.message;
        return false;
    }
    m_db = r.db;
    // Publishes whether this file opened read-only to the ReadOnlyFiles registry, keyed by its
    // path.
    ReadOnlyFiles::instance().setReadOnly(m_databaseName, m_db->isReadOnly());
    return true;
}

DataSource::ReadResult DataSource::readBatch(const Query &query, const std::vector<Row> &before, int count,
                                             Batch *batch, QString *error) const
{
    // One more row than asked for says whether more follow. The statement is finalized before
    // this returns, so no read lock outlives the batch.
    const int offset = int(before.size());
    QString sql;
    QVariantList params = query.params;
    // A bare table pages by rowid: each batch continues after the last rowid already read,
    // starting from the lowest qint64 so every row qualifies. A select pages by offset, the number
    // of rows already held. With count 100 the limit is 101; a 101st row sets more and is not
    // kept.
    if (query.bareTable) {
        sql = QStringLiteral("%1 where rowid > ? order by rowid limit %2").arg(query.sql).arg(count + 1);
        params << (before.empty() ? std::numeric_limits<qint64>::min() : before.back().rowid);
    } else {
        sql = QStringLiteral("select * from (%1) limit %2 offset %3").arg(query.sql).arg(count + 1).arg(offset);
    }
    Statement st(m_db->handle(), sql);
    if (!st.isValid()) {
        *error = st.error();
        // A prepare failure that is not a lock is reported as BadStatement, which runRecordSource
        // treats as a cue to try the source without a rowid.
        return isBusyCode(st.errorCode()) ? ReadResult::Busy : ReadResult::BadStatement;
    }
    if (!st.bind(params)) {
        *error = st.error();
        return ReadResult::Failed;
    }
    // When hasRowid is set, column 0 is the rowid alias, so it is read as the row's id and left
    // out of the fields and values.
    const int first = query.hasRowid ? 1 : 0;
    for (int i = first; i < st.columnCount(); ++i)
        batch->fields << st.columnName(i);
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
        if (int(batch->rows.size()) == count) {
            batch->more = true;
            break;
        }
        Row row;
        // Without a rowid, rows are numbered by position from 1. With an offset of 100, the first
        // row of the batch gets 101. These numbers never address a row in the file, because
        // m_hasRowid is false then.
        row.rowid = query.hasRowid ? st.int64(0) : qint64(offset + batch->rows.size() + 1);
        for (int i = first; i < st.columnCount(); ++i)
            row.values << st.value(i);
        batch->rows.push_back(std::move(row));
    }
    // A failure after some rows leaves batch partly filled; callers keep the rows only on Ok.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        *error = st.error();
        return isBusyCode(rc) ? ReadResult::Busy : ReadResult::Failed;
    }
    return ReadResult::Ok;
}

// Reads the first batch of the record source into `batch`; anything but Ok sets m_lastError.
DataSource::ReadResult DataSource::runRecordSource(Query *query, Batch *batch)
{
    QString error;
    ReadResult result;
    if (isSelect(m_recordSource)) {
        static const QRegularExpression lead(QStringLiteral(R"(^\s*select\s)"),
                                             QRegularExpression::CaseInsensitiveOption);
        *query = {QString(m_recordSource).replace(lead, QStringLiteral("select rowid as %1, ").arg(kRowidAlias)),
                  m_params, true, false};
        result = readBatch(*query, {}, batchRows, batch, &error);
        // Only a failed prepare leads here.
        if (result == ReadResult::BadStatement) {
            // Not a plain table select (a view, an expression): show it, but read-only.
            *query = {m_recordSource, m_params, false, false};
            *batch = {};
            result = readBatch(*query, {}, batchRows, batch, &error);
        }
    } else {
        *query = {QStringLiteral("select rowid as %1, * from %2").arg(kRowidAlias, Database::quoteIdentifier(m_recordSource)),
                  {}, true, true};
        result = readBatch(*query, {}, batchRows, batch, &error);
        // Turns SQLite's "no such table" message into one that names the table and the file.
        if (result == ReadResult::BadStatement && error.startsWith(QLatin1String("no such table")))
            error = QStringLiteral("The table \"%1\" was not found in %2.")
                        .arg(m_recordSource, QFileInfo(m_databaseName).fileName());
    }
    if (result != ReadResult::Ok)
        m_lastError = result == ReadResult::Busy
            ? QStringLiteral("Another program is using %1.").arg(QFileInfo(m_databaseName).fileName())
            : error;
    return result;
}

bool DataSource::refresh()
{
    if (!m_pending.isEmpty())
        flush(); // a failed write keeps its edits and is reported by writeFailed

    // A locked file is retried by m_readRetryTimer, which calls refresh again. Any other failure
    // stops the wait, so retryRead then emits refreshFailed.
    if (!ensureOpen()) {
        if (m_openStatus == Database::Status::Locked)
            waitToRead(false);
        else
            stopWaitingToRead();
        return false;
    }
    if (m_recordSource.trimmed().isEmpty()) {
        m_lastError = QStringLiteral("No record source is set.");
        stopWaitingToRead();
        return false;
    }
    // Asked before the rows are read: a change made after this is noticed by the next check.
    const qint64 version = dataVersion();
    // The first rows are read before the old result is given up, so a bad pattern leaves it in place.
    Query query;
    Batch batch;
    switch (runRecordSource(&query, &batch)) {
    case ReadResult::Ok:
        break;
    case ReadResult::Busy:
        waitToRead(false); // the record source asked for is read once the lock has passed
        return false;
    default:
        // Puts back the source last read successfully, so the source asked for does not linger
        // after it has failed.
        m_recordSource = m_activeSource;
        m_params = m_activeParams;
        stopWaitingToRead();
        return false;
    }

    m_query = query;
    // m_recordSource is the source just read here, since the failure branches above have already
    // returned.
    m_table = isSelect(m_recordSource) ? tableOfSelect(m_recordSource) : m_recordSource;
    m_hasRowid = query.hasRowid && !m_table.isEmpty();
    m_fields = batch.fields;
    m_rows = std::move(batch.rows);
    m_more = batch.more;
    m_activeSource = m_recordSource;
    m_activeParams = m_params;
    m_hasResult = true;
    m_lastError.clear();
    m_dataVersion = version;
    m_changeTimer->start();
    // Comes after m_fields and m_hasRowid are set, because it reads both.
    readFieldTypes();

    // A refresh always makes the first row current. reloadRows, by contrast, keeps the current
    // record where it can.
    m_current = m_rows.empty() ? -1 : 0;
    stopWaitingToRead();
    emit refreshed();
    emit currentChanged(m_current);
    return true;
}

bool DataSource::isWaitingToRead() const
{
    return m_readRetryTimer->isActive();
}

void DataSource::waitToRead(bool fetch)
{
    if (isWaitingToRead()) {
        // A refresh that is asked for while a fetch waits replaces that fetch. A fetch asked for
        // while a refresh waits changes nothing, because the refresh replaces the rows anyway.
        m_fetchWaits = m_fetchWaits && fetch; // a refresh that waits is never given up for a batch
        return;
    }
    m_fetchWaits = fetch;
    m_readRetryTimer->start();
    // Emitted only when the wait begins, not on calls made while it is already waiting.
    emit waitingToReadChanged(true);
}

void DataSource::stopWaitingToRead()
{
    if (!isWaitingToRead())
        return;
    m_readRetryTimer->stop();
    emit waitingToReadChanged(false);
}

void DataSource::retryRead()
{
    if (m_fetchWaits) {
        fetchMore(batchRows);
        return;
    }
    // While refresh is still waiting on a lock, the failure stays quiet; refreshFailed comes only
    // once it has stopped waiting.
    if (!refresh() && !isWaitingToRead())
        emit refreshFailed(m_lastError);
}

qint64 DataSource::dataVersion() const
{
    if (!m_db)
        return -1;
    Statement st(m_db->handle(), QStringLiteral("PRAGMA data_version"));
    return st.step() == SQLITE_ROW ? st.int64(0) : -1;
}

void DataSource::checkForChanges()
{
    if (!m_db || !m_hasResult || isWaitingToRead())
        return;
    const qint64 version = dataVersion();
    // On a failed reload the version is not recorded, so the next tick tries again.
    if (version < 0 || version == m_dataVersion)
        return; // unchanged, or locked: asked again at the next tick
    if (!reloadRows())
        return;
    m_dataVersion = version;
    emit changedElsewhere();
}

bool DataSource::reloadRows()
{
    // Rows added here (rowid below zero) sit after all stored rows, so the stored ones are the
    // leading run of the list.
    int stored = 0;
    while (stored < rowCount() && m_rows[stored].rowid >= 0)
        ++stored;
    Batch batch;
    QString error;
    // Reads again from the start, at least as many rows as are stored. With 250 stored rows and
    // batchRows 100, it reads 250 rows plus the one that tells whether more follow.
    if (readBatch(m_query, {}, qMax(stored, batchRows), &batch, &error) != ReadResult::Ok)
        return false;
    // A change in the column list means the table itself changed.
    if (batch.fields != m_fields)
        return refresh(); // the table itself was changed: read it afresh

    bool sameRows = int(batch.rows.size()) == stored;
    for (int i = 0; sameRows && i < stored; ++i)
        sameRows = batch.rows[i].rowid == m_rows[i].rowid;
    // The same rowids in the same order: only the cells that differ are replaced and announced.
    // Pending edits stay in m_pending and still show over the fresh values.
    if (sameRows) {
        for (int row = 0; row < stored; ++row) {
            QVariantList &values = m_rows[row].values;
            const QVariantList &fresh = batch.rows[row].values;
            for (int c = 0; c < values.size() && c < fresh.size(); ++c) {
                if (values[c] == fresh[c])
                    continue;
                values[c] = fresh[c];
                emit valueChanged(row, c);
            }
        }
        return true;
    }
    // Rows came or went: show the rows as they are now, with the rows added here and not stored
    // yet after them, and the same record current where it is still there.
    const qint64 currentId = m_current >= 0 ? m_rows[m_current].rowid : 0;
    std::vector<Row> rows = std::move(batch.rows);
    for (int i = stored; i < rowCount(); ++i)
        rows.push_back(std::move(m_rows[i]));
    m_rows = std::move(rows);
    m_more = batch.more;
    m_current = m_rows.empty() ? -1 : 0;
    for (int i = 0; i < rowCount(); ++i) {
        if (m_rows[i].rowid == currentId) {
            m_current = i;
            break;
        }
    }
    emit refreshed();
    emit currentChanged(m_current);
    return true;
}

void DataSource::readFieldTypes()
{
    // One empty type per field. Without a rowid the types stay empty, so refusal checks nothing
    // and setValue converts nothing.
    m_fieldTypes = QStringList(m_fields.size(), QString());
    if (!m_hasRowid)
        return;
    // Matches the table's columns to fields by name, ignoring case. A select column renamed with
    // an alias gets no type.
    for (const Database::Column &c : m_db->columns(m_table)) {
        const int i = fieldIndex(c.name);
        if (i >= 0)
            m_fieldTypes[i] = c.declaredType;
    }
}

int DataSource::fetchMore(int count)
{
    // m_rows is passed as the rows already read: its last rowid or its size tells readBatch where
    // to continue.
    if (!m_more || !m_db || (isWaitingToRead() && !m_fetchWaits))
        return 0; // a refresh waits: its rows replace these
    Batch batch;
    QString error;
    const ReadResult result = readBatch(m_query, m_rows, count, &batch, &error);
    if (result != ReadResult::Ok) {
        m_lastError = error;
        // A lock passes: the rows are read then. Anything else will not read better later.
        m_more = result == ReadResult::Busy;
        if (m_more)
            waitToRead(true);
        else
            stopWaitingToRead();
        return 0;
    }
    if (m_fetchWaits)
        stopWaitingToRead();
    m_more = batch.more;
    if (batch.rows.empty())
        return 0;
    const int begin = int(m_rows.size());
    // Announces the inclusive index range of the rows being appended, before they go into m_rows.
    emit rowsAboutToBeFetched(begin, begin + int(batch.rows.size()) - 1);
    for (auto &r : batch.rows)
        m_rows.push_back(std::move(r));
    emit rowsFetched();
    return int(batch.rows.size());
}

bool DataSource::hasPendingEdits(int row) const
{
    return row >= 0 && row < rowCount() && pendingApplies() && m_pending.contains(m_rows[row].rowid);
}

void DataSource::setCurrentRow(int row)
{
    // -1 is allowed and means no current row. Moving writes pending edits first, but the move
    // happens whether or not that write succeeds.
    if (row < -1 || row >= rowCount() || row == m_current)
        return;
    if (!m_pending.isEmpty())
        flush();
    m_current = row;
    emit currentChanged(row);
}

QVariant DataSource::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_fields.size())
        return {};
    const Row &r = m_rows[row];
    // A pending edit, looked up by the row's rowid and the field's name, wins over the value as
    // read.
    if (pendingApplies()) {
        const auto it = m_pending.constFind(r.rowid);
        if (it != m_pending.constEnd()) {
            const auto f = it->constFind(m_fields[column]);
            if (f != it->constEnd())
                return *f;
        }
    }
    // A row shorter than the field list gives a null for the missing columns.
    return column < r.values.size() ? r.values[column] : QVariant();
}

QVariant DataSource::field(const QString &name) const
{
    // An unknown name or no current row fails the range check in value and gives an invalid
    // QVariant.
    return value(m_current, fieldIndex(name));
}

bool DataSource::setValue(int row, int column, const QVariant &v)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_fields.size())
        return false;
    if (!m_hasRowid || !accepts(column, v))
        return false;
    if (!m_pending.isEmpty() && !pendingApplies() && !flush())
        return false; // edits of another table still wait to be written
    m_pendingTable = m_table;
    const Row &r = m_rows[row];
    const QString &name = m_fields[column];
    QVariant stored = v;
    qint64 number;
    // For example, " 42 " on an INTEGER column is kept as the number 42, and "" as NULL. Other
    // types keep the value as given.
    if (isIntegerType(declaredType(column).toUpper())) // a whole number as a number, nothing as NULL
        stored = wholeNumber(v.toString(), &number) ? QVariant(number)
                 : v.toString().trimmed().isEmpty() ? QVariant() : v;
    // Typed back to what is stored: nothing to write. What counts is the file, not the row shown,
    // which another program may have changed since; a file that cannot be read now is written.
    bool unchanged = r.rowid >= 0 && sameText(stored, r.values.value(column));
    QVariant inFile;
    // Reads the cell from the file; if that read fails, unchanged becomes false and the edit is
    // kept. New rows (rowid below zero) are never unchanged.
    if (unchanged)
        unchanged = storedValue(r.rowid, column, &inFile) && sameText(stored, inFile);
    const auto pendingRow = m_pending.find(r.rowid);
    const bool wasPending = pendingRow != m_pending.end() && pendingRow->contains(name);
    bool edited;
    // For example, a row shows "Ann" with "Bob" pending, and "Ann" is typed again while the file
    // still holds "Ann": the pending "Bob" is dropped, and that counts as an edit.
    if (unchanged) {
        edited = wasPending;
        if (wasPending) {
            pendingRow->remove(name);
            if (pendingRow->isEmpty())
                m_pending.erase(pendingRow);
        }
    } else {
        auto &edits = m_pending[r.rowid];
        // An edit counts as new when the field had none, or when it differs from the one already
        // pending.
        edited = !wasPending || !sameText(edits.value(name), stored);
        edits[name] = stored;
    }
    if (edited)
        m_failureReported = false; // a new edit: its failure is news
    updateWaitingCount();
    emit valueChanged(row, column);
    return true;
}

bool DataSource::storedValue(qint64 rowid, int column, QVariant *value) const
{
    // Returns false when there is no connection, when prepare or bind fails, or when no row has
    // that rowid any more.
    if (!m_db)
        return false;
    Statement st(m_db->handle(), QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                     .arg(Database::quoteIdentifier(m_fields[column]),
                                          Database::quoteIdentifier(m_table)));
    if (!st.bind({rowid}) || st.step() != SQLITE_ROW)
        return false;
    *value = st.value(0);
    return true;
}

bool DataSource::setField(const QString &name, const QVariant &v)
{
    return setValue(m_current, fieldIndex(name), v);
}

void DataSource::discardEdits()
{
    // The retry is stopped even when there are no edits left, and writeStalled tells listeners
    // nothing is waited for any more.
    if (isRetrying()) {
        stopRetrying();
        emit writeStalled(); // nothing is waited for any more
    }
    if (m_pending.isEmpty())
        return;
    m_pending.clear();
    // Stored rows go back to the values as read, since value() no longer finds a pending edit for
    // them.
    setWaiting(false);
    // Unsaved new rows have nothing left to stand for.
    for (int i = rowCount() - 1; i >= 0; --i) {
        if (m_rows[i].rowid < 0) {
            emit rowAboutToBeRemoved(i);
            m_rows.erase(m_rows.begin() + i);
            emit rowRemoved(i);
        }
    }
    if (m_current >= rowCount()) {
        m_current = rowCount() - 1;
        emit currentChanged(m_current);
    }
    emit refreshed();
}

QList<RecoveredEdit> DataSource::pendingEditsForRecovery() const
{
    QList<RecoveredEdit> edits;
    // Each pending row becomes one entry carrying the absolute file path and the table the edits
    // were made for.
    const QString path = QFileInfo(m_databaseName).absoluteFilePath();
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        RecoveredEdit e;
        e.database = path;
        e.table = m_pendingTable;
        e.rowid = it.key();
        for (auto f = it->cbegin(); f != it->cend(); ++f)
            e.values.insert(f.key(), f.value());
        // The first field and its value as last read go along only for a stored row that is still
        // loaded and whose edits belong to the table shown. New rows get no key.
        if (pendingApplies() && e.rowid >= 0 && !m_fields.isEmpty()) {
            for (const Row &r : m_rows) {
                if (r.rowid == e.rowid) {
                    e.keyField = m_fields.first();
                    e.keyValue = r.values.value(0);
                    break;
                }
            }
        }
        edits << e;
    }
    return edits;
}

bool DataSource::reloadValues()
{
    if (!m_db || !m_hasRowid || m_fields.isEmpty())
        return false;
    QStringList columns;
    for (const QString &f : std::as_const(m_fields))
        columns << Database::quoteIdentifier(f);
    // One statement reads every shown field for a rowid; it is reset and bound again for each row.
    Statement st(m_db->handle(), QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                     .arg(columns.join(QStringLiteral(", ")), Database::quoteIdentifier(m_table)));
    if (!st.isValid()) {
        m_lastError = st.error();
        return false;
    }
    for (int row = 0; row < rowCount(); ++row) {
        Row &r = m_rows[row];
        if (r.rowid < 0)
            continue; // not stored yet
        sqlite3_reset(st.handle());
        if (!st.bind({r.rowid}) || st.step() != SQLITE_ROW)
            continue; // deleted by someone else: keep what is shown
        for (int c = 0; c < m_fields.size() && c < r.values.size(); ++c) {
            const QVariant stored = st.value(c);
            // Only cells that differ are replaced and announced, and pending edits are left
            // untouched.
            if (stored == r.values[c])
                continue;
            r.values[c] = stored;
            emit valueChanged(row, c);
        }
    }
    return true;
}

void DataSource::takeStoredValues(const QString &table, qint64 rowid, const QHash<QString, QVariant> &values)
{
    // Applies values known to be in the file to the row with this rowid, but only when it belongs
    // to the table shown, compared ignoring case.
    if (!m_hasRowid || m_table.compare(table, Qt::CaseInsensitive) != 0)
        return;
    for (int row = 0; row < rowCount(); ++row) {
        Row &r = m_rows[row];
        if (r.rowid != rowid)
            continue;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            // Fields are matched by name; names that are not shown are skipped.
            const int c = fieldIndex(it.key());
            if (c < 0 || c >= r.values.size() || r.values[c] == it.value())
                continue;
            r.values[c] = it.value();
            emit valueChanged(row, c);
        }
        return;
    }
}

int DataSource::addRow()
{
    if (!m_hasRowid)
        return -1;
    // Fetches every remaining batch first, up to 1048576 rows per call, so the new row follows the
    // last stored row.
    while (canFetchMore() && fetchMore(1 << 20) > 0) {
    } // a new row goes after the last stored one
    Row row;
    // m_nextNewId is counted down for each added row, and a rowid below zero is what the rest of
    // this code treats as not stored yet.
    row.rowid = m_nextNewId--;
    for (int i = 0; i < m_fields.size(); ++i)
        row.values << QVariant();
    const int index = rowCount();
    emit rowAboutToBeInserted(index);
    m_rows.push_back(std::move(row));
    emit rowInserted(index);
    return index;
}

bool DataSource::deleteRow(int row)
{
    if (row < 0 || row >= rowCount() || !m_hasRowid)
        return false;
    const qint64 id = m_rows[row].rowid;
    // A stored row is deleted from the file at once rather than queued with the edits. A read-only
    // file or a failed DELETE keeps the row and reports through writeFailed.
    if (id >= 0) {
        QString error;
        if (!m_db || m_db->isReadOnly()) {
            error = QStringLiteral("%1 is read-only.").arg(QFileInfo(m_databaseName).fileName());
        } else if (m_db->exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Database::quoteIdentifier(m_table)),
                              {id}, &error)) {
            error.clear();
        }
        if (!error.isEmpty()) {
            m_lastError = error;
            emit writeFailed(QStringLiteral("The row could not be deleted from %1.\n%2")
                                 .arg(QFileInfo(m_databaseName).fileName(), error));
            return false;
        }
    }
    // Drops any edits kept for the row, including an unsaved new row's edits.
    m_pending.remove(id);
    updateWaitingCount();
    emit rowAboutToBeRemoved(row);
    m_rows.erase(m_rows.begin() + row);
    emit rowRemoved(row);
    // For example, with 6 rows and row 5 current, deleting row 5 makes row 4 current. With row 5
    // current, deleting row 2 moves the current index to 4, the same record.
    if (m_current >= rowCount() || m_current == row) {
        m_current = qMin(row, rowCount() - 1);
        emit currentChanged(m_current);
    } else if (m_current > row) {
        --m_current;
        emit currentChanged(m_current);
    }
    return true;
}
