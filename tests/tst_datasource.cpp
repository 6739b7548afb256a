/*
 * Exercises DataSource, the grid models and the label bindings built on it, against SQLite files
 * made afresh for every test slot. init names each file after the running test function and fills
 * it from kFixtures, so every slot starts from the same three tables. Many slots open a second raw
 * sqlite3 connection and hold a lock with BEGIN EXCLUSIVE or IMMEDIATE to play another program,
 * then follow how DataSource retries, waits, reports and finally writes. What reached the file is
 * checked by reading it directly with readBack, readColumn and execOn, not through the DataSource
 * under test.
 */
#include "common/databasefile.h"
#include "common/mounts.h"
#include "data/database.h"
#include "data/datasource.h"
#include "data/gridmodel.h"
#include "data/readonlyfiles.h"
#include "data/recovery.h"
#include "data/waitingedits.h"
#include "ui/bindings.h"
#include "ui/datagrid.h"

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Opens the file at path, creating it if missing, and runs sql as one script. On an existing file
// the script adds to the tables already there. A failed check returns only from this helper,
// though the failure is still recorded for the running test.
void makeDb(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // On failure, err holds the message sqlite3_exec allocated; on success it stays null.
    QVERIFY2(rc == SQLITE_OK, err);
    sqlite3_close(db);
}

// Nu 2 is inserted before Nu 1, so rowid order is 2, 1, 3. Slots that open "Table1" see Uruguay in
// row 0, while slots that order by Nu see France there. Row 3's team has a quote and brackets for
// the pattern tests.
const char *kFixtures =
    "CREATE TABLE Table1 (Nu INTEGER, Grp TEXT, Date TEXT, Team TEXT, Oponent TEXT, GMT TEXT, Result TEXT);"
    "INSERT INTO Table1 VALUES (2, 'A', '2002-06-01', 'Uruguay', 'Denmark', '09:00', '');"
    "INSERT INTO Table1 VALUES (1, 'A', '2002-05-31', 'France', 'Senegal', '11:30', '');"
    "INSERT INTO Table1 VALUES (3, 'B', '2002-06-02', 'O''Hara [x]', 'Spain', '11:30', '');"
    "CREATE TABLE \"Republic of Ireland\" (No INTEGER, Name TEXT);"
    "INSERT INTO \"Republic of Ireland\" VALUES (1, 'Keeper');"
    "CREATE TABLE \"17\" (Team1 TEXT, Team2 TEXT);"
    "INSERT INTO \"17\" VALUES ('Germany', 'Republic of Ireland');";

} // namespace

class TestDataSource : public QObject {
    Q_OBJECT
private slots:
    void init();
    void openStatus_data();
    void openStatus();
    void tableNames_data();
    void tableNames();
    void selectWithParameters_data();
    void selectWithParameters();
    void failedRefreshKeepsResult();
    void writeBackOnRowChange();
    void failedWriteKeepsEdit();
    void retriedWriteLands_data();
    void retriedWriteLands();
    void readOnlyToldOnce();
    void typedValues_data();
    void typedValues();
    void noReadLockBetweenBatches_data();
    void noReadLockBetweenBatches();
    void bindings();
    void gridModel();
    void computedColumnAndReload();
    void millionRowsOpenLazily();
    void twoWriters();
    void readWaitsForLock_data();
    void readWaitsForLock();
    void anotherProgramsChanges();
    void recoveredEdits();

private:
    // Lives as long as the test object, so every file made by a slot stays in one folder, which is
    // removed with it.
    QTemporaryDir m_dir;
    QString m_db;
};

void TestDataSource::init()
{
    // Each file is named after the test function, for example "openStatus.mdb". All data rows of
    // one function share that name.
    m_db = m_dir.filePath(QStringLiteral("%1.mdb").arg(QTest::currentTestFunction()));
    // Removing the file first keeps kFixtures' CREATE TABLE statements from failing on tables left
    // by the previous data row.
    QFile::remove(m_db);
    makeDb(m_db, kFixtures);
}

void TestDataSource::openStatus_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::newRow("missing") << "missing" << int(Database::Status::Missing);
    QTest::newRow("text file") << "text" << int(Database::Status::NotADatabase);
    QTest::newRow("read-only") << "readonly" << int(Database::Status::ReadOnly);
    QTest::newRow("good") << "good" << int(Database::Status::Ok);
}

void TestDataSource::openStatus()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    QString path = m_db;
    QByteArray before;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (kind == "missing") {
        path = m_dir.filePath("nothing-here.mdb");
    } else if (kind == "text") {
        path = m_dir.filePath("notes.mdb");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // The digest taken next lets the final check show that opening never wrote to this file.
        f.write(QByteArray("These are not the tables you are looking for.\n").repeated(100));
        f.close();
        before = digest(path);
    } else if (kind == "readonly") {
        path = m_dir.filePath("mount/DB1.mdb");
        QDir().mkpath(m_dir.filePath("mount"));
        QFile::remove(path);
        QVERIFY(QFile::copy(m_db, path));
        readOnly = std::make_unique<ReadOnlyFolder>(m_dir.filePath("mount"));
        // When the folder cannot be made read-only here, the row is skipped with the reason from
        // why().
        if (!readOnly->isValid())
            QSKIP(qPrintable(readOnly->why()));
    }
    const auto r = Database::open(path);
    QCOMPARE(int(r.status), status);
    // A handle comes back for Ok and for ReadOnly only; a read-only file can still be read.
    QCOMPARE(bool(r.db), status == int(Database::Status::Ok) || status == int(Database::Status::ReadOnly));
    if (status != int(Database::Status::Ok))
        QVERIFY(!r.message.isEmpty());
    if (kind == "missing")
        QVERIFY(!QFile::exists(path)); // never created
    if (kind == "text")
        QCOMPARE(digest(path), before); // never touched
}

