// The real record of the 64 matches of 2002, name-free (bundled from data/seed/record2002): goals,
// line-ups, attendance, the referee's country, and the Match Summary each match gets from it.
// A player is the squad member of DB1.mdb with that shirt number.
#pragma once

#include "squads.h"
#include "standings.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

namespace tournament {

struct RecordGoal {
    int match = 0;
    QString team;       // credited
    int shirt = 0;      // the scorer's, in scorerTeam
    int minute = 0;
    int stoppage = 0;
    bool penalty = false;
    bool ownGoal = false;
    QString scorerTeam;
};

struct RecordAppearance {
    int match = 0;
    QString team;
    int shirt = 0;
    bool starter = true;
    int on = 0;         // substitutes: the minute he came on
    int onStoppage = 0;
};

struct RecordFacts {
    int match = 0;
    int attendance = 0;
    QString refereeCountry;
    QString referee;    // invented, plausible for the country
    QString stadium;    // as the program names it
};

struct Record2002 {
    QList<RecordGoal> goals;             // in match and time order
    QList<RecordAppearance> appearances; // in file order
    QHash<int, RecordFacts> facts;       // by match
    QHash<QString, QString> positions;   // "Brazil#9" -> "Forward"

    QString position(const QString &team, int shirt) const;
};

const Record2002 &record2002();

// What the Match Summary of a match holds by the record, field by field ("Team1", "1F", "Sc1",
// "Ref", "Att", "Stad"); a box the record leaves empty is not listed. Players are named from the
// squads; a shirt number a squad lacks is named in *problems and its box left out.
QHash<QString, QString> summary2002(int match, const Squads &squads, QStringList *problems);

struct SummaryFillReport {
    int filled = 0;      // empty boxes that got the record's text
    int kept = 0;        // boxes that hold other text: left as typed
    QStringList skipped; // matches left as they were, and why
};

// Writes the record into the empty boxes of every Match Summary whose teams are those of 2002
// in Table1 (rows) and in the summary itself, never over a box that holds text; one
// transaction.
bool fill2002Summaries(Database &db2, const QList<MatchRow> &rows, const Squads &squads,
                       SummaryFillReport *report, QString *error);

} // namespace tournament
