// Storing edits when things go wrong, as the user meets it: a result stored as soon as it is
// typed; a file another program holds locked (the window keeps answering while the write is
// retried, and the user is told once); a read-only mount; a full disk; a table larger than one
// batch; windows and the program closed with edits that cannot be stored.
#include "app/mainwindow.h"
#include "common/databasefile.h"
#include "common/testsupport.h"
#include "data/database.h"
#include "data/datasource.h"
#include "data/gridmodel.h"
#include "matches/fixturespage.h"
#include "matches/matchsummarywindow.h"
#include "teams/playerspage.h"
#include "teams/squadwindow.h"
#include "tournament/resultsservice.h"
#include "ui/datagrid.h"
#include "ui/statusbar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kResultColumn = 6;
// Long enough for a write's background retries to run out.
constexpr int kRetriesOutMs = DataSource::retryWindowMs + 5000;

// Another program with a database file open.
class OtherProgram {
public:
    explicit OtherProgram(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherProgram()
    {
        release();
        sqlite3_close(m_db);
    }
    // Holds the file as a writer does: nobody else reads or writes it until release().
    bool lock() { return exec("BEGIN EXCLUSIVE"); }
    void release() { sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr); }
    // A write of its own that waits for nobody's lock.
    bool write(const char *sql) { return exec("BEGIN IMMEDIATE") && exec(sql) && exec("COMMIT"); }

private:
    bool exec(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    sqlite3 *m_db = nullptr;
};

// The event loop's longest stall: the gaps between the ticks of a 5 ms timer while the test
// waits, and how long each user action keeps the loop from running.
class StallMeter : public QObject {
public:
    StallMeter()
    {
        connect(&m_ticker, &QTimer::timeout, this, [this] { note(m_clock.restart()); });
        m_ticker.start(5);
        m_clock.start();
    }
    template<typename Action>
    void act(Action action)
    {
        m_clock.restart();
        action();
        note(m_clock.restart());
    }
    qint64 longest() const { return m_longest; }

private:
    void note(qint64 ms) { m_longest = qMax(m_longest, ms); }
    QTimer m_ticker;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// Questions can be answered after something changed, as when the user has closed the other program.
class AnsweringPrompts : public FakePrompts {
public:
    std::function<void()> beforeAnswer;
    int choose(QWidget *parent, const QString &text, const QString &title, Icon icon,
               const QStringList &buttons) override
    {
        if (beforeAnswer)
            beforeAnswer();
        return FakePrompts::choose(parent, text, title, icon, buttons);
    }
};

// What keeps a write from landing: made before the program opens the file (a full disk), put in
// its way once the window shows the record (arm()).
class Obstacle {
public:
    Obstacle(const QString &kind, const QString &folder, const QString &database, const QString &table)
        : m_kind(kind)
        , m_database(database)
        , m_table(table)
    {
        if (kind == "full disk") {
            m_full = std::make_unique<FullFolder>(folder);
            m_why = m_full->why();
        }
    }
    bool isPossible() const { return !m_full || m_full->isValid(); }
    QString why() const { return m_why; }
    bool arm()
    {
        if (m_kind == "locked") {
            m_other = std::make_unique<OtherProgram>(m_database);
            return m_other->lock();
        }
        if (m_kind == "refused") { // any other write error the engine reports
            return execOn(m_database, QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 BEGIN "
                                                     "SELECT RAISE(ABORT, 'disk I/O error'); END")
                                          .arg(Database::quoteIdentifier(m_table)));
        }
        return true;
    }
    void remove()
    {
        if (m_other)
            m_other->release();
        if (m_full)
            m_full->makeRoom();
        if (m_kind == "refused")
            execOn(m_database, QStringLiteral("DROP TRIGGER refuse"));
    }

private:
    QString m_kind;
    QString m_database;
    QString m_table;
    std::unique_ptr<OtherProgram> m_other;
    std::unique_ptr<FullFolder> m_full;
    QString m_why;
};

// Types over what a box holds, as a user does: click, select all, type.
void typeOver(QLineEdit *box, const QString &text)
{
    guitest::click(box);
    guitest::pressKey(Qt::Key_A, Qt::ControlModifier);
    guitest::typeText(text);
}

QStringList closeChoices()
{
    return {"Save again", "Discard the changes", "Keep editing"};
}

} // namespace

