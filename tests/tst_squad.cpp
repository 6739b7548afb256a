// The squad window: opening a team's squad with its flag, editing after a confirmation, and the
// squad tables of the shipped database.
#include "app/mainwindow.h"
#include "common/databasefile.h"
#include "common/testsupport.h"
#include "data/content.h"
#include "data/database.h"
#include "data/datasource.h"
#include "data/gridmodel.h"
#include "photos/gifwriter.h"
#include "teams/playerspage.h"
#include "teams/teamwindow.h"
#include "teams/squadwindow.h"
#include "ui/datagrid.h"
#include "ui/statusbar.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Flags of the test's own, each a size of its own, so the size of the shown picture tells which
// file was loaded. Teams missing here have no flag.
const QStringList kFlagged{"U.S.A", "South Africa", "Republic of Ireland", "Brazil", "Japan"};

// Derives a flag's size from the team's place in kFlagged: width 30 plus the index, height 20, so
// "U.S.A" gives 30x20 and "Japan" 34x20; a team not in the list gets index -1 and so 29x20.
QSize flagSize(const QString &team)
{
    return QSize(30 + int(kFlagged.indexOf(team)), 20);
}

// A program folder with copies of the databases, the test's own flags and the main window.
struct Fixture {
    // Holds the copied databases; images() is where the constructor writes the flags and db1() is
    // the file the tests read back after edits.
    ProgramFolder folder{0};
    // Records every box shown in messages() and answers the next question with what setNextAnswer
    // queued, so tests can count and inspect the boxes.
    FakePrompts prompts;
    std::unique_ptr<MainWindow> window;
    // Non-owning pointers into the window, filled by the constructor; they stay null if a QVERIFY
    // there fails and returns early.
    PlayersPage *page = nullptr;
    QComboBox *combo = nullptr;
    QPushButton *button = nullptr;

    // The flags are written before the main window is made, so they are on disk before any squad
    // window can look for them.
    Fixture()
    {
        // writeGif needs the folder to exist; mkpath makes every missing level.
        QDir().mkpath(folder.images());
        for (const QString &team : kFlagged) {
            // Each flag gets its own size from flagSize, so a shown picture's size identifies the
            // file it came from.
            QImage flag(flagSize(team), QImage::Format_RGB32);
            flag.fill(Qt::darkGreen);
            writeGif(flag, QDir(folder.images()).filePath(team + ".gif"));
        }
        window = std::make_unique<MainWindow>();
        window->show();
        // A failed wait returns from the constructor at once, leaving page, combo and button null.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        guitest::clickTab(*window, "Players");
        // Index 3 is taken as the Players page; qobject_cast yields null if that page is not a
        // PlayersPage.
        page = qobject_cast<PlayersPage *>(window->pages().at(3));
        // Combo1 is the team list and Command2 the "Players" button that press() drives.
        combo = window->findChild<QComboBox *>("Combo1");
        button = window->findChild<QPushButton *>("Command2");
    }
    // The squad window has no parent (opensTeam checks this), so destroying the main window would
    // not delete it; it is deleted here.
    ~Fixture()
    {
        if (page && page->squadWindow())
            delete page->squadWindow();
    }

    // Chooses the team on the Players page and presses "Players".
    SquadWindow *press(const QString &team)
    {
        // The main window is activated again first, since a squad window from an earlier press may
        // hold the activation.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        guitest::chooseComboItem(combo, team);
        guitest::click(button);
        // Null when the press opened nothing, as with no team chosen; the activation wait only
        // runs for a real window.
        SquadWindow *w = page->squadWindow();
        if (w && !QTest::qWaitForWindowActive(w))
            return nullptr;
        return w;
    }
};

// Queues Yes before the click, so the confirmation question it raises is answered at once; this
// adds one entry to messages().
void confirmEditing(FakePrompts &prompts, SquadWindow *w)
{
    prompts.setNextAnswer(Prompts::Answer::Yes);
    guitest::click(w->allowEditing());
}

// True only when all three grid permissions are on.
bool editable(const SquadWindow *w)
{
    const DataGrid *g = w->grid();
    return g->allowUpdate() && g->allowDelete() && g->allowAddNew();
}

// Not the negation of editable: a mixed state, or a checked box, fails both helpers.
bool readOnly(const SquadWindow *w)
{
    const DataGrid *g = w->grid();
    return !g->allowUpdate() && !g->allowDelete() && !g->allowAddNew() && !w->allowEditing()->isChecked();
}

} // namespace

