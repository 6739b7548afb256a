// The main window: tab strip, page area, status bar and the pages. It composes the pages and
// routes tab changes; each page sets itself up.
#pragma once

#include <QDate>
#include <QPixmap>
#include <QWidget>

class EditHolder;
class FixturesPage;
class HomePage;
class NewsPage;
class Page;
class PictureBox;
class ProgramEnd;
class QTabBar;
class StandingsPage;
class StandingsTracker;
class StatusBar;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    static const QStringList &tabCaptions();

    QTabBar *tabStrip() const { return m_tabStrip; }
    PictureBox *pageArea() const { return m_pageArea; }
    StatusBar *statusBar() const { return m_statusBar; }
    HomePage *homePage() const { return m_home; }
    FixturesPage *fixturesPage() const { return m_fixtures; }
    StandingsPage *standingsPage() const { return m_standingsPage; }
    StandingsTracker *standingsTracker() const { return m_standings; }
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
    void openFixtures();
    void writeCountdown();
    void followChampions();
    void reportProblem(const QString &message);
    void showPage(int index);
    void showPageAreaPicture(const Page *page);
    void showReadOnlyFiles();
    // The open windows and the pages that hold edits.
    QList<EditHolder *> editHolders() const;

    QPixmap m_background;
    QTabBar *m_tabStrip = nullptr;
    PictureBox *m_pageArea = nullptr;
    StatusBar *m_statusBar = nullptr;

    HomePage *m_home = nullptr;
    FixturesPage *m_fixtures = nullptr;
    NewsPage *m_news = nullptr;
    StandingsTracker *m_standings = nullptr;
    StandingsPage *m_standingsPage = nullptr;
    bool m_painted = false;
    QDate m_startDate;   // the countdown's day
    QString m_champions; // the final's winner, once known
    QList<Page *> m_pages; // in tab order
    QString m_startupError;
    ProgramEnd *m_programEnd = nullptr;
};
