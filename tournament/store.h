// What the results are made of in the databases, and the writes that keep them in step: Table1's
// rows, the program's own tables in DB1.mdb (lots drawn, the teams knockout data was typed for;
// tables the fixtures and squads never show), the teams of the knockout rows in Table1 and the
// team names of the knockout Match Summaries in DB2.mdb.
#pragma once

#include "tournament.h"

#include <QHash>
#include <QList>
#include <QString>

class Database;

namespace tournament {

struct ResultsData {
    QList<MatchRow> rows;      // Table1 in match order
    QHash<int, qint64> rowids; // Nu -> rowid in Table1
    QList<DrawnLot> lots;
    QList<TypedFor> typedFor;
};

// Reads all of it: one read of Table1, one of each of the program's tables that exists. False with
// a message; *locked tells when another program's lock was in the way (it may read later).
bool readResultsData(Database &db1, ResultsData *data, QString *error, bool *locked = nullptr);
// Table1's rows alone, in match order.
bool readMatches(Database &db1, QList<MatchRow> *rows, QString *error);

// One side of a knockout match in Table1.
struct KnockoutSide {
    int match = 0;
    int side = 1;     // 1: Team (Team1 in DB2), 2: Oponent (Team2)
    QString slotText; // "Winner E"
    QString before;   // what Table1 held
    QString after;    // what it holds now: the team, or the slot text while that is not known

    bool isKnown() const { return after != slotText; }
    bool changed() const { return before != after; }
};

// The 32 sides: what Table1's rows hold and what the bracket says they should hold.
QList<KnockoutSide> knockoutSides(const QList<MatchRow> &rows, const Bracket &bracket);

// Writes the sides that changed into Table1, inside the transaction the caller has open.
bool writeKnockoutSides(Database &db1, const QList<KnockoutSide> &sides, QString *error);

// Team1/Team2 of DB2's tables "49" .. "64" follow the sides: an empty name is filled in, a name an
// earlier update put there (the side's previous team) follows the team or is emptied when the
// slot is open again, and a name the user typed is never overwritten. Reads only the tables of the
// sides given and writes, in a transaction of its own, only what changes.
bool updateSummaryTeams(Database &db2, const QList<KnockoutSide> &sides, QString *error);
// Team1/Team2 of one match set to its teams (empty while not known), whatever they held.
bool resetSummaryTeams(Database &db2, int match, const QString &team1, const QString &team2, QString *error);

// Does the Match Summary of a knockout match hold anything typed for teams other than `now`
// (its teams after a change): a player or a score sheet, or a team name that is neither what the
// program filled in (`filled`) nor the team it has now? Referee, stadium and attendance belong to
// the match, whatever its teams.
enum class SummaryEntries { None, Some, Unreadable };
SummaryEntries summaryEntries(Database &db2, int match, const QString (&filled)[2], const QString (&now)[2]);

// The program's own tables, written inside the caller's transaction.
bool insertLot(Database &db1, const DrawnLot &lot, QString *error);
bool deleteLot(Database &db1, const DrawnLot &lot, QString *error);
bool insertTypedFor(Database &db1, const TypedFor &typed, QString *error);
bool deleteTypedFor(Database &db1, int match, QString *error);

// Their names, for the tests that read them back.
inline constexpr const char *lotsTable = "vantaro_lots";
inline constexpr const char *typedForTable = "vantaro_typed_for";

} // namespace tournament
