/*
 * Builds the top-scorer table from the stored Match Summaries and the squads. computeScorers takes
 * each summary side by side. It first counts the line-up boxes against that side's squad, then
 * reads the score sheet against both squads, adding goals, penalties and own goals to records held
 * in one hash keyed by playerKey. The hash then becomes ranked rows, and own goals a time-ordered
 * list. readScorers loads the squads from db1 and the summaries from db2, and puts squad problems
 * ahead of sheet problems.
 */
#include "scorers.h"

#include "data/matchsummaryfields.h"
#include "scoresheet.h"

#include <QSet>

namespace tournament {

// Team and shirt joined by '#', so shirt 9 of two different teams gives two different keys, e.g.
// "Reds#9" and "Blues#9".
QString playerKey(const QString &team, int shirt)
{
    return team + u'#' + QString::number(shirt);
}

// Sums over rows only, which hold just players with at least one goal; own goals are kept apart in
// ownGoals and never add here.
int Scorers::goals() const
{
    int n = 0;
    for (const ScorerRow &r : rows)
        n += r.player.goals;
    return n;
}

// A player who neither appeared nor scored gets a record with only team and shirt set and every
// count at zero.
PlayerRecord Scorers::player(const QString &team, int shirt) const
{
    return players.value(playerKey(team, shirt), PlayerRecord{team, shirt});
}

namespace {

// A record with no name yet is new, so it takes its name and position from the squad; an existing
// one is returned as it is, keeping the counts already added to it.
PlayerRecord &recordOf(QHash<QString, PlayerRecord> &players, const QString &team, const SquadPlayer &p)
{
    PlayerRecord &r = players[playerKey(team, p.shirt)];
    if (r.name.isEmpty())
        r = PlayerRecord{team, p.shirt, p.name, p.position};
    return r;
}

// The players a team's boxes name (17 of them: "1F" .. "17F" or "1S" .. "17S"), each once.
void countAppearances(const MatchSummary &s, const Squad &squad, QChar side, QHash<QString, PlayerRecord> &players)
{
    // Shirts already counted in this match, so a player typed in two boxes adds one match, not
    // two.
    QSet<int> seen;
    for (int n = 1; n <= matchsummary::playersPerTeam; ++n) {
        const QString typed = s.field(QString::number(n) + side);
        // Blank boxes are passed over, and text that the squad does not find is passed over
        // without a report.
        if (typed.trimmed().isEmpty())
            continue;
        if (const SquadPlayer *p = squad.find(typed); p && !seen.contains(p->shirt)) {
            seen.insert(p->shirt);
            ++recordOf(players, squad.team, *p).matches;
        }
    }
}

} // namespace

Scorers computeScorers(const QList<MatchSummary> &summaries, const Squads &squads)
{
    Scorers result;
    for (const MatchSummary &s : summaries) {
        // An empty team-list name marks a side whose typed team is not in the list; its sheet is
        // reported as unread below.
        const QString teams[2] = {teamListName(s.field(QStringLiteral("Team1"))),
                                  teamListName(s.field(QStringLiteral("Team2")))};
        const QString sheets[2] = {s.field(QStringLiteral("Sc1")), s.field(QStringLiteral("Sc2"))};
        const QString typedTeams[2] = {s.field(QStringLiteral("Team1")).trimmed(), s.field(QStringLiteral("Team2")).trimmed()};
        // A side whose team has no squad gets a null squad: its line-up is not counted, and every
        // scorer on its sheet is reported as not a player of that team.
        const Squad *squad[2] = {squads.contains(teams[0]) ? &squads.find(teams[0]).value() : nullptr,
                                 squads.contains(teams[1]) ? &squads.find(teams[1]).value() : nullptr};
        for (int side = 0; side < 2; ++side) {
            if (squad[side])
                countAppearances(s, *squad[side], side == 0 ? u'F' : u'S', result.players);
        }
        for (int side = 0; side < 2; ++side) {
            if (sheets[side].trimmed().isEmpty())
                continue;
            // Falls back to "Team1" or "Team2" when the team box is blank, so the message still
            // names the side.
            const QString named = typedTeams[side].isEmpty() ? QStringLiteral("Team%1").arg(side + 1) : typedTeams[side];
            if (teams[side].isEmpty()) {
                result.unread << QStringLiteral("Match %1: the score sheet of \"%2\" is not read: it is not a team of Vantaro 2002")
                                     .arg(s.match)
                                     .arg(named);
                continue;
            }
            // The opponent's squad is passed because an own goal on this sheet was scored by a
            // player of the other team.
            const ReadSheet sheet = readScoreSheet(sheets[side], squad[side], squad[1 - side]);
            for (const SheetProblem &p : sheet.problems)
                result.unread << p.message(s.match, teams[side]);
            for (const SheetGoal &g : sheet.goals) {
                // scorerTeam is the squad the player was found in, so an own goal lands on the
                // opposing player's record, while forTeam is this sheet's team.
                PlayerRecord &r = recordOf(result.players, g.scorerTeam, *g.player);
                if (g.ownGoal) {
                    ++r.ownGoals;
                    result.ownGoals << OwnGoal{s.match, r.name, r.team, r.shirt, teams[side], g.minute, g.stoppage};
                } else {
                    ++r.goals;
                    r.penalties += g.penalty;
                }
            }
        }
    }
    // Only proper goals earn a row; players with only own goals or appearances stay in players
    // alone.
    for (const PlayerRecord &r : std::as_const(result.players)) {
        if (r.goals > 0)
            result.rows << ScorerRow{0, r};
    }
    // Most goals first, then fewer penalties, then team and shirt, so tied rows always come out in
    // the same order.
    std::sort(result.rows.begin(), result.rows.end(), [](const ScorerRow &a, const ScorerRow &b) {
        if (a.player.goals != b.player.goals)
            return a.player.goals > b.player.goals;
        if (a.player.penalties != b.player.penalties)
            return a.player.penalties < b.player.penalties; // fewer from the spot first
        if (a.player.team != b.player.team)
            return a.player.team < b.player.team;
        return a.player.shirt < b.player.shirt;
    });
    // Competition ranking: a row level on goals with the one before takes its rank, otherwise its
    // position. Goals 5, 3, 3, 2 give ranks 1, 2, 2, 4. Penalties order the rows but never split a
    // rank.
    for (int i = 0; i < result.rows.size(); ++i) {
        const bool level = i > 0 && result.rows[i].player.goals == result.rows[i - 1].player.goals;
        result.rows[i].rank = level ? result.rows[i - 1].rank : i + 1;
    }
    // Match, then minute, then stoppage; std::sort is not stable, so own goals at the same moment
    // of one match may come in either order.
    std::sort(result.ownGoals.begin(), result.ownGoals.end(), [](const OwnGoal &a, const OwnGoal &b) {
        return std::tuple(a.match, a.minute, a.stoppage) < std::tuple(b.match, b.minute, b.stoppage);
    });
    return result;
}

// Stops at the first file that fails, leaving *scorers as it was; on success the squad problems
// come first among the unread.
bool readScorers(Database &db1, Database &db2, Scorers *scorers, QString *error)
{
    Squads squads;
    QStringList problems;
    QList<MatchSummary> summaries;
    if (!readSquads(db1, &squads, &problems, error) || !readSummaries(db2, &summaries, error))
        return false;
    *scorers = computeScorers(summaries, squads);
    scorers->unread = problems + scorers->unread;
    return true;
}

} // namespace tournament
