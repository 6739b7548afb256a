// The main window: tab strip, page area, status bar and the pages. It composes the pages and
// routes tab changes; each page sets itself up. Home is built with the window; every other page
// the first time its tab is shown (or another page needs it), so start-up pays only for Home.
// The window is the designed layout at its default size and scales that layout as a whole when
// it is resized (see ui/designscale.h). Keys: Ctrl+Tab / Ctrl+PgDn the next tab, Ctrl+Shift+Tab /
// Ctrl+PgUp the previous one, Alt+1 ... Alt+9 tab N; a tab change puts the focus into the page.
#pragma once

#include "ui/picture.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace tournament {
class ResultsService;
}

class DataSource;
class DesignScaler;
class QFrame;
class QSettings;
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
    // The pages in tab order; a page not built yet is nullptr.
    QList<Page *> pages() const { return m_pages; }
    FixturesPage *fixturesPage() const;
    StandingsPage *standingsPage() const;
    // The fixtures (Data1, Table1 of DB1.mdb): opened once the window is on screen, or before
    // that by the first page that needs them.
    DataSource *fixtures() const { return m_fixtures; }
    // Table1's rows and what they decide, for every page.
    tournament::ResultsService *results() const { return m_results; }
    // The team page, one window for every team; nullptr until one is shown.
    TeamWindow *teamWindow() const;
    void openTeamPage(const QString &team);

    void selectTab(int index);
    // Takes the size, place, maximised state and tab the window had when it last closed (from the
    // user's settings) and remembers them again when it closes. Called before the window is shown.
    void rememberPlace();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createTabStrip();
    void createPageArea();
    void createStatusBar();
    void createScaling();
    void createTabKeys();
    // The parts the window places itself as it scales: tab strip, its body and the status bar.
    void placeFrameParts();
    void stepTab(int step);
    void chooseTab(int index);
    void savePlace();
    void keepOnScreen();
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

    Picture m_background;
    QTabBar *m_tabStrip = nullptr;
    QFrame *m_tabStripBody = nullptr;
    PictureBox *m_pageArea = nullptr;
    StatusBar *m_statusBar = nullptr;
    DesignScaler *m_scaler = nullptr;
    std::unique_ptr<QSettings> m_placeSettings; // set by rememberPlace()
    bool m_placeSaved = false;
    bool m_keyOnTabStrip = false; // a key pressed on the focused tab strip
    bool m_shownOnce = false;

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
    ProgramEnd *m_programEnd = nullptr;
};
