// Fixtures and Results page: the four searches, the search panel and the results grid.
#include "app/mainwindow.h"
#include "common/databasefile.h"
#include "common/icalendar.h"
#include "common/mounts.h"
#include "common/testsupport.h"
#include "data/csv.h"
#include "data/database.h"
#include "data/datasource.h"
#include "data/gridmodel.h"
#include "matches/fixturespage.h"
#include "ui/datagrid.h"
#include "ui/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace {

// Result is the only column that takes edits. The column after it is the computed "Your time".
constexpr int kResultColumn = 6;

// The index into this list is the "kind" used by searches_data; search() clicks kKinds[kind] in
// List2.
const QStringList kKinds{"Search by Team", "Search by Date", "Search by Group", "Search by Time"};

// Returns first to last inclusive, or an empty list when last is below first.
QList<int> range(int first, int last)
{
    QList<int> r;
    for (int i = first; i <= last; ++i)
        r << i;
    return r;
}

// Records what the window looked like at the moment each message box came up.
class WatchingPrompts : public FakePrompts {
public:
    // Called before FakePrompts records the message, so a test can capture focus and layout at the
    // moment the box appears. When it is empty, nothing extra happens.
    std::function<void()> onMessage;
    Answer message(QWidget *parent, const QString &text, const QString &title, Icon icon, Buttons buttons) override
    {
        if (onMessage)
            onMessage();
        return FakePrompts::message(parent, text, title, icon, buttons);
    }
};

} // namespace

class TestFixtures : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void searches_data();
    void searches();
    void malformedPattern_data();
    void malformedPattern();
    void longSearchText_data();
    void longSearchText();
    void noKindSelected();
    void searchPanel();
    void columnLayoutAfterSearch();
    void onlyResultColumnTakesTyping();
    void resultStoredWhenProgramCloses();
    void writeFailureShownOnceAndEditKept();
    void exportAndPrintTheShownMatches();
    void exportCalendarAndJson();
    void exportErrors();

private:
    void openWindow();
    void search(int kind, const QString &text);
    QList<int> gridNumbers() const;
    QStringList hiddenLabels() const;
    void selectCell(int row, int column);

    template<typename T>
    T *child(const char *name) const
    {
        // Looks the widget up by object name anywhere under the window. A missing widget ends the
        // whole run with qFatal instead of returning null.
        T *w = m_window->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no %s", name);
        return w;
    }

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<WatchingPrompts> m_prompts;
    std::unique_ptr<MainWindow> m_window;
    DataGrid *m_grid = nullptr;
    DataSource *m_fixtures = nullptr;
};

// Each test gets its own ProgramFolder and prompts. The database changes a test makes, such as the
// UPDATEs in searches or the refusing trigger, are made on that test's folder.
void TestFixtures::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->isValid());
    m_prompts = std::make_unique<WatchingPrompts>();
}

void TestFixtures::cleanup()
{
    // Destroys in reverse order of creation: the window goes before the prompts and folder it may
    // use.
    m_window.reset();
    m_prompts.reset();
    m_folder.reset();
}

// Kept out of init because some tests change DB1 before the window opens and reads it.
void TestFixtures::openWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    guitest::clickTab(*m_window, "Fixtures and Results");
    // DBGrid1 is the results grid; m_fixtures is the page's data source, used for current row, EOF
    // and pending edits.
    m_grid = child<DataGrid>("DBGrid1");
    m_fixtures = m_window->fixturesPage()->dataSource();
}

void TestFixtures::search(int kind, const QString &text)
{
    // Choosing the kind empties the box and puts the focus there.
    guitest::clickListItem(child<QListWidget>("List2"), kKinds[kind]);
    // typeText types into whatever has focus, so focus must already be in Text1. Command1 then
    // runs the search.
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>("Text1"));
    guitest::typeText(text);
    guitest::click(child<QPushButton>("Command1"));
}

QList<int> TestFixtures::gridNumbers() const
{
    // Fetches every remaining batch so rows not yet loaded are counted too. Column 0 holds the
    // match number.
    RecordGridModel *model = m_grid->model();
    while (model->canFetchMore({}))
        model->fetchMore({});
    QList<int> numbers;
    for (int r = 0; r < model->rowCount(); ++r)
        numbers << model->data(model->index(r, 0)).toInt();
    return numbers;
}

