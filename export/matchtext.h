// How one match is named in the calendar and on the news page: its round and its result.
#pragma once

#include "tournament/result.h"
#include "tournament/standings.h"

#include <QString>

namespace exporting {

// "Group A", "Round of 16", "Quarter-final", "Semi-final", "Third place play-off", "Final".
QString matchRoundName(const QString &round);
// "France – Senegal": the teams as Table1 holds them (the slot texts while not known).
QString matchTeams(const tournament::MatchRow &row);
// "France 0-1 Senegal", "Sweden 1-2 Senegal, golden goal", "Spain 0-0 South Korea, 3-5 on penalties".
QString resultLine(const tournament::MatchRow &row, const tournament::Score &score);

} // namespace exporting
