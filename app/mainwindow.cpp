#include "mainwindow.h"

#include "browser/newspage.h"
#include "clock.h"
#include "countdown.h"
#include "data/content.h"
#include "data/datasource.h"
#include "data/paths.h"
#include "data/readonlyfiles.h"
#include "data/waitingedits.h"
#include "matches/fixturespage.h"
#include "history/historypage.h"
#include "homepage.h"
#include "photos/photospage.h"
#include "programend.h"
#include "teams/managerspage.h"
#include "teams/playerspage.h"
#include "teams/teamspage.h"
#include "tournament/scorerstracker.h"
#include "standings/standingspage.h"
#include "teams/teamwindow.h"
#include "tournament/kickoff.h"
#include "tournament/resultsservice.h"
#include "ui/designscale.h"
#include "ui/editholder.h"
#include "ui/formfont.h"
#include "ui/keyboard.h"
#include "ui/picturebox.h"
#include "ui/prompts.h"
#include "ui/statusbar.h"
#include "ui/twips.h"
#include "ui/windowplace.h"
#include "ui/windowsetup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>

namespace {

struct Tab {
    const char *caption;
    const char *tooltip;
};
// In tab order; the page of each tab is built by createPage().
constexpr Tab kTabs[] = {
    {"Home", "Home"},
    {"History", "History of Vantaro"},
    {"Teams", "Teams in Vantaro 2002"},
    {"Players", "Players in Vantaro 2002"},
    {"Managers", "Managers of teams"},
    {"Fixtures and Results", "Matches in Vantaro 2002"},
    {"Standings", "Group tables and the knockout bracket"},
    {"Latest News", "Latest News about Vantaro2002"},
    {"Photos", "Players photos"},
};
enum TabIndex { HomeTab, HistoryTab, TeamsTab, PlayersTab, ManagersTab, FixturesTab, StandingsTab, NewsTab, PhotosTab };
static_assert(std::size(kTabs) == PhotosTab + 1);

// The client area as designed (11880 x 8235 twips), with the status bar's band at its foot.
const QSize kDesignSize(twips::px(11880), twips::px(8235));
constexpr int kStatusBarTwips = 375;
const QRect kTabStripDesign = twips::rect(360, 240, 11295, 8055);
// Smaller than this the captions would no longer be read.
constexpr double kSmallestScale = 0.4;

// The window's keys for its tabs, one table: a step through the tabs, or a tab by its number.
struct TabKey {
    QKeyCombination keys;
    int step;  // +1 next, -1 previous; 0: the tab of `tab`
    int tab;
};
constexpr TabKey kTabKeys[] = {
    {Qt::CTRL | Qt::Key_Tab, +1, 0},
    {Qt::CTRL | Qt::Key_PageDown, +1, 0},
    // Shift+Tab arrives as Backtab from the keyboard, as Shift+Tab from some input methods.
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1, 0},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1, 0},
    {Qt::CTRL | Qt::Key_PageUp, -1, 0},
    {Qt::ALT | Qt::Key_1, 0, 0}, {Qt::ALT | Qt::Key_2, 0, 1}, {Qt::ALT | Qt::Key_3, 0, 2},
    {Qt::ALT | Qt::Key_4, 0, 3}, {Qt::ALT | Qt::Key_5, 0, 4}, {Qt::ALT | Qt::Key_6, 0, 5},
    {Qt::ALT | Qt::Key_7, 0, 6}, {Qt::ALT | Qt::Key_8, 0, 7}, {Qt::ALT | Qt::Key_9, 0, 8},
};

} // namespace

