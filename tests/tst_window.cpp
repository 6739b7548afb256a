// The windows on today's screens and keyboards: the main window scales its classic layout with its
// size (and is exactly the classic layout at the default size), fits the screen and remembers its
// place; the secondary windows resize; pictures are drawn from the pixels the screen needs; tabs
// and page commands answer the keyboard; every control a user reaches has a name for screen
// readers.
#include "app/application.h"
#include "app/fonts.h"
#include "app/mainwindow.h"
#include "common/testsupport.h"
#include "common/userinput.h"
#include "data/content.h"
#include "data/database.h"
#include "data/datasource.h"
#include "data/gridmodel.h"
#include "data/paths.h"
#include "matches/fixturespage.h"
#include "photos/photospage.h"
#include "photos/picturewindow.h"
#include "photos/drawingarea.h"
#include "matches/matchsummarywindow.h"
#include "standings/bracketview.h"
#include "standings/grouptablesview.h"
#include "standings/standingspage.h"
#include "teams/squadwindow.h"
#include "ui/datagrid.h"
#include "ui/designscale.h"
#include "ui/keyboard.h"
#include "ui/page.h"
#include "ui/picture.h"
#include "ui/picturebox.h"
#include "ui/picturelabel.h"
#include "ui/statusbar.h"
#include "ui/twips.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {

constexpr QSize kDesign(792, 549);
const char *const kChildEnv = "VANTARO_WINDOW_TEST_CHILD";

int tabOf(const QString &caption)
{
    return int(MainWindow::tabCaptions().indexOf(caption));
}

// Every widget of a window below `root` with its place in window coordinates, by object path.
QMap<QString, QRect> places(QWidget *window)
{
    QMap<QString, QRect> all;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isWindow() || w->objectName().isEmpty() || !w->isVisibleTo(window))
            continue;
        QString path = w->objectName();
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            path = p->objectName() + u'/' + path;
        all.insert(path, QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    }
    return all;
}

QWidget *topLevel(const QString &name)
{
    for (QWidget *t : QApplication::topLevelWidgets()) {
        if (t->objectName() == name && t->isVisible())
            return t;
    }
    return nullptr;
}

QString readText(const QString &db, const QString &sql)
{
    auto opened = Database::open(db);
    if (!opened.db)
        return QStringLiteral("<no database>");
    Statement st(opened.db->handle(), sql);
    return st.step() == SQLITE_ROW ? st.value(0).toString() : QStringLiteral("<no row>");
}

// The screen of a child process: 1280 x 1024, as the issue's desktop.
QString writeScreenConfig(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 1280, "height": 1024,
                      "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    return path;
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
public:
    static void initMain() { vantaro::setupBeforeApplication(); }

private slots:
    void initTestCase();
    void init();

    void classicLayoutAtTheDefaultSize();
    void growsWithTheWindow_data();
    void growsWithTheWindow();
    void pageBuiltInALargeWindow();
    void nothingCutOff();

    void remembersItsPlace_data();
    void remembersItsPlace();
    void opensWithinTheScreenAtScale2();

    void squadWindowShowsTheWholeSquad();
    void secondaryWindowsResize();

    void sharpWhenEnlarged_data();
    void sharpWhenEnlarged();

    void tabKeys_data();
    void tabKeys();
    void focusGoesIntoThePage_data();
    void focusGoesIntoThePage();
    void newsKeysRightAfterItsTab();
    void pageCommandsFromTheSearchBox();
    void noAmbiguousShortcut();
    void redoKeys_data();
    void redoKeys();
    void enterAndSpacePressAButton_data();
    void enterAndSpacePressAButton();
    void focusedListShowsItsFocus();
    void bracketByKeyboard();
    void deleteClearsAResult_data();
    void deleteClearsAResult();

    void everyControlHasAName();
    void qualificationIsMarked();

    // Run in a child process at display scale 2 by the tests above.
    void childAtScale2();
};

void TestWindow::initTestCase()
{
    // Settings go to a folder of the test's own, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    paths::setProgramFolder(builtProgramFolder());
    vantaro::setApplicationNames();
    installFonts();
    // A blinking caret would make two pictures of the same window differ by the clock.
    QApplication::setCursorFlashTime(0);
}

void TestWindow::init()
{
    QSettings().clear();
}

