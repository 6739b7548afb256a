// The Match Summary window, opened from the Fixtures and Results page of the whole main window.
#include "app/mainwindow.h"
#include "common/databasefile.h"
#include "common/testsupport.h"
#include "data/database.h"
#include "data/datasource.h"
#include "data/gridmodel.h"
#include "data/matchsummaryfields.h"
#include "matches/matchsummarywindow.h"
#include "ui/datagrid.h"
#include "ui/twips.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>
#include <sqlite3.h>

namespace {

// Every field of a match table that Clear All empties: all but the team names.
QStringList clearedFields()
{
    // Starts from every match-table field name and drops both team columns; removeAll takes out
    // every copy of a name, so a team column listed twice is still left out, and the remaining
    // fields keep their order.
    QStringList f = matchsummary::fieldNames();
    f.removeAll("Team1");
    f.removeAll("Team2");
    return f;
}

} // namespace

// Drives the real main window through its Fixtures and Results tab and checks each Match Summary
// window against the program folder's two databases: db1, whose Table1 holds each match's Result
// under its number Nu, and db2, which holds one table per match named by that number. Each test
// gets a fresh folder in init, and cleanup removes every window before the folder goes.
class TestMatchSummary : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test, so database edits made by one test never reach the next.
    void init();
    // Runs after every test; it removes the summary windows first, then the main window, the fake
    // prompts and the folder, in that order.
    void cleanup();

    void groupMatch();
    void knockoutMatchTeamNames();
    void editStoredOnClose_data();
    void editStoredOnClose();
    void clearAllThenDone();
    void cancelLeavesRecord();
    void finalScoreNeverStored();
    void secondClickWhileOpen();
    void noMatchToShow_data();
    void noMatchToShow();
    void tabOrder();
    void layout();
    void longValuesShowWhole();

private:
    // Shows the main window, waits until it is active so clicks and keys reach it, and switches to
    // the tab that holds the fixtures grid and the Match Summary button.
    void openWindow();
    MatchSummaryWindow *openSummary(int match);
    MatchSummaryWindow *clickMatchSummary();
    QString field(int match, const QString &name) const;

    // Looks a widget up by object name anywhere under the given one; a name that is not found ends
    // the whole run through qFatal rather than handing back a null pointer.
    template<typename T>
    static T *child(QWidget *w, const QString &name)
    {
        T *c = w->findChild<T *>(name);
        if (!c)
            qFatal("no %s", qPrintable(name));
        return c;
    }
    // Builds the object name from the number, so 41 asks for "Text41".
    static QLineEdit *text(QWidget *w, int n) { return child<QLineEdit>(w, QStringLiteral("Text%1").arg(n)); }
    static QLabel *label(QWidget *w, int n) { return child<QLabel>(w, QStringLiteral("Label%1").arg(n)); }

    // Created fresh in init and released last in cleanup, after the window.
    std::unique_ptr<ProgramFolder> m_folder;
    // Replaces the program's prompts; the tests read messages() to check that no message was
    // shown.
    std::unique_ptr<FakePrompts> m_prompts;
    // Created only on the first openSummary or openWindow call, so a test can change the databases
    // before the window reads them.
    std::unique_ptr<MainWindow> m_window;
};

void TestMatchSummary::init()
{
    // The folder must be valid, or every later database read and write is meaningless.
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->isValid());
    m_prompts = std::make_unique<FakePrompts>();
}

void TestMatchSummary::cleanup()
{
    // Summary windows have no parent, as groupMatch checks, so deleting the main window would
    // leave them behind; each one still open is deleted here.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<MatchSummaryWindow *>(w))
            delete w;
    // The window goes before the folder, so it closes while its database files still exist.
    m_window.reset();
    m_prompts.reset();
    m_folder.reset();
}

void TestMatchSummary::openWindow()
{
    // Every test that opens a window goes through here, either directly or through openSummary.
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    guitest::clickTab(*m_window, "Fixtures and Results");
}

