// Storing edits when things go wrong, as the user meets it: a result stored as soon as it is
// typed; a file another program holds locked (no statement waits for it: writes and reads are
// retried from the event loop until they succeed, and the user is told once); another program
// storing into the same file; a read-only mount; a full disk; a table larger than one batch;
// windows and the program closed with edits that cannot be stored.
#include "app/mainwindow.h"
#include "common/databasefile.h"
#include "common/testsupport.h"
#include "data/database.h"
#include "data/datasource.h"
#include "data/gridmodel.h"
#include "data/recovery.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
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
    void readWaitsWhileLocked_data();
    void readWaitsWhileLocked();
    void anotherProgramStores();
    void manyRowsLeaveFileUnlocked();
    void readOnlyToldOnceAndShown();
    void summaryKeptWhenNotStored_data();
    void summaryKeptWhenNotStored();
    void summaryClosesWhenLockPasses();
    void squadKeptWhenNotStored_data();
    void squadKeptWhenNotStored();
    void quitWithUnstoredResult_data();
    void quitWithUnstoredResult();
    void recoveredEditsOffered_data();
    void recoveredEditsOffered();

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
    // Another program holds DB1.mdb. No statement waits for it longer than a moment: the write is
    // retried from the event loop while the user goes on, the status bar counts what waits, the
    // user is told once, and the result lands by itself when the other program lets go.
    openWindow();
    OtherProgram other(m_folder->db1());
    QVERIFY(other.lock());
    guitest::typeIntoCell(m_grid, 0, kResultColumn, "2-0");
    guitest::pressKey(Qt::Key_Return);
    QTRY_VERIFY(m_fixtures->isRetrying());
    QCOMPARE(m_fixtures->database()->lockWait(), DataSource::lockWaitMs);
    StatusBar *bar = m_window->statusBar();
    QCOMPARE(bar->panelText(3), QStringLiteral("1 change waiting to be stored"));
    QVERIFY(bar->panel(3)->isVisible());
    QVERIFY2(m_prompts->messages().isEmpty(), qPrintable(messageTexts().join(u'|'))); // the lock may yet pass

    for (int row : {1, 2, 3})
        guitest::clickCell(m_grid, row, 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->messages().size(), 1, kRetriesOutMs);
    const QString told = m_prompts->messages().first().text;
    QVERIFY2(told.contains("DB1.mdb") && told.contains("Another program"), qPrintable(told));
    RecordGridModel *model = m_grid->model();
    QCOMPARE(model->data(model->index(0, kResultColumn)).toString(), QStringLiteral("2-0"));
    QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("\u270E")); // waiting to be stored

    // The user visits other pages; nobody asks for the result again.
    guitest::clickTab(*m_window, "History");
    guitest::clickTab(*m_window, "Teams");
    QVERIFY(m_fixtures->isRetrying());
    other.release();
    QTRY_COMPARE_WITH_TIMEOUT(readText(m_folder->db1(), "select Result from Table1 where Nu = 1"), QStringLiteral("2-0"),
                              kRetriesOutMs);
    QTRY_VERIFY(!bar->panel(3)->isVisible());
    QVERIFY(!m_fixtures->isRetrying());
    QCOMPARE(m_prompts->messages().size(), 1);
}

void TestStoring::readWaitsWhileLocked_data()
{
    QTest::addColumn<QString>("reader");
    QTest::newRow("the results grid, at start-up") << "grid";
    QTest::newRow("a search") << "search";
    QTest::newRow("a Match Summary") << "summary";
    QTest::newRow("a squad") << "squad";
}

void TestStoring::readWaitsWhileLocked()
{
    // What a window reads while another program holds the file says that it waits, with no
    // message; once the file is free it is shown without anyone asking again, and takes edits.
    QFETCH(QString, reader);
    OtherProgram db1(m_folder->db1());
    OtherProgram db2(m_folder->db2());
    if (reader == "grid")
        QVERIFY(db1.lock()); // before the program starts
    openWindow();
    QString note;
    std::function<bool()> shown;
    std::function<void()> edit;
    QString query;
    if (reader == "grid") {
        note = m_grid->readNote();
        shown = [this] { return m_fixtures->rowCount() == 64 && m_grid->readNote().isEmpty(); };
        edit = [this] {
            guitest::typeIntoCell(m_grid, 1, kResultColumn, "1-2");
            guitest::pressKey(Qt::Key_Return);
        };
        query = "select Result from Table1 where Nu = 2";
    } else if (reader == "search") {
        QVERIFY(db1.lock());
        guitest::clickListItem(m_window->findChild<QListWidget *>("List2"), "Search by Team");
        guitest::typeText("Bra");
        guitest::pressKey(Qt::Key_Return);
        note = m_grid->readNote();
        shown = [this] { return m_fixtures->rowCount() == 3 && m_grid->readNote().isEmpty(); };
        edit = [this] {
            guitest::typeIntoCell(m_grid, 2, kResultColumn, "1-2"); // Brazil's third match, match 41
            guitest::pressKey(Qt::Key_Return);
        };
        query = "select Result from Table1 where Nu = 41";
    } else if (reader == "summary") {
        QVERIFY(db2.lock());
        MatchSummaryWindow *w = openSummary(5);
        QVERIFY(w);
        note = w->notice();
        QVERIFY(!w->findChild<QLineEdit *>("Text39")->isEnabled());
        shown = [w] { return w->notice().isEmpty() && w->findChild<QLineEdit *>("Text39")->text() == "Kashima Stadium"; };
        edit = [w] {
            typeOver(w->findChild<QLineEdit *>("Text38"), "Referee After Lock");
            guitest::click(w->findChild<QPushButton *>("Command1"));
        };
        query = "select Ref from \"5\"";
    } else {
        QVERIFY(db1.lock());
        SquadWindow *w = openSquad("Brazil");
        QVERIFY(w);
        note = w->grid()->readNote();
        shown = [w] { return w->dataSource()->rowCount() > 0 && w->grid()->readNote().isEmpty(); };
        edit = [w] {
            guitest::typeIntoCell(w->grid(), 0, w->dataSource()->fieldIndex("Name"), "Patient Keeper");
            guitest::pressKey(Qt::Key_Return);
        };
        query = "select Name from Brazil where rowid = 1";
    }
    const QString file = reader == "summary" ? "DB2.mdb" : "DB1.mdb";
    QVERIFY2(note.startsWith("Waiting for " + file), qPrintable(note));
    QVERIFY2(m_prompts->messages().isEmpty(), qPrintable(messageTexts().join('|')));

    db1.release();
    db2.release();
    QTRY_VERIFY(shown());
    edit();
    const QString typed = reader == "summary" ? "Referee After Lock" : reader == "squad" ? "Patient Keeper" : "1-2";
    QTRY_COMPARE(readText(reader == "summary" ? m_folder->db2() : m_folder->db1(), query), typed);
    QVERIFY2(m_prompts->messages().isEmpty(), qPrintable(messageTexts().join('|')));
}