// At 792 x 549 the window is the classic one; enlarged and brought back, it is that again, pixel
// for pixel.
void TestWindow::classicLayoutAtTheDefaultSize()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), kDesign);
    QVERIFY(w.maximumSize().width() > kDesign.width() && w.minimumSize().width() < kDesign.width());
    for (int tab = 0; tab < w.tabStrip()->count(); ++tab)
        w.selectTab(tab); // every page built at the classic size
    w.selectTab(tabOf("Fixtures and Results"));
    QTRY_VERIFY(w.fixtures()->isOpen());
    QCoreApplication::processEvents();
    const QMap<QString, QRect> before = places(&w);
    const QImage shotBefore = w.grab().toImage();
    QCOMPARE(w.findChild<QWidget *>("DBGrid1")->geometry(), twips::rect(100, 1560, 7575, 5415));
    QCOMPARE(w.findChild<QWidget *>("Frame14")->geometry(), twips::rect(8400, 2280, 2775, 1935));

    w.resize(kDesign * 2);
    QTRY_COMPARE(w.size(), kDesign * 2);
    w.resize(kDesign);
    QTRY_COMPARE(w.size(), kDesign);
    QCoreApplication::processEvents();
    const QMap<QString, QRect> after = places(&w);
    QCOMPARE(after.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(w.grab().toImage(), shotBefore);
}

void TestWindow::growsWithTheWindow_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("design"); // in the page area, or on the window for frames there
    QTest::addColumn<bool>("onWindow");
    QTest::newRow("History: year list") << "History" << "List1" << twips::rect(1560, 1320, 855, 3375) << false;
    QTest::newRow("Teams: a frame on the window") << "Teams" << "Frame5"
                                                  << twips::rect(600 + 195, 720 + 3735, 2400, 2055) << true;
    QTest::newRow("Players: frame") << "Players" << "Frame11" << twips::rect(3600, 1920, 3855, 2175) << false;
    QTest::newRow("Fixtures: grid") << "Fixtures and Results" << "DBGrid1" << twips::rect(100, 1560, 7575, 5415)
                                    << false;
    QTest::newRow("Standings: views") << "Standings" << "standingsViews" << twips::rect(100, 540, 10490, 5940)
                                      << false;
    QTest::newRow("Photos: gallery") << "Photos" << "Frame13" << twips::rect(120, 0, 10335, 6975) << false;
}

// Made twice as large, every control is twice as large and twice as far from the design's corner,
// and its text twice as large; the status bar stays at the bottom over the whole width.
void TestWindow::growsWithTheWindow()
{
    QFETCH(QString, tab);
    QFETCH(QString, control);
    QFETCH(QRect, design);
    QFETCH(bool, onWindow);
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    guitest::clickTab(w, tab);
    QWidget *widget = guitest::find<QWidget>(&w, control);
    const double fontBefore = widget->font().pointSizeF();

    w.resize(kDesign * 2);
    QTRY_COMPARE(designscale::factor(&w), 2.0);
    const QRect expected(design.topLeft() * 2, design.size() * 2);
    QCOMPARE(widget->geometry(), expected);
    if (!onWindow)
        QCOMPARE(w.pageArea()->geometry(), QRect(twips::rect(600, 720, 10695, 7095).topLeft() * 2,
                                                 twips::rect(600, 720, 10695, 7095).size() * 2));
    // Twice as large, or a little less where the face's text would grow wider than its box.
    QVERIFY2(widget->font().pointSizeF() <= fontBefore * 2 && widget->font().pointSizeF() > fontBefore * 1.9,
             qPrintable(QString::number(widget->font().pointSizeF())));
    QCOMPARE(w.statusBar()->geometry(), QRect(0, w.height() - 50, w.width(), 50));

    // Wider than the design's shape: the design is centred, as tall as the window allows.
    const QPoint before = widget->mapTo(&w, QPoint(0, 0));
    w.resize(kDesign.width() * 3, kDesign.height() * 2);
    QTRY_COMPARE(w.width(), kDesign.width() * 3);
    QCOMPARE(designscale::factor(&w), 2.0);
    const int margin = (kDesign.width() * 3 - kDesign.width() * 2) / 2;
    QCOMPARE(widget->mapTo(&w, QPoint(0, 0)), before + QPoint(margin, 0));
    QCOMPARE(widget->size(), expected.size());
    QCOMPARE(w.tabStrip()->x(), margin + twips::px(360) * 2);
    QCOMPARE(w.statusBar()->width(), w.width());
}

