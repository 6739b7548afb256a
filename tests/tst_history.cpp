// The History page: the year list and the seven labels that follow its selection.
#include "app/mainwindow.h"
#include "common/testsupport.h"
#include "data/content.h"

#include <QLabel>
#include <QListWidget>
#include <QtTest>

namespace {

// Returns the texts of Label9 to Label15 in caption order, so index 0 is Place, 1 Winner, 2 Runner
// Up, 4 Third Place and 6 Top Goalscorer.
QStringList values(const MainWindow &w)
{
    QStringList v;
    for (int i = 9; i <= 15; ++i)
        v << w.findChild<QLabel *>(QStringLiteral("Label%1").arg(i))->text();
    return v;
}

// A year that is absent or listed twice is recorded as a failure, and the helper returns before
// clicking; QCOMPARE returns only from this helper, so the calling test carries on to its own next
// check.
void select(QListWidget *list, const QString &year)
{
    const auto found = list->findItems(year, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    guitest::clickListItem(list, year);
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void years_data();
    void years();
    void arrowKeys();
};

// Checks the page as first built, on a window that is never shown: where the list sits, that no
// year is chosen, and that each caption has its empty value label on the same row.
void TestHistory::layout()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    guitest::clickTab(w, "History");
    auto *list = w.findChild<QListWidget *>("List1");
    QCOMPARE(list->geometry(), QRect(104, 88, 57, 225));
    // Either a bitmap cursor or the standard pointing hand is accepted.
    QVERIFY(list->cursor().shape() == Qt::BitmapCursor || list->cursor().shape() == Qt::PointingHandCursor);
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY(!list->findItems("1942", Qt::MatchExactly).size() && !list->findItems("1946", Qt::MatchExactly).size());

    const QStringList captions{"Place:", "Winner:", "Runner Up:", "Result of the Final:",
                               "Third Place:", "Fourth Place:", "Top Goalscorer:"};
    // Row tops, each divided by 15 and rounded to give the y shared by caption and value; 1440
    // gives 96 and 1800 gives 120, so the rows are 24 px apart, and 3600 gives 240.
    const int tops[] = {1440, 1800, 2160, 2520, 2880, 3240, 3600};
    for (int i = 0; i < 7; ++i) {
        auto *caption = w.findChild<QLabel *>(QStringLiteral("Label%1").arg(2 + i));
        auto *value = w.findChild<QLabel *>(QStringLiteral("Label%1").arg(9 + i));
        QCOMPARE(caption->text(), captions[i]);
        QCOMPARE(caption->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(caption->font().pointSizeF(), 9.75);
        QCOMPARE(caption->pos(), QPoint(224, qRound(tops[i] / 15.0)));
        // A caption wider than its label would be cut off; the failing caption is named in the
        // message.
        QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->width(), qPrintable(captions[i]));
        QCOMPARE(value->geometry(), QRect(360, qRound(tops[i] / 15.0), 281, 17));
        QCOMPARE(value->text(), QString());
    }
}

// The facts themselves are checked against the record in tst_content; here the page shows them.
void TestHistory::years_data()
{
    QTest::addColumn<QString>("year");
    for (const char *year : {"1930", "1950", "1962", "1966", "1994"})
        QTest::newRow(year) << QString::fromLatin1(year);
}

void TestHistory::years()
{
    QFETCH(QString, year);
    const auto &record = content::history();
    const auto row = std::find_if(record.begin(), record.end(),
                                  [&](const content::HistoryRow &r) { return year == QLatin1StringView(r.year); });
    QVERIFY(row != record.end());
    const QStringList expected{row->place, row->winner, row->runnerUp, row->finalResult,
                               row->third,  row->fourth, row->topScorer};
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, "History");
    auto *list = w.findChild<QListWidget *>("List1");
    // No data row uses 1998, so choosing it first makes the second click a real change of
    // selection, and the labels must be refilled for the year under test.
    select(list, "1998");
    select(list, year);
    QCOMPARE(values(w), expected);

    // Leaving the page and coming back keeps the choice.
    guitest::clickTab(w, "Home");
    guitest::clickTab(w, "History");
    QCOMPARE(values(w), expected);
    QCOMPARE(list->currentItem()->text(), year);
}

void TestHistory::arrowKeys()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, "History");
    auto *list = w.findChild<QListWidget *>("List1");
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(values(w)[0], QString()); // taking the focus chooses no year

    // With no current item, Down goes to the first year, 1930; index 2 is Runner Up.
    guitest::pressKey(Qt::Key_Down);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("1930"));
    QCOMPARE(values(w)[2], QStringLiteral("Argentina"));
    // Each year passed shows its own row.
    for (const char *year : {"1934", "1938", "1950"}) {
        guitest::pressKey(Qt::Key_Down);
        const content::HistoryRow *row = nullptr;
        // If several rows share the year, the last one is the one expected.
        for (const auto &r : content::history())
            if (QLatin1String(r.year) == QLatin1String(year))
                row = &r;
        QCOMPARE(values(w)[0], QString::fromLatin1(row->place));
        QCOMPARE(values(w)[6], QString::fromLatin1(row->topScorer));
    }
    // Up from 1950 steps back to 1938, whose Winner is index 1.
    guitest::pressKey(Qt::Key_Up);
    QCOMPARE(values(w)[1], QStringLiteral("Italy")); // 1938
    // End goes to the last year, which the checks below show to be 1998.
    guitest::pressKey(Qt::Key_End);
    QCOMPARE(values(w)[0], QStringLiteral("France")); // 1998
    QCOMPARE(values(w)[4], QStringLiteral("Croatia"));
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