void TestDataSource::tableNames_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("first");
    // "first" is the first row in rowid order: for Table1 that is Uruguay, Nu 2, inserted first.
    QTest::newRow("plain") << "Table1" << "Team" << "Uruguay";
    QTest::newRow("spaces") << "Republic of Ireland" << "Name" << "Keeper";
    QTest::newRow("number") << "17" << "Team1" << "Germany";
}

void TestDataSource::tableNames()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, first);
    DataSource ds;
    ds.setDatabaseName(m_db);
    ds.setRecordSource(table);
    // The spy is attached before refresh, so the single count is the move to row 0 caused by that
    // refresh.
    QSignalSpy current(&ds, &DataSource::currentChanged);
    QVERIFY2(ds.refresh(), qPrintable(ds.lastError()));
    QVERIFY(!ds.isEof());
    QCOMPARE(ds.currentRow(), 0);
    QCOMPARE(ds.field(field).toString(), first);
    QCOMPARE(current.count(), 1);

    ds.setRecordSource(QStringLiteral("No such table"));
    QVERIFY(!ds.refresh());
    QVERIFY(ds.lastError().contains("No such table"));
}

void TestDataSource::selectWithParameters_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QList<int>>("numbers");
    // Patterns use * as the wildcard. "*a*" matches a name in each of the three rows, so ordering
    // by Nu gives 1, 2, 3.
    QTest::newRow("prefix, ordered by Nu") << "*a*" << QList<int>{1, 2, 3};
    QTest::newRow("quote is data") << "O'H*" << QList<int>{3};
    // Only row 3 holds "[x]" in its team name, so only Nu 3 may match.
    QTest::newRow("brackets as literals") << "*[[]x]*" << QList<int>{3};
    // The whole text is a bound value, so the OR in it matches nothing.
    QTest::newRow("SQL in the text is data") << "x' OR '1'='1*" << QList<int>{};
}

void TestDataSource::selectWithParameters()
{
    QFETCH(QString, pattern);
    QFETCH(QList<int>, numbers);
    DataSource ds;
    ds.setDatabaseName(m_db);
    ds.setRecordSource(QStringLiteral("select * from Table1 where Team like ? OR Oponent Like ? order by Nu"),
                       {pattern, pattern});
    QVERIFY2(ds.refresh(), qPrintable(ds.lastError()));
    QList<int> got;
    for (int r = 0; r < ds.rowCount(); ++r)
        got << ds.value(r, ds.fieldIndex("Nu")).toInt();
    QCOMPARE(got, numbers);
    QCOMPARE(ds.isEof(), numbers.isEmpty());
    QCOMPARE(ds.fieldNames(), (QStringList{"Nu", "Grp", "Date", "Team", "Oponent", "GMT", "Result"}));
}

void TestDataSource::failedRefreshKeepsResult()
{
    DataSource ds;
    ds.setDatabaseName(m_db);
    ds.setRecordSource(QStringLiteral("select * from Table1 where Team like ? order by Nu"), {"U*"});
    QVERIFY(ds.refresh());
    QSignalSpy refreshed(&ds, &DataSource::refreshed);
    // A bracket that never closes makes this refresh fail. The spy, attached after the first
    // refresh, shows that no refreshed signal follows.
    ds.setRecordSource(QStringLiteral("select * from Table1 where Team like ? order by Nu"), {"[U*"});
    QVERIFY(!ds.refresh());
    QVERIFY(ds.lastError().contains("["));
    QCOMPARE(refreshed.count(), 0);
    QCOMPARE(ds.rowCount(), 1);
    QCOMPARE(ds.field("Team").toString(), QStringLiteral("Uruguay"));
    // The earlier result and its parameters stay in force, even though setRecordSource was given
    // new ones before the failed refresh.
    QCOMPARE(ds.parameters(), QVariantList{"U*"});
}