// These five labels follow the current record. Label55 holds its match number and Label57 its
// date, and all five are empty when no row is found.
QStringList TestFixtures::hiddenLabels() const
{
    QStringList texts;
    for (const char *name : {"Label55", "Label57", "Label58", "Label59", "Label60"})
        texts << child<QLabel>(name)->text();
    return texts;
}

void TestFixtures::selectCell(int row, int column)
{
    guitest::clickCell(m_grid, row, column);
    QCOMPARE(QApplication::focusWidget(), m_grid->view());
}

void TestFixtures::searches_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected");

    // Matching ignores case and works as a prefix. "bRA" finds the same matches as "Bra".
    QTest::newRow("team prefix, any case") << 0 << "bRA" << QList<int>{10, 26, 41};
    // A team is found on either side. The "b" rows include matches where the prefix is the
    // opponent's.
    QTest::newRow("team, either side") << 0 << "b" << QList<int>{10, 13, 26, 31, 41, 46};
    // A leading * turns the prefix search into a contains search.
    QTest::newRow("team contains") << 0 << "*land" << QList<int>{2, 7, 14, 17, 23, 32, 36, 38, 48};
    // ? stands for exactly one character.
    QTest::newRow("team one-character wildcard") << 0 << "?razil" << QList<int>{10, 26, 41};
    // [bc] is a set, so names starting with either letter match.
    QTest::newRow("team set") << 0 << "[bc]"
                              << QList<int>{2, 9, 10, 12, 13, 19, 25, 26, 28, 31, 35, 41, 42, 44, 46};
    // searches() renames match 63's team to "Loser '61'". A quote in the pattern must not break
    // the query and finds only that match.
    QTest::newRow("team with a quote") << 0 << "Loser '" << QList<int>{63};
    // The text is not trimmed, so the blank must follow the prefix in the name itself.
    QTest::newRow("trailing blank belongs to the pattern") << 0 << "South " << QList<int>{6, 14, 24, 30, 39, 47};
    QTest::newRow("trailing blank, no match") << 0 << "Spain " << QList<int>{};
    // An empty box matches every row.
    QTest::newRow("team, empty box") << 0 << "" << range(1, 64);
    QTest::newRow("date prefix") << 1 << "2002-06-3" << QList<int>{64};
    QTest::newRow("group prefix") << 2 << "r" << range(49, 56);
    // Match 63's Grp is set to NULL, so an empty group pattern does not match it and every other
    // match is listed.
    QTest::newRow("group, empty box skips a missing group") << 2 << "" << (range(1, 62) << 64);
    // # stands for one digit.
    QTest::newRow("time, digit wildcard") << 3 << "#5" << QList<int>{5};
    // Time searches compare against the GMT kick-off.
    QTest::newRow("time prefix") << 3 << "11:0" << QList<int>{63, 64};
    QTest::newRow("time, no match") << 3 << "12" << QList<int>{};
}

void TestFixtures::searches()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    // A team name holding a quote, and a match whose group has no value at all.
    QVERIFY(execOn(m_folder->db1(), "UPDATE Table1 SET Team = ? WHERE Nu = 63", {"Loser '61'"}));
    QVERIFY(execOn(m_folder->db1(), "UPDATE Table1 SET Grp = NULL WHERE Nu = 63"));
    openWindow();

    search(kind, text);

    QCOMPARE(gridNumbers(), expected);
    // When nothing is found there is exactly one critical "No results" box with an OK button. The
    // data source is at EOF and all five labels are empty.
    if (expected.isEmpty()) {
        QCOMPARE(m_prompts->messages().size(), 1);
        const auto shown = m_prompts->messages().first();
        QCOMPARE(shown.text, QStringLiteral("No results were found!"));
        QCOMPARE(shown.title, QStringLiteral("Error!!!"));
        QCOMPARE(shown.icon, Prompts::Icon::Critical);
        QCOMPARE(shown.buttons, Prompts::Buttons::Ok);
        QVERIFY(m_fixtures->isEof());
        QCOMPARE(hiddenLabels(), QStringList(5, QString()));
    } else {
        QVERIFY(m_prompts->messages().isEmpty());
        // On a hit, Label55 shows the first found match's number.
        QCOMPARE(child<QLabel>("Label55")->text(), QString::number(expected.first()));
    }
}

