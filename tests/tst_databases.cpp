// The shipped databases: their shape and the facts the pages rely on.
#include "common/programfolder.h"
#include "data/content.h"
#include "data/database.h"
#include "data/matchsummaryfields.h"

#include <QDir>
#include <QtTest>
#include <sqlite3.h>

// Checks the two database files shipped in the built program folder: DB1.mdb holds the fixture
// list in Table1, and DB2.mdb holds one match-summary table per match, named by its number.
class TestDatabases : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fixtures();
    void fixtureFacts_data();
    void fixtureFacts();
    void matchTables();

private:
    std::shared_ptr<Database> m_db1;
    std::shared_ptr<Database> m_db2;
};

// Runs once before the other slots; if either file fails to open, the whole test case stops here,
// so the later slots use m_db1 and m_db2 without checking them.
void TestDatabases::initTestCase()
{
    const QDir dir(builtProgramFolder());
    m_db1 = Database::open(dir.filePath("DB1.mdb")).db;
    m_db2 = Database::open(dir.filePath("DB2.mdb")).db;
    QVERIFY(m_db1 && m_db2);
}

void TestDatabases::fixtures()
{
    QCOMPARE(m_db1->columnNames("Table1"),
             (QStringList{"Nu", "Grp", "Date", "Team", "Oponent", "GMT", "Result"}));
    // Reads in rowid order, not Nu order, so this checks the order the rows are stored in.
    Statement st(m_db1->handle(), "select Nu, Grp, Date, Team, Oponent, GMT, Result from Table1 order by rowid");
    int expected = 1;
    QHash<QString, int> perGroup;
    const QStringList teams = content::teamList();
    // expected starts at 1 and rises by one per row, so Nu must run 1, 2, 3 ... with no gap or
    // repeat in stored order.
    while (st.step() == SQLITE_ROW) {
        // Stored in match order; the text form of Nu is the plain number.
        QCOMPARE(st.value(0).toString(), QString::number(expected));
        const QString grp = st.value(1).toString();
        QVERIFY(st.value(2).toString().contains(QRegularExpression("^2002-0[56]-\\d\\d$")));
        QVERIFY(st.value(5).toString().contains(QRegularExpression("^\\d\\d:\\d\\d$")));
        QVERIFY(st.value(6).toString().isEmpty());
        // The first 48 rows are group matches: a one-letter group from A to H and two teams from
        // content::teamList(). Later rows hold slot names such as "Winner E", so only group rows
        // are checked against the team list.
        if (expected <= 48) {
            QVERIFY2(grp.size() == 1 && grp >= "A" && grp <= "H", qPrintable(grp));
            QVERIFY2(teams.contains(st.value(3).toString()), qPrintable(st.value(3).toString()));
            QVERIFY2(teams.contains(st.value(4).toString()), qPrintable(st.value(4).toString()));
            ++perGroup[grp];
        }
        ++expected;
    }
    // After the loop, expected is one past the last Nu, so 65 means exactly 64 rows.
    QCOMPARE(expected, 65);
    // Eight groups of six matches each give the 48 group rows checked above.
    for (const QString &g : {"A", "B", "C", "D", "E", "F", "G", "H"})
        QCOMPARE(perGroup.value(g), 6);
}

void TestDatabases::fixtureFacts_data()
{
    QTest::addColumn<int>("nu");
    QTest::addColumn<QString>("facts"); // Grp|Date|Team|Oponent|GMT
    QTest::newRow("opening match") << 1 << "A|2002-05-31|France|Senegal|11:30";
    QTest::newRow("Germany 8-0") << 4 << "E|2002-06-01|Germany|Saudi Arabia|11:30";
    QTest::newRow("four kick-offs on 2 June") << 5 << "F|2002-06-02|Argentina|Nigeria|05:30";
    QTest::newRow("last group match") << 48 << "D|2002-06-14|Poland|U.S.A|11:30";
    QTest::newRow("round of 16 slots") << 49 << "R16|2002-06-15|Winner E|Runner-up B|06:30";
    QTest::newRow("third place") << 63 << "3rd|2002-06-29|Loser 61|Loser 62|11:00";
    QTest::newRow("final") << 64 << "Final|2002-06-30|Winner 61|Winner 62|11:00";
}

void TestDatabases::fixtureFacts()
{
    QFETCH(int, nu);
    QFETCH(QString, facts);
    // The five columns are joined in SQL, so one string comparison checks them all. Under SQLite a
    // NULL column makes the whole concatenation NULL, and the row then fails.
    Statement st(m_db1->handle(), "select Grp || '|' || Date || '|' || Team || '|' || Oponent || '|' || GMT "
                                  "from Table1 where Nu = ?");
    st.bind({nu});
    // A Nu with no row makes step return SQLITE_DONE, which fails here.
    QCOMPARE(st.step(), SQLITE_ROW);
    QCOMPARE(st.value(0).toString(), facts);
}

void TestDatabases::matchTables()
{
    // The one field table: Text<N> shows "<N>F", Text<17+N> shows "<N>S" (N = 1 ... 17), then the
    // score sheet, referee, stadium and attendance in boxes 36 to 40, team names in 41 and 42.
    const QStringList fields = matchsummary::fieldNames();
    // 17 "F" names, 17 "S" names and the 7 names in rest make 41.
    QCOMPARE(fields.size(), 41);
    QHash<int, QString> byBox;
    // Keyed by box, so the order of fields() does not matter here. A repeated box would replace
    // the earlier name.
    for (const MatchSummaryField &f : matchsummary::fields())
        byBox.insert(f.box, f.name);
    // For n = 1, box 1 is "1F" and box 18 is "1S"; for n = 17, box 17 is "17F" and box 34 is
    // "17S".
    for (int n = 1; n <= 17; ++n) {
        QCOMPARE(byBox.value(n), QString::number(n) + "F");
        QCOMPARE(byBox.value(17 + n), QString::number(n) + "S");
    }
    const QStringList rest{"Sc1", "Sc2", "Ref", "Stad", "Att", "Team1", "Team2"};
    for (int i = 0; i < rest.size(); ++i)
        QCOMPARE(byBox.value(36 + i), rest[i]);
    QVERIFY(!byBox.contains(35)); // the final score is never stored
    for (int nu = 1; nu <= 64; ++nu) {
        const QString table = QString::number(nu);
        // The columns must match fieldNames() in order as well as in content.
        QCOMPARE(m_db2->columnNames(table), fields);
        Statement st(m_db2->handle(),
                     QStringLiteral("select count(*), max(Team1), max(Team2), max(Stad), max(\"1F\") from %1")
                         .arg(Database::quoteIdentifier(table)));
        QCOMPARE(st.step(), SQLITE_ROW);
        QCOMPARE(st.value(0).toInt(), 1);
        Statement fx(m_db1->handle(), "select Team, Oponent from Table1 where Nu = ?");
        fx.bind({nu});
        QCOMPARE(fx.step(), SQLITE_ROW);
        // Group matches name the same two teams as the fixture row; knockout tables, Nu 49 to 64,
        // leave both team fields empty.
        QCOMPARE(st.value(1).toString(), nu <= 48 ? fx.value(0).toString() : QString());
        QCOMPARE(st.value(2).toString(), nu <= 48 ? fx.value(1).toString() : QString());
        QVERIFY(st.value(3).toString().contains("Stadium") || st.value(3).toString().contains("Dome"));
        QVERIFY(st.value(4).toString().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestDatabases)
#include "tst_databases.moc"
