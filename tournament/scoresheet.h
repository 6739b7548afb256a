// A Match Summary's score sheet (Sc1, Sc2): one team's goals as text. Written by "Fill in the 2002
// results" and read, with whatever a user types, for the top scorers.
//   Name 30'   Name 45+2'   Name 30' (pen)   Name 29' (og)   Name 67', 79'   #9 30'
// Entries are separated by commas or new lines; a minute alone after a comma is one more goal of
// the entry before. "(og)" marks an own goal: its scorer is a player of the other team.
#pragma once

#include "squads.h"

#include <QList>
#include <QString>

namespace tournament {

struct SheetGoal {
    const SquadPlayer *player = nullptr; // in the squad it was found in
    QString scorerTeam;                  // the team the scorer plays for
    int minute = 0;                      // 1-120
    int stoppage = 0;                    // added minutes: 45+2 is minute 45, stoppage 2
    bool penalty = false;
    bool ownGoal = false;
};

struct SheetProblem {
    QString entry;  // the entry as typed
    QString reason; // "is not a player of Brazil"
    // Match 12, Brazil: "Ronaldinio 30'" is not a player of Brazil
    QString message(int match, const QString &team) const;
};

struct ReadSheet {
    QList<SheetGoal> goals;
    QList<SheetProblem> problems;
};

// Reads one team's sheet. team: the squad of the team the goals count for; other: the
// opponents' squad, where own goals' scorers are found. Either may be null (not known).
ReadSheet readScoreSheet(const QString &text, const Squad *team, const Squad *other);

// One goal for the writer, named as the sheet shows it.
struct WrittenGoal {
    QString name;
    int minute = 0;
    int stoppage = 0;
    bool penalty = false;
    bool ownGoal = false;
};

// "Name 30'", in time order, a player's later goals joined to his first entry:
// "A 10', 13' (pen), B 38', C 71' (og)".
QString writeScoreSheet(QList<WrittenGoal> goals);
// "30'", "45+2'"
QString minuteText(int minute, int stoppage);

} // namespace tournament
