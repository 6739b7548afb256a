/*
 * Checks the wildcard matcher against a table of values and patterns: * ? # [set] [!set], case
 * ignored, and the whole value must match. Each row is checked through the QString entry point and
 * through the compiled UTF-8 path, and the two must agree. Malformed patterns must yield an error
 * text and match nothing. Finally the LIKE operator of a database opened through Database::open
 * must follow the same rules, skip NULL values, and end a statement with an error on a malformed
 * pattern.
 */
#include "data/accesslike.h"
#include "data/database.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

class TestAccessLike : public QObject {
    Q_OBJECT
private slots:
    void matcher_data();
    void matcher();
    void malformed_data();
    void malformed();
    void sqlOperator();
};

void TestAccessLike::matcher_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("expected");

    // The whole value must match.
    QTest::newRow("prefix") << "Brazil" << "Bra*" << true;
    QTest::newRow("no trailing star: whole value") << "Brazil" << "Bra" << false;
    QTest::newRow("contains") << "Poland" << "*land*" << true;
    QTest::newRow("contains, either end") << "England" << "*land*" << true;
    QTest::newRow("star alone, empty value") << "" << "*" << true;
    QTest::newRow("empty pattern, empty value") << "" << "" << true;
    QTest::newRow("empty pattern, some value") << "x" << "" << false;
    QTest::newRow("stars in the middle") << "Republic of Ireland" << "Rep*of*land" << true;
    // The first star has to be tried at more than one length: matching nothing leaves 'b' against
    // 'X' and fails, while one character lets 'b' match.
    QTest::newRow("star needs backtracking") << "aXbXc" << "a*b*c" << true;
    // Same shape, but the value ends in d, so every split of the two stars fails and the answer
    // must be false, not a partial match.
    QTest::newRow("star backtracking fails") << "aXbXd" << "a*b*c" << false;
    // Case is ignored, also beyond ASCII.
    QTest::newRow("case") << "BRAZIL" << "bra*" << true;
    QTest::newRow("case, non-ASCII") << "ÉCUADOR" << "écu*" << true;
    QTest::newRow("case, Cyrillic") << "Россия" << "РОС*" << true;
    QTest::newRow("case, Greek final sigma set") << "ΟΔΟΣ" << "οδ*" << true;
    // Single-character wildcards.
    QTest::newRow("question mark") << "11:30" << "1?:30" << true;
    QTest::newRow("question mark needs a character") << "1:30" << "1?:30" << false;
    // The emoji is two UTF-16 units in QString and four bytes in UTF-8; ? must count it as one
    // character on both paths.
    QTest::newRow("question mark, astral char") << "a\U0001F600b" << "a?b" << true;
    QTest::newRow("hash digit") << "06:30" << "0#:##" << true;
    QTest::newRow("hash not a letter") << "0a:30" << "0#:##" << false;
    // Sets and ranges.
    QTest::newRow("set") << "Brazil" << "[BC]*" << true;
    QTest::newRow("set miss") << "Argentina" << "[BC]*" << false;
    QTest::newRow("range") << "Mexico" << "[l-n]*" << true;
    QTest::newRow("range ignores case") << "Mexico" << "[L-N]*" << true;
    QTest::newRow("negated range") << "Mexico" << "[!l-n]*" << false;
    QTest::newRow("negated range hit") << "Brazil" << "[!l-n]*" << true;
    // A dash right before the closing bracket has no upper bound, so [a-] is the set of 'a' and
    // '-'.
    QTest::newRow("dash at end is literal") << "-1" << "[a-]1" << true;
    // An empty set is accepted here and spans no character: a[]b matches ab.
    QTest::newRow("empty set matches nothing-long") << "ab" << "a[]b" << true;
    // Brackets make special characters literal.
    QTest::newRow("literal star") << "a*b" << "a[*]b" << true;
    QTest::newRow("literal star, no star") << "axb" << "a[*]b" << false;
    QTest::newRow("literal question") << "why?" << "why[?]" << true;
    QTest::newRow("literal hash") << "#1" << "[#]1" << true;
    // [[] puts an opening bracket inside a set, matching one literal '['.
    QTest::newRow("literal bracket") << "[x" << "[[]x" << true;
    // Blanks count; % and _ are ordinary.
    QTest::newRow("trailing blank required") << "Costa Rica" << "Costa *" << true;
    // Blanks are not trimmed: the value's trailing blank is one character more than the pattern
    // allows.
    QTest::newRow("trailing blank in value only") << "Italy " << "Italy" << false;
    QTest::newRow("trailing blanks in pattern") << "Italy" << "Italy  *" << false;
    QTest::newRow("percent ordinary") << "100%" << "100%" << true;
    QTest::newRow("percent is not a wildcard") << "100 per" << "100%" << false;
    QTest::newRow("underscore ordinary") << "a_b" << "a_b" << true;
    QTest::newRow("underscore is not a wildcard") << "axb" << "a_b" << false;
    QTest::newRow("quote") << "O'Neill" << "O'*" << true;
}

