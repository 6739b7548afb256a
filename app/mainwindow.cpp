#include "ui/windowsetup.h"
#include "mainwindow.h"

#include "browser/newspage.h"
#include "clock.h"
#include "countdown.h"
#include "data/content.h"
#include "data/datasource.h"
#include "fixtures/fixturespage.h"
#include "history/historypage.h"
#include "homepage.h"
#include "data/paths.h"
#include "photos/photospage.h"
#include "ui/picturebox.h"
#include "ui/prompts.h"
#include "ui/statusbar.h"
#include "teams/managerspage.h"
#include "teams/playerspage.h"
#include "teams/teamspage.h"
#include "ui/twips.h"
#include "ui/formfont.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QImageReader>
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

    createTabStrip();
    createPageArea();
    createStatusBar();
    createPages();
    Form_Load();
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
    m_tabStrip1 = new QTabBar(this);
    m_tabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    m_tabStrip1->setDrawBase(false);
    m_tabStrip1->setExpanding(false);
    m_tabStrip1->setFont(formfont::serif(8.25, true));
    for (const Tab &t : kTabs) {
        const int i = m_tabStrip1->addTab(QString::fromLatin1(t.caption));
        m_tabStrip1->setTabToolTip(i, QString::fromLatin1(t.tooltip));
    }
    m_tabStrip1->move(strip.topLeft());
    m_tabStrip1->resize(strip.width(), m_tabStrip1->sizeHint().height());

    auto *body = new QFrame(this);
    body->setObjectName(QStringLiteral("TabStrip1Body"));
    body->setFrameShape(QFrame::Panel);
    body->setFrameShadow(QFrame::Raised);
    body->setAutoFillBackground(true);
    body->setGeometry(strip.left(), strip.top() + m_tabStrip1->height() - 1, strip.width(),
                      strip.height() - m_tabStrip1->height() + 1);
    body->lower();
    connect(m_tabStrip1, &QTabBar::currentChanged, this, &MainWindow::TabStrip1_Click);
}

void MainWindow::createPageArea()
{
    m_picture1 = new PictureBox(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setGeometry(twips::rect(600, 720, 10695, 7095));
    m_picture1->setPicture(builtinRawPicture(QStringLiteral(":/builtin/page_background.rgb32"), QSize(800, 600)));
}

void MainWindow::createStatusBar()
{
    m_statusBar1 = new StatusBar(1, this);
    m_statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar1->setGeometry(0, height() - twips::px(375), width(), twips::px(375));
    m_statusBar1->setPanelWidthTwips(1, 2540);
}

void MainWindow::createPages()
{
    const PageContext ctx{this, m_picture1, m_statusBar1};
    m_home = new HomePage(ctx, this);
    m_history = new HistoryPage(ctx, this);
    m_teams = new TeamsPage(ctx, this);
    m_players = new PlayersPage(ctx, this);
    m_managers = new ManagersPage(ctx, this);
    m_fixtures = new FixturesPage(ctx, this);
    m_news = new NewsPage(ctx, this);
    m_photos = new PhotosPage(ctx, this);
    m_pages = {m_home, m_history, m_teams, m_players, m_managers, m_fixtures, m_news, m_photos};
    m_statusBar1->raise();
}

void MainWindow::Form_Load()
{
    m_fixtures->bindCurrentMatchLabels();
    writeCountdown();
    if (m_tabStrip1->tabText(m_tabStrip1->currentIndex()) == QLatin1String("Home")) {
        m_home->showWelcome(true);
        m_home->setGroupVisible(true);
    }
    m_history->fillYearList();
    m_players->fillTeamList();
    m_managers->fillTeamList();
    m_fixtures->setDatabaseName(paths::db1());
    m_fixtures->fillSearchKinds();
    m_news->fillAddressBox();
}

void MainWindow::openFixtures()
{
    QString error;
    if (m_fixtures->openRecordSource(&error))
        return;
    // The program goes on without the fixtures; say once which file is the trouble.
    m_startupError = error;
    QTimer::singleShot(0, this, [this] {
        Prompts::instance().message(this, m_startupError, QStringLiteral("Vantaro 2002"),
                                    Prompts::Icon::Warning);
    });
}

void MainWindow::writeCountdown()
{
    const Countdown c = countdownFor(Clock::instance().now().date());
    if (!c.shown)
        return;
    m_statusBar1->setPanelText(1, c.text);
    m_statusBar1->setPanelWidthTwips(1, c.widthTwips);
}

void MainWindow::selectTab(int index)
{
    m_tabStrip1->setCurrentIndex(index);
}

void MainWindow::TabStrip1_Click()
{
    const QString caption = m_tabStrip1->tabText(m_tabStrip1->currentIndex());
    const int index = int(tabCaptions().indexOf(caption));
    if (index < 0)
        return;
    Page *page = m_pages[index];
    page->beforeShow();
    if (page == m_home) {
        // Read from its file on every visit; a missing or broken file leaves the plain page area.
        QImageReader reader(paths::image(QString::fromLatin1(content::homeBackgroundFile)));
        const QImage picture = reader.read();
        m_picture1->setPicture(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    } else {
        m_picture1->clearPicture();
    }
    for (Page *p : m_pages)
        if (p != page)
            p->setGroupVisible(false);
    page->setGroupVisible(true);
    page->afterShow();
}

void MainWindow::paintEvent(QPaintEvent *)
{
    if (m_background.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_background);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Secondary windows close as their own close would, so their pending edits are stored,
    // then the program ends. A window that stays open (the user kept a drawing) keeps it running.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible() && !w->inherits("QMenu") && !w->close()) {
            event->ignore();
            return;
        }
    }
    m_fixtures->dataSource()->flush();
    event->accept();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