void TestFixtures::malformedPattern_data()
{
    QTest::addColumn<QString>("text");
    // Both patterns are malformed and must be refused with a message quoting them and mentioning
    // "pattern".
    QTest::newRow("unclosed set") << "[ab";
    QTest::newRow("descending range") << "[z-a]";
}

void TestFixtures::malformedPattern()
{
    QFETCH(QString, text);
    openWindow();
    // A good search comes first, so the test can check that its rows and labels survive the
    // refused one.
    search(0, "bra");
    const QStringList labelsBefore = hiddenLabels();

    search(0, text);

    QCOMPARE(m_prompts->messages().size(), 1);
    const auto shown = m_prompts->messages().first();
    QVERIFY2(shown.text.contains(QStringLiteral("\"%1\"").arg(text)), qPrintable(shown.text));
    QVERIFY2(shown.text.contains("pattern"), qPrintable(shown.text));
    QCOMPARE(shown.icon, Prompts::Icon::Critical);
    // The grid keeps the previous result.
    QCOMPARE(gridNumbers(), (QList<int>{10, 26, 41}));
    QCOMPARE(hiddenLabels(), labelsBefore);
    // The bad text stays in the box so it can be corrected.
    QCOMPARE(child<QLineEdit>("Text1")->text(), text);
}

void TestFixtures::longSearchText_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("refused");
    // At 255 characters the search runs and simply finds nothing. At 256 it is refused with a
    // message naming both numbers.
    QTest::newRow("255 characters, the field size") << 255 << false;
    QTest::newRow("256 characters") << 256 << true;
}

void TestFixtures::longSearchText()
{
    // No field holds more than 255 characters: a longer text is refused at once, the grid keeps its rows.
    QFETCH(int, length);
    QFETCH(bool, refused);
    openWindow();
    search(0, "Bra");
    const QList<int> before = gridNumbers();
    // Earlier prompts are cleared so only the message from the long text is counted.
    m_prompts->clear();
    guitest::click(child<QLineEdit>("Text1"));
    // Ctrl+A and then Ctrl+V replace the box's content with the clipboard text in one step.
    guitest::pressKey(Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(QString(length, u'B'));
    guitest::pressKey(Qt::Key_V, Qt::ControlModifier);
    guitest::click(child<QPushButton>("Command1"));
    QCOMPARE(m_prompts->messages().size(), 1);
    const QString told = m_prompts->messages().first().text;
    if (refused) {
        QVERIFY2(told.contains("256 characters") && told.contains("255"), qPrintable(told));
        QCOMPARE(gridNumbers(), before);
    } else {
        QCOMPARE(told, QStringLiteral("No results were found!"));
    }
    // In both cases focus ends back in the search box.
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>("Text1"));
}

void TestFixtures::noKindSelected()
{
    openWindow();
    auto *searchBox = child<QLineEdit>("Text1");
    // Text goes into the box without any kind chosen. The grid then takes focus, and column 5 is
    // widened so the test can see it restored.
    guitest::typeInto(searchBox, "bra");
    guitest::clickCell(m_grid, 0, 0);
    m_grid->setColumnWidthTwips(5, 1500);

    bool focusInBox = false;
    int column5 = 0;
    // Captures focus and column 5's width at the moment the message box appears.
    m_prompts->onMessage = [&] {
        focusInBox = QApplication::focusWidget() == searchBox;
        column5 = m_grid->view()->columnWidth(5);
    };
    guitest::click(child<QPushButton>("Command1"));

    QCOMPARE(m_prompts->messages().size(), 1);
    const auto shown = m_prompts->messages().first();
    QCOMPARE(shown.text, QStringLiteral("You must specify the searching type\rfrom the list on left!"));
    QCOMPARE(shown.title, QStringLiteral("Error!!!"));
    QCOMPARE(shown.icon, Prompts::Icon::Critical);
    // Focus and layout come before the message; no query ran.
    QVERIFY(focusInBox);
    // twips::px converts the designed width in twips to pixels. Column 5 is already back to 545
    // twips when the message shows.
    QCOMPARE(column5, twips::px(545));
    // All 64 rows and the unchanged box text show that no query ran.
    QCOMPARE(gridNumbers(), range(1, 64));
    QCOMPARE(searchBox->text(), QStringLiteral("bra"));
}