// A page first shown while the window is large looks as one shown at the classic size and then
// enlarged: places and fonts are designed ones whenever a page is built.
void TestWindow::pageBuiltInALargeWindow()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow early;
    early.show();
    QVERIFY(QTest::qWaitForWindowExposed(&early));
    for (int tab = 1; tab < early.tabStrip()->count(); ++tab)
        early.selectTab(tab);
    early.selectTab(0);
    early.resize(kDesign * 3 / 2);

    MainWindow late;
    late.show();
    QVERIFY(QTest::qWaitForWindowExposed(&late));
    late.resize(kDesign * 3 / 2);
    QTRY_COMPARE(late.size(), kDesign * 3 / 2);
    for (int tab = 1; tab < late.tabStrip()->count(); ++tab) {
        late.selectTab(tab);
        early.selectTab(tab);
        QCoreApplication::processEvents();
        const QMap<QString, QRect> a = places(&early);
        const QMap<QString, QRect> b = places(&late);
        for (auto it = a.cbegin(); it != a.cend(); ++it) {
            if (it.key().contains("WebBrowser1"))
                continue; // the engine's own children
            QVERIFY2(b.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1: %2 %3").arg(it.key()).arg(QVariant(b.value(it.key())).toString(),
                                                                                QVariant(it.value()).toString())));
        }
        for (QWidget *w : early.findChildren<QWidget *>()) {
            if (w->objectName().isEmpty() || !w->isVisibleTo(&early))
                continue;
            const QWidget *twin = late.findChild<QWidget *>(w->objectName());
            if (twin)
                QCOMPARE(twin->font().pointSizeF(), w->font().pointSizeF());
        }
    }
}

// At the default size the Your time column and the longest result forms show whole, and the group
// tables use text a user can read.
void TestWindow::nothingCutOff()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    guitest::clickTab(w, "Fixtures and Results");
    DataGrid *grid = w.fixturesPage()->grid();
    // The longest forms in the grid itself: a shoot-out and a golden goal.
    for (const auto &[row, result] : {std::pair{48, "1-1 (3-2 pens)"}, std::pair{55, "1-0 golden goal"}}) {
        guitest::typeIntoCell(grid, row, 6, QString::fromLatin1(result));
        guitest::pressKey(Qt::Key_Return);
    }
    guitest::clickTab(w, "Home");
    guitest::clickTab(w, "Fixtures and Results");
    QTableView *view = grid->view();
    for (int column : {6, 7}) {
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex cell = grid->model()->index(row, column);
            const int needed = view->sizeHintForIndex(cell).width();
            QVERIFY2(needed <= view->columnWidth(column),
                     qPrintable(QStringLiteral("%1: %2 px in %3").arg(cell.data().toString()).arg(needed)
                                    .arg(view->columnWidth(column))));
        }
    }

    guitest::clickTab(w, "Standings");
    auto *tables = guitest::find<GroupTablesView>(&w, "groupTablesView");
    QVERIFY2(tables->shownFont().pixelSize() >= 11 || QFontInfo(tables->shownFont()).pixelSize() >= 11,
             qPrintable(QString::number(QFontInfo(tables->shownFont()).pixelSize())));
}

void TestWindow::remembersItsPlace_data()
{
    QTest::addColumn<QRect>("stored");      // null: what the first window left
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("placeKept");
    QTest::newRow("moved and resized") << QRect() << false << true;
    QTest::newRow("maximised") << QRect() << true << true;
    QTest::newRow("off every screen") << QRect(5000, 4000, 700, 500) << false << false;
    QTest::newRow("title bar above the screen") << QRect(100, -400, 700, 380) << false << false;
}

