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

struct Standings {
    QList<GroupTable> groups;  // A-H
    Bracket bracket;           // 49-64
    QList<UnreadResult> unread; // every non-blank Result that is not read, in match order

    QString champion() const { return bracket.champion(); }
};

Standings computeStandings(const QList<MatchRow> &rows);

} // namespace tournament
