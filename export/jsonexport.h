// The matches and the group tables as JSON, in the shape of the public openfootball world cup
// files: {"name", "matches": [{"round", "date", "time", "team1", "team2", "score": {"ft", "et", "p"},
// "goals1", "goals2", "group", "ground"}], "groups": [{"name", "standings": [...]}]}. The README
// gives the schema.
#pragma once

#include "tournament/matchgoals.h"
#include "tournament/standings.h"

#include <QByteArray>
#include <QStringList>

namespace exporting {

// rows: the matches to list, in order; goals: the Match Summaries' score sheets. *notes names
// what was left out and why (goals of a summary typed for other teams).
QByteArray tournamentJson(const QList<tournament::MatchRow> &rows, const QList<tournament::GroupTable> &groups,
                          const tournament::GoalsRead &goals, QStringList *notes = nullptr);

} // namespace exporting