// Size, place, maximised state and the tab are there again at the next start; a place that no
// screen shows any more is ignored.
void TestWindow::remembersItsPlace()
{
    QFETCH(QRect, stored);
    QFETCH(bool, maximized);
    QFETCH(bool, placeKept);
    ProgramFolder folder;
    FakePrompts prompts;
    const QRect chosen(40, 60, 700, 480);
    if (stored.isNull()) {
        MainWindow first;
        first.rememberPlace();
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        first.setGeometry(chosen);
        guitest::clickTab(first, "Managers");
        if (maximized)
            first.showMaximized();
        QTRY_COMPARE(first.isMaximized(), maximized);
        QVERIFY(first.close());
    } else {
        QSettings settings;
        settings.setValue("MainWindow/normalGeometry", stored);
        settings.setValue("MainWindow/tab", tabOf("Managers"));
    }

    MainWindow next;
    next.rememberPlace();
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QCOMPARE(next.tabStrip()->currentIndex(), tabOf("Managers"));
    QCOMPARE(next.isMaximized(), maximized);
    const QRect available = next.screen()->availableGeometry();
    if (maximized)
        QTRY_COMPARE(next.frameGeometry().size(), available.size());
    const QRect normal = next.normalGeometry();
    if (placeKept) {
        QCOMPARE(normal, chosen);
    } else {
        QCOMPARE(normal.size(), kDesign);
        QVERIFY(available.contains(next.frameGeometry()));
    }
}

// At display scale 2 on a 1280 x 1024 screen the window opens wholly on the screen, scaled down.
void TestWindow::opensWithinTheScreenAtScale2()
{
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildEnv, "1");
    env.insert("QT_SCALE_FACTOR", "2");
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + writeScreenConfig(dir));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"childAtScale2"});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("PASS   : TestWindow::childAtScale2"), output.constData());
}

void TestWindow::childAtScale2()
{
    if (!qEnvironmentVariableIsSet(kChildEnv))
        QSKIP("run by opensWithinTheScreenAtScale2 in a process of its own");
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.rememberPlace();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.devicePixelRatioF(), 2.0);
    const QRect available = w.screen()->availableGeometry();
    QCOMPARE(available.size(), QSize(640, 512));
    QVERIFY2(available.contains(w.frameGeometry()), qPrintable(QVariant(w.frameGeometry()).toString()));
    QVERIFY(designscale::factor(&w) < 1.0);

    // Pictures from their twins: a thumbnail (not the one with the focus frame), scaled down from
    // twice the pixels to the window's scale ...
    guitest::clickTab(w, "Photos");
    auto *thumbnail = guitest::find<PictureLabel>(&w, "Image2");
    const Picture picture = thumbnail->picture();
    QImage shown = thumbnail->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    QImage twin = picture.imageFor(shown.size());
    QCOMPARE(twin.size(), picture.size() * 2);
    twin = twin.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    twin.setDevicePixelRatio(1);
    QCOMPARE(shown, twin);

    // ... and a flag in the squad window, which does not scale: the twin pixel for pixel.
    guitest::clickTab(w, "Players");
    guitest::chooseComboItem(guitest::find<QComboBox>(&w, "Combo1"), "Brazil");
    guitest::click(guitest::find<QPushButton>(&w, "Command2"));
    auto *squad = qobject_cast<SquadWindow *>(topLevel("Form2"));
    QVERIFY(squad);
    QImage flag = squad->statusBar()->panel(1)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QImage flagTwin = QImage(Picture::twinPathOf(paths::image("Brazil.gif"))).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!flagTwin.isNull());
    flag.setDevicePixelRatio(1);
    flagTwin.setDevicePixelRatio(1);
    QCOMPARE(flag, flagTwin);
    QVERIFY(available.contains(squad->frameGeometry()));
    squad->close();
}

// The squad window opens beside the main window, large enough for every player and column.
void TestWindow::squadWindowShowsTheWholeSquad()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.setGeometry(4, 40, 320, 222); // small, at the left: room on its right
    QTRY_COMPARE(w.width(), 320);
    guitest::clickTab(w, "Players");
    guitest::chooseComboItem(guitest::find<QComboBox>(&w, "Combo1"), "Brazil");
    guitest::click(guitest::find<QPushButton>(&w, "Command2"));
    auto *squad = qobject_cast<SquadWindow *>(topLevel("Form2"));
    QVERIFY(squad);
    QVERIFY(QTest::qWaitForWindowExposed(squad));
    QTableView *view = squad->grid()->view();
    QTRY_COMPARE(squad->grid()->model()->rowCount(), 23);
    QVERIFY(!view->verticalScrollBar()->isVisible());
    QVERIFY(!view->horizontalScrollBar()->isVisible());
    const int lastRow = view->rowViewportPosition(22) + view->rowHeight(22);
    QVERIFY(lastRow <= view->viewport()->height());
    QVERIFY(squad->maximumSize().width() > squad->width()); // can be resized
    // Beside the main window, not over it nor in the screen's corner.
    QVERIFY2(squad->frameGeometry().left() > w.frameGeometry().right(),
             qPrintable(QVariant(squad->frameGeometry()).toString()));
    QCOMPARE(squad->frameGeometry().top(), w.frameGeometry().top());
    squad->close();
}

