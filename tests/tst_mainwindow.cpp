/*
 * Checks the program's main window: what exists at start-up, pages built on the first show of
 * their tab, the status-bar countdown read from an injected clock, grid column widths across tab
 * switches, and how the window copes when DB1, the home picture or the news plugin is missing.
 * Most tests create a ProgramFolder holding the database files and a FakePrompts that collects
 * messages and supplies preset answers, then construct MainWindow and find widgets by object name.
 * QtTest runs the private slots in declaration order, so webEngineOnlyWithTheNews runs in a
 * process where no earlier window has shown Latest News. The last test reads back from both
 * databases what the open secondary windows stored when the main window closed.
 */
#include "app/application.h"
#include "app/clock.h"
#include "app/countdown.h"
#include "app/fonts.h"
#include "app/homepage.h"
#include "app/mainwindow.h"
#include "browser/engineloader.h"
#include "common/fixedclock.h"
#include "common/testsupport.h"
#include "data/content.h"
#include "data/database.h"
#include "data/datasource.h"
#include "data/gridmodel.h"
#include "data/paths.h"
#include "matches/fixturespage.h"
#include "ui/datagrid.h"
#include "ui/page.h"
#include "ui/picturebox.h"
#include "ui/statusbar.h"
#include "ui/twips.h"
#include "ui/webview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <sqlite3.h>

namespace {

// The 32 team names in sorted order, which Combo1 and List3 must both show once their pages are
// built.
const QStringList kSortedTeams{
    "Argentina", "Belgium", "Brazil", "Cameroon", "China", "Costa Rica", "Croatia", "Denmark",
    "Ecuador", "England", "France", "Germany", "Italy", "Japan", "Mexico", "Nigeria",
    "Paraguay", "Poland", "Portugal", "Republic of Ireland", "Russia", "Saudi Arabia", "Senegal", "Slovenia",
    "South Africa", "South Korea", "Spain", "Sweden", "Tunisia", "Turkey", "U.S.A", "Uruguay"};

// True only when the group is non-empty and every widget in it is visible relative to the window;
// callers pass only pages that are already built.
bool groupVisible(const MainWindow &w, Page *page)
{
    const QList<QWidget *> group = page->group();
    for (QWidget *c : group)
        if (!c->isVisibleTo(&w))
            return false;
    return !group.isEmpty();
}

// A page not built yet shows nothing.
bool groupHidden(const MainWindow &w, Page *page)
{
    if (!page)
        return true;
    // A single widget that is still visible means the page is showing.
    for (QWidget *c : page->group())
        if (c->isVisibleTo(&w))
            return false;
    return true;
}

// Looks for the WebEngine library among the files mapped into this process, as Linux lists them in
// /proc/self/maps; returns false if that file cannot be read.
bool webEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
public:
    // Before the application is made, as the program does: the news engine comes from its plugin.
    static void initMain() { vantaro::setupBeforeApplication(); }

private slots:
    void initTestCase();
    void webEngineOnlyWithTheNews();
    void newsWithoutItsPlugin_data();
    void newsWithoutItsPlugin();
    void countdown_data();
    void countdown();
    void countdownChampion_data();
    void countdownChampion();
    void startupState();
    void tabs_data();
    void tabs();
    void welcomeText();
    void fixturesLayout();
    void missingDatabase();
    void missingHomePicture();
    void closeStoresSecondaryWindows();
};

void TestMainWindow::initTestCase()
{
    // The program's own fonts: status-bar texts must fit in the faces the user sees.
    paths::setProgramFolder(builtProgramFolder());
    installFonts();
}