MatchSummaryWindow *TestMatchSummary::clickMatchSummary()
{
    // Presses the main window's Match Summary button, then searches the top-level widgets for a
    // visible one named Form4; the last one found wins, and the result is null when none is
    // visible.
    guitest::click(child<QPushButton>(m_window.get(), "Command10"));
    MatchSummaryWindow *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "Form4" && w->isVisible())
            found = qobject_cast<MatchSummaryWindow *>(w);
    return found;
}

// Selects the match in the fixtures grid (stored in match order) and opens its summary.
MatchSummaryWindow *TestMatchSummary::openSummary(int match)
{
    // The window is opened lazily, so groupMatch can set a Result in db1 before the window loads
    // anything.
    if (!m_window)
        openWindow();
    // Grid rows follow match order from row 0, so match 50 is row 49.
    guitest::clickCell(child<DataGrid>(m_window.get(), "DBGrid1"), match - 1, 0);
    // Label55 shows the number of the current match; if it does not match what was asked for, the
    // click missed and the null result makes the caller's QVERIFY fail.
    if (child<QLabel>(m_window.get(), "Label55")->text() != QString::number(match))
        return nullptr;
    MatchSummaryWindow *w = clickMatchSummary();
    // Returns null when the window never becomes exposed, so later geometry and focus checks do
    // not run against a window that was never drawn.
    if (w && !QTest::qWaitForWindowExposed(w))
        return nullptr;
    return w;
}

// Reads one column straight from db2: field(12, "1F") runs select on the quoted column 1F from the
// table named "12". Column names that begin with a digit are why the name goes through
// quoteIdentifier.
QString TestMatchSummary::field(int match, const QString &name) const
{
    return readBack(m_folder->db2(), QStringLiteral("select %1 from \"%2\"").arg(Database::quoteIdentifier(name)).arg(match))
        .toString();
}

// Match 5 is a group match; it is opened with a Result already set, so the score box can be
// checked.
void TestMatchSummary::groupMatch()
{
    // The update must run before openSummary, because the main window is created there and reads
    // the match then.
    QVERIFY(execOn(m_folder->db1(), "UPDATE Table1 SET Result = '1-0' WHERE Nu = 5"));
    auto *w = openSummary(5);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Match Summary"));
    // A top-level window with WA_DeleteOnClose is destroyed when it closes, which is why other
    // tests hold it in a QPointer.
    QVERIFY(!w->parentWidget());
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(w->notice(), QString());

    // Team names in the header and on the score sheet, as labels only.
    QCOMPARE(label(w, 1)->text(), QStringLiteral("Argentina"));
    QCOMPARE(label(w, 2)->text(), QStringLiteral("Nigeria"));
    QCOMPARE(label(w, 13)->text(), QStringLiteral("Argentina"));
    QCOMPARE(label(w, 14)->text(), QStringLiteral("Nigeria"));
    // In a group match the team names cannot be edited, so both team boxes stay hidden.
    QVERIFY(text(w, 41)->isHidden());
    QVERIFY(text(w, 42)->isHidden());
    // Copied from the main window's current-match labels.
    QCOMPARE(label(w, 4)->text(), QStringLiteral("2002-06-02"));
    QCOMPARE(label(w, 6)->text(), QStringLiteral("F"));
    QCOMPARE(label(w, 8)->text(), QStringLiteral("05:30"));
    QCOMPARE(w->findChild<QLabel *>("venueTime")->text(), QStringLiteral("At the venue (UTC+9):\nSun 2 Jun 14:30"));
    // Text35 shows the Result stored in db1 for this match.
    QCOMPARE(text(w, 35)->text(), QStringLiteral("1-0"));
    // From table "5" of DB2.mdb.
    QCOMPARE(text(w, 39)->text(), QStringLiteral("Kashima Stadium"));
    QVERIFY(m_prompts->messages().isEmpty());
}