class TestStoring : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void resultStoredWhenFinished_data();
    void resultStoredWhenFinished();
    void lockedFileKeepsWindowAnswering();
    void manyRowsLeaveFileUnlocked();
    void readOnlyToldOnceAndShown();
    void summaryKeptWhenNotStored_data();
    void summaryKeptWhenNotStored();
    void summaryClosesWhenLockPasses();
    void squadKeptWhenNotStored_data();
    void squadKeptWhenNotStored();
    void quitWithUnstoredResult_data();
    void quitWithUnstoredResult();

private:
    void openWindow();
    MatchSummaryWindow *openSummary(int match);
    SquadWindow *openSquad(const QString &team);
    QStringList messageTexts() const;

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<AnsweringPrompts> m_prompts;
    std::unique_ptr<MainWindow> m_window;
    DataGrid *m_grid = nullptr;
    DataSource *m_fixtures = nullptr;
};

void TestStoring::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->isValid());
    m_prompts = std::make_unique<AnsweringPrompts>();
}

void TestStoring::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<MatchSummaryWindow *>(w) || qobject_cast<SquadWindow *>(w))
            delete w;
    m_window.reset();
    m_prompts.reset();
    m_folder.reset();
}

void TestStoring::openWindow()
{
    m_window = std::make_unique<MainWindow>();
    QSignalSpy caughtUp(m_window->results(), &tournament::ResultsService::changed);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(caughtUp.count() > 0 || caughtUp.wait()); // start-up has read Table1 before a test locks it
    guitest::clickTab(*m_window, "Fixtures and Results");
    m_grid = m_window->fixturesPage()->grid();
    m_fixtures = m_window->fixturesPage()->dataSource();
}

MatchSummaryWindow *TestStoring::openSummary(int match)
{
    if (!m_window)
        openWindow();
    guitest::clickCell(m_grid, match - 1, 0);
    guitest::click(m_window->findChild<QPushButton *>("Command10"));
    MatchSummaryWindow *w = m_window->fixturesPage()->matchSummaryWindow();
    if (!w || !QTest::qWaitForWindowActive(w))
        return nullptr;
    return w;
}

// Opens the team's squad from the Players page and allows editing.
SquadWindow *TestStoring::openSquad(const QString &team)
{
    if (!m_window)
        openWindow();
    guitest::clickTab(*m_window, "Players");
    guitest::chooseComboItem(m_window->findChild<QComboBox *>("Combo1"), team);
    guitest::click(m_window->findChild<QPushButton *>("Command2"));
    auto *page = qobject_cast<PlayersPage *>(m_window->pages().at(3));
    SquadWindow *w = page->squadWindow();
    if (!w || !QTest::qWaitForWindowActive(w))
        return nullptr;
    m_prompts->setNextAnswer(Prompts::Answer::Yes);
    guitest::click(w->allowEditing());
    m_prompts->clear(); // the confirmation
    return w;
}

QStringList TestStoring::messageTexts() const
{
    QStringList texts;
    for (const FakePrompts::Shown &m : m_prompts->messages())
        texts << m.text;
    return texts;
}

void TestStoring::resultStoredWhenFinished_data()
{
    QTest::addColumn<QString>("finish");
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Shift+Tab") << "backtab";
    QTest::newRow("a click on another cell of the row") << "click";
    QTest::newRow("another window") << "window";
}

