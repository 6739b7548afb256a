// The Standings page of the whole main window: it follows results typed into the grid, a click on
// a match box opens that match's summary, "Fill in the 2002 results" and the champions, lots drawn
// for teams level on everything, knockout results marked when their teams change, and a lock on
// DB1.mdb at start-up waited out.
#include "app/mainwindow.h"
#include "common/databasefile.h"
#include "common/testsupport.h"
#include "data/database.h"
#include "data/gridmodel.h"
#include "matches/fixturespage.h"
#include "matches/matchsummarywindow.h"
#include "standings/bracketview.h"
#include "standings/grouptablesview.h"
#include "standings/scorersview.h"
#include "teams/teamwindow.h"
#include "teams/playerspage.h"
#include "teams/squadwindow.h"
#include "tournament/results2002.h"
#include "tournament/resultsservice.h"
#include "tournament/store.h"
#include "standings/standingspage.h"
#include "ui/datagrid.h"
#include "ui/statusbar.h"

#include "data/csv.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kResultColumn = 6;
constexpr int kTeamColumn = 3;

// Stores the 2002 results of the given matches straight into Table1.
bool store2002Results(const QString &db1, const QList<int> &matches)
{
    auto opened = Database::open(db1);
    if (!opened.db)
        return false;
    for (const tournament::Result2002 &r : tournament::results2002()) {
        if (matches.contains(r.match)
            && !opened.db->exec("UPDATE Table1 SET Result = ? WHERE Nu = ?", {r.result, r.match}))
            return false;
    }
    return true;
}

QList<int> groupMatches(const QString &db1, const QString &group)
{
    QList<int> numbers;
    auto opened = Database::open(db1);
    Statement st(opened.db->handle(), "SELECT Nu FROM Table1 WHERE Grp = ? ORDER BY Nu");
    st.bind({group});
    while (st.step() == SQLITE_ROW)
        numbers << int(st.int64(0));
    return numbers;
}

// Every statement prepared while it lives, as "DB1.mdb: SELECT ...".
class StatementLog {
public:
    StatementLog()
    {
        Database::setStatementHook([this](const QString &file, const QString &sql) {
            statements << QFileInfo(file).fileName() + QStringLiteral(": ") + sql.simplified();
        });
    }
    ~StatementLog() { stop(); }
    void stop() { Database::setStatementHook(nullptr); }
    QStringList matching(const QString &pattern) const
    {
        return statements.filter(QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption));
    }
    QStringList statements;
};

// Another program holding DB1.mdb locked, until release().
class Lock {
public:
    explicit Lock(const QString &path)
    {
        if (sqlite3_open(path.toUtf8().constData(), &m_db) == SQLITE_OK)
            m_locked = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Lock() { release(); }
    bool isLocked() const { return m_locked; }
    void release()
    {
        if (m_db)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
        m_locked = false;
    }

private:
    sqlite3 *m_db = nullptr;
    bool m_locked = false;
};

int readCsvRows(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? int(csv::parse(QString::fromUtf8(f.readAll())).size()) : -1;
}

QList<int> range(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

// The name without its accents.
QString plain(const QString &name)
{
    QString out;
    for (const QChar c : name.normalized(QString::NormalizationForm_KD)) {
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    }
    return out;
}

// A click on a team's row, on the widget the user's mouse meets there.
void clickTeamRow(GroupTablesView *tables, const QString &team)
{
    const QPoint at = tables->rowOf(team).center();
    QWidget *under = tables->childAt(at);
    QVERIFY(under);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(tables, at));
}

QList<MatchSummaryWindow *> openSummaries()
{
    QList<MatchSummaryWindow *> open;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *summary = qobject_cast<MatchSummaryWindow *>(w); summary && summary->isVisible())
            open << summary;
    }
    return open;
}

} // namespace

class TestStandings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pageFollowsResultsTypedIntoTheGrid();
    void unreadResultIsListed();
    void missingSummariesSaidOnce();
    void clickOnMatchBoxOpensThatMatch();
    void fillNeverReplacesTypedResults();
    void championsAtStartUp();
    void exportAndPrintTheStandings();
    void typedResultReadsTable1Once_data();
    void typedResultReadsTable1Once();
    void lockAtStartUpIsWaitedOut();
    void drawingLots();
    void correctionMarksKnockoutResult();
    void typedScoreSheetReachesTheScorersAtOnce();
    void teamPageAfterTheFill();

