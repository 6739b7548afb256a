/*
 * Reads the two score sheets (Sc1, Sc2) of each Match Summary into time-ordered goal lists for
 * Team1 and Team2. Each sheet is read against its own team's squad and the other side's. Summaries
 * with both sheets blank are left out of byMatch. Entries that cannot be read or matched become
 * messages in unread, in summary order. readMatchGoals first reads the squads and summaries from
 * two databases, then puts the squad problems before the sheet messages.
 */
#include "matchgoals.h"

#include "scoresheet.h"

#include <QCoreApplication>
#include <algorithm>

namespace tournament {

GoalsRead matchGoals(const QList<MatchSummary> &summaries, const Squads &squads)
{
    GoalsRead result;
    for (const MatchSummary &s : summaries) {
        const QString sheets[2] = {s.field(QStringLiteral("Sc1")), s.field(QStringLiteral("Sc2"))};
        if (sheets[0].trimmed().isEmpty() && sheets[1].trimmed().isEmpty())
            continue;
        MatchGoals goals;
        goals.match = s.match;
        goals.team1 = teamListName(s.field(QStringLiteral("Team1")));
        goals.team2 = teamListName(s.field(QStringLiteral("Team2")));
        const QString teams[2] = {goals.team1, goals.team2};
        // A team with no squad gets nullptr, which is passed to readScoreSheet as it is.
        const Squad *squad[2] = {squads.contains(teams[0]) ? &squads.find(teams[0]).value() : nullptr,
                                 squads.contains(teams[1]) ? &squads.find(teams[1]).value() : nullptr};
        QList<MatchGoal> *lists[2] = {&goals.goals1, &goals.goals2};
        for (int side = 0; side < 2; ++side) {
            if (sheets[side].trimmed().isEmpty())
                continue;
            // An empty name means teamListName did not recognise the typed team, so that side's
            // sheet is reported and skipped.
            if (teams[side].isEmpty()) {
                result.unread << QCoreApplication::translate("MatchGoals", "Match %1: the score sheet of Team%2 is not "
                                                                           "read: its team is not a team of Vantaro 2002")
                                     .arg(s.match)
                                     .arg(side + 1);
                continue;
            }
            // The other side's squad is passed too, since an own goal's scorer belongs to that
            // side.
            const ReadSheet sheet = readScoreSheet(sheets[side], squad[side], squad[1 - side]);
            for (const SheetProblem &p : sheet.problems)
                result.unread << p.message(s.match, teams[side]);
            for (const SheetGoal &g : sheet.goals)
                *lists[side] << MatchGoal{g.player->name, g.scorerTeam, g.minute, g.stoppage, g.penalty, g.ownGoal};
            // The sheet lists a player's later goals with his first; the match's story is in time order.
            std::stable_sort(lists[side]->begin(), lists[side]->end(), [](const MatchGoal &a, const MatchGoal &b) {
                return std::pair(a.minute, a.stoppage) < std::pair(b.minute, b.stoppage);
            });
        }
        result.byMatch.insert(s.match, goals);
    }
    return result;
}

bool readMatchGoals(Database &db1, Database &db2, GoalsRead *goals, QString *error)
{
    Squads squads;
    QStringList problems;
    QList<MatchSummary> summaries;
    // When the squads fail, the summaries are not read; error is filled by whichever reader
    // failed.
    if (!readSquads(db1, &squads, &problems, error) || !readSummaries(db2, &summaries, error))
        return false;
    *goals = matchGoals(summaries, squads);
    // Squad problems come first, then the sheet messages.
    goals->unread = problems + goals->unread;
    return true;
}

} // namespace tournament
