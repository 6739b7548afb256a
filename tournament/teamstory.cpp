/*
 * Builds one team's story from computed Standings: its group and place, a RoadStep for each
 * knockout match it appears in, and a short phrase for how far it went. teamStory first scans
 * every group table for the team. It then walks the bracket's matches in order, and turns the
 * score to the team's side when the team is the second side. The last step decides `reached`, and
 * only a team with no knockout step falls back to its group place.
 */
#include "teamstory.h"

namespace tournament {

namespace {

// The score as the other side sees it.
Score flipped(Score s)
{
    // Goals and shoot-out counts both swap: team 2, opponent 1 becomes team 1, opponent 2.
    std::swap(s.team, s.opponent);
    std::swap(s.penaltiesTeam, s.penaltiesOpponent);
    return s;
}

} // namespace

QString ordinal(int n)
{
    // The tens decide the teens, so 11, 12, 13 and 112 take th; otherwise the last digit does,
    // e.g. 22 gives 22nd and 103 gives 103rd.
    const int tens = n % 100, units = n % 10;
    const char *suffix = (tens >= 11 && tens <= 13) ? "th" : units == 1 ? "st" : units == 2 ? "nd" : units == 3 ? "rd" : "th";
    return QString::number(n) + QLatin1String(suffix);
}

QString roundTitle(const QString &round)
{
    if (round == QLatin1String("R16"))
        return QStringLiteral("Round of 16");
    if (round == QLatin1String("QF"))
        return QStringLiteral("Quarter-finals");
    if (round == QLatin1String("SF"))
        return QStringLiteral("Semi-finals");
    if (round == QLatin1String("3rd"))
        return QStringLiteral("Third place");
    // Any other code, "Final" among them, is shown as it stands.
    return round;
}

QString RoadStep::text() const
{
    const QString title = roundTitle(round);
    switch (outcome) {
    case Side::Team:
        return QStringLiteral("%1: beat %2 %3").arg(title, opponent, result);
    case Side::Opponent:
        return QStringLiteral("%1: lost to %2 %3").arg(title, opponent, result);
    // An undecided step falls through: with no opponent nothing more is said, otherwise the result
    // is shown, if there is one, without a winner.
    case Side::None:
        break;
    }
    if (opponent.isEmpty())
        return QStringLiteral("%1: opponent not known yet").arg(title);
    return result.isEmpty() ? QStringLiteral("%1: v %2, to play").arg(title, opponent)
                            : QStringLiteral("%1: v %2, %3").arg(title, opponent, result);
}

TeamStory teamStory(const QString &team, const Standings &standings)
{
    TeamStory story;
    story.team = team;
    const GroupTable *group = nullptr;
    for (const GroupTable &g : standings.groups) {
        for (const TableRow &r : g.rows) {
            if (r.team == team) {
                group = &g;
                story.group = g.group;
                story.groupPosition = r.position;
            }
        }
    }
    for (const KnockoutMatch &m : standings.bracket.matches) {
        const bool first = m.first.team == team, second = m.second.team == team;
        if (!first && !second)
            continue;
        RoadStep step;
        step.match = m.number;
        step.round = m.round;
        // The opponent is whatever the other side holds, which may be empty; text() reports an
        // empty one as not known yet.
        step.opponent = first ? m.second.team : m.first.team;
        if (m.score)
            step.result = (first ? *m.score : flipped(*m.score)).text();
        // An empty winner leaves the outcome at None; any winner other than this team counts as a
        // loss.
        if (!m.winner.isEmpty())
            step.outcome = m.winner == team ? Side::Team : Side::Opponent;
        story.road << step;
    }

    // The last step in the bracket's order decides, e.g. a team that lost its semi-final and then
    // won the third-place match ends as "Third place".
    if (!story.road.isEmpty()) {
        const RoadStep &last = story.road.last();
        if (last.round == QLatin1String("Final") && last.outcome != Side::None)
            story.reached = last.outcome == Side::Team ? QStringLiteral("Champions") : QStringLiteral("Runners-up");
        else if (last.round == QLatin1String("3rd") && last.outcome != Side::None)
            story.reached = last.outcome == Side::Team ? QStringLiteral("Third place") : QStringLiteral("Fourth place");
        else if (last.outcome == Side::None)
            story.reached = QStringLiteral("%1, to play").arg(roundTitle(last.round));
        else
            story.reached = roundTitle(last.round); // lost there; a semi-final loser before the third-place match
        return story;
    }
    // The team is in neither the bracket nor any group table.
    if (!group) {
        story.reached = QStringLiteral("Not in the group tables");
        return story;
    }
    const QString place = QStringLiteral("%1 in Group %2").arg(ordinal(story.groupPosition), story.group);
    // isFinished decides between a settled place and one "so far", e.g. third in F gives "Group
    // stage, 3rd in Group F so far".
    story.reached = group->isFinished() ? QStringLiteral("Group stage, %1").arg(place)
                                        : QStringLiteral("Group stage, %1 so far").arg(place);
    return story;
}

} // namespace tournament