void TestFixtures::searchPanel()
{
    openWindow();
    auto *searchKinds = child<QListWidget>("List2");
    auto *searchBox = child<QLineEdit>("Text1");
    auto *findFrame = child<QGroupBox>("Frame9");
    QCOMPARE(findFrame->title(), QStringLiteral(" Find "));
    QCOMPARE(child<QGroupBox>("Frame14")->title(), QStringLiteral(" Match Stats "));
    QVERIFY(searchKinds->selectedItems().isEmpty());

    // Choosing a kind names the frame, empties the box and puts the focus in it.
    guitest::typeInto(searchBox, "France");
    guitest::clickListItem(searchKinds, "Search by Date");
    QCOMPARE(findFrame->title(), QStringLiteral("Search by Date"));
    QCOMPARE(searchBox->text(), QString());
    // QTRY_COMPARE waits for focus, since it may only arrive after events are processed.
    QTRY_COMPARE(QApplication::focusWidget(), searchBox);
    // The time search still searches GMT, and its hint says so.
    guitest::clickListItem(searchKinds, "Search by Time");
    QVERIFY2(searchBox->placeholderText().contains("GMT"), qPrintable(searchBox->placeholderText()));
    guitest::clickListItem(searchKinds, "Search by Date");
    QCOMPARE(searchBox->placeholderText(), QString());

    // Enter in the box runs the search as the button does.
    guitest::typeText("2002-06-30");
    guitest::pressKey(Qt::Key_Return);
    QCOMPARE(gridNumbers(), QList<int>{64});
    QCOMPARE(searchBox->text(), QStringLiteral("2002-06-30"));
    QVERIFY(m_prompts->messages().isEmpty());
    // The keypad's Enter too.
    guitest::typeInto(searchBox, "");
    searchBox->selectAll();
    guitest::typeText("2002-06-3");
    guitest::pressKey(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(gridNumbers(), QList<int>{64});

    // Other keys do nothing but type.
    guitest::pressKey(Qt::Key_Backspace);
    QCOMPARE(gridNumbers(), QList<int>{64});
}

void TestFixtures::columnLayoutAfterSearch()
{
    openWindow();
    // An empty team search lists every row and lays out the columns.
    search(0, "");
    QCOMPARE(m_grid->view()->columnWidth(0), twips::px(425));
    QCOMPARE(m_grid->view()->columnWidth(1), twips::px(550));
    QCOMPARE(m_grid->view()->columnWidth(5), twips::px(545));
    // Result: at least as designed, wide enough for "0-0 (3-2 pens)".
    QVERIFY(m_grid->view()->columnWidth(6) >= twips::px(725));
    QVERIFY(m_grid->view()->columnWidth(6) > m_grid->view()->fontMetrics().horizontalAdvance("0-0 (3-2 pens)"));
    guitest::clickTab(*m_window, "Home");
    guitest::clickTab(*m_window, "Fixtures and Results");
    // After leaving the tab and coming back, column 5 is 550 twips rather than the 545 set by a
    // search, and the rows are kept.
    QCOMPARE(m_grid->view()->columnWidth(5), twips::px(550));
    // The result is still there after the visit to another tab.
    QCOMPARE(gridNumbers(), range(1, 64));
}

void TestFixtures::onlyResultColumnTakesTyping()
{
    openWindow();
    QTableView *view = m_grid->view();
    RecordGridModel *model = m_grid->model();
    QApplication::clipboard()->setText("Z");

    // The computed "Your time" column after Result takes no typing either.
    QCOMPARE(model->columnCount(), kResultColumn + 2);
    QCOMPARE(model->headerData(kResultColumn + 1, Qt::Horizontal).toString(), QStringLiteral("Your time"));
    QVERIFY(!model->data(model->index(0, kResultColumn + 1)).toString().isEmpty());
    // For every column but Result, typing, F2, paste, a double-click and Delete must open no
    // editor. The value must stay as it was, with no edit pending.
    for (int column = 0; column < model->columnCount(); ++column) {
        if (column == kResultColumn)
            continue;
        selectCell(0, column);
        const QString before = model->data(model->index(0, column)).toString();
        const QRect cell = view->visualRect(model->index(0, column));
        guitest::pressKey(Qt::Key_X);
        guitest::pressKey(Qt::Key_F2);
        guitest::pressKey(Qt::Key_V, Qt::ControlModifier);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        guitest::pressKey(Qt::Key_Delete);
        QVERIFY2(!view->indexWidget(model->index(0, column)), qPrintable(QString::number(column)));
        QCOMPARE(model->data(model->index(0, column)).toString(), before);
        QVERIFY(!m_fixtures->hasPendingEdits());
    }
    QCOMPARE(model->rowCount(), 64);

    // The result column takes typing; the result is stored as soon as Enter finishes it.
    selectCell(0, kResultColumn);
    // Pressing 2 opens the editor with the 2 already in it. "-1" completes "2-1", and Return
    // commits it.
    guitest::pressKey(Qt::Key_2);
    QWidget *editor = view->indexWidget(model->index(0, kResultColumn));
    QVERIFY(editor);
    QCOMPARE(QApplication::focusWidget(), editor);
    guitest::typeText("-1");
    guitest::pressKey(Qt::Key_Return);
    QTRY_COMPARE(model->data(model->index(0, kResultColumn)).toString(), QStringLiteral("2-1"));
    // QTRY_COMPARE is used because the write to Table1 may complete only after events are
    // processed.
    QTRY_COMPARE(readBack(m_folder->db1(), "select Result from Table1 where Nu = 1").toString(), QStringLiteral("2-1"));
    QCOMPARE(m_fixtures->currentRow(), 0);

    // A click on a row selector makes that row current; the hidden labels follow.
    QHeaderView *selectors = view->verticalHeader();
    // Clicks the middle of vertical header section 2, which is row index 2 and match 3.
    QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {},
                      QPoint(selectors->width() / 2, selectors->sectionViewportPosition(2) + selectors->sectionSize(2) / 2));
    QCOMPARE(m_fixtures->currentRow(), 2);
    QCOMPARE(child<QLabel>("Label55")->text(), QStringLiteral("3"));
    QVERIFY(m_prompts->messages().isEmpty());

    // A click on a cell does the same.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(4, 3)).center());
    QCOMPARE(child<QLabel>("Label55")->text(), QStringLiteral("5"));
    QCOMPARE(child<QLabel>("Label57")->text(), QStringLiteral("2002-06-02"));
    QCOMPARE(model->rowCount(), 64);
}