void TestMainWindow::countdown_data()
{
    // now is the clock's time while the window is constructed; width is panel 1's minimum width in
    // twips, the unit that twips::px converts.
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("a year before") << QDateTime(QDate(2001, 5, 31), QTime(12, 0)) << "Only 365 days left to Vantaro 2002" << 2750;
    // From 1 January to 31 May is 30 + 28 + 31 + 30 + 31 = 150 days.
    QTest::newRow("new year") << QDateTime(QDate(2002, 1, 1), QTime(0, 0)) << "Only 150 days left to Vantaro 2002" << 2750;
    QTest::newRow("two days") << QDateTime(QDate(2002, 5, 29), QTime(8, 0)) << "Only 2 days left to Vantaro 2002" << 2750;
    // At 23:59 on the day before, the panel still says 1 day, so days are counted by calendar
    // date; this row's panel minimum is 2650 instead of 2750.
    QTest::newRow("one day") << QDateTime(QDate(2002, 5, 30), QTime(23, 59)) << "Only 1 day left to Vantaro 2002" << 2650;
    QTest::newRow("opening day") << QDateTime(QDate(2002, 5, 31), QTime(0, 0)) << "Today is the opening day for Vantaro 2002" << 3450;
    QTest::newRow("opening day, late") << QDateTime(QDate(2002, 5, 31), QTime(23, 59)) << "Today is the opening day for Vantaro 2002" << 3450;
    QTest::newRow("long before") << QDateTime(QDate(1974, 6, 13), QTime(12, 0)) << "Only 10214 days left to Vantaro 2002" << 2750;
    // During the tournament: the day's matches, kick-off in the user's time (London, summer time).
    QTest::newRow("day after")
        << QDateTime(QDate(2002, 6, 1), QTime(0, 1))
        << "Today: Republic of Ireland \u2013 Cameroon 07:30, Uruguay \u2013 Denmark 10:00, Germany \u2013 Saudi Arabia 12:30"
        << 2540;
    // On a day with no match, the next kick-off is given with its weekday and the user's time.
    QTest::newRow("a day without a match") << QDateTime(QDate(2002, 6, 19), QTime(18, 0))
                                           << "No match today; next: Fri 21 Jun 07:30 Winner 50 \u2013 Winner 54" << 2540;
    QTest::newRow("final day") << QDateTime(QDate(2002, 6, 30), QTime(23, 59)) << "Today: Winner 61 \u2013 Winner 62 12:00"
                               << 2540;
    // This text is shown from the day after the final on, however many years later.
    const QString played = QStringLiteral("Vantaro 2002 was played from 31 May to 30 June 2002");
    QTest::newRow("day after the final") << QDateTime(QDate(2002, 7, 1), QTime(0, 0)) << played << 2540;
    QTest::newRow("today") << QDateTime(QDate(2026, 12, 12), QTime(9, 0)) << played << 2540;
}

void TestMainWindow::countdown()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, text);
    QFETCH(int, width);
    ProgramFolder folder;
    FakePrompts prompts;
    FixedClock clock(now);
    // The window reads the clock while it is being built, so the fixed clock is installed only
    // around the constructor and removed before the local clock goes out of scope.
    Clock::setInstance(&clock);
    MainWindow w;
    Clock::setInstance(nullptr);
    QCOMPARE(w.statusBar()->panelText(1), text);
    QCOMPARE(w.statusBar()->panelWidthTwips(1), width);

    // The whole text shows: the panel is as wide as its text needs, and never below its width.
    const QLabel *panel = w.statusBar()->panel(1);
    // The room for text is the contents width less the indent; the text is measured in the label's
    // own font, and a clipped countdown fails with its pixel count.
    const int inner = panel->contentsRect().width() - panel->indent();
    QVERIFY2(QFontMetricsF(panel->font(), panel).horizontalAdvance(text) <= inner,
             qPrintable(QStringLiteral("%1 px for \"%2\"").arg(inner).arg(text)));
    // The panel may grow to fit its text but never falls below the row's width converted to
    // pixels.
    QVERIFY(panel->width() >= twips::px(width));
}

void TestMainWindow::countdownChampion_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("text");
    QTest::newRow("before the opening") << QDate(2002, 5, 29) << "Only 2 days left to Vantaro 2002";
    QTest::newRow("during the tournament") << QDate(2002, 6, 29) << "Today: Loser 61 \u2013 Loser 62 12:00";
    QTest::newRow("final day") << QDate(2002, 6, 30) << "Champions: Brazil";
    QTest::newRow("years later") << QDate(2026, 12, 12) << "Champions: Brazil";
}

