// The main window: tab strip, page area, status bar and the pages. It composes the pages and
// routes tab changes; each page sets itself up. Home is built with the window; every other page
// the first time its tab is shown (or another page needs it), so start-up pays only for Home.
#pragma once

#include <QDate>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace tournament {
class ResultsService;
}

class DataSource;
class EditHolder;
class FixturesPage;
class HomePage;
class Page;
class PictureBox;
class ProgramEnd;
class ScorersTracker;
class TeamWindow;
class QTabBar;
class StandingsPage;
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
    // The pages in tab order; a page not built yet is nullptr.
    QList<Page *> pages() const { return m_pages; }
    FixturesPage *fixturesPage() const;
    StandingsPage *standingsPage() const;
    // The fixtures (Data1, Table1 of DB1.mdb): opened once the window is on screen, or before
    // that by the first page that needs them.
    DataSource *fixtures() const { return m_fixtures; }
    // Table1's rows and what they decide, for every page.
    tournament::ResultsService *results() const { return m_results; }
    ScorersTracker *scorersTracker() const { return m_scorers; }
    // The team page, one window for every team; nullptr until one is shown.
    TeamWindow *teamWindow() const;
    void openTeamPage(const QString &team);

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
    // The page of a tab, built the first time it is asked for.
    Page *page(int index);
    Page *createPage(int index);
    void openSquadOf(const QString &team);
    void openMatchSummary(int match);
    // Once a run: Table1 opened; a failure is told once the window is up.
    void openFixtures();
    // What the first paint does not need: run once the window is on screen.
    void finishStartup();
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
    DataSource *m_fixtures = nullptr;
    bool m_fixturesOpened = false;
    tournament::ResultsService *m_results = nullptr;
    ScorersTracker *m_scorers = nullptr;
    QPointer<TeamWindow> m_teamWindow;
    bool m_painted = false;
    QDate m_startDate;   // the countdown's day
    QString m_champions; // the final's winner, once known
    QList<Page *> m_pages; // in tab order
    QString m_startupError;
    ProgramEnd *m_programEnd = nullptr;
};