// Match 50 is a knockout match, so its team names are editable boxes laid over the header labels.
void TestMatchSummary::knockoutMatchTeamNames()
{
    auto *w = openSummary(50);
    QVERIFY(w);
    QLineEdit *team1 = text(w, 41);
    QLineEdit *team2 = text(w, 42);
    QVERIFY(team1->isVisible() && team2->isVisible());
    QVERIFY(team1->isEnabled() && !team1->isReadOnly());
    QCOMPARE(team1->text(), label(w, 1)->text());

    guitest::click(team1);
    team1->selectAll();
    guitest::typeText("Denmark");
    // Tab moves to the second team box and selects its text, so the typing replaces the old name
    // rather than adding to it.
    guitest::pressKey(Qt::Key_Tab); // on to the other team's box, which selects its text
    QCOMPARE(QApplication::focusWidget(), team2);
    guitest::typeText("England");
    // The score-sheet labels follow the boxes as the user types, before anything is stored.
    QCOMPARE(label(w, 13)->text(), QStringLiteral("Denmark"));
    QCOMPARE(label(w, 14)->text(), QStringLiteral("England"));

    guitest::click(child<QPushButton>(w, "Command1")); // Done
    QCOMPARE(field(50, "Team1"), QStringLiteral("Denmark"));
    QCOMPARE(field(50, "Team2"), QStringLiteral("England"));
    // After Done the focus goes back to the main window; QTRY waits for the activation event.
    QTRY_VERIFY(m_window->isActiveWindow());
}

// Four ways of closing the window; each one must store the edits, just as Done does.
void TestMatchSummary::editStoredOnClose_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Done") << "done";
    QTest::newRow("close box") << "close";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Ctrl+W") << "ctrlw";
}

void TestMatchSummary::editStoredOnClose()
{
    QFETCH(QString, how);
    // A QPointer, because a window closed with WA_DeleteOnClose may already be deleted when it is
    // checked.
    QPointer<MatchSummaryWindow> w = openSummary(12);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    guitest::typeInto(text(w, 1), "Liu Wen");
    guitest::typeInto(text(w, 30), "Andres Mora");
    // Edits stay in the window until it closes; the stored field is still empty at this point.
    QCOMPARE(field(12, "1F"), QString()); // nothing stored while the window is open

    if (how == "done")
        guitest::click(child<QPushButton>(w, "Command1"));
    else if (how == "close")
        w->close();
    else if (how == "escape")
        guitest::pressKey(Qt::Key_Escape);
    else
        guitest::pressKey(Qt::Key_W, Qt::ControlModifier);
    // Closing may delete the window or only hide it, and either outcome passes.
    QVERIFY(!w || !w->isVisible());
    QCOMPARE(field(12, "1F"), QStringLiteral("Liu Wen"));
    QCOMPARE(field(12, "13S"), QStringLiteral("Andres Mora"));

    // Reopening reads the record from db2 again, which shows that the stored values are the ones
    // the boxes load.
    auto *again = openSummary(12);
    QVERIFY(again);
    QCOMPARE(text(again, 1)->text(), QStringLiteral("Liu Wen"));
    QCOMPARE(text(again, 30)->text(), QStringLiteral("Andres Mora"));
}

