// One team's tournament as the results stand: its group and place, how far it went and its road
// through the bracket. No widgets.
#pragma once

#include "tournament.h"

#include <QList>
#include <QString>

namespace tournament {

struct RoadStep {
    int match = 0;
    QString round;    // "R16", "QF", "SF", "3rd", "Final"
    QString opponent;
    QString result;   // the score from the team's side ("0-1", "1-1 (3-2 pens)"), empty before it is played
    Side outcome = Side::None; // Team: won, Opponent: lost, None: not decided yet
    QString text() const;      // "Round of 16: beat Japan 1-0", "Semi-finals: lost to Brazil 0-1"
};

struct TeamStory {
    QString team;
    QString group;         // "F"
    int groupPosition = 0; // 1-4
    QString reached;       // "Champions", "Third place", "Quarter-finals", "Group stage, 3rd in Group F"
    QList<RoadStep> road;  // its knockout matches in order
};

TeamStory teamStory(const QString &team, const Standings &standings);

// "1st", "2nd", "3rd", "4th"
QString ordinal(int n);
// "Round of 16", "Quarter-finals", "Semi-finals", "Third place", "Final"
QString roundTitle(const QString &round);

} // namespace tournament
