// The top scorers: rank, player, flag and team, goals, of which penalties, and matches played;
// the own goals listed apart under them. Enter or a double click on a row asks for that team.
#pragma once

#include "tournament/scorers.h"

#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class ScorersView : public QWidget {
    Q_OBJECT
public:
    explicit ScorersView(QWidget *parent = nullptr);

    void setScorers(const tournament::Scorers &scorers);
    QTreeWidget *scorersList() const { return m_scorers; }
    QTreeWidget *ownGoalsList() const { return m_ownGoals; }

signals:
    void teamActivated(const QString &team);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();
    void activate(QTreeWidgetItem *item);

    QTreeWidget *m_scorers;
    QLabel *m_ownGoalsTitle;
    QTreeWidget *m_ownGoals;
};