void TestMainWindow::countdownChampion()
{
    QFETCH(QDate, today);
    QFETCH(QString, text);
    // Calls the countdown logic directly, with no window, using Brazil as champion and the planned
    // kick-offs; from the final day on, the champion line replaces the day's matches.
    const Countdown c = countdownFor(today, QStringLiteral("Brazil"), plannedKickoffs({}));
    QCOMPARE(c.text, text);
    // shown must follow whether there is any text.
    QCOMPARE(c.shown, !text.isEmpty());
}

// Checked on a window that has not been shown.
void TestMainWindow::startupState()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Vantaro 2002"));
    QCOMPARE(w.size(), QSize(792, 549));
    // Nine tabs with Home current; the tooltips of tabs 6 and 7 are checked by their text.
    QCOMPARE(w.tabStrip()->count(), 9);
    QCOMPARE(w.tabStrip()->currentIndex(), 0);
    QCOMPARE(w.tabStrip()->tabToolTip(6), QStringLiteral("Group tables and the knockout bracket"));
    QCOMPARE(w.tabStrip()->tabToolTip(7), QStringLiteral("Latest News about Vantaro2002"));

    // Only Home is built: every other page comes with the first show of its tab.
    const QList<Page *> pages = w.pages();
    // One slot per tab caption, null until that tab is first shown.
    QCOMPARE(pages.size(), MainWindow::tabCaptions().size());
    QVERIFY(groupVisible(w, pages[0]));
    for (int i = 1; i < pages.size(); ++i)
        QVERIFY2(!pages[i], qPrintable(MainWindow::tabCaptions()[i]));
    QVERIFY(w.pageArea()->hasPicture()); // the built-in background
    QVERIFY(!w.findChild<QListWidget *>("List1"));
    QVERIFY(!w.fixtures()->isOpen()); // Table1 is opened once the window is up

    // Each page's lists are filled when it is built, as the user first sees them.
    for (const QString &tab : MainWindow::tabCaptions())
        guitest::clickTab(w, tab);
    // Once every tab has been clicked, all pages exist and their lists hold their first contents.
    QCOMPARE(guitest::items(w.findChild<QListWidget *>("List1")), content::historyYears());
    QCOMPARE(guitest::items(w.findChild<QComboBox *>("Combo1")), kSortedTeams);
    // The team combo starts with no team chosen.
    QCOMPARE(w.findChild<QComboBox *>("Combo1")->currentText(), QString());
    QCOMPARE(guitest::items(w.findChild<QListWidget *>("List3")), kSortedTeams);
    QCOMPARE(guitest::items(w.findChild<QListWidget *>("List2")),
             (QStringList{"Search by Team", "Search by Date", "Search by Group", "Search by Time"}));
    auto *addressBox = w.findChild<QComboBox *>("Combo2");
    QCOMPARE(guitest::items(addressBox), content::startAddresses());
    // The address box starts on the third start address.
    QCOMPARE(addressBox->currentText(), content::startAddresses().at(2));

    // The fixtures are open behind the grid and the hidden labels hold match 1.
    QCOMPARE(w.findChild<QLabel *>("Label55")->text(), QStringLiteral("1"));
    QCOMPARE(w.findChild<QLabel *>("Label58")->text(), QStringLiteral("A"));
    // Label55 holds the match number without being visible.
    QVERIFY(!w.findChild<QLabel *>("Label55")->isVisibleTo(&w));
    QVERIFY(prompts.messages().isEmpty());
}

void TestMainWindow::tabs_data()
{
    QTest::addColumn<int>("tab");
    for (int i = 0; i < MainWindow::tabCaptions().size(); ++i)
        QTest::newRow(qPrintable(MainWindow::tabCaptions()[i])) << i;
}