void TestMatchSummary::clearAllThenDone()
{
    // A full record, so that every emptied field shows.
    const QStringList fields = clearedFields();
    // Seeds every cleared field with "x " and its own name, for example "x 1F", so an empty box
    // afterwards proves it was cleared and was not empty to begin with.
    for (const QString &f : fields)
        QVERIFY(execOn(m_folder->db2(), QStringLiteral("UPDATE \"5\" SET %1 = ?").arg(Database::quoteIdentifier(f)),
                       {"x " + f}));
    auto *w = openSummary(5);
    QVERIFY(w);
    guitest::click(child<QPushButton>(w, "Command2")); // Clear All

    // Clear All only empties the boxes; the window stays open.
    QVERIFY(w->isVisible());
    // Boxes 1 to 40 must be empty, except Text35, the score box, which shows "-" after clearing.
    for (int n = 1; n <= 40; ++n) {
        if (n != 35)
            QVERIFY2(text(w, n)->text().isEmpty(), qPrintable(QString::number(n)));
    }
    QCOMPARE(text(w, 35)->text(), QStringLiteral("-"));
    QCOMPARE(label(w, 1)->text(), QStringLiteral("Argentina"));
    QCOMPARE(label(w, 6)->text(), QStringLiteral("F"));
    // Clearing writes nothing until Done.
    QCOMPARE(field(5, "1F"), QStringLiteral("x 1F")); // not stored yet

    guitest::click(child<QPushButton>(w, "Command1")); // Done
    for (const QString &f : fields)
        QVERIFY2(field(5, f).isEmpty(), qPrintable(f));
    QCOMPARE(field(5, "Team1"), QStringLiteral("Argentina"));
    QCOMPARE(field(5, "Team2"), QStringLiteral("Nigeria"));
    // Done after Clear All also empties the match's Result in db1, not only the fields in db2.
    QCOMPARE(readBack(m_folder->db1(), "select Result from Table1 where Nu = 5").toString(), QString());
}

void TestMatchSummary::cancelLeavesRecord()
{
    // Compares the whole db2 file byte for byte, which is stricter than reading fields back.
    const QByteArray before = bytesOf(m_folder->db2());
    auto *w = openSummary(50);
    QVERIFY(w);
    guitest::typeInto(text(w, 1), "Tomas Berg");
    guitest::typeInto(text(w, 41), "Denmark");
    guitest::typeInto(text(w, 38), "Carlos Ibarra");
    // Edits, then Clear All; Cancel must then discard both, and the team box edit as well.
    guitest::click(child<QPushButton>(w, "Command2")); // Clear All, then Cancel
    guitest::click(child<QPushButton>(w, "Command3"));

    QTRY_VERIFY(m_window->isActiveWindow());
    QCOMPARE(bytesOf(m_folder->db2()), before);
    QVERIFY(m_prompts->messages().isEmpty());
}

// The score box can be typed into, but closing stores nothing from it; both database files stay
// byte-identical.
void TestMatchSummary::finalScoreNeverStored()
{
    QVERIFY(execOn(m_folder->db1(), "UPDATE Table1 SET Result = '2-0' WHERE Nu = 10"));
    const QByteArray db1 = bytesOf(m_folder->db1());
    const QByteArray db2 = bytesOf(m_folder->db2());
    auto *w = openSummary(10);
    QVERIFY(w);
    guitest::typeInto(text(w, 35), "3-0");
    w->close();
    QCOMPARE(bytesOf(m_folder->db1()), db1);
    QCOMPARE(bytesOf(m_folder->db2()), db2);
    auto *again = openSummary(10);
    QVERIFY(again);
    // On reopening, the box shows db1's "2-0" again, not the "3-0" that was typed.
    QCOMPARE(text(again, 35)->text(), QStringLiteral("2-0"));
}

void TestMatchSummary::secondClickWhileOpen()
{
    // A QPointer, because the window must survive being reused and is compared afterwards.
    QPointer<MatchSummaryWindow> first = openSummary(5);
    QVERIFY(first);
    m_window->activateWindow();
    QTRY_VERIFY(m_window->isActiveWindow());

    // Another match chosen in the grid: the open window stays on its own match.
    guitest::clickCell(child<DataGrid>(m_window.get(), "DBGrid1"), 6, 0);
    QCOMPARE(child<QLabel>(m_window.get(), "Label55")->text(), QStringLiteral("7"));
    MatchSummaryWindow *second = clickMatchSummary();
    // The button brings back the window that is already open, still showing match 5 rather than
    // the newly selected match 7.
    QCOMPARE(second, first.data());
    QCOMPARE(label(second, 1)->text(), QStringLiteral("Argentina"));
    QCOMPARE(label(second, 4)->text(), QStringLiteral("2002-06-02"));
    QCOMPARE(second->matchNumber(), QStringLiteral("5"));
    QTRY_VERIFY(second->isActiveWindow());
}

