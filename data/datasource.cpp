#include "datasource.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {

const QString kRowidAlias = QStringLiteral("__vantaro_rowid");

bool isSelect(const QString &source)
{
    return source.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive);
}

// The table a single-table select reads from, unquoted.
QString tableOfSelect(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral(R"(\bfrom\s+("(?:[^"]|"")+"|\[[^\]]+\]|`[^`]+`|[A-Za-z_][A-Za-z0-9_]*))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return {};
    QString t = m.captured(1);
    if (t.startsWith(u'"'))
        return t.mid(1, t.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (t.startsWith(u'[') || t.startsWith(u'`'))
        return t.mid(1, t.size() - 2);
    return t;
}

bool sameText(const QVariant &a, const QVariant &b)
{
    return a.toString() == b.toString(); // null and "" read alike in a text box
}

} // namespace

DataSource::DataSource(QObject *parent)
    : QObject(parent)
{
}

DataSource::~DataSource() = default;

void DataSource::setDatabaseName(const QString &path)
{
    if (path == m_databaseName)
        return;
    if (!m_pending.isEmpty())
        flush();
    finishStatement();
    m_databaseName = path;
    m_db.reset();
    m_pending.clear();
}

void DataSource::setRecordSource(const QString &source, const QVariantList &params)
{
    m_recordSource = source;
    m_params = params;
}

bool DataSource::isReadOnly() const
{
    return !m_db || m_db->isReadOnly() || !m_hasRowid;
}

int DataSource::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool DataSource::ensureOpen()
{
    if (m_db)
        return true;
    if (m_databaseName.isEmpty()) {
        m_lastError = QStringLiteral("No database file is set.");
        return false;
    }
    Database::OpenResult r = Database::open(m_databaseName);
    m_openStatus = r.status;
    if (!r.db) {
        m_lastError = r.message;
        return false;
    }
    m_db = r.db;
    return true;
}

void DataSource::finishStatement()
{
    m_stmt.reset(); // releases the read lock so other programs can write
}

bool DataSource::refresh()
{
    if (!m_pending.isEmpty())
        flush(); // a failed write keeps its edits and is reported by writeFailed

    if (!ensureOpen())
        return false;
    if (m_recordSource.trimmed().isEmpty()) {
        m_lastError = QStringLiteral("No record source is set.");
        return false;
    }

    QString table;
    QString sql;
    if (isSelect(m_recordSource)) {
        table = tableOfSelect(m_recordSource);
        static const QRegularExpression lead(QStringLiteral(R"(^\s*select\s)"),
                                             QRegularExpression::CaseInsensitiveOption);
        sql = QString(m_recordSource).replace(lead, QStringLiteral("select rowid as %1, ").arg(kRowidAlias));
    } else {
        table = m_recordSource;
        sql = QStringLiteral("select rowid as %1, * from %2").arg(kRowidAlias, Database::quoteIdentifier(table));
    }

    auto stmt = std::make_unique<Statement>(m_db->handle(), sql);
    bool hasRowid = true;
    if (!stmt->isValid() && isSelect(m_recordSource)) {
        // Not a plain table select (a view, an expression): show it, but read-only.
        stmt = std::make_unique<Statement>(m_db->handle(), m_recordSource);
        hasRowid = false;
    }
    if (!stmt->isValid()) {
        const QString err = stmt->error();
        if (!isSelect(m_recordSource) && err.startsWith(QLatin1String("no such table")))
            m_lastError = QStringLiteral("The table \"%1\" was not found in %2.")
                              .arg(table, QFileInfo(m_databaseName).fileName());
        else
            m_lastError = err;
        m_recordSource = m_activeSource;
        m_params = m_activeParams;
        return false;
    }
    if (!stmt->bind(m_params)) {
        m_lastError = stmt->error();
        m_recordSource = m_activeSource;
        m_params = m_activeParams;
        return false;
    }
    // Step the first row before giving up the old result, so a bad pattern leaves it in place.
    const int rc = stmt->step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        m_lastError = stmt->error();
        m_recordSource = m_activeSource;
        m_params = m_activeParams;
        return false;
    }

    finishStatement();
    m_table = table;
    m_hasRowid = hasRowid && !table.isEmpty();
    m_fields.clear();
    const int first = hasRowid ? 1 : 0;
    for (int i = first; i < stmt->columnCount(); ++i)
        m_fields << stmt->columnName(i);
    m_rows.clear();
    m_activeSource = m_recordSource;
    m_activeParams = m_params;
    m_hasResult = true;
    m_lastError.clear();

    if (rc == SQLITE_ROW) {
        Row row;
        row.rowid = hasRowid ? stmt->int64(0) : qint64(m_rows.size() + 1);
        for (int i = first; i < stmt->columnCount(); ++i)
            row.values << stmt->value(i);
        m_rows.push_back(std::move(row));
        m_stmt = std::move(stmt);
        fetchRows(255, false); // the reset below announces these rows
    }
    m_current = m_rows.empty() ? -1 : 0;
    emit refreshed();
    emit currentChanged(m_current);
    return true;
}

int DataSource::fetchMore(int count)
{
    return fetchRows(count, true);
}