void TestMainWindow::tabs()
{
    QFETCH(int, tab);
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Leave Home first, so that Home itself is a real switch too.
    guitest::clickTab(w, MainWindow::tabCaptions()[tab == 0 ? 1 : 0]);
    guitest::clickTab(w, MainWindow::tabCaptions()[tab]);
    QCOMPARE(w.tabStrip()->currentIndex(), tab);
    const QList<Page *> pages = w.pages();
    // Only the selected page shows; every other page is either hidden or not yet built.
    for (int i = 0; i < pages.size(); ++i) {
        if (i == tab)
            QVERIFY(groupVisible(w, pages[i]));
        else
            QVERIFY2(groupHidden(w, pages[i]), qPrintable(MainWindow::tabCaptions()[i]));
    }
    // The page area carries its picture on Home only.
    QCOMPARE(w.pageArea()->hasPicture(), tab == 0);
    if (tab == 4) { // Managers: the portrait is in front of everything in the page area
        auto *portrait = w.findChild<QWidget *>("Image38");
        QVERIFY(portrait);
        // As the last child of the page area, the portrait is painted above all of its siblings.
        QCOMPARE(w.pageArea()->children().last(), portrait);
    }
}

void TestMainWindow::welcomeText()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QLabel *label = w.findChild<QLabel *>("Label1");
    QVERIFY(label->text().contains("This program was made for all"));
    // Five line breaks, so the Home text has six lines.
    QCOMPARE(label->text().count('\n'), 5);
    guitest::clickTab(w, "History");
    // Once another page is shown the wording changes to "was made"; Home brings "is made" back,
    // with the greeting still first.
    QVERIFY(label->text().contains("was made"));
    guitest::clickTab(w, "Home");
    QVERIFY(label->text().contains("This program is made for all"));
    QVERIFY(!label->text().contains("was made"));
    QVERIFY(label->text().startsWith("Hello!\n"));
}

void TestMainWindow::fixturesLayout()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    guitest::clickTab(w, "Fixtures and Results");
    DataGrid *grid = w.fixturesPage()->grid();
    grid->setColumnWidthTwips(2, 1500);
    grid->setColumnWidthTwips(0, 3000); // as if dragged by the user
    guitest::clickTab(w, "Home");
    guitest::clickTab(w, "Fixtures and Results");
    // Result is at least as designed, and wide enough for the longest result forms.
    const int expected[7] = {425, 550, 1500, -1, -1, 550, -1};
    QVERIFY(grid->columnWidthTwips(6) > 725);
    for (int c = 0; c < 7; ++c) {
        if (expected[c] > 0)
            QCOMPARE(grid->columnWidthTwips(c), qRound(expected[c] / 15.0) * 15);
        const Qt::Alignment h = grid->columnAlignment(c) & Qt::AlignHorizontal_Mask;
        // The first two columns are left aligned and the rest are centred.
        QCOMPARE(h, c < 2 ? Qt::AlignLeft : Qt::AlignHCenter);
    }
}

// First of the suite: no window before it has shown Latest News.
void TestMainWindow::webEngineOnlyWithTheNews()
{
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Every other page gets built here, and none of them may load the engine.
    for (const QString &tab : MainWindow::tabCaptions())
        if (tab != QLatin1String("Latest News"))
            guitest::clickTab(w, tab);
    // Waits for Table1 to open, so the start-up work has run before the maps are read.
    QTRY_VERIFY(w.fixtures()->isOpen()); // the start-up's own work done too
    QVERIFY(!webEngineMapped());

    guitest::clickTab(w, "Latest News");
    // Showing Latest News alone loads the engine, creates the browser widget, and shows no refusal
    // label.
    QVERIFY(webEngineMapped());
    QVERIFY(w.findChild<WebView *>("WebBrowser1"));
    QVERIFY(!w.findChild<QLabel *>("WebBrowser1Refusal"));
}

// Without its plugin the news page says why in the browser's place; GO says so again, and every
// other page works.
void TestMainWindow::newsWithoutItsPlugin_data()
{
    QTest::addColumn<QByteArray>("pluginBytes"); // empty: no file at all
    QTest::addColumn<QString>("said");
    QTest::newRow("missing") << QByteArray() << "is missing";
    QTest::newRow("broken") << QByteArray("not a library") << "could not be loaded";
}