// Every slot builds its own Fixture, so each test starts from fresh database copies and a fresh
// main window.
class TestSquad : public QObject {
    Q_OBJECT
private slots:
    void noTeamChosen();
    void opensTeam_data();
    void opensTeam();
    void allowEditing_data();
    void allowEditing();
    void editsAreStored();
    void deleteRow();
    void secondPressFollowsTeam();
    void closeAndReopenStartsReadOnly();
    void missingFlagOrTable();
    void escapeAndCtrlW();
    void typedValuesChecked_data();
    void typedValuesChecked();
    void columnsDoNotGrowWithData();
    void minimisedWindowComesBack();
    void teamNamesOnTheTeamsPage();
    void builtSquadTables();
};

void TestSquad::noTeamChosen()
{
    Fixture f;
    // No team is chosen at start, so the press must refuse with one critical box and open no squad
    // window.
    QCOMPARE(f.combo->currentIndex(), -1);
    guitest::click(f.button);
    QCOMPARE(f.prompts.messages().size(), 1);
    const FakePrompts::Shown box = f.prompts.messages().first();
    QCOMPARE(box.text, QStringLiteral("You have to select a team from the list"));
    QCOMPARE(box.title, QStringLiteral("Error 53"));
    QCOMPARE(box.icon, Prompts::Icon::Critical);
    QCOMPARE(box.buttons, Prompts::Buttons::Ok);
    QVERIFY(!f.page->squadWindow());
    // Form2 is the squad window's object name, which opensTeam confirms; none may exist among the
    // top-level windows.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(w->objectName() != QLatin1String("Form2"));
}

// Each row pairs a team with its squad table name, which differs from the team name for "U.S.A"
// and "South Africa".
void TestSquad::opensTeam_data()
{
    QTest::addColumn<QString>("team");
    QTest::addColumn<QString>("table");
    QTest::newRow("U.S.A") << "U.S.A" << "USA";
    QTest::newRow("South Africa") << "South Africa" << "Africa";
    QTest::newRow("Republic of Ireland") << "Republic of Ireland" << "Republic of Ireland";
    QTest::newRow("Brazil") << "Brazil" << "Brazil";
}

