// The main window: tab strip, page area, status bar and the eight pages.
#pragma once

#include <QPixmap>
#include <QWidget>

class FixturesPage;
class HistoryPage;
class HomePage;
class ManagersPage;
class NewsPage;
class Page;
class PhotosPage;
class PictureBox;
class PlayersPage;
class QTabBar;
class StatusBar;
class TeamsPage;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    static const QStringList &tabCaptions();

    QTabBar *tabStrip() const { return m_tabStrip1; }
    PictureBox *pageArea() const { return m_picture1; }
    StatusBar *statusBar() const { return m_statusBar1; }
    HomePage *homePage() const { return m_home; }
    FixturesPage *fixturesPage() const { return m_fixtures; }
    QList<Page *> pages() const { return m_pages; }

    void selectTab(int index);
    // Shown to the user once the window is up, when the fixtures table could not be opened.
    QString startupError() const { return m_startupError; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createTabStrip();
    void createPageArea();
    void createStatusBar();
    void createPages();
    void Form_Load();
    void openFixtures();
    void TabStrip1_Click();
    void writeCountdown();

    QPixmap m_background;
    QTabBar *m_tabStrip1 = nullptr;
    PictureBox *m_picture1 = nullptr;
    StatusBar *m_statusBar1 = nullptr;

    HomePage *m_home = nullptr;
    HistoryPage *m_history = nullptr;
    TeamsPage *m_teams = nullptr;
    PlayersPage *m_players = nullptr;
    ManagersPage *m_managers = nullptr;
    FixturesPage *m_fixtures = nullptr;
    NewsPage *m_news = nullptr;
    PhotosPage *m_photos = nullptr;
    QList<Page *> m_pages; // in tab order
    QString m_startupError;
};
