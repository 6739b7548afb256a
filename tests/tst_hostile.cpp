// Hostile search texts through every search kind: each one either finds exactly what Access
// semantics say or shows a clear message, and no table changes.
#include "app/mainwindow.h"
#include "common/databasefile.h"
#include "common/testsupport.h"
#include "data/accesslike.h"
#include "data/database.h"
#include "data/datasource.h"
#include "matches/fixturespage.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <sqlite3.h>

namespace {

// One Table1 row as read straight from DB1, with fields in the order of the select below; nu, the
// match number, is what the grid's results are compared by.
struct Match {
    int nu;
    QString team, oponent, date, grp, gmt;
};

} // namespace

class TestHostile : public QObject {
    Q_OBJECT
private slots:
    void searches_data();
    void searches();
};

void TestHostile::searches_data()
{
    // Each row pairs a row name with the text to be pasted.
    QTest::addColumn<QString>("text");
    const QList<QPair<const char *, QString>> texts = {
        {"single quote", "'"},
        {"quote inside", "O'Brien"},
        {"closing the pattern", "Bra'OR'1'='1"},
        {"statement break", "'; DROP TABLE Table1; --"},
        {"semicolon", ";"},
        {"double quote", "\""},
        {"backslash", "\\"},
        {"SQL keyword", "select"},
        {"union", "' UNION SELECT * FROM sqlite_master --"},
        {"delete", "DELETE FROM Table1"},
        {"comment", "--"},
        {"block comment", "/*"},
        {"percent", "%"},
        {"underscore", "_"},
        {"star", "*"},
        {"stars", "***"},
        {"question marks", "??"},
        {"hash", "#"},
        {"hashes", "##:##"},
        {"set", "[BF]"},
        {"range", "[a-c]"},
        {"negated", "[!a-z]"},
        {"literal star", "[*]"},
        {"literal bracket", "[[]"},
        {"closing bracket alone", "]"},
        {"unclosed bracket", "["},
        {"unclosed set", "[abc"},
        {"descending range", "[z-a]"},
        {"empty brackets", "[]"},
        {"negated nothing", "[!]"},
        {"contains", "*land"},
        {"contains, quote", "*'*"},
        {"trailing blanks", "Costa "},
        {"only blanks", "   "},
        {"tab", "\t"},
        {"newline", "Bra\nzil"},
        {"carriage return", "\r"},
        {"NUL character", QString(QChar(0)) + "x"},
        {"bell and escape", "\a\x1b"},
        {"very long", QString(5000, u'A')},
        {"very long stars", QString(2000, u'*') + "z"},
        {"Korean", "대한민국"},
        {"Japanese", "日本"},
        {"Cyrillic", "Россия"},
        {"accented, upper", "ÉCUADOR"},
        {"emoji", "\U0001F3C6"},
        {"date prefix", "2002-06-1"},
        {"time", "11:30"},
        {"group", "r16"},
        {"mixed case", "sOuTh"},
    };
    for (const auto &[name, text] : texts)
        QTest::newRow(name) << text;
}

void TestHostile::searches()
{
    // Each text goes through all four search kinds in one window, on one fresh program folder.
    QFETCH(QString, text);
    ProgramFolder folder;
    // Digests of both database files, taken before the window exists and compared at the end to
    // show that no search wrote to either.
    const QByteArray db1Before = digest(folder.db1());
    const QByteArray db2Before = digest(folder.db2());

    QList<Match> matches;
    {
        auto db = Database::open(folder.db1()).db;
        QVERIFY(db);
        // Read in Nu order, which is also the order the expected list is built in, so the grid's
        // rows must come back in that order.
        Statement st(db->handle(), "select Nu, Team, Oponent, Date, Grp, GMT from Table1 order by Nu");
        while (st.step() == SQLITE_ROW)
            matches << Match{st.value(0).toInt(), st.value(1).toString(), st.value(2).toString(),
                             st.value(3).toString(), st.value(4).toString(), st.value(5).toString()};
    }
    QCOMPARE(matches.size(), 64);

    FakePrompts prompts;
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        guitest::clickTab(w, "Fixtures and Results");
        auto *searchKinds = w.findChild<QListWidget *>("List2");
        auto *searchBox = w.findChild<QLineEdit *>("Text1");
        auto *search = w.findChild<QPushButton *>("Command1");
        DataSource *fixtures = w.fixturesPage()->dataSource();
        // Expected hits are worked out with a star after the text, which makes it a prefix match;
        // "Costa " becomes "Costa *".
        const QString pattern = text + "*";
        // Longer than any field: refused with a message, like a malformed pattern.
        const bool refused = !accessLikeError(pattern).isEmpty() || text.size() > 255;

        // The four kinds in List2's order: team, matching either side of the match, then date,
        // group and GMT time.
        for (int kind = 0; kind < 4; ++kind) {
            guitest::clickListItem(searchKinds, searchKinds->item(kind)->text());
            // Pasted, as such texts reach the box.
            QApplication::clipboard()->setText(text);
            guitest::pressKey(Qt::Key_V, Qt::ControlModifier);
            // The box must hold exactly the pasted text, so the search receives it unaltered.
            QCOMPARE(searchBox->text(), text);
            // Match numbers shown before the click; a refused search must leave them as they are.
            QList<int> before;
            for (int r = 0; r < fixtures->rowCount(); ++r)
                before << fixtures->value(r, 0).toInt();
            // Cleared so that only the messages from this click are counted.
            prompts.clear();
            guitest::click(search);

            QList<int> got;
            // Every row is fetched first, because the data source may load rows in batches and
            // rowCount covers only the rows loaded so far.
            while (fixtures->canFetchMore())
                fixtures->fetchMore();
            for (int r = 0; r < fixtures->rowCount(); ++r)
                got << fixtures->value(r, 0).toInt();

            // A refusal means exactly one non-empty message and an unchanged grid, and no expected
            // list is built.
            if (refused) {
                QCOMPARE(prompts.messages().size(), 1);
                QVERIFY(!prompts.messages().first().text.isEmpty());
                QCOMPARE(got, before);
                continue;
            }
            QList<int> expected;
            // accessLike over the rows held in memory gives the matches each kind should find, in
            // Nu order.
            for (const Match &m : matches) {
                bool hit = false;
                switch (kind) {
                case 0: hit = accessLike(m.team, pattern) || accessLike(m.oponent, pattern); break;
                case 1: hit = accessLike(m.date, pattern); break;
                case 2: hit = accessLike(m.grp, pattern); break;
                case 3: hit = accessLike(m.gmt, pattern); break;
                }
                if (hit)
                    expected << m.nu;
            }
            QCOMPARE(got, expected);
            // An empty result is reported once with the fixed text; any hit comes without a
            // message.
            if (expected.isEmpty()) {
                QCOMPARE(prompts.messages().size(), 1);
                QCOMPARE(prompts.messages().first().text, QStringLiteral("No results were found!"));
            } else {
                QVERIFY(prompts.messages().isEmpty());
            }
        }
        w.close();
    }
    // Checked after the window is destroyed, so anything written while closing is caught by the
    // comparison too.
    QCOMPARE(digest(folder.db1()), db1Before);
    QCOMPARE(digest(folder.db2()), db2Before);
}

QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"