void TestFixtures::resultStoredWhenProgramCloses()
{
    openWindow();
    QTableView *view = m_grid->view();
    selectCell(3, kResultColumn);
    guitest::pressKey(Qt::Key_1);
    // The key opened an editor on row 3, which is match 4.
    QVERIFY(view->indexWidget(m_grid->model()->index(3, kResultColumn)));
    guitest::typeText("-0");
    // Still typing when the window closes.
    m_window->close();
    // Closing the window while the editor is open still stores "1-0" for match 4.
    QCOMPARE(readBack(m_folder->db1(), "select Result from Table1 where Nu = 4").toString(), QStringLiteral("1-0"));
}

void TestFixtures::writeFailureShownOnceAndEditKept()
{
    // Root ignores file modes, so the table refuses writes the way a read-only file does.
    QVERIFY(execOn(m_folder->db1(), "CREATE TRIGGER refuse BEFORE UPDATE ON Table1 "
                                    "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END"));
    openWindow();
    QTableView *view = m_grid->view();
    RecordGridModel *model = m_grid->model();

    selectCell(0, kResultColumn);
    guitest::pressKey(Qt::Key_3);
    QVERIFY(view->indexWidget(model->index(0, kResultColumn)));
    guitest::pressKey(Qt::Key_Return);
    QTRY_COMPARE(m_prompts->messages().size(), 1); // at once: the write is refused, not locked
    // Moving to another cell must not bring up the message again.
    selectCell(1, kResultColumn);
    QCOMPARE(m_prompts->messages().size(), 1);
    QVERIFY2(m_prompts->messages().first().text.contains("DB1.mdb"), qPrintable(m_prompts->messages().first().text));
    QCOMPARE(m_prompts->messages().first().icon, Prompts::Icon::Warning);

    // The edit stays on screen and waits; moving on does not repeat the message.
    QCOMPARE(model->data(model->index(0, kResultColumn)).toString(), QStringLiteral("3"));
    QVERIFY(m_fixtures->hasPendingEdits(0));
    selectCell(2, kResultColumn);
    QCOMPARE(m_prompts->messages().size(), 1);
    QCOMPARE(readBack(m_folder->db1(), "select Result from Table1 where Nu = 1").toString(), QString());
}