// The plugin file is written only for a non-empty row, so "missing" leaves the folder empty and
// "broken" leaves a file that is not a library.
void TestMainWindow::newsWithoutItsPlugin()
{
    QFETCH(QByteArray, pluginBytes);
    QFETCH(QString, said);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (!pluginBytes.isEmpty()) {
        QFile plugin(QDir(folder.path()).filePath(newsengine::pluginFileName()));
        QVERIFY(plugin.open(QIODevice::WriteOnly));
        plugin.write(pluginBytes);
    }
    newsengine::setPluginFolders({folder.path()});
    // Restores an empty folder list on every exit, including a return from a failed check.
    const auto restore = qScopeGuard([] { newsengine::setPluginFolders({}); });

    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(w.fixtures()->isOpen());
    guitest::clickTab(w, "Latest News");
    auto *refusal = w.findChild<QLabel *>("WebBrowser1Refusal");
    QVERIFY(refusal && refusal->isVisible());
    QVERIFY2(refusal->text().contains(said), qPrintable(refusal->text()));
    // No WebView is created at all when the plugin fails.
    QVERIFY(!w.findChild<WebView *>());

    guitest::click(w.findChild<QPushButton *>("Command4")); // GO
    QCOMPARE(prompts.messages().size(), 1);
    // The GO message gives the same reason again.
    QVERIFY(prompts.messages().first().text.contains(said));

    guitest::clickTab(w, "History");
    guitest::clickListItem(w.findChild<QListWidget *>("List1"), "1930");
    // Label9 is the Place value; 1930 giving Uruguay shows that History is unaffected.
    QCOMPARE(w.findChild<QLabel *>("Label9")->text(), QStringLiteral("Uruguay"));
}

void TestMainWindow::missingDatabase()
{
    ProgramFolder folder;
    QVERIFY(QFile::remove(folder.db1()));
    FakePrompts prompts;
    MainWindow w;
    w.show();
    // Table1 is opened after the window is up, so the test waits for the single message, which
    // must name DB1.mdb.
    QTRY_COMPARE(prompts.messages().size(), 1);
    QVERIFY2(prompts.messages().first().text.contains("DB1.mdb"), qPrintable(prompts.messages().first().text));
    QVERIFY(!QFile::exists(folder.db1())); // not recreated
    // Every other page still works.
    for (int tab = 0; tab < MainWindow::tabCaptions().size(); ++tab) {
        guitest::clickTab(w, MainWindow::tabCaptions()[tab]);
        QVERIFY(groupVisible(w, w.pages()[tab]));
    }
    // With no Table1, the hidden match label stays empty.
    QCOMPARE(w.findChild<QLabel *>("Label55")->text(), QString());
    QCOMPARE(prompts.messages().size(), 1); // told once
    guitest::clickTab(w, "History");
    guitest::clickListItem(w.findChild<QListWidget *>("List1"), "1930");
    QCOMPARE(w.findChild<QLabel *>("Label9")->text(), QStringLiteral("Uruguay"));
}