private:
    void openWindow();
    StandingsPage *page() const { return m_window->standingsPage(); }
    DataGrid *grid() const { return m_window->fixturesPage()->grid(); }
    QString gridText(int match, int column) const
    {
        return grid()->model()->index(match - 1, column).data().toString();
    }
    // The group table as the page shows it: "Denmark 7" per row, in order.
    QStringList shownGroup(int index) const;
    const tournament::KnockoutMatch *shownMatch(int number) const
    {
        return page()->bracketView()->bracket().match(number);
    }
    void typeResult(int match, const QString &result);
    // Right-clicks a match box in the bracket and takes the named item of its menu.
    bool chooseFromMatchMenu(int match, const QString &action);
    QString notes() const { return guitest::find<QLabel>(m_window.get(), "standingsNotes")->text(); }

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<FakePrompts> m_prompts;
    std::unique_ptr<MainWindow> m_window;
};

void TestStandings::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->isValid());
    m_prompts = std::make_unique<FakePrompts>();
}

void TestStandings::cleanup()
{
    for (MatchSummaryWindow *w : openSummaries())
        delete w;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<TeamWindow *>(w) || qobject_cast<SquadWindow *>(w))
            delete w;
    }
    m_window.reset();
    m_prompts.reset();
    m_folder.reset();
}

void TestStandings::openWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

QStringList TestStandings::shownGroup(int index) const
{
    QStringList rows;
    const exporting::DocumentTable table = page()->groupTablesView()->tables().value(index);
    for (const exporting::TableRow &r : table.rows)
        rows << r.cells[1].text + ' ' + r.cells.last().text + (r.marked ? " through" : "");
    return rows;
}

// Types into the Result cell of the match's row (an empty text deletes what it held) and moves
// to the next row, which stores it.
void TestStandings::typeResult(int match, const QString &result)
{
    guitest::clickTab(*m_window, "Fixtures and Results");
    guitest::typeIntoCell(grid(), match - 1, kResultColumn, result);
    if (result.isEmpty())
        guitest::pressKey(Qt::Key_Delete);
    guitest::pressKey(match == 1 ? Qt::Key_Down : Qt::Key_Up);
}

void TestStandings::pageFollowsResultsTypedIntoTheGrid()
{
    // Group A lacks only its first match.
    QList<int> groupA = groupMatches(m_folder->db1(), "A");
    QCOMPARE(groupA.size(), 6);
    QVERIFY(store2002Results(m_folder->db1(), groupA.mid(1)));
    openWindow();
    guitest::clickTab(*m_window, "Standings");
    QCOMPARE(m_window->tabStrip()->tabToolTip(m_window->tabStrip()->currentIndex()),
             "Group tables and the knockout bracket");
    QCOMPARE(shownGroup(0), (QStringList{"Denmark 7", "Senegal 2", "Uruguay 2", "France 1"}));
    QCOMPARE(shownMatch(50)->first.shown(), "Winner A");

    typeResult(1, "0-1"); // France v Senegal, as in 2002
    guitest::clickTab(*m_window, "Standings");
    QTRY_COMPARE(shownGroup(0), (QStringList{"Denmark 7 through", "Senegal 5 through", "Uruguay 2", "France 1"}));
    QCOMPARE(shownMatch(50)->first.team, "Denmark");
    QCOMPARE(shownMatch(51)->second.team, "Senegal");
    // Table1, the grid and the knockout Match Summaries hold the teams.
    QTRY_COMPARE(gridText(50, kTeamColumn), "Denmark");
    QCOMPARE(readBack(m_folder->db1(), "SELECT Team FROM Table1 WHERE Nu = 50").toString(), "Denmark");
    QTRY_COMPARE(readBack(m_folder->db2(), "SELECT Team1 FROM \"50\"").toString(), "Denmark");

    // A corrected result re-resolves: the group is open again, the slot goes back to its text.
    typeResult(1, "");
    guitest::clickTab(*m_window, "Standings");
    QTRY_COMPARE(shownMatch(50)->first.shown(), "Winner A");
    QTRY_COMPARE(gridText(50, kTeamColumn), "Winner A");
    QTRY_COMPARE(readBack(m_folder->db2(), "SELECT Team1 FROM \"50\"").toString(), QString());
    QVERIFY(m_prompts->messages().isEmpty());
}

void TestStandings::unreadResultIsListed()
{
    openWindow();
    typeResult(12, "2 to 1");
    guitest::clickTab(*m_window, "Standings");
    auto *notes = guitest::find<QLabel>(m_window.get(), "standingsNotes");
    QTRY_COMPARE(notes->text(), "Match 12: \"2 to 1\" is not read as a result");
    QVERIFY(notes->isVisible());
    // More than fit under the views: how many more on a line of its own, all of them on pointing.
    typeResult(13, "two-one");
    typeResult(14, "1:1:1");
    guitest::clickTab(*m_window, "Standings");
    QTRY_COMPARE(notes->text(), "Match 12: \"2 to 1\" is not read as a result\nAnd 2 more: point here to see them.");
    QVERIFY(notes->toolTip().contains("Match 14: \"1:1:1\""));
}

