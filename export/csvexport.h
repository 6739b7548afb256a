// The fixtures, the group tables and the bracket as CSV (RFC 4180, a header row, UTF-8 once
// encoded).
#pragma once

#include "tournament/scorers.h"
#include "tournament/tournament.h"

#include <QString>

namespace exporting {

using tournament::Bracket;
using tournament::GroupTable;
using tournament::MatchRow;

// Match,Group,Date,KickoffGMT,VenueTime,YourTime,Team,Opponent,Result,Stadium for the rows
// given; times as "2002-05-31 11:30" (the venue's UTC+9, the user's time zone).
QString fixturesCsv(const QList<MatchRow> &rows);

// Group,Position,Team,Played,Won,Drawn,Lost,GoalsFor,GoalsAgainst,GoalDifference,Points,Qualified
// one row a team, groups in order, positions 1-4; Qualified is "yes" or "no".
QString standingsCsv(const QList<GroupTable> &groups);

// Match,Round,Slot1,Slot2,Team1,Team2,Result,Winner,Loser for matches 49-64; a field is empty
// where it is not known yet. Result is the score as it is read ("1-1 (3-2 pens)").
QString bracketCsv(const Bracket &bracket);

// Rank,Player,Team,ShirtNumber,Goals,Penalties,Matches for every player with a goal, most goals
// first; own goals are not goals of their scorer and are not listed.
QString scorersCsv(const tournament::Scorers &scorers);

} // namespace exporting