// The Match Summary scales like the main window; the picture window and the squad window resize.
void TestWindow::secondaryWindowsResize()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, "Fixtures and Results");
    QTRY_VERIFY(w.fixtures()->isOpen());
    guitest::clickCell(w.fixturesPage()->grid(), 0, 0);
    guitest::click(guitest::find<QPushButton>(&w, "Command10"));
    QWidget *summary = topLevel("Form4");
    QVERIFY(summary);
    QVERIFY(QTest::qWaitForWindowExposed(summary));
    const QSize design = summary->size();
    QCOMPARE(design, twips::rect(0, 0, 11880, 8595).size());
    auto *box = guitest::find<QLineEdit>(summary, "Text1");
    const QRect boxBefore = box->geometry();
    summary->resize(design * 2);
    QTRY_COMPARE(summary->size(), design * 2);
    QCOMPARE(box->geometry(), QRect(boxBefore.topLeft() * 2, boxBefore.size() * 2));
    summary->close();

    PictureWindow picture;
    picture.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picture));
    picture.resize(picture.size() + QSize(100, 80));
    QTRY_COMPARE(picture.scrollArea()->geometry().bottomRight(),
                 QPoint(picture.width() - 1, picture.height() - twips::px(375) - 1));
}

void TestWindow::sharpWhenEnlarged_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("thumbnail") << "thumbnail";
    QTest::newRow("portrait") << "portrait";
    QTest::newRow("page background") << "page background";
}

// In a window twice the classic size, pictures are drawn pixel for pixel from their twins with
// twice the pixels, never from an enlarged small image.
void TestWindow::sharpWhenEnlarged()
{
    QFETCH(QString, what);
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(kDesign * 2);
    QTRY_COMPARE(designscale::factor(&w), 2.0);

    QImage shown;
    QString twinFile;
    if (what == "thumbnail") {
        guitest::clickTab(w, "Photos");
        auto *thumbnail = guitest::find<QLabel>(&w, "Image2"); // Image1 has the focus, and its frame
        shown = thumbnail->grab().toImage();
        twinFile = ":/builtin/thumbs/Image2@2x.jpg";
    } else if (what == "portrait") {
        guitest::clickTab(w, "Managers");
        guitest::clickListItem(guitest::find<QListWidget>(&w, "List3"), "Brazil");
        auto *portrait = guitest::find<QLabel>(&w, "Image38");
        shown = portrait->grab().toImage();
        twinFile = Picture::twinPathOf(paths::image(QString::fromLatin1(content::findManager("Brazil")->portrait)));
    } else {
        // At start-up Home shows the page area's own background.
        const QRect part(0, 700, 120, 80); // under the welcome text
        QImage twin(QStringLiteral(":/builtin/page_background@2x.jpg"));
        QVERIFY(!twin.isNull());
        twin.setDevicePixelRatio(1);
        QCOMPARE(w.pageArea()->grab(part).toImage().convertToFormat(QImage::Format_RGB32),
                 twin.copy(part).convertToFormat(QImage::Format_RGB32));
        return;
    }
    QImage twin(twinFile);
    QVERIFY2(!twin.isNull(), qPrintable(twinFile));
    twin.setDevicePixelRatio(1); // the file's name says 2: compare pixel for pixel
    QCOMPARE(shown.size(), twin.size());
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), twin.convertToFormat(QImage::Format_RGB32));
}