void TestDataSource::writeBackOnRowChange()
{
    // A snapshot of every other row, so the check after the edits can show that only Nu 1 changed.
    const QByteArray otherBefore = readBack(m_db, "select group_concat(Result || Team, '|') from Table1 where Nu <> 1").toByteArray();
    {
        DataSource ds;
        ds.setDatabaseName(m_db);
        ds.setRecordSource(QStringLiteral("select * from Table1 where Team like ? order by Nu"), {"*"});
        QVERIFY(ds.refresh());
        QVERIFY(ds.setValue(0, ds.fieldIndex("Result"), "0-1"));
        // Setting a field to the value it already holds is accepted, but it adds nothing to write.
        QVERIFY(ds.setValue(0, ds.fieldIndex("Team"), "France")); // typed back unchanged: not written
        QVERIFY(ds.hasPendingEdits(0));
        // Edits stay in memory while the row is current; the file still has an empty Result.
        QCOMPARE(readBack(m_db, "select Result from Table1 where Nu = 1").toString(), QString());
        // Leaving row 0 writes its edits; under order by Nu, row 0 is Nu 1.
        ds.setCurrentRow(1);
        QVERIFY(!ds.hasPendingEdits());
        QCOMPARE(ds.value(0, ds.fieldIndex("Result")).toString(), QStringLiteral("0-1"));
    }
    QCOMPARE(readBack(m_db, "select Result from Table1 where Nu = 1").toString(), QStringLiteral("0-1"));
    QCOMPARE(readBack(m_db, "select group_concat(Result || Team, '|') from Table1 where Nu <> 1").toByteArray(),
             otherBefore);

    // Refresh writes too.
    DataSource ds;
    ds.setDatabaseName(m_db);
    ds.setRecordSource(QStringLiteral("17"));
    QVERIFY(ds.refresh());
    QVERIFY(ds.setField("Team2", "Rep. of Ireland"));
    // A refresh writes the pending edit before it reads again.
    QVERIFY(ds.refresh());
    QCOMPARE(readBack(m_db, "select Team2 from \"17\"").toString(), QStringLiteral("Rep. of Ireland"));
}

void TestDataSource::failedWriteKeepsEdit()
{
    // Another program holds the file locked: the write is tried again from the event loop, the
    // user is told once when it still fails after a few seconds, the edit waits (and is counted
    // as waiting) instead of being dropped, and it lands by itself once the lock passes.
    DataSource ds;
    ds.setDatabaseName(m_db);
    ds.setRecordSource(QStringLiteral("select * from Table1 where Team like ? order by Nu"), {"*"});
    QVERIFY(ds.refresh());
    QSignalSpy failed(&ds, &DataSource::writeFailed);
    QSignalSpy stalled(&ds, &DataSource::writeStalled);
    QSignalSpy written(&ds, &DataSource::editsWritten);

    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open(m_db.toUtf8().constData(), &other), SQLITE_OK);
    // The other connection's exclusive transaction blocks both reads and writes by ds until it
    // rolls back.
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Column 6 is Result, the seventh of Nu, Grp, Date, Team, Oponent, GMT, Result.
    QVERIFY(ds.setValue(0, 6, "3-0"));
    // The row change goes ahead even though its write could not.
    ds.setCurrentRow(1);
    QCOMPARE(ds.currentRow(), 1);
    QVERIFY(ds.isRetrying());
    QCOMPARE(failed.count(), 0); // the lock may yet pass
    QCOMPARE(ds.waitingEditCount(), 1);
    QCOMPARE(WaitingEdits::instance().notice(), QStringLiteral("1 change waiting to be stored"));
    // stalled fires once the retry window has passed without success; the extra 5000 ms is slack
    // for a slow machine.
    QVERIFY(stalled.wait(DataSource::retryWindowMs + 5000));
    QCOMPARE(failed.count(), 1);
    QVERIFY2(failed.first().first().toString().contains(".mdb"), qPrintable(failed.first().first().toString()));
    QCOMPARE(ds.value(0, 6).toString(), QStringLiteral("3-0"));
    QVERIFY(ds.hasPendingEdits(0));
    QVERIFY(ds.isRetrying() && ds.isStalled()); // still tried, less often

    // A further edit while stalled is queued and retried without a second writeFailed.
    QVERIFY(ds.setValue(1, 6, "0-0")); // tried again, in silence: the user knows
    ds.setCurrentRow(2);
    QCOMPARE(ds.waitingEditCount(), 2);
    QCOMPARE(failed.count(), 1);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The slow retry writes both waiting edits on its own; five slow intervals give it room.
    QVERIFY(written.wait(DataSource::slowRetryIntervalMs * 5)); // nobody does anything: the retry lands
    QVERIFY(!ds.isRetrying());
    QCOMPARE(ds.waitingEditCount(), 0);
    QCOMPARE(WaitingEdits::instance().notice(), QString());
    QCOMPARE(failed.count(), 1);
    // Under order by Nu, rows 0 and 1 are Nu 1 and Nu 2.
    QCOMPARE(readColumn(m_db, "select Result from Table1 where Nu <= 2 order by Nu"), (QStringList{"3-0", "0-0"}));
}

void TestDataSource::retriedWriteLands_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::newRow("another writer") << QByteArray("BEGIN IMMEDIATE");
    // The reader's open transaction holds the file, so ds's write fails only when it commits, as
    // the row name says.
    QTest::newRow("a reader, at COMMIT") << QByteArray("BEGIN; SELECT count(*) FROM Table1");
}