void TestStoring::resultStoredWhenFinished()
{
    // A result is on disk as soon as the user finishes typing it, while its row stays current.
    QFETCH(QString, finish);
    openWindow();
    guitest::typeIntoCell(m_grid, 2, kResultColumn, "4-2");
    QWidget other;
    if (finish == "enter") {
        guitest::pressKey(Qt::Key_Return);
    } else if (finish == "backtab") {
        guitest::pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (finish == "click") {
        guitest::clickCell(m_grid, 2, 3);
    } else {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    QCOMPARE(m_fixtures->currentRow(), 2);
    QTRY_COMPARE(readText(m_folder->db1(), "select Result from Table1 where Nu = 3"), QStringLiteral("4-2"));
    QVERIFY(!m_fixtures->hasPendingEdits());
    QVERIFY(m_prompts->messages().isEmpty());
}

void TestStoring::lockedFileKeepsWindowAnswering()
{
    // Another program holds DB1.mdb: typing, Enter and moving between rows never stall the window
    // for 100 ms; the write is retried, the user is told once, and the result waits on screen.
    openWindow();
    OtherProgram other(m_folder->db1());
    QVERIFY(other.lock());
    StallMeter meter; // each user event on its own, as the event loop would take them
    meter.act([this] { guitest::clickCell(m_grid, 0, kResultColumn); });
    meter.act([] { guitest::pressKey(Qt::Key_F2); });
    meter.act([] { guitest::pressKey(Qt::Key_A, Qt::ControlModifier); });
    for (const QChar c : QStringLiteral("2-0"))
        meter.act([c] { guitest::typeText(c); });
    meter.act([] { guitest::pressKey(Qt::Key_Return); });
    for (int row : {1, 2, 3})
        meter.act([this, row] { guitest::clickCell(m_grid, row, 0); });
    QVERIFY(m_fixtures->isRetrying());
    QVERIFY2(m_prompts->messages().isEmpty(), qPrintable(messageTexts().join(u'|'))); // the lock may yet pass

    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->messages().size(), 1, kRetriesOutMs);
    const QString told = m_prompts->messages().first().text;
    QVERIFY2(told.contains("DB1.mdb") && told.contains("Another program"), qPrintable(told));
    meter.act([this] { guitest::clickCell(m_grid, 4, 0); }); // tried again, in silence
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixtures->isRetrying(), kRetriesOutMs);
    QCOMPARE(m_prompts->messages().size(), 1);

    qInfo("Longest stall of the event loop while another program held DB1.mdb: %lld ms", meter.longest());
    QVERIFY2(meter.longest() < 100, qPrintable(QString::number(meter.longest())));
    RecordGridModel *model = m_grid->model();
    QCOMPARE(model->data(model->index(0, kResultColumn)).toString(), QStringLiteral("2-0"));
    QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("\u270E")); // waiting to be stored

    other.release();
    guitest::clickCell(m_grid, 5, 0);
    QCOMPARE(readText(m_folder->db1(), "select Result from Table1 where Nu = 1"), QStringLiteral("2-0"));
}

void TestStoring::manyRowsLeaveFileUnlocked()
{
    // Table1 grown by another tool to more rows than one batch: with the Fixtures page open and
    // scrolled, other programs and the squad window still write to DB1.mdb at once.
    QVERIFY(execOn(m_folder->db1(), "WITH RECURSIVE k(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM k WHERE x < 5) "
                                    "INSERT INTO Table1 SELECT Nu + 64 * x, Grp, Date, Team, Oponent, GMT, Result "
                                    "FROM Table1, k"));
    openWindow();
    QVERIFY(m_fixtures->canFetchMore());
    guitest::clickCell(m_grid, 0, 0);
    guitest::pressKey(Qt::Key_End, Qt::ControlModifier);
    QTRY_VERIFY(m_fixtures->rowCount() > DataSource::batchRows);

    OtherProgram other(m_folder->db1());
    QVERIFY(other.write("UPDATE Table1 SET Result = '9-9' WHERE Nu = 300"));

    SquadWindow *squad = openSquad("Brazil");
    QVERIFY(squad);
    const int name = squad->dataSource()->fieldIndex("Name");
    guitest::typeIntoCell(squad->grid(), 4, name, "Unlocked Forward");
    guitest::pressKey(Qt::Key_Return);
    QTRY_COMPARE(readText(m_folder->db1(), "select Name from Brazil where rowid = 5"), QStringLiteral("Unlocked Forward"));
    QVERIFY(m_prompts->messages().isEmpty());
}