void TestSquad::opensTeam()
{
    QFETCH(QString, team);
    QFETCH(QString, table);
    Fixture f;
    SquadWindow *w = f.press(team);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->parentWidget());
    QCOMPARE(w->objectName(), QStringLiteral("Form2"));
    // At least the designed size; as large as the whole squad needs (tested with the window's size).
    QVERIFY(w->width() >= 432 && w->height() >= 382);
    QCOMPARE(w->dataSource()->databaseName(), f.folder.db1());
    QCOMPARE(w->dataSource()->tableName(), table);
    // 23 records per squad, matching the counts builtSquadTables checks in the shipped database.
    QCOMPARE(w->dataSource()->rowCount(), 23);
    QCOMPARE(w->grid()->caption(), team + " Squad");
    QCOMPARE(w->windowTitle(), team + " Squad for Vantaro 2002");
    // Brazil is index 3 in kFlagged, so its panel picture must be 33x20.
    QCOMPARE(w->statusBar()->panelPicture(1).size(), flagSize(team));
    QCOMPARE(w->statusBar()->panelWidthTwips(1), 650);
    QCOMPARE(w->missingNote(), QString());
    QVERIFY(readOnly(w));
    // Column 1 of row 0 must not report itself editable while the window is read-only.
    QVERIFY(!(w->grid()->model()->flags(w->grid()->model()->index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(f.prompts.messages().isEmpty());
}

void TestSquad::allowEditing_data()
{
    QTest::addColumn<Prompts::Answer>("answer");
    QTest::addColumn<bool>("on");
    QTest::newRow("Yes") << Prompts::Answer::Yes << true;
    QTest::newRow("No") << Prompts::Answer::No << false;
}

void TestSquad::allowEditing()
{
    QFETCH(Prompts::Answer, answer);
    QFETCH(bool, on);
    Fixture f;
    SquadWindow *w = f.press("Brazil");
    // The parameter decides the answer, so the same steps cover both accepting and refusing.
    f.prompts.setNextAnswer(answer);
    guitest::click(w->allowEditing());

    QCOMPARE(f.prompts.messages().size(), 1);
    const FakePrompts::Shown box = f.prompts.messages().first();
    // The "\r" is part of the expected text.
    QCOMPARE(box.text, QStringLiteral("Changes you make will be saved..\rContinue?!"));
    QCOMPARE(box.title, QStringLiteral("Please Confirm.."));
    QCOMPARE(box.icon, Prompts::Icon::Information);
    QCOMPARE(box.buttons, Prompts::Buttons::YesNo);
    QCOMPARE(w->allowEditing()->isChecked(), on);
    QCOMPARE(editable(w), on);
    QCOMPARE(readOnly(w), !on);
    // The add row is offered only while editing is allowed.
    QCOMPARE(w->grid()->model()->rowCount(), on ? 24 : 23);

    // Unchecking switches editing off at once, without a question.
    f.prompts.clear();
    // Only a checked box is clicked again; clicking an unchecked one would raise the question once
    // more.
    if (on)
        guitest::click(w->allowEditing());
    QVERIFY(f.prompts.messages().isEmpty());
    QVERIFY(readOnly(w));
}

void TestSquad::editsAreStored()
{
    Fixture f;
    SquadWindow *w = f.press("Republic of Ireland");
    RecordGridModel *model = w->grid()->model();
    const int name = w->dataSource()->fieldIndex("Name");
    const int number = w->dataSource()->fieldIndex("No");
    QVERIFY(name >= 0 && number >= 0);
    // Kept to prove that typing before the confirmation leaves the value unchanged.
    const QString before = model->data(model->index(0, name)).toString();
    guitest::typeIntoCell(w->grid(), 0, name, "Not Allowed");
    guitest::pressKey(Qt::Key_Return);
    // The grid is still read-only here, so the typed name is dropped.
    QCOMPARE(model->data(model->index(0, name)).toString(), before);

    confirmEditing(f.prompts, w);
    guitest::typeIntoCell(w->grid(), 0, name, "Kevin O'Dowd");
    guitest::pressKey(Qt::Key_Return);
    QTRY_COMPARE(model->data(model->index(0, name)).toString(), QStringLiteral("Kevin O'Dowd"));
    // Typing into the add row makes a new record.
    guitest::typeIntoCell(w->grid(), 23, number, "24");
    guitest::pressKey(Qt::Key_Return);
    // 25 rows: 23 old records, the new one and a fresh add row beneath it.
    QTRY_COMPARE(model->rowCount(), 25);
    // Row 23 is now the record just created, so its name goes to the same record as number 24.
    guitest::typeIntoCell(w->grid(), 23, name, "Declan Murtagh");
    guitest::pressKey(Qt::Key_Return);
    QTRY_COMPARE(model->data(model->index(23, name)).toString(), QStringLiteral("Declan Murtagh"));
    // A cell still being typed in when the window closes counts too.
    guitest::typeIntoCell(w->grid(), 1, name, "Shay Brennan");
    QVERIFY(w->close()); // the close stores what is pending

    const QString db = f.folder.db1();
    // Read straight from the file, so they show what was stored, not what the grid shows.
    QCOMPARE(readColumn(db, "select Name from \"Republic of Ireland\" where No = 1"), QStringList{"Kevin O'Dowd"});
    QCOMPARE(readColumn(db, "select Name from \"Republic of Ireland\" where No = 24"), QStringList{"Declan Murtagh"});
    QCOMPARE(readColumn(db, "select count(*) from \"Republic of Ireland\""), QStringList{"24"});
    // Grid row 1 is expected to be the record with rowid 2.
    QCOMPARE(readColumn(db, "select Name from \"Republic of Ireland\" where rowid = 2"), QStringList{"Shay Brennan"});
}

void TestSquad::deleteRow()
{
    Fixture f;
    SquadWindow *w = f.press("U.S.A");
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTableView *view = w->grid()->view();
    const int number = w->dataSource()->fieldIndex("No");
    // The number of row 5 is kept to check afterwards that exactly that record left the table.
    const QString deleted = w->dataSource()->value(5, number).toString();

    // A click on the record selector selects the row; Delete removes it once editing is allowed.
    QHeaderView *selector = view->verticalHeader();
    // The middle of row 5's header section in the header's viewport coordinates: half its width
    // across, and the section's top plus half its height down.
    const QPoint row5(selector->width() / 2, selector->sectionViewportPosition(5) + selector->sectionSize(5) / 2);
    QTest::mouseClick(selector->viewport(), Qt::LeftButton, {}, row5);
    QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(QApplication::focusWidget(), view);
    guitest::pressKey(Qt::Key_Delete);
    // Delete is ignored while editing is off, so 23 records remain.
    QCOMPARE(w->dataSource()->rowCount(), 23);

    confirmEditing(f.prompts, w);
    QTest::mouseClick(selector->viewport(), Qt::LeftButton, {}, row5);
    QCOMPARE(QApplication::focusWidget(), view);
    guitest::pressKey(Qt::Key_Delete);
    QCOMPARE(w->dataSource()->rowCount(), 22);
    // Counted in the file itself: 22 numbers, none of them the deleted one.
    const QStringList numbers = readColumn(f.folder.db1(), "select No from USA");
    QCOMPARE(numbers.size(), 22);
    QVERIFY(!numbers.contains(deleted));
}

void TestSquad::secondPressFollowsTeam()
{
    Fixture f;
    SquadWindow *w = f.press("Brazil");
    confirmEditing(f.prompts, w);
    // A second press reuses the open window and switches it to the new team.
    QCOMPARE(f.press("South Africa"), w); // the same window
    QCOMPARE(w->dataSource()->tableName(), QStringLiteral("Africa"));
    QCOMPARE(w->grid()->caption(), QStringLiteral("South Africa Squad"));
    QCOMPARE(w->windowTitle(), QStringLiteral("South Africa Squad for Vantaro 2002"));
    QCOMPARE(w->statusBar()->panelPicture(1).size(), flagSize("South Africa"));
    QVERIFY(editable(w)); // the editing state stays as it was
    QVERIFY(w->allowEditing()->isChecked());
    // Still only the confirmation answered earlier: switching teams asks nothing new.
    QCOMPARE(f.prompts.messages().size(), 1);
}

void TestSquad::closeAndReopenStartsReadOnly()
{
    Fixture f;
    SquadWindow *w = f.press("Japan");
    confirmEditing(f.prompts, w);
    w->close();
    // QTRY because the window is deleted after the close returns, not during it.
    QTRY_VERIFY(!f.page->squadWindow()); // gone once closed
    w = f.press("Brazil");
    QVERIFY(w);
    QVERIFY(readOnly(w));
    QCOMPARE(w->windowTitle(), QStringLiteral("Brazil Squad for Vantaro 2002"));

    // Pressed again before the closed window is deleted: a fresh window all the same.
    w->close();
    SquadWindow *fresh = f.press("Japan");
    // Compared by address, so the press must not hand back the closing window.
    QVERIFY(fresh != w);
    QVERIFY(fresh->isVisible());
    QVERIFY(readOnly(fresh));
}

void TestSquad::missingFlagOrTable()
{
    Fixture f;
    // No flag for Italy: the squad opens, and the window says which picture is missing.
    SquadWindow *w = f.press("Italy");
    QCOMPARE(w->dataSource()->rowCount(), 23);
    QVERIFY(w->statusBar()->panelPicture(1).isNull());
    QVERIFY2(w->statusBar()->panelText(2).contains("Images/Italy.gif"), qPrintable(w->statusBar()->panelText(2)));
    QVERIFY(w->missingNote().contains("Italy.gif"));

    // No squad table for Japan: the window opens with a note in place of the rows.
    w->close();
    // The table is dropped in the test's copy of the database, with the window closed.
    QVERIFY(Database::open(f.folder.db1()).db->exec("drop table Japan"));
    w = f.press("Japan");
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Japan Squad for Vantaro 2002"));
    QVERIFY(!w->statusBar()->panelPicture(1).isNull());
    auto *note = w->findChild<QLabel *>("TableNote");
    QVERIFY(note->isVisibleTo(w));
    QVERIFY2(note->text().contains("\"Japan\""), qPrintable(note->text()));
    QVERIFY(!w->grid()->view()->isVisibleTo(w));
    QCoreApplication::processEvents(); // the grid's layout settles
    // The note takes exactly the grid view's place once the layout has run.
    QCOMPARE(note->geometry(), w->grid()->view()->geometry());
    for (QLabel *caption : w->grid()->findChildren<QLabel *>()) {
        if (caption->text() == QLatin1String("Japan Squad"))
            QVERIFY(!caption->geometry().intersects(note->geometry()));
    }
    QVERIFY(w->missingNote().contains("Japan"));
    QVERIFY(f.prompts.messages().isEmpty()); // nothing blocks

    // The next team that has its table brings the rows back.
    f.press("Brazil");
    QVERIFY(!note->isVisibleTo(w));
    QVERIFY(w->grid()->view()->isVisibleTo(w));
    QCOMPARE(w->dataSource()->tableName(), QStringLiteral("Brazil"));
    QCOMPARE(w->missingNote(), QString());
}

void TestSquad::escapeAndCtrlW()
{
    Fixture f;
    SquadWindow *w = f.press("Brazil");
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    // Escape in a cell being edited takes the edit back and leaves the window open.
    confirmEditing(f.prompts, w);
    QTableView *view = w->grid()->view();
    const int name = w->dataSource()->fieldIndex("Name");
    // Grid row 2, kept to show that the dropped typing never reaches the database.
    const QString stored = w->dataSource()->value(2, name).toString();
    guitest::typeIntoCell(w->grid(), 2, name, "Typed Then Dropped");
    QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    // The first Escape only cancels the open editor; the window stays.
    guitest::pressKey(Qt::Key_Escape);
    QVERIFY(w->isVisible());
    QCOMPARE(w->dataSource()->value(2, name).toString(), stored);

    QCOMPARE(QApplication::focusWidget(), view);
    // With the focus back on the table, a second Escape closes the window.
    guitest::pressKey(Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QTRY_VERIFY(!f.page->squadWindow());

    w = f.press("Japan");
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    guitest::pressKey(Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!w->isVisible());
    // Rowid 3 is grid row 2: the stored name is still the one read before typing.
    QCOMPARE(readColumn(f.folder.db1(), "select Name from Brazil where rowid = 3"), QStringList{stored});
}

void TestSquad::typedValuesChecked_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // An empty refusal means the value is expected to be stored.
    QTest::addColumn<QString>("refusal"); // empty: stored
    QTest::newRow("letters in No") << "No" << "abc" << "No takes a whole number only.";
    QTest::newRow("a number in No") << "No" << "12" << "";
    QTest::newRow("300 characters in Name") << "Name" << QString(300, u'W') << "Name takes at most 255 characters.";
    QTest::newRow("255 characters in Name") << "Name" << QString(255, u'W') << "";
}

void TestSquad::typedValuesChecked()
{
    // Each typed value meets its field's declared type: refused with a short message and the cell
    // as it was, or stored as the field's type.
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    Fixture f;
    SquadWindow *w = f.press("Brazil");
    confirmEditing(f.prompts, w);
    f.prompts.clear();
    const int column = w->dataSource()->fieldIndex(field);
    // Yields value and SQLite type joined by a colon, so "12" typed into No must read back
    // "12:integer".
    const QString sql = QStringLiteral("select %1 || ':' || typeof(%1) from Brazil where rowid = 3").arg(field);
    const QString before = readColumn(f.folder.db1(), sql).value(0);
    const QString shown = w->dataSource()->value(2, column).toString();

    QApplication::clipboard()->setText(typed); // long texts arrive pasted
    guitest::clickCell(w->grid(), 2, column);
    // F2 opens the editor, Ctrl+A selects its text and Ctrl+V replaces it with the clipboard text.
    guitest::pressKey(Qt::Key_F2);
    guitest::pressKey(Qt::Key_A, Qt::ControlModifier);
    guitest::pressKey(Qt::Key_V, Qt::ControlModifier);
    guitest::pressKey(Qt::Key_Return);
    if (refusal.isEmpty()) {
        // A stored value must carry the field's type: integer for No, text for Name.
        const QString type = field == "No" ? "integer" : "text";
        QTRY_COMPARE(readColumn(f.folder.db1(), sql).value(0), typed + ":" + type);
        QVERIFY(f.prompts.messages().isEmpty());
        return;
    }
    QTRY_COMPARE(f.prompts.messages().size(), 1);
    QCOMPARE(f.prompts.messages().first().text, refusal);
    // A refusal box is titled with the squad window's title.
    QCOMPARE(f.prompts.messages().first().title, w->windowTitle());
    QCOMPARE(w->grid()->model()->data(w->grid()->model()->index(2, column)).toString(), shown);
    // After a refusal nothing waits to be written, so a later close cannot store it either.
    QVERIFY(!w->dataSource()->hasPendingEdits());
    QCOMPARE(readColumn(f.folder.db1(), sql).value(0), before);
}

void TestSquad::columnsDoNotGrowWithData()
{
    // A 300-character name stored by another tool: its column stays narrow enough for the other
    // columns to be seen.
    Fixture f;
    // The long name is written before the window opens, so the column widths are chosen with it
    // already present.
    QVERIFY(Database::open(f.folder.db1()).db->exec(
        QStringLiteral("update Brazil set Name = ? where rowid = 1"), {QString(300, u'W')}));
    SquadWindow *w = f.press("Brazil");
    QTableView *view = w->grid()->view();
    // Last column index, expected to be Club.
    const int last = w->grid()->columnCount() - 1;
    QCOMPARE(w->grid()->model()->headerData(last, Qt::Horizontal).toString(), QStringLiteral("Club"));
    QVERIFY(view->columnWidth(w->dataSource()->fieldIndex("Name")) < view->viewport()->width() / 2);
    // The middle of the last column must lie inside the viewport, so it can be seen without
    // scrolling.
    QVERIFY(view->columnViewportPosition(last) + view->columnWidth(last) / 2 < view->viewport()->width());
}

void TestSquad::minimisedWindowComesBack()
{
    Fixture f;
    SquadWindow *w = f.press("Brazil");
    QVERIFY(w);
    w->showMinimized();
    // QTRY because the window manager changes the state after showMinimized returns.
    QTRY_VERIFY(w->isMinimized());
    // Players again: the same window, back on the screen, in front, with the team now chosen.
    QCOMPARE(f.press("Japan"), w);
    QVERIFY(!w->isMinimized());
    QCOMPARE(w->windowTitle(), QStringLiteral("Japan Squad for Vantaro 2002"));
}

void TestSquad::teamNamesOnTheTeamsPage()
{
    Fixture f;
    guitest::clickTab(*f.window, "Teams");
    auto *usa = f.window->findChild<QLabel *>("Label30"); // group D
    QVERIFY(usa);
    QCOMPARE(usa->text(), QStringLiteral("U.S.A"));
    QCOMPARE(usa->toolTip(), QStringLiteral("Show the team's page"));
    // A bitmap cursor is taken here as the hand shape.
    QCOMPARE(usa->cursor().shape(), Qt::BitmapCursor); // the hand
    guitest::click(usa);
    TeamWindow *team = f.window->teamWindow();
    QVERIFY(team);
    QVERIFY(QTest::qWaitForWindowActive(team));
    QCOMPARE(team->windowTitle(), QStringLiteral("U.S.A in Vantaro 2002"));

    // The page's "Squad..." opens the squad window, where it is edited.
    guitest::click(team->squadButton());
    SquadWindow *w = f.page->squadWindow();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(w->dataSource()->tableName(), QStringLiteral("USA"));
    QCOMPARE(w->windowTitle(), QStringLiteral("U.S.A Squad for Vantaro 2002"));
    // Opening the squad from the team page also sets the Players page's combo.
    QCOMPARE(f.combo->currentText(), QStringLiteral("U.S.A")); // the Players page shows the same choice

    // By keyboard: a name takes the focus and Enter shows its page in the same window.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    auto *japan = f.window->findChild<QLabel *>("Label44"); // group H
    japan->setFocus(Qt::TabFocusReason);
    guitest::pressKey(Qt::Key_Return);
    // Enter on a second name reuses the same team window and switches it to Japan.
    QCOMPARE(f.window->teamWindow(), team);
    QCOMPARE(team->team(), QStringLiteral("Japan"));
    // The team window is top-level and Fixture only cleans up the squad window, so it is deleted
    // here.
    delete team;
}

void TestSquad::builtSquadTables()
{
    // Opens the shipped database rather than the fixture's copy.
    const auto opened = Database::open(QDir(builtProgramFolder()).filePath("DB1.mdb"));
    QVERIFY(opened.db);
    for (const QString &team : content::teamList()) {
        // Dereferenced without a check: every listed team must have a squad table name.
        const QString table = *content::squadTableName(team);
        const QString quoted = Database::quoteIdentifier(table);
        Statement st(opened.db->handle(),
                     QStringLiteral("select count(*), count(distinct No), min(No), max(No), "
                                    "sum(Position = 'Goalkeeper') from %1").arg(quoted));
        QVERIFY2(st.step() == SQLITE_ROW, qPrintable(table + ": " + st.error()));
        const QList<qint64> got{st.value(0).toLongLong(), st.value(1).toLongLong(), st.value(2).toLongLong(),
                                st.value(3).toLongLong(), st.value(4).toLongLong()};
        // Each table must hold 23 players with distinct numbers from 1 to 23 and exactly three
        // goalkeepers.
        QVERIFY2(got == (QList<qint64>{23, 23, 1, 23, 3}), qPrintable(table));
    }
}

// QTEST_MAIN makes the main function, which creates the application and runs every private slot in
// turn.
QTEST_MAIN(TestSquad)
#include "tst_squad.moc"
