// The Standings page: the eight group tables and the knockout bracket, following every stored
// result; "Fill in the 2002 results", Print... and Export....
#pragma once

#include "ui/page.h"

class BracketView;
class FixturesPage;
class GroupTablesView;
class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedWidget;
class StandingsTracker;

class StandingsPage : public Page {
    Q_OBJECT
public:
    StandingsPage(const PageContext &context, StandingsTracker *tracker, FixturesPage *fixtures,
                  QObject *parent = nullptr);

    void beforeShow() override;

    GroupTablesView *groupTablesView() const { return m_groupTables; }
    BracketView *bracketView() const { return m_bracket; }
    void showGroupTables();
    void showBracket();

    void fillIn2002Results();
    void print();
    void exportStandings();

private:
    void createViewButtons();
    void createActionButtons();
    void createViews();
    void showStandings();
    void showNotes();

    StandingsTracker *m_tracker;
    FixturesPage *m_fixtures;
    QButtonGroup *m_viewButtons = nullptr;
    QPushButton *m_groupTablesButton = nullptr;
    QPushButton *m_bracketButton = nullptr;
    QPushButton *m_fillButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_exportButton = nullptr;
    QStackedWidget *m_views = nullptr;
    GroupTablesView *m_groupTables = nullptr;
    BracketView *m_bracket = nullptr;
    QLabel *m_notes = nullptr;
};