void TestWindow::tabKeys_data()
{
    QTest::addColumn<QString>("from");     // the tab shown first
    QTest::addColumn<QString>("focus");    // the control that has the focus ("" where the page put it)
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Tab") << "Home" << "" << int(Qt::Key_Tab) << ctrl << "History";
    QTest::newRow("Ctrl+Tab from the last") << "Photos" << "" << int(Qt::Key_Tab) << ctrl << "Home";
    QTest::newRow("Ctrl+Shift+Tab") << "History" << "List1" << int(Qt::Key_Backtab) << ctrlShift << "Home";
    QTest::newRow("Ctrl+Shift+Tab, as sent without Backtab") << "History" << "List1" << int(Qt::Key_Tab) << ctrlShift
                                                            << "Home";
    QTest::newRow("Ctrl+PgDn in the search box") << "Fixtures and Results" << "Text1" << int(Qt::Key_PageDown) << ctrl
                                                 << "Standings";
    QTest::newRow("Ctrl+PgUp in the grid") << "Fixtures and Results" << "gridView" << int(Qt::Key_PageUp) << ctrl
                                           << "Managers";
    QTest::newRow("Ctrl+Tab in the address box") << "Latest News" << "" << int(Qt::Key_Tab) << ctrl << "Photos";
    QTest::newRow("Alt+1") << "Photos" << "" << int(Qt::Key_1) << int(Qt::AltModifier) << "Home";
    QTest::newRow("Alt+6 in a list") << "History" << "List1" << int(Qt::Key_6) << int(Qt::AltModifier)
                                     << "Fixtures and Results";
    QTest::newRow("Alt+9") << "Home" << "" << int(Qt::Key_9) << int(Qt::AltModifier) << "Photos";
}

void TestWindow::tabKeys()
{
    QFETCH(QString, from);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, from);
    if (!focus.isEmpty())
        guitest::find<QWidget>(&w, focus)->setFocus(Qt::TabFocusReason);
    QVERIFY(QApplication::focusWidget());
    guitest::pressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.tabStrip()->tabText(w.tabStrip()->currentIndex()), to);
}

void TestWindow::focusGoesIntoThePage_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("focus");
    QTest::newRow("History") << "History" << "List1";
    QTest::newRow("Players") << "Players" << "Combo1";
    QTest::newRow("Managers") << "Managers" << "List3";
    QTest::newRow("Fixtures and Results") << "Fixtures and Results" << "Text1";
    QTest::newRow("Latest News") << "Latest News" << "Combo2";
    QTest::newRow("Photos") << "Photos" << "Image1";
}

// Clicked or chosen by key, a tab puts the focus into its page.
void TestWindow::focusGoesIntoThePage()
{
    QFETCH(QString, tab);
    QFETCH(QString, focus);
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, tab);
    QWidget *expected = guitest::find<QWidget>(&w, focus);
    QWidget *has = QApplication::focusWidget();
    QVERIFY2(has == expected || expected->isAncestorOf(has), qPrintable(user::focusName()));

    guitest::clickTab(w, "Home");
    guitest::pressKey(Qt::Key(Qt::Key_1 + tabOf(tab)), Qt::AltModifier);
    has = QApplication::focusWidget();
    QVERIFY2(has == expected || expected->isAncestorOf(has), qPrintable(user::focusName()));
}

// Right after a click on the Latest News tab, the page's own keys work: Ctrl+L selects the address,
// Alt+Left goes back in the browser rather than to another tab.
void TestWindow::newsKeysRightAfterItsTab()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, "Latest News");
    auto *address = guitest::find<QComboBox>(&w, "Combo2");
    address->lineEdit()->deselect();
    guitest::pressKey(Qt::Key_L, Qt::ControlModifier);
    QVERIFY(address->lineEdit()->hasFocus());
    QCOMPARE(address->lineEdit()->selectedText(), address->currentText());
    guitest::pressKey(Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(w.tabStrip()->tabText(w.tabStrip()->currentIndex()), QStringLiteral("Latest News"));
    guitest::pressKey(Qt::Key_F5);
    QCOMPARE(w.tabStrip()->tabText(w.tabStrip()->currentIndex()), QStringLiteral("Latest News"));
    QVERIFY(prompts.messages().isEmpty());
}

// After a search the focus is in the search box; Ctrl+E and Ctrl+P still reach the page.
void TestWindow::pageCommandsFromTheSearchBox()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, "Fixtures and Results");
    guitest::clickListItem(guitest::find<QListWidget>(&w, "List2"), "Search by Team");
    guitest::typeText("Bra");
    guitest::pressKey(Qt::Key_Return);
    QCOMPARE(user::focusName(), QStringLiteral("Text1"));
    guitest::pressKey(Qt::Key_E, Qt::ControlModifier); // the file dialog is answered: cancelled
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.last().kind, FakePrompts::Shown::SaveFile);
    QCOMPARE(prompts.shown.last().title, QStringLiteral("Export the matches"));
    const int pages = guitest::printPreviewPages([] { guitest::pressKey(Qt::Key_P, Qt::ControlModifier); });
    QVERIFY(pages > 0);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The box keeps its own keys: Ctrl+A still selects its text.
    guitest::pressKey(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(guitest::find<QLineEdit>(&w, "Text1")->selectedText(), QStringLiteral("Bra"));
}

