#include "mainwindow.h"

#include "browser/newspage.h"
#include "clock.h"
#include "countdown.h"
#include "data/content.h"
#include "data/datasource.h"
#include "data/paths.h"
#include "data/readonlyfiles.h"
#include "fixtures/fixturespage.h"
#include "history/historypage.h"
#include "homepage.h"
#include "photos/photospage.h"
#include "programend.h"
#include "teams/managerspage.h"
#include "teams/playerspage.h"
#include "teams/teamspage.h"
#include "tournament/standingspage.h"
#include "tournament/standingstracker.h"
#include "ui/editholder.h"
#include "ui/formfont.h"
#include "ui/picturebox.h"
#include "ui/prompts.h"
#include "ui/statusbar.h"
#include "ui/twips.h"
#include "ui/windowsetup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

namespace {

struct Tab {
    const char *caption;
    const char *tooltip;
};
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
    setWindowTitle(QStringLiteral("Vantaro 2002"));
    setFixedSize(twips::px(11880), twips::px(8235));
    setWindowIcon(programIcon());
    m_background = builtinRawPicture(QStringLiteral(":/builtin/window_background.rgb32"), QSize(800, 600));
    m_programEnd = new ProgramEnd(this, [this] { return editHolders(); });
    ReadOnlyFiles::instance().reset(); // a new run: nothing found or told yet

    createTabStrip();
    createPageArea();
    createStatusBar();
    createPages();
    m_startDate = Clock::instance().now().date();
    writeCountdown();
    openFixtures();

    // Opened centred on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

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
    m_tabStrip->move(strip.topLeft());
    m_tabStrip->resize(strip.width(), m_tabStrip->sizeHint().height());

    auto *body = new QFrame(this);
    body->setObjectName(QStringLiteral("TabStrip1Body"));
    body->setFrameShape(QFrame::Panel);
    body->setFrameShadow(QFrame::Raised);
    body->setAutoFillBackground(true);
    body->setGeometry(strip.left(), strip.top() + m_tabStrip->height() - 1, strip.width(),
                      strip.height() - m_tabStrip->height() + 1);
    body->lower();
    connect(m_tabStrip, &QTabBar::currentChanged, this, &MainWindow::showPage);
}

void MainWindow::createPageArea()
{
    m_pageArea = new PictureBox(this);
    m_pageArea->setObjectName(QStringLiteral("Picture1"));
    m_pageArea->setGeometry(twips::rect(pagearea::left, pagearea::top, pagearea::width, pagearea::height));
    m_pageArea->setPicture(builtinRawPicture(QStringLiteral(":/builtin/page_background.rgb32"), QSize(800, 600)));
}

void MainWindow::createStatusBar()
{
    // The countdown, then which database files cannot take changes.
    m_statusBar = new StatusBar(2, this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setGeometry(0, height() - twips::px(375), width(), twips::px(375));
    m_statusBar->setPanelWidthTwips(1, 2540);
    m_statusBar->setPanelWidthTwips(2, 0); // as wide as its text
    m_statusBar->panel(2)->hide();
    connect(&ReadOnlyFiles::instance(), &ReadOnlyFiles::changed, this, &MainWindow::showReadOnlyFiles);
}

void MainWindow::showReadOnlyFiles()
{
    const QString notice = ReadOnlyFiles::instance().notice();
    m_statusBar->setPanelText(2, notice);
    m_statusBar->panel(2)->setVisible(!notice.isEmpty());
}

void MainWindow::createPages()
{
    const PageContext ctx{this, m_pageArea, m_statusBar};
    m_home = new HomePage(ctx, this);
    m_fixtures = new FixturesPage(ctx, this);
    m_standings = new StandingsTracker(m_fixtures->dataSource(), paths::db2(), this);
    m_standingsPage = new StandingsPage(ctx, m_standings, m_fixtures, this);
    m_news = new NewsPage(ctx, this);
    auto *teams = new TeamsPage(ctx, this);
    auto *players = new PlayersPage(ctx, this);
    connect(teams, &TeamsPage::squadRequested, players, &PlayersPage::openSquadOf);
    m_pages = {m_home,
               new HistoryPage(ctx, this),
               teams,
               players,
               new ManagersPage(ctx, this),
               m_fixtures,
               m_standingsPage,
               m_news,
               new PhotosPage(ctx, this)};
    connect(m_standings, &StandingsTracker::standingsChanged, this, &MainWindow::followChampions);
    connect(m_standings, &StandingsTracker::problem, this, &MainWindow::reportProblem);
    m_news->fillAddressBox();
    m_statusBar->raise();
}

void MainWindow::openFixtures()
{
    ReadOnlyFiles::instance().check(paths::db2()); // the status bar names it before any window opens it
    if (m_fixtures->openFixtures(paths::db1(), &m_startupError))
        return;
    // The program goes on without the fixtures; say once which file is the trouble.
    QTimer::singleShot(0, this, [this] {
        Prompts::instance().message(this, m_startupError, QStringLiteral("Vantaro 2002"),
                                    Prompts::Icon::Warning);
    });
}

void MainWindow::writeCountdown()
{
    // The date is read once a run; the champions come in once the final has a winner.
    const Countdown c = countdownFor(m_startDate, m_champions);
    m_statusBar->setPanelText(1, c.shown ? c.text : QString());
    m_statusBar->setPanelWidthTwips(1, c.widthTwips);
}

void MainWindow::followChampions()
{
    const QString champion = m_standings->standings().champion();
    if (champion == m_champions)
        return;
    m_champions = champion;
    writeCountdown();
}

void MainWindow::reportProblem(const QString &message)
{
    Prompts::instance().message(this, message, QStringLiteral("Vantaro 2002"), Prompts::Icon::Warning);
}

void MainWindow::selectTab(int index)
{
    m_tabStrip->setCurrentIndex(index);
}

void MainWindow::showPage(int index)
{
    if (index < 0 || index >= m_pages.size())
        return;
    Page *page = m_pages[index];
    page->beforeShow();
    showPageAreaPicture(page);
    for (Page *p : std::as_const(m_pages))
        if (p != page)
            p->setGroupVisible(false);
    page->setGroupVisible(true);
    page->afterShow();
}

void MainWindow::showPageAreaPicture(const Page *page)
{
    if (page != m_home) {
        m_pageArea->clearPicture();
        return;
    }
    // Read from its file on every visit; a missing or broken file leaves the plain page area.
    QImageReader reader(paths::image(QString::fromLatin1(content::homeBackgroundFile)));
    const QImage picture = reader.read();
    m_pageArea->setPicture(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

void MainWindow::paintEvent(QPaintEvent *)
{
    if (!m_painted) {
        // Once the window is up: Table1's knockout teams brought up to date, the champions shown.
        m_painted = true;
        QTimer::singleShot(0, m_standings, &StandingsTracker::bringUpToDate);
    }
    if (m_background.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_background);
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
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