void TestStoring::anotherProgramStores()
{
    // A second program on the same DB1.mdb stores a result: this window shows it within a moment,
    // and a result typed here is stored when it differs from what the file holds, even when it
    // equals what this window showed a moment ago.
    openWindow();
    guitest::typeIntoCell(m_grid, 0, kResultColumn, "3-0");
    guitest::pressKey(Qt::Key_Return);
    QTRY_COMPARE(readText(m_folder->db1(), "select Result from Table1 where Nu = 1"), QStringLiteral("3-0"));

    OtherProgram other(m_folder->db1());
    QVERIFY(other.write("UPDATE Table1 SET Result = '0-3' WHERE Nu = 1"));
    guitest::typeIntoCell(m_grid, 0, kResultColumn, "3-0");
    guitest::pressKey(Qt::Key_Return);
    QTRY_COMPARE(readText(m_folder->db1(), "select Result from Table1 where Nu = 1"), QStringLiteral("3-0"));

    QVERIFY(other.write("UPDATE Table1 SET Result = '1-1' WHERE Nu = 1"));
    RecordGridModel *model = m_grid->model();
    QTRY_COMPARE_WITH_TIMEOUT(model->data(model->index(0, kResultColumn)).toString(), QStringLiteral("1-1"),
                              DataSource::changeCheckIntervalMs * 4);
    QVERIFY(m_prompts->messages().isEmpty());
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
    // The main window closed while another program holds DB1.mdb: it waits for the retried write,
    // then asks one question naming the result that could not be stored.
    QFETCH(QString, answer);
    QFETCH(bool, ends);
    QFETCH(QString, stored);
    openWindow();
    OtherProgram other(m_folder->db1());
    QVERIFY(other.lock());
    guitest::typeIntoCell(m_grid, 6, kResultColumn, "3-3");
    QVERIFY(!m_window->close()); // waiting for the write, answering
    QVERIFY(m_window->isVisible());
    QVERIFY(m_fixtures->isRetrying());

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

void TestStoring::recoveredEditsOffered_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Store them") << "Store them" << false << "2-1" << false;
    QTest::newRow("Store them, DB1.mdb locked") << "Store them" << true << "" << true;
    QTest::newRow("Discard them") << "Discard them" << false << "" << false;
    QTest::newRow("Decide later (Escape)") << "Decide later" << false << "" << true;
}

void TestStoring::recoveredEditsOffered()
{
    // Changes the last run kept in the recovery file are offered before the window is shown;
    // storing them may fail again, and then the file stays and the user is told.
    QFETCH(QString, answer);
    QFETCH(bool, locked);
    QFETCH(QString, stored);
    QFETCH(bool, kept);
    QTemporaryDir home;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const auto restore = qScopeGuard([&dataHome] { qputenv("XDG_DATA_HOME", dataHome); });
    RecoveredEdit edit;
    edit.database = QFileInfo(m_folder->db1()).absoluteFilePath();
    edit.table = "Table1";
    edit.rowid = 3;
    edit.keyField = "Nu";
    edit.keyValue = 3;
    edit.values = {{"Result", "2-1"}};
    QString error;
    QVERIFY2(recovery::write(recovery::filePath(), {edit}, &error), qPrintable(error));
    OtherProgram other(m_folder->db1());
    if (locked)
        QVERIFY(other.lock());

    m_prompts->setNextChoice(answer);
    m_window = std::make_unique<MainWindow>();
    QCOMPARE(m_prompts->questions().size(), 1);
    QVERIFY2(m_prompts->questions().first().text.contains("Table1, Nu 3: Result = 2-1"),
             qPrintable(m_prompts->questions().first().text));
    other.release();
    QCOMPARE(readText(m_folder->db1(), "select Result from Table1 where Nu = 3"), stored);
    QCOMPARE(QFile::exists(recovery::filePath()), kept);
    if (locked) {
        QCOMPARE(m_prompts->messages().size(), 1);
        const QString told = m_prompts->messages().first().text;
        QVERIFY2(told.contains("could not be stored") && told.contains(recovery::filePath()), qPrintable(told));
    } else {
        QVERIFY(m_prompts->messages().isEmpty());
    }
}

QTEST_MAIN(TestStoring)
#include "tst_storing.moc"
