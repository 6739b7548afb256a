/*
 * Computes Standings from Table1's rows and marks the knockout matches whose result or Match
 * Summary was typed for teams other than the ones they hold now. computeStandings builds the group
 * tables with the drawn lots, resolves the bracket from them, lists the unread results and then
 * marks. markTypedFor can also run alone on existing Standings, because it clears every mark
 * first.
 */
#include "tournament.h"

namespace tournament {

namespace {

QString markOf(const TypedFor &typed, const KnockoutMatch &m)
{
    const bool hasResult = !isBlankResult(m.result);
    // Either side still matching its slot text means that team was not known when the data was
    // typed.
    const bool knownThen = typed.team != m.first.text && typed.opponent != m.second.text;
    if (!knownThen) {
        return hasResult ? QStringLiteral("Match %1: this result was typed before its teams were known").arg(m.number)
                         : QStringLiteral("Match %1: its Match Summary was filled in before its teams were known")
                               .arg(m.number);
    }
    return hasResult ? QStringLiteral("Match %1: teams changed since this result was typed for %2 v %3")
                           .arg(m.number)
                           .arg(typed.team, typed.opponent)
                     : QStringLiteral("Match %1: teams changed since its Match Summary was filled in for %2 v %3")
                           .arg(m.number)
                           .arg(typed.team, typed.opponent);
}

} // namespace

bool typedForTeamsOf(const TypedFor &typed, const KnockoutMatch &m)
{
    // Both teams must be known and equal in order, so a swapped pair counts as a change.
    return m.teamsKnown() && typed.team == m.first.team && typed.opponent == m.second.team;
}

Standings computeStandings(const QList<MatchRow> &rows, const QList<DrawnLot> &lots, const QList<TypedFor> &typedFor)
{
    Standings s;
    s.groups = groupTables(rows, lots);
    s.bracket = resolveBracket(rows, s.groups);
    for (const MatchRow &r : rows) {
        // A blank result is simply not played; only text that readResult cannot read is listed.
        if (!isBlankResult(r.result) && !readResult(r.result))
            s.unread << UnreadResult{r.number, r.result};
    }
    std::sort(s.unread.begin(), s.unread.end(),
              [](const UnreadResult &a, const UnreadResult &b) { return a.match < b.match; });
    markTypedFor(s, typedFor);
    return s;
}

void markTypedFor(Standings &s, const QList<TypedFor> &typedFor)
{
    s.marked.clear();
    for (KnockoutMatch &m : s.bracket.matches) {
        m.mark.clear();
        // Only the first TypedFor entry for a match is looked at.
        const auto typed = std::find_if(typedFor.cbegin(), typedFor.cend(),
                                        [&m](const TypedFor &t) { return t.match == m.number; });
        // A match with no entry, or one whose entry still fits its teams, stays unmarked.
        if (typed == typedFor.cend() || typedForTeamsOf(*typed, m))
            continue;
        m.mark = markOf(*typed, m);
        s.marked << m.number;
    }
}

} // namespace tournament