void TestStoring::readOnlyToldOnceAndShown()
{
    // Both databases on a read-only mount: the status bar says so from start-up, each file is
    // told once at its first edit, and the edits wait on screen.
    ReadOnlyFolder readOnly(m_folder->path());
    if (!readOnly.isValid())
        QSKIP(qPrintable(readOnly.why()));
    openWindow();
    StatusBar *bar = m_window->statusBar();
    const QString countdown = bar->panelText(1);
    const QString both = QStringLiteral("DB1.mdb and DB2.mdb are read-only: changes cannot be stored");
    QCOMPARE(bar->panelText(2), both);
    QVERIFY(bar->panel(2)->isVisible());

    guitest::typeIntoCell(m_grid, 0, kResultColumn, "1-0");
    guitest::pressKey(Qt::Key_Return);
    QTRY_COMPARE(m_prompts->messages().size(), 1);
    QVERIFY2(m_prompts->messages().first().text.startsWith("DB1.mdb is read-only"), qPrintable(messageTexts().join('|')));
    guitest::typeIntoCell(m_grid, 1, kResultColumn, "0-0");
    guitest::pressKey(Qt::Key_Return);
    guitest::clickCell(m_grid, 2, 0); // the next write attempt, done by now
    QCOMPARE(m_prompts->messages().size(), 1);
    QCOMPARE(m_grid->model()->data(m_grid->model()->index(1, kResultColumn)).toString(), QStringLiteral("0-0"));

    // The Match Summary's file: told once too, the window stays; closing again asks.
    MatchSummaryWindow *summary = openSummary(9);
    QVERIFY(summary);
    const QString referee = readText(m_folder->db2(), "select Ref from \"9\"");
    typeOver(summary->findChild<QLineEdit *>("Text38"), "Read-only Referee");
    guitest::click(summary->findChild<QPushButton *>("Command1"));
    QCOMPARE(m_prompts->messages().size(), 2);
    QVERIFY(summary->isVisible());
    QCOMPARE(bar->panelText(2), both);
    m_prompts->setNextChoice("Discard the changes");
    QPointer<MatchSummaryWindow> gone(summary);
    QVERIFY(summary->close());
    QCOMPARE(m_prompts->questions().size(), 1);
    QCOMPARE(m_prompts->questions().first().choices, closeChoices());
    QTRY_VERIFY(!gone);
    QCOMPARE(bar->panelText(1), countdown);

    // Writable again: the next write stores what waited, and the status bar says nothing more.
    readOnly.release();
    guitest::clickCell(m_grid, 3, 0);
    QCOMPARE(readText(m_folder->db1(), "select group_concat(Result, '|') from Table1 where Nu <= 2"), QStringLiteral("1-0|0-0"));
    QCOMPARE(bar->panelText(2), QString());
    QVERIFY(!bar->panel(2)->isVisible());
    QCOMPARE(readText(m_folder->db2(), "select Ref from \"9\""), referee);
    QCOMPARE(m_prompts->messages().size(), 2);
}

void TestStoring::summaryKeptWhenNotStored_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("DB2.mdb locked by another program") << "locked";
    QTest::newRow("the write refused") << "refused";
    QTest::newRow("a full disk") << "full disk";
}

void TestStoring::summaryKeptWhenNotStored()
{
    // Done with a summary that cannot be stored: the window stays with the edit in its box and
    // says so once; a later close asks, and "Save again" stores it once the trouble is gone.
    QFETCH(QString, obstacle);
    Obstacle trouble(obstacle, m_folder->path(), m_folder->db2(), "5");
    if (!trouble.isPossible())
        QSKIP(qPrintable(trouble.why()));
    MatchSummaryWindow *w = openSummary(5);
    QVERIFY(w);
    QVERIFY(trouble.arm());
    QPointer<MatchSummaryWindow> window(w);
    auto *box = w->findChild<QLineEdit *>("Text1");
    typeOver(box, "Keeper Kept");
    guitest::click(w->findChild<QPushButton *>("Command1")); // Done
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->messages().size(), 1, kRetriesOutMs);
    QVERIFY2(m_prompts->messages().first().text.contains("DB2.mdb"), qPrintable(messageTexts().join('|')));
    QVERIFY(window && w->isVisible());
    QCOMPARE(box->text(), QStringLiteral("Keeper Kept"));
    QVERIFY(m_prompts->questions().isEmpty());

    // Closing again asks; "Keep editing" keeps it all.
    guitest::click(w->findChild<QPushButton *>("Command1"));
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->questions().size(), 1, kRetriesOutMs);
    QCOMPARE(m_prompts->questions().first().choices, closeChoices());
    QCOMPARE(m_prompts->messages().size(), 1); // said once
    QVERIFY(window && w->isVisible());
    QCOMPARE(box->text(), QStringLiteral("Keeper Kept"));

    // The trouble goes while the question is up: "Save again" stores and closes.
    m_prompts->beforeAnswer = [&trouble] { trouble.remove(); };
    m_prompts->setNextChoice("Save again");
    w->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window, kRetriesOutMs);
    QCOMPARE(m_prompts->questions().size(), 2);
    QCOMPARE(readText(m_folder->db2(), "select \"1F\" from \"5\""), QStringLiteral("Keeper Kept"));
}

