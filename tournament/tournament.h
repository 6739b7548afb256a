// Everything the typed results decide, in one value: the group tables, the bracket, the
// champions and the results that are not read. Computed from Table1's rows; no widgets.
#pragma once

#include "bracket.h"
#include "standings.h"

namespace tournament {

struct UnreadResult {
    int match = 0;
    QString text;
    QString message() const { return unreadMessage(match, text); }
};

// The teams a knockout match had when its result or Match Summary was typed, kept until the user
// keeps or clears what was typed: a slot text stands for a team not known then.
struct TypedFor {
    int match = 0;
    QString team;     // Team then
    QString opponent; // Oponent then
};

struct Standings {
    QList<GroupTable> groups;  // A-H
    Bracket bracket;           // 49-64
    QList<UnreadResult> unread; // every non-blank Result that is not read, in match order
    QList<int> marked;          // knockout matches whose typed data needs a look (KnockoutMatch::mark)

    QString champion() const { return bracket.champion(); }
};

// lots: what the user drew for teams level on everything; typedFor: the teams knockout results
// and Match Summaries were typed for, where they may not be the match's teams now.
Standings computeStandings(const QList<MatchRow> &rows, const QList<DrawnLot> &lots = {},
                           const QList<TypedFor> &typedFor = {});

// Marks the knockout matches whose typed data needs a look (KnockoutMatch::mark, Standings::marked).
void markTypedFor(Standings &standings, const QList<TypedFor> &typedFor);

// Is what was typed for these teams still right for the match? (Both known, and the same.)
bool typedForTeamsOf(const TypedFor &typed, const KnockoutMatch &m);

} // namespace tournament