// In every window, with every page shown, no key belongs to two commands at once.
void TestWindow::noAmbiguousShortcut()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QStringList found;
    for (int tab = 0; tab < w.tabStrip()->count(); ++tab) {
        w.selectTab(tab);
        QCoreApplication::processEvents();
        found << keyboard::clashes(&w);
        QVERIFY(!keyboard::activeBindings(&w).isEmpty());
    }
    guitest::clickTab(w, "Photos");
    guitest::pressKey(Qt::Key_Return); // the first thumbnail has the focus: its picture window
    QWidget *picture = topLevel("Form3");
    QVERIFY2(picture, qPrintable(user::focusName()));
    found << keyboard::clashes(picture);
    guitest::clickTab(w, "Fixtures and Results");
    guitest::clickCell(w.fixturesPage()->grid(), 0, 0);
    guitest::click(guitest::find<QPushButton>(&w, "Command10"));
    QWidget *summary = topLevel("Form4");
    QVERIFY(summary);
    found << keyboard::clashes(summary);
    summary->close();
    picture->close();
    QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
}

void TestWindow::redoKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier);
}

// Ctrl+Z takes a stroke back; Ctrl+Shift+Z and Ctrl+Y bring it back.
void TestWindow::redoKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FakePrompts prompts;
    PictureWindow window;
    QImage blank(200, 150, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QTemporaryDir dir;
    const QString file = dir.filePath("blank.bmp");
    QVERIFY(blank.save(file));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.showPicture(file), PictureWindow::Shown::Picture);
    DrawingArea *area = window.drawingArea();
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(area, QPoint(60, 40));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(60, 40));
    const QImage drawn = area->composed();
    area->setFocus();
    guitest::pressKey(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(area->composed() != drawn);
    QVERIFY(area->canRedo());
    guitest::pressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(area->composed(), drawn);
    QVERIFY(!area->canRedo());
    QVERIFY(prompts.messages().isEmpty());
    prompts.setNextAnswer(Prompts::Answer::Discard);
    window.close();
}

void TestWindow::enterAndSpacePressAButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// A focused push button answers Enter and Space as it answers a click.
void TestWindow::enterAndSpacePressAButton()
{
    QFETCH(int, key);
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, "Players");
    auto *button = guitest::find<QPushButton>(&w, "Command2");
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key(key));
    QTRY_COMPARE(prompts.messages().size(), 1);
    QCOMPARE(prompts.messages().first().text, QStringLiteral("You have to select a team from the list"));
}

// A list that has the focus shows it even with nothing chosen yet.
void TestWindow::focusedListShowsItsFocus()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, "History");
    auto *list = guitest::find<QListWidget>(&w, "List1");
    QVERIFY(list->hasFocus());
    QVERIFY(list->selectedItems().isEmpty());
    const QImage focused = list->grab().toImage();
    guitest::find<QWidget>(&w, "TabStrip1")->setFocus();
    QVERIFY(!list->hasFocus());
    QVERIFY(list->grab().toImage() != focused);
}

// In the bracket the arrow keys go from box to box, and Enter opens the Match Summary of the box
// in the focus; a screen reader hears what the box holds.
void TestWindow::bracketByKeyboard()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, "Standings");
    QVERIFY(user::clickButton(&w, "bracketButton"));
    auto *bracket = guitest::find<BracketView>(&w, "bracketView");
    bracket->setFocus(Qt::TabFocusReason);
    QCOMPARE(bracket->focusedMatch(), 49); // the first round of 16 match, at the top left
    guitest::pressKey(Qt::Key_Down);
    QCOMPARE(bracket->focusedMatch(), 53);
    QVERIFY(bracket->accessibleDescription().startsWith("Match 53: Winner G v Runner-up D"));
    guitest::pressKey(Qt::Key_Return);
    auto *summary = qobject_cast<MatchSummaryWindow *>(topLevel("Form4"));
    QVERIFY(summary);
    QCOMPARE(summary->matchNumber(), QStringLiteral("53"));
    summary->close();
}

void TestWindow::deleteClearsAResult_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Delete") << int(Qt::Key_Delete);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace);
}

