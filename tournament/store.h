// What the tournament reads from and writes to the databases: Table1's rows, the teams of the
// knockout rows in Table1, and the team names of the knockout Match Summaries in DB2.mdb.
#pragma once

#include "standings.h"

#include <QList>
#include <QString>
#include <functional>

class Database;

namespace tournament {

// Table1's rows in match order.
bool readMatches(Database &db1, QList<MatchRow> *rows, QString *error);

// One side of a knockout match in Table1.
struct KnockoutSide {
    int match = 0;
    int side = 1;     // 1: Team (Team1 in DB2), 2: Oponent (Team2)
    QString slotText; // "Winner E"
    QString before;   // what Table1 held
    QString after;    // what it holds now: the team, or the slot text while that is not known

    bool isKnown() const { return after != slotText; }
};

// Brings Team/Oponent of matches 49-64 up to date with the results Table1 holds: the team once
// it is known, the slot text otherwise. Runs inside the transaction the caller has open (the
// one that stores a result), so the result and the teams it decides are stored together; an
// error leaves it to the caller to roll back. sides, if given, receives all 32 sides for
// updateSummaryTeams(), to be called once the caller has committed.
bool updateKnockoutTeams(Database &db1, QString *error, QList<KnockoutSide> *sides = nullptr);

// Team1/Team2 of DB2's tables "49" .. "64" follow the known teams: an empty name is filled in,
// a name an earlier update put there (the side's previous team) follows the team or is emptied
// when the slot is open again, and a name the user typed is never overwritten. Writes, in a
// transaction of its own, only what changes.
bool updateSummaryTeams(Database &db2, const QList<KnockoutSide> &sides, QString *error);

// Both, each in a transaction of its own (start-up, command line). Writes nothing when
// everything is up to date, so it also succeeds on read-only files then. db2 may be null.
bool bringKnockoutTeamsUpToDate(Database &db1, Database *db2, QString *error);

// Runs work inside BEGIN IMMEDIATE .. COMMIT, rolling back when it fails.
bool inTransaction(Database &db, QString *error, const std::function<bool(QString *)> &work);

} // namespace tournament
