// A team's own page: flag, group, how far it went, manager with portrait, the squad with each
// player's goals and matches, every match it played (a click opens its Match Summary) and its
// road through the bracket. One window, not modal, following every stored result and summary.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class ScorersTracker;
namespace tournament {
class ResultsService;
}

class TeamWindow : public QWidget {
    Q_OBJECT
public:
    // Top-level, deletes itself when closed.
    TeamWindow(tournament::ResultsService *results, ScorersTracker *scorers, QWidget *parent = nullptr);

    void showTeam(const QString &team);
    QString team() const { return m_team; }

    QLabel *reachedLabel() const { return m_reached; }
    QLabel *roadLabel() const { return m_road; }
    QLabel *managerLabel() const { return m_manager; }
    QTreeWidget *squadList() const { return m_squad; }
    QTreeWidget *matchesList() const { return m_matches; }
    QPushButton *squadButton() const { return m_squadButton; }

signals:
    // "Squad...": the squad window, where the squad is edited.
    void squadRequested(const QString &team);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createHeader();
    void createLists();
    void createButtons();
    void refresh();
    void showHeader();
    void showSquad();
    void showMatches();
    void showRoad();
    void openMatch(QTreeWidgetItem *item);

    tournament::ResultsService *m_results;
    ScorersTracker *m_scorers;
    QString m_team;
    bool m_followsScreen = false;

    QLabel *m_flag = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_group = nullptr;
    QLabel *m_reached = nullptr;
    QLabel *m_manager = nullptr;
    QLabel *m_portrait = nullptr;
    QTreeWidget *m_squad = nullptr;
    QTreeWidget *m_matches = nullptr;
    QLabel *m_road = nullptr;
    QLabel *m_note = nullptr;
    QPushButton *m_squadButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};