// Two ways of having nothing to show: a team search that finds no match, and a match whose db2
// table has been dropped.
void TestMatchSummary::noMatchToShow_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("noticeMentions");
    QTest::newRow("no current match") << "empty search" << "No match is selected";
    QTest::newRow("match table missing") << "missing table" << "17";
}

void TestMatchSummary::noMatchToShow()
{
    QFETCH(QString, situation);
    QFETCH(QString, noticeMentions);
    // The table is dropped before the snapshot, so the byte comparison at the end covers only what
    // the window does.
    if (situation == "missing table")
        QVERIFY(execOn(m_folder->db2(), "DROP TABLE \"17\""));
    // Taken before the window opens; opening, typing, Clear All and Done must all leave db2
    // unchanged.
    const QByteArray before = bytesOf(m_folder->db2());
    openWindow();
    MatchSummaryWindow *w = nullptr;
    if (situation == "empty search") {
        guitest::clickListItem(child<QListWidget>(m_window.get(), "List2"), "Search by Team");
        guitest::typeText("Atlantis");
        guitest::pressKey(Qt::Key_Return);
        // A search that finds nothing leaves no current match, so Label55 is empty.
        QCOMPARE(child<QLabel>(m_window.get(), "Label55")->text(), QString());
        // Clears any message the search itself produced, so the later checks count only what the
        // summary window shows.
        m_prompts->clear();
        w = clickMatchSummary();
    } else {
        w = openSummary(17);
    }
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));

    // The notice must mention the cause: the no-selection text, or the number of the dropped
    // table.
    QVERIFY2(w->notice().contains(noticeMentions), qPrintable(w->notice()));
    QVERIFY(child<QLabel>(w, "NoMatchNotice")->isVisible());
    QCOMPARE(label(w, 1)->text(), QString());
    QCOMPARE(text(w, 1)->text(), QString());
    QVERIFY(!text(w, 1)->isEnabled());
    QVERIFY(text(w, 41)->isHidden());
    QVERIFY(m_prompts->messages().isEmpty());

    // Typing into a disabled box, Clear All and Done together must write nothing and show no
    // message.
    guitest::typeInto(text(w, 1), "Nobody");
    guitest::click(child<QPushButton>(w, "Command2"));
    guitest::click(child<QPushButton>(w, "Command1"));
    QCOMPARE(bytesOf(m_folder->db2()), before);
    QVERIFY(m_prompts->messages().isEmpty());
}