const QStringList &MainWindow::tabCaptions()
{
    static const QStringList captions = [] {
        QStringList c;
        for (const Tab &t : kTabs)
            c << QString::fromLatin1(t.caption);
        return c;
    }();
    return captions;
}

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(content::displayName());
    resize(kDesignSize);
    setMinimumSize((QSizeF(kDesignSize) * kSmallestScale).toSize());
    setWindowIcon(programIcon());
    m_background = Picture(builtinRawImage(QStringLiteral(":/builtin/window_background.rgb32"), QSize(800, 600)),
                           QStringLiteral(":/builtin/window_background@2x.jpg"));
    m_programEnd = new ProgramEnd(this, [this] { return editHolders(); });
    ReadOnlyFiles::instance().reset(); // a new run: nothing found or told yet

    createTabStrip();
    createPageArea();
    createStatusBar();
    m_fixtures = new DataSource(this);
    m_fixtures->setObjectName(QStringLiteral("Data1"));
    m_fixtures->setRecordSource(QStringLiteral("Table1"));
    m_results = new tournament::ResultsService(paths::db1(), paths::db2(), this);
    m_results->attachFixtures(m_fixtures);
    // Whatever shows, prints or exports the results stores the result still being typed first.
    m_results->setEditStore([this] { return !fixturesPage() || fixturesPage()->storeEdits(); });
    connect(m_results, &tournament::ResultsService::changed, this, &MainWindow::followChampions);
    connect(m_results, &tournament::ResultsService::problem, this, &MainWindow::reportProblem);
    connect(m_results, &tournament::ResultsService::matchSummaryRequested, this, &MainWindow::openMatchSummary);
    // Another program's change of DB1.mdb: the standings and the knockout teams follow it.
    connect(m_fixtures, &DataSource::changedElsewhere, m_results, [this] { m_results->read(); });
    m_scorers = new ScorersTracker(paths::db1(), paths::db2(), this);
    // A result stored may name the teams of a knockout Match Summary, whose sheets are read for them.
    connect(m_results, &tournament::ResultsService::changed, m_scorers, &ScorersTracker::invalidate);
    connect(m_results, &tournament::ResultsService::summariesWritten, m_scorers, &ScorersTracker::invalidate);
    // The fill writes into Match Summaries: an open one stores its boxes first and shows the result after.
    m_results->setSummaryEditStore([this] {
        MatchSummaryWindow *summary = fixturesPage() ? fixturesPage()->matchSummaryWindow() : nullptr;
        return !summary || !summary->isVisible() || summary->storeEdits();
    });
    connect(m_results, &tournament::ResultsService::summariesWritten, this, [this] {
        if (MatchSummaryWindow *summary = fixturesPage() ? fixturesPage()->matchSummaryWindow() : nullptr)
            summary->dataSource()->reloadValues();
    });
    m_pages.resize(std::size(kTabs));
    m_home = static_cast<HomePage *>(page(HomeTab));
    m_startDate = Clock::instance().now().date();
    writeCountdown();
    createScaling();
    createTabKeys();
    keyboard::install();

    // Opened centred on the screen, and never larger than its free area.
    windowplace::placeNew(this, kDesignSize, true);
}

MainWindow::~MainWindow()
{
    savePlace(); // ended without a close (a signal, the end of the session)
}

void MainWindow::createTabStrip()
{
    // The tab strip's body is a raised panel under the tabs; the page area lies over it.
    const QRect strip = twips::rect(360, 240, 11295, 8055);
    m_tabStrip = new QTabBar(this);
    m_tabStrip->setObjectName(QStringLiteral("TabStrip1"));
    m_tabStrip->setDrawBase(false);
    m_tabStrip->setExpanding(false);
    m_tabStrip->setFont(formfont::serif(8.25, true));
    for (const Tab &t : kTabs) {
        const int i = m_tabStrip->addTab(QString::fromLatin1(t.caption));
        m_tabStrip->setTabToolTip(i, QString::fromLatin1(t.tooltip));
    }
    m_tabStrip->setAccessibleName(QStringLiteral("Pages"));
    m_tabStrip->setAccessibleDescription(
        QStringLiteral("Ctrl+Tab and Ctrl+Shift+Tab go to the next and previous page, Alt+1 to Alt+9 to a page"));
    // Arrow keys with Alt or Ctrl are the pages' own (Alt+Left: back in the news browser).
    m_tabStrip->installEventFilter(this);

    m_tabStripBody = new QFrame(this);
    m_tabStripBody->setObjectName(QStringLiteral("TabStrip1Body"));
    m_tabStripBody->setFrameShape(QFrame::Panel);
    m_tabStripBody->setFrameShadow(QFrame::Raised);
    m_tabStripBody->setAutoFillBackground(true);
    m_tabStripBody->lower();
    connect(m_tabStrip, &QTabBar::currentChanged, this, &MainWindow::showPage);
}

