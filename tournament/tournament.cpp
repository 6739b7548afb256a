#include "tournament.h"

namespace tournament {

Standings computeStandings(const QList<MatchRow> &rows)
{
    Standings s;
    s.groups = groupTables(rows);
    s.bracket = resolveBracket(rows, s.groups);
    for (const MatchRow &r : rows) {
        if (!isBlankResult(r.result) && !readResult(r.result))
            s.unread << UnreadResult{r.number, r.result};
    }
    std::sort(s.unread.begin(), s.unread.end(),
              [](const UnreadResult &a, const UnreadResult &b) { return a.match < b.match; });
    return s;
}

} // namespace tournament
