#include "ui/bindings.h"
#include "data/database.h"
#include "ui/datagrid.h"
#include "data/datasource.h"
#include "data/gridmodel.h"

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {

void makeDb(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    QVERIFY2(rc == SQLITE_OK, err);
    sqlite3_close(db);
}

QVariant readBack(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QVariant v;
    {
        Statement st(db, sql); // finalized before the close, or the connection stays open
        v = st.step() == SQLITE_ROW ? st.value(0) : QVariant();
    }
    sqlite3_close(db);
    return v;
}

QByteArray digest(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

const char *kFixtures =
    "CREATE TABLE Table1 (Nu INTEGER, Grp TEXT, Date TEXT, Team TEXT, Oponent TEXT, GMT TEXT, Result TEXT);"
    "INSERT INTO Table1 VALUES (2, 'A', '2002-06-01', 'Uruguay', 'Denmark', '09:00', '');"
    "INSERT INTO Table1 VALUES (1, 'A', '2002-05-31', 'France', 'Senegal', '11:30', '');"
    "INSERT INTO Table1 VALUES (3, 'B', '2002-06-02', 'O''Hara [x]', 'Spain', '11:30', '');"
    "CREATE TABLE \"Republic of Ireland\" (No INTEGER, Name TEXT);"
    "INSERT INTO \"Republic of Ireland\" VALUES (1, 'Keeper');"
    "CREATE TABLE \"17\" (Team1 TEXT, Team2 TEXT);"
    "INSERT INTO \"17\" VALUES ('Germany', 'Republic of Ireland');";

bool execOn(const QString &path, const char *sql)
{
    auto opened = Database::open(path);
    return opened.db && opened.db->exec(QString::fromLatin1(sql));
}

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
    void bindings();
    void gridModel();
    void computedColumnAndReload();
    void millionRowsOpenLazily();
    void twoWriters();

private:
    QTemporaryDir m_dir;
    QString m_db;
};

void TestDataSource::init()
{
    m_db = m_dir.filePath(QStringLiteral("%1.mdb").arg(QTest::currentTestFunction()));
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
    if (kind == "missing") {
        path = m_dir.filePath("nothing-here.mdb");
    } else if (kind == "text") {
        path = m_dir.filePath("notes.mdb");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("These are not the tables you are looking for.\n").repeated(100));
        f.close();
        before = digest(path);
    } else if (kind == "readonly") {
        if (geteuid() == 0)
            QSKIP("root can write to read-only files");
        QFile(path).setPermissions(QFile::ReadOwner);
    }
    const auto r = Database::open(path);
    QCOMPARE(int(r.status), status);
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
    QTest::newRow("prefix, ordered by Nu") << "*a*" << QList<int>{1, 2, 3};
    QTest::newRow("quote is data") << "O'H*" << QList<int>{3};
    QTest::newRow("brackets as literals") << "*[[]x]*" << QList<int>{3};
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
    ds.setRecordSource(QStringLiteral("select * from Table1 where Team like ? order by Nu"), {"[U*"});
    QVERIFY(!ds.refresh());
    QVERIFY(ds.lastError().contains("["));
    QCOMPARE(refreshed.count(), 0);
    QCOMPARE(ds.rowCount(), 1);
    QCOMPARE(ds.field("Team").toString(), QStringLiteral("Uruguay"));
    QCOMPARE(ds.parameters(), QVariantList{"U*"});
}