void TestAccessLike::matcher()
{
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(bool, expected);
    QCOMPARE(accessLike(value, pattern), expected);

    // The UTF-8 path the database uses must agree with the QString one.
    AccessPattern p;
    const QByteArray pat = pattern.toUtf8();
    // The compiled path takes pointers with byte counts, so the emoji row is four bytes here but
    // must still match one ?.
    const QByteArray val = value.toUtf8();
    QVERIFY(p.compileUtf8(pat.constData(), int(pat.size())));
    QCOMPARE(p.matchesUtf8(val.constData(), int(val.size())), expected);
}

void TestAccessLike::malformed_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::newRow("unclosed bracket") << "Bra[";
    QTest::newRow("unclosed set") << "[abc";
    QTest::newRow("unclosed negation") << "[!";
    // Range bounds are compared in order; z before a is reported as malformed rather than taken as
    // an empty set.
    QTest::newRow("descending range") << "[z-a]*";
}

void TestAccessLike::malformed()
{
    QFETCH(QString, pattern);
    // The error text must be non-empty, and the plain matcher must answer false for any value with
    // such a pattern.
    QVERIFY(!accessLikeError(pattern).isEmpty());
    QVERIFY(!accessLike(QStringLiteral("anything"), pattern));
}

// The operator in a statement takes Access semantics, NULL never matches,
// and a malformed pattern is an error of the statement, not a crash.
void TestAccessLike::sqlOperator()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.db");
    {
        // Rows are written with plain sqlite3 calls; 'bra_x' and '100%' are there because the
        // built-in LIKE would take _ and % as wildcards.
        sqlite3 *raw = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
        sqlite3_exec(raw,
                     "CREATE TABLE t (Nu INTEGER, Team TEXT, Oponent TEXT);"
                     "INSERT INTO t VALUES (1, 'Brazil', 'Turkey'), (2, 'China', 'Brazil'),"
                     " (3, NULL, 'Spain'), (4, 'bra_x', '100%'), (5, '', 'Italy');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    auto opened = Database::open(path);
    QVERIFY(opened.db);
    // Binds the same pattern to both sides of the OR. When error is given, stepping that ends on
    // anything other than SQLITE_DONE is taken as a statement error and its text returned.
    auto ids = [&](const QString &pattern, QString *error = nullptr) {
        QList<int> result;
        Statement st(opened.db->handle(),
                     QStringLiteral("select Nu from t where Team like ? OR Oponent Like ? order by Nu"));
        st.bind({pattern, pattern});
        int rc;
        while ((rc = st.step()) == SQLITE_ROW)
            result << st.value(0).toInt();
        if (error)
            *error = rc == SQLITE_DONE ? QString() : st.error();
        return result;
    };
    // bra* matches Brazil in Team (1) and in Oponent (2), and bra_x ignoring case (4); rows 3 and
    // 5 have no match.
    QCOMPARE(ids("bra*"), (QList<int>{1, 2, 4}));
    QCOMPARE(ids("*"), (QList<int>{1, 2, 3, 4, 5})); // row 3 matches through its other side
    // % is ordinary, so bra% needs those literal characters and matches no row.
    QCOMPARE(ids("bra%"), QList<int>{});
    // Only row 4's Oponent is exactly 100%.
    QCOMPARE(ids("100%"), QList<int>{4});

    Statement one(opened.db->handle(), QStringLiteral("select Nu from t where Team like ? order by Nu"));
    one.bind({QStringLiteral("*")});
    QList<int> withValue;
    while (one.step() == SQLITE_ROW)
        withValue << one.value(0).toInt();
    QCOMPARE(withValue, (QList<int>{1, 2, 4, 5})); // NULL has no value; '' has one

    QString error;
    // The malformed pattern stops the statement: no rows come back, and the error text names the
    // bracket.
    QCOMPARE(ids("Bra[", &error), QList<int>{});
    QVERIFY2(error.contains("["), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestAccessLike)
#include "tst_accesslike.moc"
