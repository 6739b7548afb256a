// Each match's goals with their minutes, from the score sheets of its Match Summary, read as the
// top scorers read them (tournament/scoresheet.h). No widgets.
#pragma once

#include "squads.h"
#include "summaries.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

namespace tournament {

struct MatchGoal {
    QString name;       // the scorer, as the squad names him
    QString scorerTeam; // his team: the other side's for an own goal
    int minute = 0;
    int stoppage = 0;   // 45+2 is minute 45, stoppage 2
    bool penalty = false;
    bool ownGoal = false;
};

struct MatchGoals {
    int match = 0;
    QString team1; // the team-list names the summary's Team1 and Team2 stand for; empty for none
    QString team2;
    QList<MatchGoal> goals1; // the goals that counted for Team1, in time order (own goals included)
    QList<MatchGoal> goals2;
};

struct GoalsRead {
    QHash<int, MatchGoals> byMatch; // matches whose summary holds a score sheet
    QStringList unread;             // score-sheet entries not read or matched, in match order
};

GoalsRead matchGoals(const QList<MatchSummary> &summaries, const Squads &squads);
// The same from the files: the squads of db1, the summaries of db2. False with a message when a
// file cannot be read.
bool readMatchGoals(Database &db1, Database &db2, GoalsRead *goals, QString *error);

} // namespace tournament