int DataSource::fetchRows(int count, bool notify)
{
    if (!m_stmt)
        return 0;
    std::vector<Row> fetched;
    const int first = m_hasRowid ? 1 : 0;
    int rc = SQLITE_ROW;
    while (int(fetched.size()) < count && (rc = m_stmt->step()) == SQLITE_ROW) {
        Row row;
        row.rowid = m_hasRowid ? m_stmt->int64(0) : qint64(m_rows.size() + fetched.size() + 1);
        for (int i = first; i < m_stmt->columnCount(); ++i)
            row.values << m_stmt->value(i);
        fetched.push_back(std::move(row));
    }
    if (rc != SQLITE_ROW)
        finishStatement();
    if (fetched.empty())
        return 0;
    const int begin = int(m_rows.size());
    if (notify)
        emit rowsAboutToBeFetched(begin, begin + int(fetched.size()) - 1);
    for (auto &r : fetched)
        m_rows.push_back(std::move(r));
    if (notify)
        emit rowsFetched();
    return int(fetched.size());
}

bool DataSource::isNewRow(int row) const
{
    return row >= 0 && row < rowCount() && m_rows[row].rowid < 0;
}

bool DataSource::hasPendingEdits(int row) const
{
    return row >= 0 && row < rowCount() && pendingApplies() && m_pending.contains(m_rows[row].rowid);
}

void DataSource::setCurrentRow(int row)
{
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
    if (pendingApplies()) {
        const auto it = m_pending.constFind(r.rowid);
        if (it != m_pending.constEnd()) {
            const auto f = it->constFind(m_fields[column]);
            if (f != it->constEnd())
                return *f;
        }
    }
    return column < r.values.size() ? r.values[column] : QVariant();
}

QVariant DataSource::field(const QString &name) const
{
    return value(m_current, fieldIndex(name));
}

bool DataSource::setValue(int row, int column, const QVariant &v)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_fields.size())
        return false;
    if (!m_hasRowid)
        return false;
    if (!m_pending.isEmpty() && !pendingApplies() && !flush())
        return false; // edits of another table still wait to be written
    m_pendingTable = m_table;
    const Row &r = m_rows[row];
    const QString &name = m_fields[column];
    auto &edits = m_pending[r.rowid];
    if (r.rowid >= 0 && sameText(v, r.values.value(column))) {
        edits.remove(name); // typed back to what is stored: nothing to write
        if (edits.isEmpty())
            m_pending.remove(r.rowid);
    } else {
        edits[name] = v;
    }
    m_failureReported = false;
    emit valueChanged(row, column);
    return true;
}

bool DataSource::setField(const QString &name, const QVariant &v)
{
    return setValue(m_current, fieldIndex(name), v);
}

void DataSource::discardEdits()
{
    if (m_pending.isEmpty())
        return;
    m_pending.clear();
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

bool DataSource::writePending(QString *error)
{
    if (!m_db || m_pendingTable.isEmpty()) {
        *error = QStringLiteral("There is no table to write to.");
        return false;
    }
    if (m_db->isReadOnly()) {
        *error = QStringLiteral("%1 is read-only: your change could not be saved.")
                     .arg(QFileInfo(m_databaseName).fileName());
        return false;
    }
    const QString table = Database::quoteIdentifier(m_pendingTable);
    if (!m_db->exec(QStringLiteral("BEGIN IMMEDIATE"), {}, error))
        return false;
    QHash<qint64, qint64> inserted; // temporary id -> stored rowid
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
        if (it.key() < 0) {
            if (columns.isEmpty())
                continue;
            QStringList marks(columns.size(), QStringLiteral("?"));
            ok = m_db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                            values, error);
            if (ok)
                inserted.insert(it.key(), sqlite3_last_insert_rowid(m_db->handle()));
        } else {
            values << it.key();
            ok = m_db->exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                .arg(table, assignments.join(QStringLiteral(", "))),
                            values, error);
        }
        if (!ok) {
            m_db->exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    if ((m_writeStep && !m_writeStep(*m_db, error)) || !m_db->exec(QStringLiteral("COMMIT"), {}, error)) {
        m_db->exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    // Stored: the cached rows now hold what the table holds.
    if (pendingApplies()) {
        for (Row &r : m_rows) {
            const auto it = m_pending.constFind(r.rowid);
            if (it == m_pending.constEnd())
                continue;
            for (auto f = it->cbegin(); f != it->cend(); ++f) {
                const int column = fieldIndex(f.key());
                if (column >= 0 && column < r.values.size())
                    r.values[column] = f.value();
            }
            if (inserted.contains(r.rowid))
                r.rowid = inserted.value(r.rowid);
        }
    }
    m_pending.clear();
    return true;
}

bool DataSource::flush()
{
    if (m_pending.isEmpty())
        return true;
    QString error;
    if (writePending(&error)) {
        m_failureReported = false;
        emit editsWritten();
        return true;
    }
    m_lastError = error;
    if (!m_failureReported) {
        m_failureReported = true;
        emit writeFailed(QStringLiteral("Your change could not be saved to %1.\n%2")
                             .arg(QFileInfo(m_databaseName).fileName(), error));
    }
    return false;
}

bool DataSource::reloadValues()
{
    if (!m_db || !m_hasRowid || m_fields.isEmpty())
        return false;
    QStringList columns;
    for (const QString &f : std::as_const(m_fields))
        columns << Database::quoteIdentifier(f);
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
            if (stored == r.values[c])
                continue;
            r.values[c] = stored;
            emit valueChanged(row, c);
        }
    }
    return true;
}

int DataSource::addRow()
{
    if (!m_hasRowid)
        return -1;
    while (canFetchMore())
        fetchMore(1 << 20); // a new row goes after the last stored one
    Row row;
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
    m_pending.remove(id);
    emit rowAboutToBeRemoved(row);
    m_rows.erase(m_rows.begin() + row);
    emit rowRemoved(row);
    if (m_current >= rowCount() || m_current == row) {
        m_current = qMin(row, rowCount() - 1);
        emit currentChanged(m_current);
    } else if (m_current > row) {
        --m_current;
        emit currentChanged(m_current);
    }
    return true;
}