// Delete or Backspace on a result cell empties it, and the empty result is stored.
void TestWindow::deleteClearsAResult()
{
    QFETCH(int, key);
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, "Fixtures and Results");
    DataGrid *grid = w.fixturesPage()->grid();
    guitest::typeIntoCell(grid, 2, 6, "2-1");
    guitest::pressKey(Qt::Key_Return);
    QTRY_COMPARE(readText(folder.db1(), "select Result from Table1 where Nu = 3"), QStringLiteral("2-1"));
    guitest::clickCell(grid, 2, 6);
    guitest::pressKey(Qt::Key(key));
    QCOMPARE(grid->model()->index(2, 6).data().toString(), QString());
    QTRY_COMPARE(readText(folder.db1(), "select coalesce(Result, '') from Table1 where Nu = 3"), QString());
    // Elsewhere the key changes nothing: the match number stays.
    guitest::clickCell(grid, 2, 0);
    guitest::pressKey(Qt::Key(key));
    QCOMPARE(grid->model()->index(2, 0).data().toString(), QStringLiteral("3"));
    QVERIFY(prompts.messages().isEmpty());
}

// Every control a user can reach by the keyboard has a name a screen reader can say; where the
// caption does not tell what it is for, a description too.
void TestWindow::everyControlHasAName()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QStringList nameless;
    auto walk = [&nameless](QWidget *window, const QString &where) {
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(window) || !widget->isEnabled())
                continue;
            // The news page's content is named by the web page itself, through the engine.
            const QWidget *browser = window->findChild<QWidget *>("WebBrowser1");
            if (browser && browser->isAncestorOf(widget))
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
            if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
                nameless << QStringLiteral("%1: %2 (%3)").arg(where, widget->objectName(), widget->metaObject()->className());
        }
    };
    for (int tab = 0; tab < w.tabStrip()->count(); ++tab) {
        w.selectTab(tab);
        QCoreApplication::processEvents();
        walk(&w, MainWindow::tabCaptions()[tab]);
    }
    // Where the caption alone would not tell.
    for (const char *name : {"Text1", "List2"}) {
        w.selectTab(tabOf("Fixtures and Results"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w.findChild<QWidget *>(name));
        QVERIFY2(iface && !iface->text(QAccessible::Description).isEmpty(), name);
    }
    guitest::clickTab(w, "Fixtures and Results");
    guitest::clickCell(w.fixturesPage()->grid(), 0, 0);
    guitest::click(guitest::find<QPushButton>(&w, "Command10"));
    if (QWidget *summary = topLevel("Form4")) {
        walk(summary, "Match Summary");
        summary->close();
    } else {
        nameless << "no Match Summary";
    }
    guitest::clickTab(w, "Players");
    guitest::chooseComboItem(guitest::find<QComboBox>(&w, "Combo1"), "Italy");
    guitest::click(guitest::find<QPushButton>(&w, "Command2"));
    if (QWidget *squad = topLevel("Form2")) {
        walk(squad, "squad");
        squad->close();
    } else {
        nameless << "no squad window";
    }
    PictureWindow picture;
    picture.show();
    walk(&picture, "picture window");
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join("\n")));
}

// Teams through to the round of 16 are marked by more than their shading: a mark beside their
// place, and words for a screen reader.
void TestWindow::qualificationIsMarked()
{
    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    guitest::clickTab(w, "Standings");
    prompts.setNextAnswer(Prompts::Answer::Yes);
    QVERIFY(user::clickButton(&w, "fillResultsButton"));
    auto *tables = guitest::find<GroupTablesView>(&w, "groupTablesView");
    QTRY_VERIFY(!tables->tables().isEmpty());
    int marked = 0;
    for (const exporting::DocumentTable &group : tables->tables()) {
        for (const exporting::TableRow &row : group.rows) {
            QCOMPARE(row.cells.at(0).text.endsWith(GroupTablesView::qualifiedMark()), row.marked);
            const QString spoken = QStringLiteral("%1, %2 points, through").arg(row.cells.at(1).text, row.cells.last().text);
            QCOMPARE(tables->accessibleDescription().contains(spoken), row.marked);
            marked += row.marked;
        }
    }
    QCOMPARE(marked, 16);
    QVERIFY(tables->toolTip().contains(GroupTablesView::qualifiedMarkMeaning()));
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