void TestMainWindow::missingHomePicture()
{
    // The images are copied into this folder so that the test may delete one of them.
    ProgramFolder folder(ProgramFolder::CopyImages);
    QVERIFY(QFile::remove(QDir(folder.images()).filePath(content::homeBackgroundFile)));
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    guitest::clickTab(w, "Teams");
    // Leaving Home and coming back makes Home show again without its picture.
    guitest::clickTab(w, "Home");
    QVERIFY(groupVisible(w, w.pages()[0]));
    auto *welcome = w.findChild<QLabel *>("Label1");
    QVERIFY(welcome->text().contains("is made"));
    QVERIFY(!w.pageArea()->hasPicture());

    // Readable on the plain page area (contrast as the accessibility guidelines count it), and the
    // status bar names the missing file while Home is shown.
    const auto luminance = [](const QColor &c) {
        // Converts an sRGB channel to linear light: values up to 0.03928 are divided by 12.92, and
        // the rest follow the 2.4 power curve.
        const auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        // Red, green and blue weights of relative luminance; white gives 1 and black gives 0.
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const auto contrast = [&](const QColor &a, const QColor &b) {
        const qreal la = luminance(a), lb = luminance(b);
        // The lighter luminance over the darker, with 0.05 added to each, so white on black gives
        // 1.05 / 0.05 = 21 and two equal colours give 1.
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    const QColor ground = w.pageArea()->palette().color(w.pageArea()->backgroundRole());
    QVERIFY2(contrast(welcome->palette().color(QPalette::WindowText), ground) >= 4.5,
             qPrintable(welcome->palette().color(QPalette::WindowText).name() + " on " + ground.name()));
    QVERIFY2(w.statusBar()->panelText(2).contains("Images/home.jpg"), qPrintable(w.statusBar()->panelText(2)));
    QVERIFY(w.statusBar()->panel(2)->isVisible());
    guitest::clickTab(w, "Teams");
    // The note disappears when another tab is shown.
    QCOMPARE(w.statusBar()->panelText(2), QString());

    // The picture back: white text over it again, and nothing to say.
    QVERIFY(QFile::copy(QDir(builtProgramFolder()).filePath("Images/home.jpg"),
                        QDir(folder.images()).filePath(content::homeBackgroundFile)));
    // Showing Home again looks for the picture afresh, so the copied-back file is found without a
    // restart.
    guitest::clickTab(w, "Home");
    QVERIFY(w.pageArea()->hasPicture());
    QCOMPARE(welcome->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(w.statusBar()->panelText(2), QString());
    // No message box at any point: the missing picture is reported only in the status bar.
    QCOMPARE(prompts.messages().size(), 0);
}

// Closing the main window ends the program without a question, and what the open secondary
// windows still hold is stored as their own close would store it.
void TestMainWindow::closeStoresSecondaryWindows()
{
    ProgramFolder folder;
    FakePrompts prompts;
    prompts.setNextAnswer(Prompts::Answer::Yes); // Allow Editing
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        guitest::clickTab(w, "Fixtures and Results");
        // Grid row 6, the seventh, is match 7, whose summary is read back below from table "7" in
        // DB2.
        guitest::clickCell(w.fixturesPage()->grid(), 6, 0); // match 7
        guitest::click(w.findChild<QPushButton *>("Command10"));
        QWidget *summaryWindow = nullptr;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->objectName() == "Form4")
                summaryWindow = t;
        QVERIFY(summaryWindow);
        QVERIFY(QTest::qWaitForWindowActive(summaryWindow));
        guitest::typeInto(summaryWindow->findChild<QLineEdit *>("Text38"), "Referee Closing");

        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        guitest::clickTab(w, "Players");
        auto *combo = w.findChild<QComboBox *>("Combo1");
        guitest::click(combo);
        guitest::typeText("Sweden"); // a pick-only list goes to the item typed
        guitest::pressKey(Qt::Key_Return);
        QCOMPARE(combo->currentText(), QStringLiteral("Sweden"));
        guitest::click(w.findChild<QPushButton *>("Command2"));
        QWidget *squadWindow = nullptr;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->objectName() == "Form2" && t->isVisible())
                squadWindow = t;
        QVERIFY(squadWindow);
        QVERIFY(QTest::qWaitForWindowActive(squadWindow));
        guitest::click(squadWindow->findChild<QCheckBox *>("Check1"));
        auto *squad = squadWindow->findChild<DataGrid *>("DBGrid1");
        // Row index 2 is the row read back below as the Name at rowid 3.
        guitest::clickCell(squad, 2, 1);
        guitest::pressKey(Qt::Key_F2);
        guitest::pressKey(Qt::Key_A, Qt::ControlModifier);
        guitest::typeText("Pending Swede"); // still being typed when the main window closes

        const int asked = prompts.messages().size();
        // The main window must accept the close while both secondary windows still hold unsaved
        // edits.
        QVERIFY(w.close());
        QCOMPARE(prompts.messages().size(), asked); // no question on the way out
    }
    // Opens the file afresh and returns the first column of the first row, or an empty string if
    // there is no row.
    auto read = [](const QString &path, const char *sql) {
        auto db = Database::open(path).db;
        Statement st(db->handle(), QString::fromLatin1(sql));
        return st.step() == SQLITE_ROW ? st.value(0).toString() : QString();
    };
    // Both edits made before closing are found stored: the referee in DB2 and the half-typed name
    // in DB1.
    QCOMPARE(read(folder.db2(), "select Ref from \"7\""), QStringLiteral("Referee Closing"));
    QCOMPARE(read(folder.db1(), "select Name from Sweden where rowid = 3"), QStringLiteral("Pending Swede"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