void MainWindow::createScaling()
{
    // One factor for the whole designed layout; the status bar stays at the foot, full width.
    m_scaler = new DesignScaler(this, kDesignSize, twips::px(kStatusBarTwips));
    for (QWidget *placedHere : {static_cast<QWidget *>(m_tabStrip), static_cast<QWidget *>(m_tabStripBody),
                                static_cast<QWidget *>(m_statusBar)})
        m_scaler->placeByOwner(placedHere);
    connect(m_scaler, &DesignScaler::scaled, this, &MainWindow::placeFrameParts);
    placeFrameParts();
}

void MainWindow::placeFrameParts()
{
    // The tab strip is as tall as its tabs in the scaled font; its raised body starts under them.
    const QRect strip = m_scaler->mapFromDesign(kTabStripDesign);
    m_tabStrip->setGeometry(strip.left(), strip.top(), strip.width(), m_tabStrip->sizeHint().height());
    m_tabStripBody->setGeometry(strip.left(), strip.top() + m_tabStrip->height() - 1, strip.width(),
                                strip.height() - m_tabStrip->height() + 1);
    const int band = m_scaler->bottomBandHeight();
    m_statusBar->setGeometry(0, height() - band, width(), band);
}

void MainWindow::createTabKeys()
{
    for (const TabKey &k : kTabKeys) {
        auto *shortcut = new QShortcut(QKeySequence(k.keys), this);
        shortcut->setObjectName(k.step ? QStringLiteral("tabStep%1").arg(k.step > 0 ? "Next" : "Previous")
                                       : QStringLiteral("tab%1").arg(k.tab + 1));
        if (k.step)
            connect(shortcut, &QShortcut::activated, this, [this, step = k.step] { stepTab(step); });
        else
            connect(shortcut, &QShortcut::activated, this, [this, tab = k.tab] { chooseTab(tab); });
    }
}

void MainWindow::stepTab(int step)
{
    const int count = m_tabStrip->count();
    chooseTab((m_tabStrip->currentIndex() + step + count) % count);
}

