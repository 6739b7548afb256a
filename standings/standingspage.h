// The Standings page: the eight group tables, the knockout bracket and the top scorers, following
// every stored result and Match Summary; "Fill in the 2002 results", Print... and Export...;
// drawing lots for teams level on everything, and keeping or clearing what was typed for a
// knockout match whose teams changed.
#pragma once

#include "ui/page.h"

namespace tournament {
class ResultsService;
}

class BracketView;
class GroupTablesView;
class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedWidget;
class ScorersTracker;
class ScorersView;

class StandingsPage : public Page {
    Q_OBJECT
public:
    StandingsPage(const PageContext &context, tournament::ResultsService *results, ScorersTracker *scorers,
                  QObject *parent = nullptr);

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
    void drawLot(const QString &group, const QStringList &teams);
    void undoLot(const QString &group, const QStringList &teams);
    // A marked knockout match: what was typed kept for the teams it has now, or cleared.
    void keepTyped(int match);
    void clearTyped(int match);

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
    void showMatchMenu(int match, const QPoint &globalPos);
    // The results as stored, the grid's edit first; false (the user told why) when they cannot be read.
    bool readResults(const QString &action);
    void tell(const QString &text, const QString &title);
    bool scorersShown() const;

    tournament::ResultsService *m_results;
    ScorersTracker *m_scorers;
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
