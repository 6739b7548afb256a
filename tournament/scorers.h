// The top scorers: every Match Summary's score sheets read against the squads, with the
// matches each player played taken from the line-up boxes. No widgets.
#pragma once

#include "squads.h"
#include "summaries.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

namespace tournament {

struct PlayerRecord {
    QString team; // team-list name
    int shirt = 0;
    QString name;
    QString position;
    int goals = 0;     // own goals not counted
    int penalties = 0; // of the goals
    int ownGoals = 0;
    int matches = 0;   // summaries that name him in his team's line-up boxes
};

struct ScorerRow {
    int rank = 0; // equal goals share a rank: 1, 2, 2, 4
    PlayerRecord player;
};

struct OwnGoal {
    int match = 0;
    QString player;
    QString team;    // his team
    int shirt = 0;
    QString forTeam; // the side it counted for
    int minute = 0;
    int stoppage = 0;
};

struct Scorers {
    QList<ScorerRow> rows;     // players with a goal, most goals first
    QList<OwnGoal> ownGoals;   // in match and time order
    QStringList unread;        // score-sheet entries not read or matched, in match order
    QHash<QString, PlayerRecord> players; // everyone who played or scored, by playerKey()

    int goals() const;         // of rows
    PlayerRecord player(const QString &team, int shirt) const;
};

QString playerKey(const QString &team, int shirt);

Scorers computeScorers(const QList<MatchSummary> &summaries, const Squads &squads);

// The same from the files: the squads of db1, the summaries of db2. A squad that cannot be used
// is named among the unread; false with a message when a file cannot be read.
bool readScorers(Database &db1, Database &db2, Scorers *scorers, QString *error);

} // namespace tournament