void TestDataSource::retriedWriteLands()
{
    // The lock passes while the write is being retried: it lands, with the write step in the same
    // transaction, and editsWritten() follows, all on this thread.
    QFETCH(QByteArray, lock);
    DataSource ds;
    ds.setDatabaseName(m_db);
    // Opened by table name, so rows follow rowid order and row 1 is Nu 1, the row checked at the
    // end.
    ds.setRecordSource(QStringLiteral("Table1"));
    QVERIFY(ds.refresh());
    int steps = 0;
    // The step runs inside the same transaction as the row edits; steps counts every attempt.
    ds.setWriteStep([&steps](Database &db, QString *error) {
        ++steps;
        return db.exec(QStringLiteral("UPDATE \"17\" SET Team1 = 'written with the result'"), {}, error);
    });
    QSignalSpy written(&ds, &DataSource::editsWritten);
    QSignalSpy failed(&ds, &DataSource::writeFailed);

    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open(m_db.toUtf8().constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, lock.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    QVERIFY(ds.setValue(1, 6, "1-1"));
    QVERIFY(!ds.flush());
    QVERIFY(ds.isRetrying());
    // The step's UPDATE was undone along with the failed transaction, so Team1 still reads
    // Germany.
    QCOMPARE(readBack(m_db, "select Team1 from \"17\"").toString(), QStringLiteral("Germany")); // rolled back

    // The lock is released from the event loop after two retry intervals, while written.wait below
    // keeps that loop running.
    QTimer::singleShot(DataSource::retryIntervalMs * 2, &ds, [other] {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    QVERIFY(written.wait(DataSource::retryWindowMs));
    sqlite3_close(other);
    QVERIFY(!ds.isRetrying());
    QVERIFY(!ds.hasPendingEdits());
    QCOMPARE(failed.count(), 0);
    QVERIFY(steps >= 1);
    QCOMPARE(readBack(m_db, "select Result from Table1 where Nu = 1").toString(), QStringLiteral("1-1"));
    QCOMPARE(readBack(m_db, "select Team1 from \"17\"").toString(), QStringLiteral("written with the result"));
}

void TestDataSource::readOnlyToldOnce()
{
    // A database on a read-only mount: told once in the run, whichever window edits first, and
    // known as read-only (for the status bar) until a write finds it writable again.
    const QString folder = m_dir.filePath("mount");
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath("DB1.mdb");
    QFile::remove(path);
    QVERIFY(QFile::copy(m_db, path));
    // ReadOnlyFiles is shared by the whole process; reset clears what earlier slots left, so "told
    // once" counts from here.
    ReadOnlyFiles::instance().reset();
    ReadOnlyFolder readOnly(folder);
    if (!readOnly.isValid())
        QSKIP(qPrintable(readOnly.why()));

    DataSource first, second;
    QList<std::shared_ptr<QSignalSpy>> failed;
    for (DataSource *ds : {&first, &second}) {
        ds->setDatabaseName(path);
        ds->setRecordSource(QStringLiteral("Table1"));
        QVERIFY(ds->refresh());
        QCOMPARE(ds->openStatus(), Database::Status::ReadOnly);
        failed << std::make_shared<QSignalSpy>(ds, &DataSource::writeFailed);
    }
    // The notice appears as soon as the files are opened read-only, before any edit.
    QCOMPARE(ReadOnlyFiles::instance().notice(), QStringLiteral("DB1.mdb is read-only: changes cannot be stored"));

    QVERIFY(first.setValue(0, 6, "x"));
    QVERIFY(!first.flush());
    QVERIFY(!first.isRetrying()); // waiting would not help
    QCOMPARE(failed[0]->count(), 1);
    QVERIFY(first.setValue(1, 6, "y"));
    QVERIFY(!first.flush());
    QVERIFY(second.setValue(2, 6, "z"));
    QVERIFY(!second.flush());
    // Only the first failed write in the run is reported. First's second edit and second's edit
    // fail silently.
    QCOMPARE(failed[0]->count(), 1);
    QCOMPARE(failed[1]->count(), 0);
    QCOMPARE(first.value(1, 6).toString(), QStringLiteral("y"));

    // Once the folder is writable again, first.flush stores both of its edits. In rowid order row
    // 0 gets "x", row 1 gets "y" and row 2 stays empty, giving "xy". Second's "z" was never
    // flushed again, so it is not in the file.
    readOnly.release();
    QVERIFY(first.flush());
    // A successful write clears the read-only notice.
    QCOMPARE(ReadOnlyFiles::instance().notice(), QString());
    QCOMPARE(readBack(path, "select group_concat(Result, '') from Table1").toString(), QStringLiteral("xy"));
}

void TestDataSource::typedValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("storedType");
    // In "Republic of Ireland", No is declared INTEGER and Name TEXT.
    QTest::newRow("whole number") << "No" << "12" << true << "integer";
    QTest::newRow("blanks around") << "No" << " 7 " << true << "integer";
    QTest::newRow("negative") << "No" << "-3" << true << "integer";
    // An empty entry is stored as NULL, not as an empty text.
    QTest::newRow("nothing") << "No" << "" << true << "null";
    QTest::newRow("letters") << "No" << "abc" << false << "";
    QTest::newRow("fraction") << "No" << "1.5" << false << "";
    QTest::newRow("beyond 64 bits") << "No" << "99999999999999999999" << false << "";
    QTest::newRow("255 characters") << "Name" << QString(255, u'n') << true << "text";
    QTest::newRow("256 characters") << "Name" << QString(256, u'n') << false << "";
    // Each of these characters takes two UTF-16 units, so the QString has size 510; it is still
    // taken, so the limit counts characters, not QString::size.
    QTest::newRow("255 astral characters") << "Name" << QString("\U0001F3C6").repeated(255) << true << "text";
    QTest::newRow("digits in text") << "Name" << "23" << true << "text";
}

void TestDataSource::typedValues()
{
    // Each value is checked against its field's declared type, as the table declares it.
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(QString, storedType);
    DataSource ds;
    ds.setDatabaseName(m_db);
    ds.setRecordSource(QStringLiteral("Republic of Ireland"));
    QVERIFY(ds.refresh());
    const int column = ds.fieldIndex(field);
    QSignalSpy refused(&ds, &DataSource::valueRefused);
    QCOMPARE(ds.setValue(0, column, typed), taken);
    if (!taken) {
        QCOMPARE(refused.count(), 1);
        // Argument 1 of valueRefused is the message, which starts with the field name followed by
        // " takes".
        const QString refusal = refused.first().at(1).toString();
        QVERIFY2(refusal.startsWith(field + " takes"), qPrintable(refusal));
        QVERIFY(!ds.hasPendingEdits());
        return;
    }
    QCOMPARE(refused.count(), 0);
    QVERIFY(ds.flush());
    // typeof reports the storage class of the table's one row.
    const QString sql = QStringLiteral("select typeof(%1) from \"Republic of Ireland\"").arg(field);
    QCOMPARE(readBack(m_db, sql).toString(), storedType);
}

void TestDataSource::noReadLockBetweenBatches_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<int>("firstNu");
    QTest::newRow("table") << "Big" << QVariantList{} << 1;
    QTest::newRow("select, ordered") << "select * from Big where Team like ? order by Nu desc" << QVariantList{"Team*"} << 600;
}

void TestDataSource::noReadLockBetweenBatches()
{
    // More rows than one batch: the grid reads them as it needs them, and between two reads no
    // statement holds the file, so another program can write at once.
    QFETCH(QString, source);
    QFETCH(QVariantList, params);
    QFETCH(int, firstNu);
    // Big is added to this slot's fixture file: 600 rows with Nu running 1 to 600.
    makeDb(m_db, "CREATE TABLE Big (Nu INTEGER, Team TEXT);"
                 "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 600)"
                 " INSERT INTO Big SELECT x, 'Team ' || x FROM c;");
    DataSource ds;
    ds.setDatabaseName(m_db);
    ds.setRecordSource(source, params);
    QVERIFY(ds.refresh());
    // The first refresh reads a single batch only.
    QCOMPARE(ds.rowCount(), DataSource::batchRows);
    QVERIFY(ds.canFetchMore());

    sqlite3 *other = nullptr;
    // With no busy timeout, BEGIN EXCLUSIVE fails at once if ds still held a statement open; its
    // success shows that nothing is held between batches.
    QCOMPARE(sqlite3_open(m_db.toUtf8().constData(), &other), SQLITE_OK); // no busy timeout: no waiting
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // While the lock is held, fetchMore reads nothing but keeps the rest available.
    QCOMPARE(ds.fetchMore(), 0); // the lock is the other program's now
    QVERIFY(ds.canFetchMore());  // and the rows come when it has passed
    QCOMPARE(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    while (ds.canFetchMore())
        QVERIFY(ds.fetchMore() > 0);
    QCOMPARE(ds.rowCount(), 600);
    QList<int> numbers;
    for (int r = 0; r < ds.rowCount(); ++r)
        numbers << ds.value(r, 0).toInt();
    QCOMPARE(numbers.first(), firstNu);
    // 600 distinct numbers, sorted one way or the other, show that no row was lost or repeated
    // across the interrupted batch.
    QCOMPARE(QSet<int>(numbers.cbegin(), numbers.cend()).size(), 600);
    QVERIFY(std::is_sorted(numbers.cbegin(), numbers.cend()) || std::is_sorted(numbers.crbegin(), numbers.crend()));
}

void TestDataSource::bindings()
{
    DataSource ds;
    ds.setDatabaseName(m_db);
    ds.setRecordSource(QStringLiteral("Table1"));
    QLabel label;
    // Bound before the refresh; after it, the label shows row 0's Team, which is Uruguay, Nu 2, in
    // rowid order.
    bindLabel(&label, &ds, "Team");
    QVERIFY(ds.refresh());
    QCOMPARE(label.text(), QStringLiteral("Uruguay"));
    QVERIFY(ds.setField("Team", "Uruguay U-23"));
    QCOMPARE(label.text(), QStringLiteral("Uruguay U-23")); // follows an edit of its record
    ds.setCurrentRow(1);
    QCOMPARE(label.text(), QStringLiteral("France"));
    // Moving to row 1 wrote the edit to Nu 2.
    QCOMPARE(readBack(m_db, "select Team from Table1 where Nu = 2").toString(), QStringLiteral("Uruguay U-23"));

    ds.setRecordSource(QStringLiteral("select * from Table1 where Team like ?"), {"Nobody*"});
    QVERIFY(ds.refresh());
    QVERIFY(ds.isEof());
    // An empty result clears the label.
    QCOMPARE(label.text(), QString());
}

void TestDataSource::gridModel()
{
    DataSource ds;
    ds.setDatabaseName(m_db);
    ds.setRecordSource(QStringLiteral("Republic of Ireland"));
    DataGrid grid(&ds);
    // The tester checks the model's invariants through every change below and reports any breach
    // as a test failure.
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(ds.refresh());
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("No"));
    grid.setAllowAddNew(true);
    grid.setAllowDelete(true);
    QCOMPARE(grid.model()->rowCount(), 2); // the record and the add row
    // Typing into the add row (row 1) makes it a record; a fresh add row then follows, giving 3
    // rows.
    QVERIFY(grid.model()->setData(grid.model()->index(1, 1), "Second keeper"));
    QVERIFY(grid.model()->setData(grid.model()->index(1, 0), "23"));
    QCOMPARE(grid.model()->rowCount(), 3);
    QVERIFY(ds.flush());
    QCOMPARE(readBack(m_db, "select Name from \"Republic of Ireland\" where No = 23").toString(),
             QStringLiteral("Second keeper"));
    // Deleting a row reaches the file at once, with no flush.
    QVERIFY(grid.model()->removeRows(0, 1));
    QCOMPARE(readBack(m_db, "select count(*) from \"Republic of Ireland\"").toInt(), 1);

    grid.setColumnWidthTwips(1, 550);
    // Widths are held in whole pixels: 550 twips become 37 px, which reads back as 555, that is 37
    // × 15.
    QCOMPARE(grid.columnWidthTwips(1), 555); // whole pixels: 37 px
    grid.setColumnAlignment(0, Qt::AlignHCenter);
    QCOMPARE(grid.model()->data(grid.model()->index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>()
                 & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
}

void TestDataSource::computedColumnAndReload()
{
    DataSource ds;
    ds.setDatabaseName(m_db);
    ds.setRecordSource(QStringLiteral("select * from Table1 order by Nu"));
    RecordGridModel model(&ds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Added after the seven table fields, so it is column 7. Its value joins the row's Team and
    // Oponent.
    model.addComputedColumn(QStringLiteral("Match"), [](const DataSource &source, int row) {
        return source.value(row, source.fieldIndex(QStringLiteral("Team"))).toString() + QStringLiteral(" v ")
            + source.value(row, source.fieldIndex(QStringLiteral("Oponent"))).toString();
    });
    // Before a refresh there are no fields, so the model shows no columns, not even the computed
    // one.
    QCOMPARE(model.columnCount(), 0); // nothing open yet
    QVERIFY(ds.refresh());
    QCOMPARE(model.columnCount(), 8);
    QCOMPARE(model.headerData(7, Qt::Horizontal).toString(), QStringLiteral("Match"));
    QCOMPARE(model.data(model.index(0, 7)).toString(), QStringLiteral("France v Senegal"));
    // Never edited, whatever the permissions.
    QVERIFY(!(model.flags(model.index(0, 7)) & Qt::ItemIsEditable));
    QVERIFY(!model.setData(model.index(0, 7), QStringLiteral("x")));
    QVERIFY(!ds.hasPendingEdits());

    // Another writer changes a row: the cached rows follow without a refresh, the edit on top of
    // another row stays, and the current row stays where it was.
    ds.setCurrentRow(1);
    // Editing row 2 through the model also makes row 2 current.
    QVERIFY(model.setData(model.index(2, 6), QStringLiteral("1-0")));
    QVERIFY(execOn(m_db, "UPDATE Table1 SET Team = 'Denmark' WHERE Nu = 1"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // reloadValues re-reads the cached rows in place, without a refresh.
    QVERIFY(ds.reloadValues());
    QCOMPARE(model.data(model.index(0, 3)).toString(), QStringLiteral("Denmark"));
    QCOMPARE(model.data(model.index(0, 7)).toString(), QStringLiteral("Denmark v Senegal"));
    QVERIFY(changed.size() >= 1);
    QCOMPARE(model.data(model.index(2, 6)).toString(), QStringLiteral("1-0"));
    QVERIFY(ds.hasPendingEdits(2));
    // The current row stays at 2, where the edit through the model put it.
    QCOMPARE(ds.currentRow(), 2);
}

void TestDataSource::millionRowsOpenLazily()
{
    const QString path = m_dir.filePath("big.mdb");
    QFile::remove(path);
    makeDb(path, "CREATE TABLE Big (Nu INTEGER, Team TEXT);"
                 "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000)"
                 " INSERT INTO Big SELECT x, 'Team ' || x FROM c;");
    DataSource ds;
    ds.setDatabaseName(path);
    ds.setRecordSource(QStringLiteral("Big"));
    DataGrid grid(&ds);
    // The refresh reads only the first rows.
    QVERIFY(ds.refresh());
    // Only the first rows are read; the rest wait until the view scrolls to them.
    QVERIFY(ds.rowCount() <= 256);
    QVERIFY(grid.model()->canFetchMore({}));
    grid.model()->fetchMore({});
    QVERIFY(ds.rowCount() <= 512);
    // Nu x lies in row x − 1, so row 300 holds Team 301, which lies within the rows fetched so
    // far.
    QCOMPARE(ds.value(300, 1).toString(), QStringLiteral("Team 301"));
}

void TestDataSource::twoWriters()
{
    // Two programs on one file: each commit lands, the file stays sound.
    DataSource a, b;
    for (DataSource *ds : {&a, &b}) {
        ds->setDatabaseName(m_db);
        ds->setRecordSource(QStringLiteral("select * from Table1 where Team like ? order by Nu"), {"*"});
        QVERIFY(ds->refresh());
    }
    // Each round, a writes Nu 1 (row 0) and b writes Nu 2 (row 1); after the last round, i = 19.
    for (int i = 0; i < 20; ++i) {
        QVERIFY(a.setValue(0, 6, QStringLiteral("a%1").arg(i)));
        QVERIFY(b.setValue(1, 6, QStringLiteral("b%1").arg(i)));
        QVERIFY(a.flush());
        QVERIFY(b.flush());
    }
    QCOMPARE(readBack(m_db, "select Result from Table1 where Nu = 1").toString(), QStringLiteral("a19"));
    QCOMPARE(readBack(m_db, "select Result from Table1 where Nu = 2").toString(), QStringLiteral("b19"));
    QCOMPARE(readBack(m_db, "pragma integrity_check").toString(), QStringLiteral("ok"));
}

void TestDataSource::readWaitsForLock_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("opening the file") << "open";
    QTest::newRow("running a search") << "search";
    QTest::newRow("reading the next batch") << "batch";
}

void TestDataSource::readWaitsForLock()
{
    // A read that meets another program's lock is tried again from the event loop until it
    // succeeds: nobody has to ask again, and the statement that met the lock never waited long.
    QFETCH(QString, when);
    makeDb(m_db, "CREATE TABLE Big (Nu INTEGER, Team TEXT);"
                 "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 600)"
                 " INSERT INTO Big SELECT x, 'Team ' || x FROM c;");
    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open(m_db.toUtf8().constData(), &other), SQLITE_OK);
    DataSource ds;
    ds.setDatabaseName(m_db);
    ds.setRecordSource(QStringLiteral("Big"));
    // Apart from the "open" row, the first read succeeds before the lock is taken.
    if (when != "open")
        QVERIFY(ds.refresh());
    QSignalSpy waiting(&ds, &DataSource::waitingToReadChanged);
    QSignalSpy refreshed(&ds, &DataSource::refreshed);
    QSignalSpy fetched(&ds, &DataSource::rowsFetched);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    if (when == "batch") {
        QCOMPARE(ds.fetchMore(), 0);
    } else {
        if (when == "search")
            ds.setRecordSource(QStringLiteral("select * from Big where Team like ? order by Nu"), {"Team 1*"});
        QVERIFY(!ds.refresh());
        // The message names the file, not its full path.
        QCOMPARE(ds.lastError(), QStringLiteral("Another program is using %1.").arg(QFileInfo(m_db).fileName()));
    }
    QVERIFY(ds.isWaitingToRead());
    // waitingToReadChanged fires once on entering the wait and once on leaving it, hence 1 now and
    // 2 later.
    QCOMPARE(waiting.count(), 1);

    // The other program lets go after a few tries; nobody here asks again.
    QTimer::singleShot(DataSource::retryIntervalMs * 3, &ds, [other] {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    QTRY_VERIFY(!ds.isWaitingToRead());
    // Retrying from the event loop keeps each statement's lock wait at lockWaitMs.
    QCOMPARE(ds.database()->lockWait(), DataSource::lockWaitMs); // no statement waits longer
    QCOMPARE(waiting.count(), 2);
    if (when == "batch") {
        QCOMPARE(fetched.count(), 1);
        // The retried fetch adds the second batch to the first.
        QCOMPARE(ds.rowCount(), 2 * DataSource::batchRows);
    } else {
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(ds.value(0, 1).toString(), QStringLiteral("Team 1"));
        // The rows read are the search's, not the whole table's.
        QCOMPARE(ds.value(1, 1).toString(), when == "search" ? QStringLiteral("Team 10") : QStringLiteral("Team 2"));
    }
}

void TestDataSource::anotherProgramsChanges()
{
    // Two programs on one file. What the other stores is shown here within a moment, edits still
    // pending here stay on top, and a value typed here is compared with what the file holds, not
    // with what this program last read.
    DataSource a;
    a.setDatabaseName(m_db);
    a.setRecordSource(QStringLiteral("select * from Table1 order by Nu"));
    QVERIFY(a.refresh());
    QVERIFY(a.setValue(0, 6, "3-0"));
    QVERIFY(a.flush());

    QVERIFY(execOn(m_db, "UPDATE Table1 SET Result = '0-3' WHERE Nu = 1"));
    QCOMPARE(a.value(0, 6).toString(), QStringLiteral("3-0")); // not seen yet
    // The cached value is already 3-0, but the file now holds 0-3, so typing 3-0 again counts as a
    // change.
    QVERIFY(a.setValue(0, 6, "3-0"));                          // typed again: a change of the file
    QVERIFY(a.hasPendingEdits(0));
    QVERIFY(a.flush());
    QCOMPARE(readBack(m_db, "select Result from Table1 where Nu = 1").toString(), QStringLiteral("3-0"));

    QVERIFY(a.setValue(2, 6, "1-1")); // pending, not stored
    QSignalSpy changed(&a, &DataSource::changedElsewhere);
    QSignalSpy reset(&a, &DataSource::refreshed);
    QVERIFY(execOn(m_db, "UPDATE Table1 SET Result = '2-2' WHERE Nu = 2"));
    // Another program's change is noticed by a periodic check; four intervals leave it room to
    // run.
    QVERIFY(changed.wait(DataSource::changeCheckIntervalMs * 4));
    QCOMPARE(a.value(1, 6).toString(), QStringLiteral("2-2"));
    QCOMPARE(a.value(2, 6).toString(), QStringLiteral("1-1"));
    QVERIFY(a.hasPendingEdits(2));
    // Values changed in rows ds already had, so no refreshed signal was sent.
    QCOMPARE(reset.count(), 0); // the same rows: values changed in place

    // A row added elsewhere: the rows are shown as they are now, the same one current.
    QVERIFY(execOn(m_db, "INSERT INTO Table1 (Nu, Team) VALUES (0, 'Opening Act')"));
    QVERIFY(changed.wait(DataSource::changeCheckIntervalMs * 4));
    // Nu 0 sorts first, so each earlier row moves down one place.
    QCOMPARE(a.rowCount(), 4);
    QCOMPARE(a.value(0, 3).toString(), QStringLiteral("Opening Act"));
    // The current record, Nu 1, is found again at its new row 1.
    QCOMPARE(a.currentRow(), 1);
    QCOMPARE(a.field("Nu").toInt(), 1);
    // The pending edit for Nu 3 moved with its record from row 2 to row 3.
    QCOMPARE(a.value(3, 6).toString(), QStringLiteral("1-1")); // still pending, on its row
    QVERIFY(a.flush());
    QCOMPARE(readBack(m_db, "select Result from Table1 where Nu = 3").toString(), QStringLiteral("1-1"));
}

void TestDataSource::recoveredEdits()
{
    // Edits kept when the program had to end are written to a file, read back and stored later:
    // each row found by its rowid and first field (or, moved, by its first field alone; or as the
    // one row of its table); what cannot be placed is left in the list with the reason.
    DataSource fixtures, squad, summary;
    QList<std::pair<DataSource *, QString>> sources{{&fixtures, "Table1"}, {&squad, "Republic of Ireland"}, {&summary, "17"}};
    for (const auto &[ds, table] : sources) {
        ds->setDatabaseName(m_db);
        ds->setRecordSource(table);
        QVERIFY(ds->refresh());
    }
    // In rowid order, row 2 is Nu 3 with rowid 3 and row 0 is Nu 2.
    QVERIFY(fixtures.setValue(2, fixtures.fieldIndex("Result"), "2-1")); // Nu 3, rowid 3
    QVERIFY(fixtures.setValue(0, fixtures.fieldIndex("Result"), "0-2")); // Nu 2: to vanish
    QVERIFY(squad.setValue(0, squad.fieldIndex("Name"), "Keeper Kept"));
    const int added = squad.addRow();
    QVERIFY(squad.setValue(added, squad.fieldIndex("No"), "23"));
    QVERIFY(summary.setValue(0, summary.fieldIndex("Team2"), "Ireland"));
    QList<RecoveredEdit> kept;
    for (const auto &[ds, table] : sources)
        kept += ds->pendingEditsForRecovery();
    // Two fixture edits, the squad name, the added squad row and the summary edit make 5.
    QCOMPARE(kept.size(), 5);

    const QString file = m_dir.filePath("recovered/recovered-edits.json");
    QString error;
    QVERIFY2(recovery::write(file, kept.mid(0, 2), &error), qPrintable(error));
    // add appends to the file that write made, so the list read back holds all 5.
    QVERIFY2(recovery::add(file, kept.mid(2), &error), qPrintable(error)); // a second end adds to the first
    QList<RecoveredEdit> read;
    QVERIFY2(recovery::read(file, &read, &error), qPrintable(error));
    QCOMPARE(read.size(), 5);
    const auto nu3 = std::find_if(read.cbegin(), read.cend(), [](const RecoveredEdit &e) { return e.keyValue == 3; });
    QVERIFY(nu3 != read.cend());
    // describe gives the file name, table, first field and its value, then the field and its new
    // value.
    QCOMPARE(recovery::describe(*nu3), QStringLiteral("%1, Table1, Nu 3: Result = 2-1").arg(QFileInfo(m_db).fileName()));

    // Meanwhile the fixtures were rebuilt (rowids changed), match 2 removed and the summary's
    // first field changed by someone else.
    makeDb(m_db, "CREATE TABLE t AS SELECT * FROM Table1 ORDER BY Nu DESC; DELETE FROM Table1;"
                 "INSERT INTO Table1 SELECT * FROM t WHERE Nu <> 2; DROP TABLE t;"
                 "UPDATE \"17\" SET Team1 = 'West Germany'");
    QStringList problems;
    const QList<RecoveredEdit> left = recovery::apply(read, &problems);
    // Only the Nu 2 edit cannot be placed; it comes back with one problem.
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().keyValue.toInt(), 2);
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains("no longer in the table"), qPrintable(problems.first()));
    QCOMPARE(readBack(m_db, "select Result from Table1 where Nu = 3").toString(), QStringLiteral("2-1"));
    // In rowid order: the renamed keeper with No 1, then the added row with an empty Name and No
    // 23, both stored as integers.
    QCOMPARE(readColumn(m_db, "select ifnull(Name, '') || ':' || typeof(No) || No from \"Republic of Ireland\" order by rowid"),
             (QStringList{"Keeper Kept:integer1", ":integer23"}));
    QCOMPARE(readBack(m_db, "select Team2 from \"17\"").toString(), QStringLiteral("Ireland"));

    // Writing an empty list removes the file instead of leaving an empty one.
    QVERIFY(recovery::write(file, {}, &error)); // nothing left: no file
    QVERIFY(!QFile::exists(file));
}

QTEST_MAIN(TestDataSource)
#include "tst_datasource.moc"