void TestStoring::summaryClosesWhenLockPasses()
{
    // Done while another program holds DB2.mdb for a moment: the window waits, answering, and
    // closes by itself once the summary is stored. Nothing is asked.
    openWindow();
    MatchSummaryWindow *w = openSummary(12);
    QVERIFY(w);
    QPointer<MatchSummaryWindow> window(w);
    typeOver(w->findChild<QLineEdit *>("Text39"), "Stadium After Lock");
    OtherProgram other(m_folder->db2());
    QVERIFY(other.lock());
    guitest::click(w->findChild<QPushButton *>("Command1"));
    QVERIFY(window && w->isVisible());
    QCOMPARE(w->cursor().shape(), Qt::BusyCursor);
    QTimer::singleShot(DataSource::retryIntervalMs * 3, w, [&other] { other.release(); });
    QTRY_VERIFY_WITH_TIMEOUT(!window, kRetriesOutMs);
    QCOMPARE(readText(m_folder->db2(), "select Stad from \"12\""), QStringLiteral("Stadium After Lock"));
    QVERIFY(m_prompts->messages().isEmpty());
    QVERIFY(m_prompts->questions().isEmpty());
}

void TestStoring::squadKeptWhenNotStored_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("DB1.mdb locked by another program") << "locked";
    QTest::newRow("a full disk") << "full disk";
}

void TestStoring::squadKeptWhenNotStored()
{
    // A squad edit that cannot be stored is told once when it is typed; closing the window then
    // asks, "Keep editing" keeps the window and the edit, and a close after the trouble stores it.
    QFETCH(QString, obstacle);
    Obstacle trouble(obstacle, m_folder->path(), m_folder->db1(), "Sweden");
    if (!trouble.isPossible())
        QSKIP(qPrintable(trouble.why()));
    SquadWindow *w = openSquad("Sweden");
    QVERIFY(w);
    QVERIFY(trouble.arm());
    QPointer<SquadWindow> window(w);
    const int name = w->dataSource()->fieldIndex("Name");
    guitest::typeIntoCell(w->grid(), 3, name, "Stubborn Swede");
    guitest::pressKey(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->messages().size(), 1, kRetriesOutMs);
    QVERIFY2(m_prompts->messages().first().text.contains("DB1.mdb"), qPrintable(messageTexts().join('|')));

    m_prompts->setNextChoice("Keep editing");
    w->close();
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->questions().size(), 1, kRetriesOutMs);
    QVERIFY(window && w->isVisible());
    QCOMPARE(w->grid()->model()->data(w->grid()->model()->index(3, name)).toString(), QStringLiteral("Stubborn Swede"));
    QCOMPARE(m_prompts->messages().size(), 1);

    trouble.remove();
    QVERIFY(w->close());
    QTRY_VERIFY(!window);
    QCOMPARE(readText(m_folder->db1(), "select Name from Sweden where rowid = 4"), QStringLiteral("Stubborn Swede"));
}

void TestStoring::quitWithUnstoredResult_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Cancel") << "Cancel" << false << "";
    QTest::newRow("Quit without saving") << "Quit without saving" << true << "";
    QTest::newRow("Save again, the lock gone") << "Save again" << true << "3-3";
}

void TestStoring::quitWithUnstoredResult()
{
    // The main window closed while another program holds DB1.mdb: no freeze, then one question
    // naming the result that could not be stored.
    QFETCH(QString, answer);
    QFETCH(bool, ends);
    QFETCH(QString, stored);
    openWindow();
    OtherProgram other(m_folder->db1());
    QVERIFY(other.lock());
    guitest::typeIntoCell(m_grid, 6, kResultColumn, "3-3");
    StallMeter meter;
    bool closed = true;
    meter.act([this, &closed] { closed = m_window->close(); });
    QVERIFY(!closed); // waiting for the write, answering
    QVERIFY(m_window->isVisible());
    QVERIFY(meter.longest() < 100);

    if (answer == "Save again")
        m_prompts->beforeAnswer = [&other] { other.release(); };
    m_prompts->setNextChoice(answer);
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->questions().size(), 1, kRetriesOutMs);
    const FakePrompts::Shown question = m_prompts->questions().first();
    QCOMPARE(question.choices, (QStringList{"Save again", "Quit without saving", "Cancel"}));
    QVERIFY2(question.text.contains("the results typed into Fixtures and Results (DB1.mdb)"), qPrintable(question.text));
    QTRY_COMPARE(m_window->isVisible(), !ends);
    if (!ends)
        QCOMPARE(m_grid->model()->data(m_grid->model()->index(6, kResultColumn)).toString(), QStringLiteral("3-3"));
    other.release();
    QCOMPARE(readText(m_folder->db1(), "select Result from Table1 where Nu = 7"), stored);
}

QTEST_MAIN(TestStoring)
#include "tst_storing.moc"