void TestDataSource::writeBackOnRowChange()
{
    const QByteArray otherBefore = readBack(m_db, "select group_concat(Result || Team, '|') from Table1 where Nu <> 1").toByteArray();
    {
        DataSource ds;
        ds.setDatabaseName(m_db);
        ds.setRecordSource(QStringLiteral("select * from Table1 where Team like ? order by Nu"), {"*"});
        QVERIFY(ds.refresh());
        QVERIFY(ds.setValue(0, ds.fieldIndex("Result"), "0-1"));
        QVERIFY(ds.setValue(0, ds.fieldIndex("Team"), "France")); // typed back unchanged: not written
        QVERIFY(ds.hasPendingEdits(0));
        QCOMPARE(readBack(m_db, "select Result from Table1 where Nu = 1").toString(), QString());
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
    QVERIFY(ds.refresh());
    QCOMPARE(readBack(m_db, "select Team2 from \"17\"").toString(), QStringLiteral("Rep. of Ireland"));
}

void TestDataSource::failedWriteKeepsEdit()
{
    // Another program holds the file locked (or it is read-only): the write fails, the user is told
    // once, and the edit waits to be written later instead of being dropped.
    DataSource ds;
    ds.setDatabaseName(m_db);
    ds.setRecordSource(QStringLiteral("select * from Table1 where Team like ? order by Nu"), {"*"});
    QVERIFY(ds.refresh());
    QSignalSpy failed(&ds, &DataSource::writeFailed);

    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open(m_db.toUtf8().constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    QVERIFY(ds.setValue(0, 6, "3-0"));
    ds.setCurrentRow(1);
    QCOMPARE(failed.count(), 1);
    QVERIFY(failed.first().first().toString().contains("DB1") || failed.first().first().toString().contains(".mdb"));
    QCOMPARE(ds.currentRow(), 1);
    QCOMPARE(ds.value(0, 6).toString(), QStringLiteral("3-0"));
    ds.setCurrentRow(2);
    QCOMPARE(failed.count(), 1); // once

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QVERIFY(ds.flush());
    QCOMPARE(readBack(m_db, "select Result from Table1 where Nu = 1").toString(), QStringLiteral("3-0"));

    if (geteuid() != 0) { // root ignores file modes
        QFile(m_db).setPermissions(QFile::ReadOwner);
        DataSource ro;
        ro.setDatabaseName(m_db);
        ro.setRecordSource(QStringLiteral("Table1"));
        QVERIFY(ro.refresh());
        QCOMPARE(ro.openStatus(), Database::Status::ReadOnly);
        QSignalSpy roFailed(&ro, &DataSource::writeFailed);
        QVERIFY(ro.setValue(0, 6, "x"));
        QVERIFY(!ro.flush());
        QCOMPARE(roFailed.count(), 1);
        QCOMPARE(ro.value(0, 6).toString(), QStringLiteral("x"));
    }
}

void TestDataSource::bindings()
{
    DataSource ds;
    ds.setDatabaseName(m_db);
    ds.setRecordSource(QStringLiteral("Table1"));
    QLabel label;
    QLineEdit edit;
    bindLabel(&label, &ds, "Team");
    bindLineEdit(&edit, &ds, "Result");
    QVERIFY(ds.refresh());
    QCOMPARE(label.text(), QStringLiteral("Uruguay"));
    QVERIFY(!ds.hasPendingEdits()); // showing a value is not an edit
    edit.setText("2-1");
    QVERIFY(ds.hasPendingEdits(0));
    ds.setCurrentRow(1);
    QCOMPARE(label.text(), QStringLiteral("France"));
    QCOMPARE(edit.text(), QString());
    QCOMPARE(readBack(m_db, "select Result from Table1 where Nu = 2").toString(), QStringLiteral("2-1"));

    ds.setRecordSource(QStringLiteral("select * from Table1 where Team like ?"), {"Nobody*"});
    QVERIFY(ds.refresh());
    QVERIFY(ds.isEof());
    QCOMPARE(label.text(), QString());
}

void TestDataSource::gridModel()
{
    DataSource ds;
    ds.setDatabaseName(m_db);
    ds.setRecordSource(QStringLiteral("Republic of Ireland"));
    DataGrid grid(&ds);
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(ds.refresh());
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("No"));
    grid.setAllowAddNew(true);
    grid.setAllowDelete(true);
    QCOMPARE(grid.model()->rowCount(), 2); // the record and the add row
    QVERIFY(grid.model()->setData(grid.model()->index(1, 1), "Second keeper"));
    QVERIFY(grid.model()->setData(grid.model()->index(1, 0), "23"));
    QCOMPARE(grid.model()->rowCount(), 3);
    QVERIFY(ds.flush());
    QCOMPARE(readBack(m_db, "select Name from \"Republic of Ireland\" where No = 23").toString(),
             QStringLiteral("Second keeper"));
    QVERIFY(grid.model()->removeRows(0, 1));
    QCOMPARE(readBack(m_db, "select count(*) from \"Republic of Ireland\"").toInt(), 1);

    grid.setColumnWidthTwips(1, 550);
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
    model.addComputedColumn(QStringLiteral("Match"), [](const DataSource &source, int row) {
        return source.value(row, source.fieldIndex(QStringLiteral("Team"))).toString() + QStringLiteral(" v ")
            + source.value(row, source.fieldIndex(QStringLiteral("Oponent"))).toString();
    });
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
    QVERIFY(model.setData(model.index(2, 6), QStringLiteral("1-0")));
    QVERIFY(execOn(m_db, "UPDATE Table1 SET Team = 'Denmark' WHERE Nu = 1"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(ds.reloadValues());
    QCOMPARE(model.data(model.index(0, 3)).toString(), QStringLiteral("Denmark"));
    QCOMPARE(model.data(model.index(0, 7)).toString(), QStringLiteral("Denmark v Senegal"));
    QVERIFY(changed.size() >= 1);
    QCOMPARE(model.data(model.index(2, 6)).toString(), QStringLiteral("1-0"));
    QVERIFY(ds.hasPendingEdits(2));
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
    QVERIFY(ds.refresh());
    // Only the first rows are read; the rest wait until the view scrolls to them.
    QVERIFY(ds.rowCount() <= 256);
    QVERIFY(grid.model()->canFetchMore({}));
    grid.model()->fetchMore({});
    QVERIFY(ds.rowCount() <= 512);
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

QTEST_MAIN(TestDataSource)
#include "tst_datasource.moc"