// Starts in Text1 and presses Tab 45 times, so 46 focus stops are recorded: Text1 to Text34, the
// three buttons, Text35 to Text42, then Text1 again, which shows that the order wraps around.
void TestMatchSummary::tabOrder()
{
    auto *w = openSummary(50);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    guitest::click(text(w, 1));
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 45; ++i) {
        guitest::pressKey(Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QStringList expected;
    for (int n = 1; n <= 34; ++n)
        expected << QStringLiteral("Text%1").arg(n);
    expected << "Command1" << "Command2" << "Command3";
    for (int n = 35; n <= 42; ++n)
        expected << QStringLiteral("Text%1").arg(n);
    expected << "Text1";
    QCOMPARE(visited, expected);
}

// Sizes and positions are given in twips and converted by the same twips helpers, so the checks do
// not depend on the screen's pixel density.
void TestMatchSummary::layout()
{
    auto *w = openSummary(50);
    QVERIFY(w);
    QCOMPARE(w->size(), QSize(twips::px(11880), twips::px(8595)));

    struct Placed {
        const char *name;
        QRect rect;
    };
    const Placed placed[] = {
        {"Label1", twips::rect(1680, 0, 4935, 855)},     {"Label2", twips::rect(6720, 0, 5175, 855)},
        {"Text41", twips::rect(1680, 0, 4935, 900)},     {"Text42", twips::rect(6720, 0, 5055, 855)},
        {"Text1", twips::rect(3240, 960, 2000, 285)},    {"Text11", twips::rect(3240, 4560, 2000, 285)},
        {"Text12", twips::rect(3240, 5040, 2000, 285)},  {"Text17", twips::rect(3240, 6840, 2000, 285)},
        {"Text18", twips::rect(8400, 960, 2000, 285)},   {"Text34", twips::rect(8400, 6840, 2000, 285)},
        {"Command1", twips::rect(100, 2400, 975, 615)},  {"Command2", twips::rect(100, 3000, 975, 615)},
        {"Command3", twips::rect(100, 3600, 975, 615)},  {"Frame1", twips::rect(120, 4560, 2895, 3615)},
    };
    // Checks each listed widget's geometry against its converted rectangle.
    for (const Placed &p : placed)
        QCOMPARE(child<QWidget>(w, p.name)->geometry(), p.rect);

    const std::pair<const char *, QColor> colours[] = {{"Label1", QColor(0, 0, 255)},   {"Label2", QColor(255, 0, 0)},
                                                       {"Label6", QColor(255, 128, 0)}, {"Label4", QColor(255, 255, 0)},
                                                       {"Label8", QColor(255, 0, 255)}};
    // A background colour shows only when autoFillBackground is set, so both are checked for each
    // coloured label.
    for (const auto &[name, colour] : colours) {
        QLabel *l = child<QLabel>(w, name);
        QVERIFY(l->autoFillBackground());
        QCOMPARE(l->palette().color(QPalette::Window), colour);
    }
    QCOMPARE(label(w, 1)->font().family(), QStringLiteral("Comic Sans MS"));
    QCOMPARE(label(w, 1)->font().pointSizeF(), 27.75);
    QCOMPARE(text(w, 41)->font().pointSizeF(), 27.75);
    QCOMPARE(label(w, 5)->font().pointSizeF(), 12.0);
    QCOMPARE(label(w, 5)->text(), QStringLiteral("Group"));
    QCOMPARE(child<QGroupBox>(w, "Frame1")->title(), QStringLiteral(" Match Stats "));
    QCOMPARE(label(w, 15)->text(), QStringLiteral("Refree"));
    QCOMPARE(label(w, 17)->text(), QStringLiteral("Attendence"));
}

// Match 1's stadium name is longer than its box, which this test relies on.
void TestMatchSummary::longValuesShowWhole()
{
    auto *w = openSummary(1); // Seoul World Cup Stadium: longer than its box
    QVERIFY(w);
    QLineEdit *stadium = text(w, 39);
    QCOMPARE(stadium->text(), QStringLiteral("Seoul World Cup Stadium"));
    // Ensures the text really overflows the box; otherwise the tooltip check that follows would
    // prove nothing.
    QVERIFY(stadium->fontMetrics().horizontalAdvance(stadium->text()) > stadium->width());
    QCOMPARE(stadium->toolTip(), stadium->text());
    // Cursor position 0 keeps the beginning of a long value in view.
    QCOMPARE(stadium->cursorPosition(), 0); // the start shows, not the end
    // A short value needs no tooltip; typing a long one gives it one.
    QCOMPARE(text(w, 38)->toolTip(), QString());
    guitest::typeInto(text(w, 38), "Gustavo Alejandro Ibarra Montenegro");
    QCOMPARE(text(w, 38)->toolTip(), text(w, 38)->text());
}

QTEST_MAIN(TestMatchSummary)
#include "tst_matchsummary.moc"