void MainWindow::chooseTab(int index)
{
    selectTab(index);
    // The tab shown already: the focus still goes into its page.
    if (Page *shown = m_pages.value(m_tabStrip->currentIndex())) {
        if (QWidget *focus = shown->initialFocus(); focus && !focus->hasFocus() && !focus->isAncestorOf(focusWidget()))
            focus->setFocus(Qt::ShortcutFocusReason);
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The arrow keys on the focused tab strip go through the tabs and keep the focus there.
    if (watched == m_tabStrip && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
        if (arrow && (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
            return true; // the pages' own keys (Alt+Left: back in the news browser)
        m_keyOnTabStrip = true;
    } else if (watched == m_tabStrip && event->type() == QEvent::KeyRelease) {
        m_keyOnTabStrip = false;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::createPageArea()
{
    m_pageArea = new PictureBox(this);
    m_pageArea->setObjectName(QStringLiteral("Picture1"));
    m_pageArea->setGeometry(twips::rect(pagearea::left, pagearea::top, pagearea::width, pagearea::height));
    m_pageArea->setPicture(Picture(builtinRawImage(QStringLiteral(":/builtin/page_background.rgb32"), QSize(800, 600)),
                                   QStringLiteral(":/builtin/page_background@2x.jpg")));
}

void MainWindow::createStatusBar()
{
    // The countdown, which database files cannot take changes, and how many changes wait.
    m_statusBar = new StatusBar(3, this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setPanelWidthTwips(1, 2540);
    m_statusBar->setPanelWidthTwips(2, 0); // as wide as its text
    m_statusBar->panel(2)->hide();
    connect(&ReadOnlyFiles::instance(), &ReadOnlyFiles::changed, this, &MainWindow::showReadOnlyFiles);
    m_statusBar->setPanelWidthTwips(3, 0);
    m_statusBar->panel(3)->hide();
    // The data sources go after the status bar when the window is destroyed, and say so here.
    const auto showWaitingEdits = [bar = QPointer<StatusBar>(m_statusBar)] {
        if (!bar)
            return;
        const QString notice = WaitingEdits::instance().notice();
        bar->setPanelText(3, notice);
        bar->panel(3)->setVisible(!notice.isEmpty());
    };
    connect(&WaitingEdits::instance(), &WaitingEdits::changed, this, showWaitingEdits);
    showWaitingEdits();
}

void MainWindow::showReadOnlyFiles()
{
    // Which database files cannot take changes, and, while Home is shown, its missing picture.
    QStringList notices{ReadOnlyFiles::instance().notice()};
    if (m_home && m_tabStrip->currentIndex() == HomeTab)
        notices << m_home->backgroundNote();
    notices.removeAll(QString());
    const QString notice = notices.join(u' ');
    m_statusBar->setPanelText(2, notice);
    m_statusBar->panel(2)->setVisible(!notice.isEmpty());
}

Page *MainWindow::page(int index)
{
    if (!m_pages[index]) {
        m_pages[index] = createPage(index);
        m_statusBar->raise(); // over the frames a page puts on the window
    }
    return m_pages[index];
}

Page *MainWindow::createPage(int index)
{
    const PageContext ctx{this, m_pageArea, m_statusBar};
    switch (TabIndex(index)) {
    case HomeTab:
        return new HomePage(ctx, this);
    case HistoryTab:
        return new HistoryPage(ctx, this);
    case TeamsTab: {
        auto *teams = new TeamsPage(ctx, this);
        connect(teams, &TeamsPage::teamRequested, this, &MainWindow::openTeamPage);
        return teams;
    }
    case PlayersTab: {
        auto *players = new PlayersPage(ctx, this);
        connect(players, &PlayersPage::teamPageRequested, this, &MainWindow::openTeamPage);
        connect(players, &PlayersPage::squadStored, m_scorers, &ScorersTracker::invalidate);
        return players;
    }
    case ManagersTab:
        return new ManagersPage(ctx, this);
    case FixturesTab: {
        openFixtures();
        auto *fixtures = new FixturesPage(ctx, m_fixtures, m_results, this);
        connect(fixtures, &FixturesPage::matchSummaryStored, m_scorers, &ScorersTracker::invalidate);
        return fixtures;
    }
    case StandingsTab: {
        auto *standings = new StandingsPage(ctx, m_results, m_scorers, this);
        connect(standings, &StandingsPage::teamRequested, this, &MainWindow::openTeamPage);
        return standings;
    }
    case NewsTab: {
        auto *news = new NewsPage(ctx, this);
        news->fillAddressBox();
        // Its own news page is made from the results; its links open the program's windows.
        news->setNewsSources(m_results, m_scorers, [] { return Clock::instance().now(); });
        connect(news, &NewsPage::matchSummaryRequested, this, &MainWindow::openMatchSummary);
        connect(news, &NewsPage::teamPageRequested, this, &MainWindow::openTeamPage);
        return news;
    }
    case PhotosTab:
        return new PhotosPage(ctx, this);
    }
    return nullptr;
}

FixturesPage *MainWindow::fixturesPage() const
{
    return static_cast<FixturesPage *>(m_pages[FixturesTab]);
}

StandingsPage *MainWindow::standingsPage() const
{
    return static_cast<StandingsPage *>(m_pages[StandingsTab]);
}

void MainWindow::openSquadOf(const QString &team)
{
    static_cast<PlayersPage *>(page(PlayersTab))->openSquadOf(team);
}

void MainWindow::openMatchSummary(int match)
{
    // Match Summaries are opened, one at a time, by the Fixtures and Results page.
    static_cast<FixturesPage *>(page(FixturesTab))->openMatchSummaryFor(match);
}

TeamWindow *MainWindow::teamWindow() const
{
    return m_teamWindow;
}

void MainWindow::openTeamPage(const QString &team)
{
    if (!content::squadTableName(team))
        return; // not a team of the tournament (a slot text)
    if (!m_teamWindow) {
        openFixtures(); // its matches and road come from Table1
        m_teamWindow = new TeamWindow(m_results, m_scorers); // top-level, no owner
        connect(m_teamWindow, &TeamWindow::squadRequested, this, &MainWindow::openSquadOf);
    }
    m_teamWindow->showTeam(team);
    m_teamWindow->setWindowState(m_teamWindow->windowState() & ~Qt::WindowMinimized);
    m_teamWindow->show();
    m_teamWindow->raise();
    m_teamWindow->activateWindow();
}

void MainWindow::openFixtures()
{
    if (std::exchange(m_fixturesOpened, true))
        return;
    ReadOnlyFiles::instance().check(paths::db2()); // the status bar names it before any window opens it
    m_fixtures->setDatabaseName(paths::db1());
    if (m_fixtures->refresh() || m_fixtures->isWaitingToRead())
        return; // read, or read once another program lets go of the file (the grid says so)
    // The program goes on without the fixtures; say once which file is the trouble.
    QTimer::singleShot(0, this, [this, error = m_fixtures->lastError()] {
        Prompts::instance().message(this, error, content::displayName(), Prompts::Icon::Warning);
    });
}

void MainWindow::finishStartup()
{
    openFixtures();
    // Table1's knockout teams brought up to date, the champions shown.
    m_results->read();
}

void MainWindow::writeCountdown()
{
    // The date is read once a run; the champions come in once the final has a winner, and the
    // knockout teams of the day's matches as they become known.
    QList<PlannedKickoff> matches;
    if (m_startDate > tournament::kOpeningDay && m_startDate <= tournament::kFinalDay)
        matches = plannedKickoffs(m_results->isRead() ? m_results->standings().bracket : tournament::Bracket{});
    const Countdown c = countdownFor(m_startDate, m_champions, matches);
    m_statusBar->setPanelText(1, c.shown ? c.text : QString());
    m_statusBar->setPanelWidthTwips(1, c.widthTwips);
}

void MainWindow::followChampions()
{
    m_champions = m_results->standings().champion();
    writeCountdown();
}

void MainWindow::reportProblem(const QString &message)
{
    Prompts::instance().message(this, message, content::displayName(), Prompts::Icon::Warning);
}

void MainWindow::selectTab(int index)
{
    m_tabStrip->setCurrentIndex(index);
}

void MainWindow::showPage(int index)
{
    if (index < 0 || index >= m_pages.size())
        return;
    // A tab chosen with the arrow keys on the focused tab strip keeps the focus there, so the next
    // arrow goes on through the tabs; otherwise the focus goes into the page.
    const bool browsingTabs = std::exchange(m_keyOnTabStrip, false) && m_tabStrip->hasFocus();
    Page *shown = page(index);
    shown->beforeShow();
    showPageAreaPicture(shown);
    // A page's controls lie on the window and on the shared page area, over and beside the frames
    // of other pages at the window's own places, so they are shown and hidden as a group rather
    // than stacked: a stack would need each page to cover the whole window.
    for (Page *p : std::as_const(m_pages))
        if (p && p != shown)
            p->setGroupVisible(false);
    shown->setGroupVisible(true);
    shown->afterShow();
    if (!browsingTabs) {
        if (QWidget *focus = shown->initialFocus())
            focus->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::showPageAreaPicture(const Page *page)
{
    if (page != m_home) {
        m_pageArea->clearPicture();
        showReadOnlyFiles();
        return;
    }
    // Read from its file on every visit; a missing or broken file leaves the plain page area,
    // and the status bar names the file.
    m_pageArea->setPicture(m_home->readBackground());
    showReadOnlyFiles();
}

void MainWindow::paintEvent(QPaintEvent *)
{
    if (!std::exchange(m_painted, true))
        QTimer::singleShot(0, this, &MainWindow::finishStartup);
    if (m_background.isNull())
        return;
    // From the top-left corner, as large as the design's scale, and covering the whole window.
    const double scale = qMax(m_scaler->factor(), qMax(width() / double(m_background.size().width()),
                                                      height() / double(m_background.size().height())));
    QPainter p(this);
    m_background.draw(p, QRectF(QPointF(0, 0), QSizeF(m_background.size()) * scale));
}

void MainWindow::rememberPlace()
{
    m_placeSettings = std::make_unique<QSettings>();
    const windowplace::Remembered place = windowplace::read(*m_placeSettings);
    const QMargins frame = windowplace::frameOf(this);
    // A place no screen shows any more is forgotten: the window opens as on a first start.
    if (windowplace::titleBarOnScreen(place.normalGeometry, frame)) {
        QRect normal = place.normalGeometry;
        const QScreen *screen = QGuiApplication::screenAt(normal.topLeft() + QPoint(normal.width() / 2, 0));
        const QRect area = screen ? screen->availableGeometry() : windowplace::availableArea(this);
        normal.setSize(windowplace::fitted(normal.size(), area, frame, false));
        setGeometry(normal);
    }
    if (place.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (place.tab > 0 && place.tab < m_tabStrip->count())
        selectTab(place.tab);
}

void MainWindow::savePlace()
{
    if (!m_placeSettings || m_placeSaved)
        return;
    m_placeSaved = true;
    windowplace::write(*m_placeSettings, {normalGeometry(), isMaximized(), m_tabStrip->currentIndex()});
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!std::exchange(m_shownOnce, true))
        QTimer::singleShot(0, this, &MainWindow::keepOnScreen);
}

void MainWindow::keepOnScreen()
{
    // Once the window manager has framed the window, its title bar must be on the screen.
    if (isMaximized() || isFullScreen())
        return;
    const QRect area = windowplace::availableArea(this);
    const QRect outer = frameGeometry();
    if (area.isEmpty() || area.contains(outer))
        return;
    const QMargins frame = windowplace::frameOf(this);
    const QSize size = windowplace::fitted(this->size(), area, frame, false);
    QRect placed(geometry().topLeft(), size);
    placed.moveLeft(qBound(area.left() + frame.left(), placed.left(), area.right() - frame.right() - size.width() + 1));
    placed.moveTop(qBound(area.top() + frame.top(), placed.top(), area.bottom() - frame.bottom() - size.height() + 1));
    setGeometry(placed);
}

QList<EditHolder *> MainWindow::editHolders() const
{
    QList<EditHolder *> holders;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *holder = dynamic_cast<EditHolder *>(w); holder && w != this && w->isVisible())
            holders << holder;
    }
    for (Page *page : std::as_const(m_pages)) {
        if (auto *holder = dynamic_cast<EditHolder *>(page))
            holders << holder;
    }
    return holders;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Every open window and page stores what it holds first; what cannot be stored is asked about.
    // A window that stays open (the user kept a drawing) keeps the program running.
    if (!m_programEnd->mayEnd()) {
        event->ignore();
        return;
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible() && !w->inherits("QMenu") && !w->close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
    savePlace();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
