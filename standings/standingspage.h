// The Standings page: the eight group tables, the knockout bracket and the top scorers, following
// every stored result and Match Summary; "Fill in the 2002 results", Print... and Export....
#pragma once

#include "ui/page.h"

class BracketView;
class FixturesPage;
class GroupTablesView;
class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedWidget;
class ScorersTracker;
class ScorersView;
class StandingsTracker;

class StandingsPage : public Page {
    Q_OBJECT
public:
    StandingsPage(const PageContext &context, StandingsTracker *tracker, ScorersTracker *scorers,
                  FixturesPage *fixtures, QObject *parent = nullptr);

    void beforeShow() override;

    GroupTablesView *groupTablesView() const { return m_groupTables; }
    BracketView *bracketView() const { return m_bracket; }
    ScorersView *scorersView() const { return m_scorersView; }
    void showGroupTables();
    void showBracket();
    void showScorers();

    void fillIn2002Results();
    void print();
    void exportStandings();

signals:
    // A team was clicked in a group table, the bracket or the scorers: show its page.
    void teamRequested(const QString &team);

private:
    void createViewButtons();
    void createActionButtons();
    void createViews();
    void showStandings();
    void showScorersData();
    void showNotes();
    bool scorersShown() const;

    StandingsTracker *m_tracker;
    ScorersTracker *m_scorers;
    FixturesPage *m_fixtures;
    QButtonGroup *m_viewButtons = nullptr;
    QPushButton *m_groupTablesButton = nullptr;
    QPushButton *m_bracketButton = nullptr;
    QPushButton *m_scorersButton = nullptr;
    QPushButton *m_fillButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_exportButton = nullptr;
    QStackedWidget *m_views = nullptr;
    GroupTablesView *m_groupTables = nullptr;
    BracketView *m_bracket = nullptr;
    ScorersView *m_scorersView = nullptr;
    QLabel *m_notes = nullptr;
};