void TestStandings::missingSummariesSaidOnce()
{
    // Each result below decides a team of the round of 16, whose Match Summary is then needed.
    QVERIFY(store2002Results(m_folder->db1(), groupMatches(m_folder->db1(), "A").mid(1)));
    QVERIFY(QFile::remove(m_folder->db2()));
    openWindow();
    typeResult(1, "0-1");
    QTRY_COMPARE(m_prompts->messages().size(), 1);
    QVERIFY2(m_prompts->messages().first().text.contains("DB2.mdb"), qPrintable(m_prompts->messages().first().text));
    // The result is stored all the same, and the next one does not say it again.
    QCOMPARE(readBack(m_folder->db1(), "SELECT Result FROM Table1 WHERE Nu = 1").toString(), "0-1");
    QSignalSpy caughtUp(m_window->results(), &tournament::ResultsService::changed);
    typeResult(1, "2-0"); // France second in Group A
    QCOMPARE(readBack(m_folder->db1(), "SELECT Result FROM Table1 WHERE Nu = 1").toString(), "2-0");
    QVERIFY(caughtUp.wait()); // after the summaries were tried again
    QCOMPARE(m_prompts->messages().size(), 1);
    QVERIFY(!QFile::exists(m_folder->db2())); // never created
}

void TestStandings::clickOnMatchBoxOpensThatMatch()
{
    openWindow();
    guitest::clickTab(*m_window, "Standings");
    guitest::click(guitest::find<QPushButton>(m_window.get(), "bracketButton"));
    BracketView *bracket = page()->bracketView();
    QVERIFY(bracket->isVisible());

    QTest::mouseClick(bracket, Qt::LeftButton, {}, bracket->boxOf(57).center());
    QTRY_COMPARE(openSummaries().size(), 1);
    MatchSummaryWindow *summary = openSummaries().first();
    QCOMPARE(summary->matchNumber(), "57");
    QCOMPARE(guitest::find<QLabel>(summary, "Label4")->text(), "2002-06-21");
    QCOMPARE(guitest::find<QLabel>(summary, "Label6")->text(), "QF");

    // Another box: still one window, now for that match.
    QTest::mouseClick(bracket, Qt::LeftButton, {}, bracket->boxOf(64).center());
    QTRY_COMPARE(openSummaries().size(), 1);
    QTRY_COMPARE(openSummaries().first()->matchNumber(), "64");

    // The Match Summary button keeps its own way: the open window only comes to the front.
    guitest::clickTab(*m_window, "Fixtures and Results");
    guitest::click(guitest::find<QPushButton>(m_window.get(), "Command10"));
    QCOMPARE(openSummaries().size(), 1);
    QCOMPARE(openSummaries().first()->matchNumber(), "64");
}

void TestStandings::fillNeverReplacesTypedResults()
{
    openWindow();
    guitest::clickTab(*m_window, "Fixtures and Results");
    guitest::typeIntoCell(grid(), 0, kResultColumn, "3-3"); // not stored yet: the editor is open
    guitest::clickTab(*m_window, "Standings");
    auto *fill = guitest::find<QPushButton>(m_window.get(), "fillResultsButton");
    QCOMPARE(fill->text(), "Fill in the 2002 results");

    m_prompts->setNextAnswer(Prompts::Answer::No);
    guitest::click(fill);
    QCOMPARE(m_prompts->messages().size(), 1);
    QCOMPARE(m_prompts->messages().first().buttons, Prompts::Buttons::YesNo);
    QCOMPARE(readBack(m_folder->db1(), "SELECT Result FROM Table1 WHERE Nu = 2").toString(), QString());

    m_prompts->clear();
    m_prompts->setNextAnswer(Prompts::Answer::Yes);
    guitest::click(fill);
    QCOMPARE(readBack(m_folder->db1(), "SELECT Result FROM Table1 WHERE Nu = 1").toString(), "3-3");
    QCOMPARE(readBack(m_folder->db1(), "SELECT Result FROM Table1 WHERE Nu = 2").toString(), "1-1");
    QCOMPARE(readBack(m_folder->db1(), "SELECT Result FROM Table1 WHERE Nu = 64").toString(), "0-2");
    QCOMPARE(m_prompts->messages().size(), 2);
    QVERIFY2(m_prompts->messages().last().text.startsWith(
                 "Filled in 63 results of 2002; 1 result you typed was kept.\r"
                 "Filled 1975 boxes of the Match Summaries; 0 boxes you typed were kept."),
             qPrintable(m_prompts->messages().last().text));
    // The scorers follow the summaries just filled.
    guitest::click(guitest::find<QPushButton>(m_window.get(), "scorersButton"));
    QTreeWidget *scorers = page()->scorersView()->scorersList();
    QTRY_VERIFY(scorers->topLevelItemCount() > 0);
    QCOMPARE(scorers->topLevelItem(0)->text(2), "Brazil");
    QCOMPARE(scorers->topLevelItem(0)->text(3), "8");
    QCOMPARE(page()->scorersView()->ownGoalsList()->topLevelItemCount(), 3);

    // The page, the grid and the status bar follow at once.
    QCOMPARE(shownMatch(64)->winner, "Brazil");
    QCOMPARE(gridText(1, kResultColumn), "3-3");
    QCOMPARE(gridText(2, kResultColumn), "1-1");
    QCOMPARE(gridText(64, kTeamColumn), "Germany");
    QTRY_COMPARE(m_window->statusBar()->panelText(1), "Champions: Brazil");

    // Another winner of the final, typed into the grid: the panel follows.
    typeResult(64, "2-0");
    QTRY_COMPARE(m_window->statusBar()->panelText(1), "Champions: Germany");
    typeResult(64, "");
    QTRY_VERIFY(!m_window->statusBar()->panelText(1).startsWith("Champions"));
}