void TestFixtures::exportAndPrintTheShownMatches()
{
    openWindow();
    search(0, "bra"); // Brazil's three group matches
    QCOMPARE(gridNumbers(), (QList<int>{10, 26, 41}));
    selectCell(0, kResultColumn);
    guitest::pressKey(Qt::Key_2); // opens the editor, which takes the rest
    guitest::typeText("-1");      // still in the editor: stored before the export reads it
    QTemporaryDir out;

    m_prompts->setNextFileName(out.filePath("brazil.csv"));
    guitest::pressKey(Qt::Key_E, Qt::ControlModifier);
    // The filter is a run of name|pattern pairs: six types, of which two share *.ics.
    QCOMPARE(m_prompts->shown.last().filter, "CSV|*.csv|HTML|*.html|PDF|*.pdf|Calendar|*.ics|"
                                              "Calendar without results|*.ics|JSON|*.json");
    QFile file(out.filePath("brazil.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QStringList> rows = csv::parse(QString::fromUtf8(file.readAll()));
    // Four rows are the header plus Brazil's three matches.
    QCOMPARE(rows.size(), 4);
    // 09:00 GMT is 18:00 at the venue. The "2-1" shows that the edit still open in the editor was
    // committed before the export read the rows.
    QCOMPARE(rows[1].mid(0, 5), (QStringList{"10", "C", "2002-06-03", "2002-06-03 09:00", "2002-06-03 18:00"}));
    QCOMPARE(rows[1].mid(6), (QStringList{"Brazil", "Turkey", "2-1", "Ulsan Munsu Football Stadium"}));
    QCOMPARE(rows[3][0], "41");

    // A name with another extension is refused, and nothing is written.
    m_prompts->clear();
    m_prompts->setNextFileName(out.filePath("brazil.txt"));
    // The export button does the same as Ctrl+E. The wrong extension brings up one message naming
    // the file, and nothing is written.
    guitest::click(child<QPushButton>("exportButton"));
    QCOMPARE(m_prompts->messages().size(), 1);
    QVERIFY2(m_prompts->messages().first().text.contains("brazil.txt"), qPrintable(m_prompts->messages().first().text));
    QVERIFY(!QFile::exists(out.filePath("brazil.txt")));

    // Ctrl+P: a print preview of what the grid shows.
    QCOMPARE(guitest::printPreviewPages([] { guitest::pressKey(Qt::Key_P, Qt::ControlModifier); }), 1);
}

void TestFixtures::exportCalendarAndJson()
{
    openWindow();
    search(0, "bra"); // Brazil's three group matches
    selectCell(0, kResultColumn);
    guitest::pressKey(Qt::Key_2);
    guitest::typeText("-1");
    guitest::pressKey(Qt::Key_Return);
    QTemporaryDir out;
    // Reads a written calendar back. A file that cannot be opened is read as empty bytes.
    const auto calendar = [&](const QString &name) {
        QFile f(out.filePath(name));
        return ical::read(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    };

    // The spoiler-free type chosen, a name without extension: the shown matches, no result.
    m_prompts->setNextFileName(out.filePath("brazil"), "Calendar without results");
    guitest::click(child<QPushButton>("exportButton"));
    const ical::Calendar spoilerFree = calendar("brazil.ics");
    QCOMPARE(spoilerFree.errors, 0);
    QCOMPARE(spoilerFree.events.size(), 3);
    QCOMPARE(spoilerFree.events[0].uid, "match-10@vantaro2002.invalid");
    QCOMPARE(spoilerFree.events[0].description, "Group C, match 10");

    // Another type chosen but a name ending in .ics: the calendar with results. Only the match
    // whose exported text changed gets a new sequence number.
    m_prompts->setNextFileName(out.filePath("brazil-results.ics"), "CSV");
    guitest::pressKey(Qt::Key_E, Qt::ControlModifier);
    const ical::Calendar withResults = calendar("brazil-results.ics");
    QCOMPARE(withResults.events.size(), 3);
    QCOMPARE(withResults.events[0].description, "Group C, match 10\nResult: Brazil 2-1 Turkey");
    // Match 10 now has a result, so its text changed and its sequence goes to 1. The other two are
    // unchanged and stay at 0.
    QCOMPARE(withResults.events[0].sequence, 1);
    QCOMPARE(withResults.events[1].sequence, 0);
    QCOMPARE(withResults.events[2].sequence, 0);

    m_prompts->setNextFileName(out.filePath("brazil.json"));
    guitest::click(child<QPushButton>("exportButton"));
    QFile json(out.filePath("brazil.json"));
    QVERIFY(json.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(json.readAll()).object();
    QCOMPARE(root["matches"].toArray().size(), 3);
    // "ft" holds the full-time score as [2, 1]. The groups array lists all eight groups even
    // though only three matches were exported.
    QCOMPARE(root["matches"][0]["score"]["ft"].toArray(), (QJsonArray{2, 1}));
    QCOMPARE(root["groups"].toArray().size(), 8);
    QCOMPARE(m_prompts->messages().size(), 0);
    // Exactly these three files exist, hidden ones included, so no temporary file was left and
    // "brazil" without an extension was not written.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"brazil-results.ics", "brazil.ics", "brazil.json"}));
}

void TestFixtures::exportErrors()
{
    openWindow();
    QTemporaryDir out;
    // A folder that cannot be written: said so by name, nothing left in it.
    {
        // The folder is read-only only inside this block. If it cannot be made so, the test is
        // skipped with the reason given.
        ReadOnlyFolder readOnly(out.path());
        if (!readOnly.isValid())
            QSKIP(qPrintable(readOnly.why()));
        m_prompts->setNextFileName(out.filePath("matches.ics"));
        guitest::click(child<QPushButton>("exportButton"));
        QCOMPARE(m_prompts->messages().size(), 1);
        const QString text = m_prompts->messages().first().text;
        // The message names the folder in native form and says it cannot be written to.
        QVERIFY2(text.contains(QDir::toNativeSeparators(out.path())) && text.contains("cannot be written to"),
                 qPrintable(text));
    }
    // Once the block ends, the folder must hold no entry at all, hidden ones included.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    // A name whose extension no offered type has: refused, with the ones that work.
    m_prompts->clear();
    m_prompts->setNextFileName(out.filePath("matches.ical"));
    guitest::click(child<QPushButton>("exportButton"));
    QCOMPARE(m_prompts->messages().size(), 1);
    // The message lists the extensions that work.
    QVERIFY2(m_prompts->messages().first().text.contains(".csv, .html, .pdf, .ics, .json"),
             qPrintable(m_prompts->messages().first().text));
    QVERIFY(QDir(out.path()).isEmpty());

    // DB1.mdb read-only: the calendar is written all the same, and the user told that its
    // sequence numbers were not kept.
    m_prompts->clear();
    // The program's data folder is made read-only for the rest of the test.
    ReadOnlyFolder readOnlyData(m_folder->path());
    QVERIFY(readOnlyData.isValid());
    m_prompts->setNextFileName(out.filePath("matches.ics"));
    guitest::click(child<QPushButton>("exportButton"));
    QFile ics(out.filePath("matches.ics"));
    QVERIFY(ics.open(QIODevice::ReadOnly));
    // No search ran, so all 64 matches are in the calendar.
    QCOMPARE(ical::read(ics.readAll()).events.size(), 64);
    QCOMPARE(m_prompts->messages().size(), 1);
    QCOMPARE(m_prompts->messages().first().icon, Prompts::Icon::Information);
    // The calendar is written anyway, with one information message saying its sequence numbers
    // could not be kept in DB1.mdb.
    QVERIFY2(m_prompts->messages().first().text.contains("could not be kept in DB1.mdb"),
             qPrintable(m_prompts->messages().first().text));
}

QTEST_MAIN(TestFixtures)
#include "tst_fixtures.moc"