void TestStandings::championsAtStartUp()
{
    QList<int> all;
    for (int n = 1; n <= 64; ++n)
        all << n;
    QVERIFY(store2002Results(m_folder->db1(), all));
    openWindow();
    // Table1 still holds the slot texts: they are brought up to date once the window is up.
    QTRY_COMPARE(m_window->statusBar()->panelText(1), "Champions: Brazil");
    guitest::clickTab(*m_window, "Fixtures and Results");
    QTRY_COMPARE(gridText(64, kTeamColumn), "Germany");
    QCOMPARE(readBack(m_folder->db1(), "SELECT Oponent FROM Table1 WHERE Nu = 64").toString(), "Brazil");
}

void TestStandings::exportAndPrintTheStandings()
{
    QList<int> all;
    for (int n = 1; n <= 64; ++n)
        all << n;
    QVERIFY(store2002Results(m_folder->db1(), all));
    openWindow();
    guitest::clickTab(*m_window, "Standings");
    guitest::click(guitest::find<QPushButton>(m_window.get(), "groupTablesButton")); // the focus on the page
    QTemporaryDir out;

    // Ctrl+E: the save dialog offers CSV (tables or bracket), HTML and PDF.
    // No extension: the chosen type's.
    m_prompts->setNextFileName(out.filePath("knockout"), "Bracket, CSV");
    guitest::pressKey(Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(m_prompts->shown.last().kind, FakePrompts::Shown::SaveFile);
    QCOMPARE(m_prompts->shown.last().filter, "Group tables, CSV|*.csv|Bracket, CSV|*.csv|"
                                             "Group tables and bracket, HTML|*.html|Group tables and bracket, PDF|*.pdf|"
                                             "Top scorers, CSV|*.csv|Top scorers, HTML|*.html|Top scorers, PDF|*.pdf");
    QFile csv(out.filePath("knockout.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(csv.readLine().startsWith("Match,Round,Slot1,Slot2,Team1,Team2,Result,Winner,Loser"));

    // The extension chooses the format, whatever filter was chosen.
    m_prompts->setNextFileName(out.filePath("tables.pdf"));
    guitest::click(guitest::find<QPushButton>(m_window.get(), "exportButton"));
    QFile pdf(out.filePath("tables.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");

    // A file that cannot be written: a message naming it, nothing left behind.
    m_prompts->clear();
    const QString unwritable = out.filePath("no such folder/tables.html");
    m_prompts->setNextFileName(unwritable);
    guitest::pressKey(Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(m_prompts->messages().size(), 1);
    QVERIFY2(m_prompts->messages().first().text.contains(unwritable), qPrintable(m_prompts->messages().first().text));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"knockout.csv", "tables.pdf"}));

    // Ctrl+P: a print preview of the tables and the bracket.
    QCOMPARE(guitest::printPreviewPages([] { guitest::pressKey(Qt::Key_P, Qt::ControlModifier); }), 2);
}

bool TestStandings::chooseFromMatchMenu(int match, const QString &action)
{
    guitest::clickTab(*m_window, "Standings");
    guitest::click(guitest::find<QPushButton>(m_window.get(), "bracketButton"));
    BracketView *bracket = page()->bracketView();
    const QPoint at = bracket->boxOf(match).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bracket->mapToGlobal(at));
    QApplication::sendEvent(bracket, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QAction *chosen = menu ? menu->findChild<QAction *>(action) : nullptr;
    if (!chosen || !chosen->isEnabled())
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    // The offscreen platform gives the window back its activation only when asked.
    m_window->activateWindow();
    return QTest::qWaitForWindowActive(m_window.get());
}

void TestStandings::typedResultReadsTable1Once_data()
{
    QTest::addColumn<bool>("restOfGroupA");     // the 2002 results of Group A's other matches stored before
    QTest::addColumn<QStringList>("teamWrites"); // knockout sides written: their columns
    QTest::newRow("decides nothing") << false << QStringList{};
    QTest::newRow("finishes Group A") << true << QStringList{"Team", "Oponent"};
}

void TestStandings::typedResultReadsTable1Once()
{
    QFETCH(bool, restOfGroupA);
    QFETCH(QStringList, teamWrites);
    if (restOfGroupA)
        QVERIFY(store2002Results(m_folder->db1(), groupMatches(m_folder->db1(), "A").mid(1)));
    openWindow();
    QSignalSpy changed(m_window->results(), &tournament::ResultsService::changed);
    QTRY_VERIFY(m_window->results()->isRead());
    guitest::clickTab(*m_window, "Fixtures and Results");
    guitest::typeIntoCell(grid(), 0, kResultColumn, "0-1");
    changed.clear();
    StatementLog log;
    guitest::pressKey(Qt::Key_Down); // stores it
    QVERIFY(changed.wait());
    log.stop();
    QCOMPARE(readBack(m_folder->db1(), "SELECT Result FROM Table1 WHERE Nu = 1").toString(), "0-1");

    const QStringList reads = log.matching("^DB1\\.mdb: select .*\\bfrom \"?Table1\\b");
    QVERIFY2(reads.size() == 1, qPrintable(log.statements.join('\n')));
    QStringList written;
    for (const QString &update : log.matching("^DB1\\.mdb: update Table1 set (Team|Oponent) "))
        written << update.section(' ', 4, 4);
    QCOMPARE(written, teamWrites);
    // DB2.mdb only for the Match Summaries of the sides that changed, opened once.
    const QStringList db2 = log.matching("^DB2\\.mdb: ");
    QCOMPARE(log.matching("^DB2\\.mdb: select count\\(\\*\\) from sqlite_master$").size(), teamWrites.isEmpty() ? 0 : 1);
    for (const QString &statement : db2) {
        static const QRegularExpression table("\"(\\d+)\"");
        const auto found = table.match(statement);
        QVERIFY2(!found.hasMatch() || found.captured(1) == "50" || found.captured(1) == "51", qPrintable(statement));
    }
    if (!teamWrites.isEmpty()) {
        QCOMPARE(readBack(m_folder->db1(), "SELECT Team FROM Table1 WHERE Nu = 50").toString(), "Denmark");
        QCOMPARE(readBack(m_folder->db2(), "SELECT Team2 FROM \"51\"").toString(), "Senegal");
        QTRY_COMPARE(gridText(51, kTeamColumn + 1), "Senegal");
    }
    QVERIFY(m_prompts->messages().isEmpty());
}

void TestStandings::lockAtStartUpIsWaitedOut()
{
    QVERIFY(store2002Results(m_folder->db1(), range(1, 48)));
    Lock lock(m_folder->db1());
    QVERIFY(lock.isLocked());
    openWindow();
    guitest::clickTab(*m_window, "Standings");
    QTRY_VERIFY2(notes().startsWith("Waiting for DB1.mdb: another program is using it"), qPrintable(notes()));

    // Nothing to export yet: no file is asked for, none is written, and the user is told why.
    QTemporaryDir out;
    m_prompts->clear();
    m_prompts->setNextFileName(out.filePath("tables.csv"));
    guitest::click(guitest::find<QPushButton>(m_window.get(), "exportButton"));
    QVERIFY(!m_prompts->messages().isEmpty());
    QVERIFY2(m_prompts->messages().last().text.startsWith("The results could not be read, so nothing was exported."),
             qPrintable(m_prompts->messages().last().text));
    for (const FakePrompts::Shown &shown : std::as_const(m_prompts->shown))
        QVERIFY(shown.kind != FakePrompts::Shown::SaveFile);
    QVERIFY(QDir(out.path()).isEmpty());

    // The lock ends: the page follows by itself, and the export writes the tables.
    lock.release();
    QTRY_COMPARE(shownGroup(0), (QStringList{"Denmark 7 through", "Senegal 5 through", "Uruguay 2", "France 1"}));
    QVERIFY(!notes().contains("Waiting"));
    QCOMPARE(shownMatch(50)->first.team, "Denmark");
    guitest::click(guitest::find<QPushButton>(m_window.get(), "exportButton"));
    QCOMPARE(readCsvRows(out.filePath("tables.csv")), 33);
}

void TestStandings::drawingLots()
{
    // Six 1-1 draws: Group A is level on everything.
    auto db1 = Database::open(m_folder->db1()).db;
    const QList<int> groupA = groupMatches(m_folder->db1(), "A");
    for (int match : groupA)
        QVERIFY(db1->exec("UPDATE Table1 SET Result = '1-1' WHERE Nu = ?", {match}));
    const QStringList table1Columns = db1->columnNames("Table1");
    openWindow();
    guitest::clickTab(*m_window, "Standings");
    QCOMPARE(shownGroup(0), (QStringList{"Denmark 3", "France 3", "Senegal 3", "Uruguay 3"}));
    QCOMPARE(shownMatch(50)->first.shown(), "Winner A");

    // Drawn: the order stands, the bracket resolves, the lot is kept in a table of its own.
    QPushButton *lot = page()->groupTablesView()->lotButton("A");
    QVERIFY(lot && lot->isVisible());
    QCOMPARE(lot->text(), "Draw lots\u2026");
    m_prompts->setNextOrder({"Senegal", "Uruguay", "Denmark", "France"});
    guitest::click(lot);
    QCOMPARE(m_prompts->shown.last().kind, FakePrompts::Shown::Order);
    QCOMPARE(m_prompts->shown.last().choices, (QStringList{"Denmark", "France", "Senegal", "Uruguay"}));
    QCOMPARE(shownGroup(0), (QStringList{"Senegal 3 through", "Uruguay 3 through", "Denmark 3", "France 3"}));
    QCOMPARE(shownMatch(50)->first.team, "Senegal");
    QCOMPARE(shownMatch(51)->second.team, "Uruguay");
    QCOMPARE(readBack(m_folder->db1(), "SELECT Team FROM Table1 WHERE Nu = 50").toString(), "Senegal");
    QCOMPARE(readColumn(m_folder->db1(), "SELECT Grp || ': ' || replace(Teams, char(10), ', ') FROM vantaro_lots"),
             QStringList{"A: Senegal, Uruguay, Denmark, France"});
    QCOMPARE(Database::open(m_folder->db1()).db->columnNames("Table1"), table1Columns);

    // The same button undoes it, once asked.
    QCOMPARE(lot->text(), "Undo the lot");
    m_prompts->setNextAnswer(Prompts::Answer::Yes);
    guitest::click(lot);
    QCOMPARE(readBack(m_folder->db1(), "SELECT count(*) FROM vantaro_lots").toInt(), 0);
    QCOMPARE(shownMatch(50)->first.shown(), "Winner A");
    QCOMPARE(lot->text(), "Draw lots\u2026");

    // Drawn again, then a result breaks the tie: the lot goes by itself.
    m_prompts->setNextOrder({"Uruguay", "Senegal", "Denmark", "France"});
    guitest::click(lot);
    QCOMPARE(shownMatch(50)->first.team, "Uruguay");
    typeResult(groupA.first(), "2-1"); // France beat Senegal
    guitest::clickTab(*m_window, "Standings");
    QTRY_COMPARE(readBack(m_folder->db1(), "SELECT count(*) FROM vantaro_lots").toInt(), 0);
    QTRY_COMPARE(shownGroup(0), (QStringList{"France 5 through", "Denmark 3", "Uruguay 3", "Senegal 2"}));
    QCOMPARE(shownMatch(50)->first.team, "France");
    QCOMPARE(shownMatch(51)->second.shown(), "Runner-up A"); // Denmark and Uruguay: a lot of their own
    QCOMPARE(page()->groupTablesView()->lotButton("A")->text(), "Draw lots\u2026");
    for (const FakePrompts::Shown &message : m_prompts->messages())
        QVERIFY2(message.icon == Prompts::Icon::Question, qPrintable(message.text)); // the undo's, nothing went wrong
}

void TestStandings::correctionMarksKnockoutResult()
{
    QVERIFY(store2002Results(m_folder->db1(), range(1, 48)));
    openWindow();
    QTRY_VERIFY(m_window->results()->isRead());
    const auto markOf = [this](int match, int role) {
        return grid()->model()->index(match - 1, kResultColumn).data(role);
    };
    typeResult(50, "0-0 (3-2 pens)"); // Denmark v England: their teams, no mark
    guitest::clickTab(*m_window, "Standings");
    QTRY_COMPARE(shownMatch(57)->first.team, "Denmark");
    QVERIFY(shownMatch(50)->mark.isEmpty());

    // Denmark lose to France: Senegal win Group A, and the result stands for other teams.
    typeResult(33, "0-2");
    guitest::clickTab(*m_window, "Standings");
    const QString mark = "Match 50: teams changed since this result was typed for Denmark v England";
    QTRY_COMPARE(shownMatch(50)->mark, mark);
    QCOMPARE(shownMatch(50)->first.team, "Senegal");
    QVERIFY2(notes().startsWith(mark), qPrintable(notes()));
    QVERIFY(shownMatch(51)->mark.isEmpty()); // no result, nothing typed in its summary
    QVERIFY(markOf(50, Qt::ToolTipRole).toString().startsWith(mark));
    QVERIFY(!markOf(50, Qt::DecorationRole).isNull());
    QVERIFY(markOf(49, Qt::DecorationRole).isNull());
    QCOMPARE(readBack(m_folder->db1(), "SELECT Result FROM Table1 WHERE Nu = 50").toString(), "0-0 (3-2 pens)");

    // Kept for Senegal v England: the mark goes, the result stays.
    QVERIFY(chooseFromMatchMenu(50, "keepTyped"));
    QTRY_VERIFY(shownMatch(50)->mark.isEmpty());
    QVERIFY(markOf(50, Qt::DecorationRole).isNull());
    QCOMPARE(shownMatch(57)->first.team, "Senegal");

    // Corrected back: marked again, now for the teams it was kept for; cleared this time.
    typeResult(33, "2-0");
    guitest::clickTab(*m_window, "Standings");
    QTRY_COMPARE(shownMatch(50)->mark, "Match 50: teams changed since this result was typed for Senegal v England");
    QVERIFY(execOn(m_folder->db2(), "UPDATE \"50\" SET Team1 = 'Senegal'")); // typed in its summary
    m_prompts->setNextAnswer(Prompts::Answer::Yes);
    QVERIFY(chooseFromMatchMenu(50, "clearTyped"));
    QCOMPARE(m_prompts->messages().last().buttons, Prompts::Buttons::YesNo);
    QTRY_VERIFY(shownMatch(50)->mark.isEmpty());
    QCOMPARE(readBack(m_folder->db1(), "SELECT Result FROM Table1 WHERE Nu = 50").toString(), QString());
    QTRY_COMPARE(gridText(50, kResultColumn), QString());
    QCOMPARE(readText(m_folder->db2(), "SELECT Team1 || ' v ' || Team2 FROM \"50\""), "Denmark v England");
    QCOMPARE(shownMatch(57)->first.shown(), "Winner 50");

    // A result typed before the teams are known is marked too, and cannot be kept until they are.
    typeResult(57, "1-0");
    guitest::clickTab(*m_window, "Standings");
    QTRY_COMPARE(shownMatch(57)->mark, "Match 57: this result was typed before its teams were known");
    QVERIFY(!chooseFromMatchMenu(57, "keepTyped"));
    if (auto *menu = QApplication::activePopupWidget())
        menu->close();
}

void TestStandings::typedScoreSheetReachesTheScorersAtOnce()
{
    const QString scorer = readBack(m_folder->db1(), "SELECT Name FROM Senegal WHERE No = 19").toString();
    const QString keeper = readBack(m_folder->db1(), "SELECT Name FROM Senegal WHERE No = 1").toString();
    openWindow();
    guitest::clickTab(*m_window, "Standings");
    guitest::click(guitest::find<QPushButton>(m_window.get(), "scorersButton"));
    QTreeWidget *scorers = page()->scorersView()->scorersList();
    QCOMPARE(scorers->topLevelItemCount(), 0);

    // Group A's table -> Senegal's page -> its first match -> that match's summary.
    guitest::click(guitest::find<QPushButton>(m_window.get(), "groupTablesButton"));
    GroupTablesView *tables = page()->groupTablesView();
    clickTeamRow(tables, "Senegal");
    TeamWindow *team = m_window->teamWindow();
    QVERIFY(team);
    QVERIFY(QTest::qWaitForWindowExposed(team));
    QCOMPARE(team->team(), "Senegal");
    QTreeWidget *matches = team->matchesList();
    QCOMPARE(matches->topLevelItemCount(), 3);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    guitest::click(guitest::find<QPushButton>(m_window.get(), "scorersButton")); // the view stays shown
    QTest::mouseClick(matches->viewport(), Qt::LeftButton, {}, matches->visualItemRect(matches->topLevelItem(0)).center());
    QTRY_COMPARE(openSummaries().size(), 1);
    MatchSummaryWindow *summary = openSummaries().first();
    QCOMPARE(summary->matchNumber(), "1");
    QVERIFY(QTest::qWaitForWindowActive(summary));

    // Score sheet and line-up typed, Done: the view shows them without anything else asked.
    // Typed as a user without accented keys types them, in capitals, with a blank too many.
    guitest::typeInto(guitest::find<QLineEdit>(summary, "Text37"), plain(scorer).toUpper() + "  30', Ronaldinio 44'");
    guitest::typeInto(guitest::find<QLineEdit>(summary, "Text18"), plain(keeper));
    guitest::typeInto(guitest::find<QLineEdit>(summary, "Text19"), plain(scorer));
    guitest::click(guitest::find<QPushButton>(summary, "Command1"));
    QTRY_COMPARE(scorers->topLevelItemCount(), 1);
    const QTreeWidgetItem *row = scorers->topLevelItem(0);
    QCOMPARE((QStringList{row->text(0), row->text(1), row->text(2), row->text(3), row->text(4), row->text(5)}),
             (QStringList{"1", scorer, "Senegal", "1", "0", "1"}));
    const QLabel *notes = m_window->findChild<QLabel *>("standingsNotes");
    QVERIFY2(notes->text().contains("Match 1, Senegal: \"Ronaldinio 44'\" is not a player of Senegal"),
             qPrintable(notes->text()));
    // The team page follows as well: a goal and a match for number 19.
    QTRY_VERIFY(!team->squadList()->findItems("19", Qt::MatchExactly, 0).isEmpty());
    const QTreeWidgetItem *nineteen = team->squadList()->findItems("19", Qt::MatchExactly, 0).first();
    QCOMPARE(nineteen->text(3), "1");
    QCOMPARE(nineteen->text(4), "1");
}

void TestStandings::teamPageAfterTheFill()
{
    openWindow();
    guitest::clickTab(*m_window, "Standings");
    m_prompts->setNextAnswer(Prompts::Answer::Yes);
    guitest::click(guitest::find<QPushButton>(m_window.get(), "fillResultsButton"));

    // From the Teams page, by keyboard: Brazil's name takes the focus, Enter shows its page.
    guitest::clickTab(*m_window, "Teams");
    auto *brazil = guitest::find<QLabel>(m_window.get(), "Label24");
    QCOMPARE(brazil->text(), "Brazil");
    brazil->setFocus(Qt::TabFocusReason);
    guitest::pressKey(Qt::Key_Return);
    TeamWindow *team = m_window->teamWindow();
    QVERIFY(team);
    QVERIFY(QTest::qWaitForWindowActive(team));
    QCOMPARE(team->windowTitle(), "Brazil in Vantaro 2002");
    QCOMPARE(team->reachedLabel()->text(), "Champions");
    QCOMPARE(team->roadLabel()->text().split('\n').last(), "Final: beat Germany 2-0");
    QCOMPARE(team->squadList()->topLevelItemCount(), 23);
    const QTreeWidgetItem *nine = team->squadList()->topLevelItem(8);
    QCOMPARE(nine->text(0), "9");
    QCOMPARE(nine->text(2), "Forward");
    QCOMPARE(nine->text(3), "8");
    QCOMPARE(nine->text(4), "7");
    QCOMPARE(team->matchesList()->topLevelItemCount(), 7);
    QCOMPARE(team->matchesList()->topLevelItem(6)->text(4), "W 2-0");
    QVERIFY(!team->managerLabel()->text().isEmpty());

    // The squad window from the page, and the page again from the squad window.
    guitest::click(team->squadButton());
    auto *players = static_cast<PlayersPage *>(m_window->pages().at(3));
    QTRY_VERIFY(players->squadWindow() && players->squadWindow()->isVisible());
    SquadWindow *squad = players->squadWindow();
    QCOMPARE(squad->windowTitle(), "Brazil Squad for Vantaro 2002");
    guitest::clickTab(*m_window, "Standings");
    guitest::click(guitest::find<QPushButton>(m_window.get(), "groupTablesButton"));
    clickTeamRow(page()->groupTablesView(), "Argentina");
    QTRY_COMPARE(team->team(), "Argentina");
    QCOMPARE(team->reachedLabel()->text(), "Group stage, 3rd in Group F");
    QCOMPARE(team->roadLabel()->text(), "Out in the group stage.");
    guitest::click(squad->teamPageButton());
    QTRY_COMPARE(team->team(), "Brazil");
    QCOMPARE(m_window->teamWindow(), team); // one window for every team

    // A team in the bracket shows its page; the box's number still opens the Match Summary.
    guitest::clickTab(*m_window, "Standings");
    guitest::click(guitest::find<QPushButton>(m_window.get(), "bracketButton"));
    BracketView *bracket = page()->bracketView();
    const QRect finalBox = bracket->boxOf(64);
    QTest::mouseClick(bracket, Qt::LeftButton, {}, QPoint(finalBox.center().x(), finalBox.top() + finalBox.height() / 4));
    QTRY_COMPARE(team->team(), "Germany");
    QCOMPARE(team->reachedLabel()->text(), "Runners-up");
    QCOMPARE(openSummaries().size(), 0);
    QTest::mouseClick(bracket, Qt::LeftButton, {}, QPoint(finalBox.left() + 3, finalBox.center().y()));
    QTRY_COMPARE(openSummaries().size(), 1);
    QCOMPARE(openSummaries().first()->matchNumber(), "64");
}

QTEST_MAIN(TestStandings)
#include "tst_standings.moc"
