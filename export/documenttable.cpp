/*
 * Builds the plain-data tables that every writer draws. Each builder fills a title, column headers
 * with width shares and centring, rows of cells and optional notes. Team cells carry the team name
 * as their flag, so a writer can draw the flag beside the name, while every other cell leaves the
 * flag empty. The time columns show one UTC kick-off per match in three ways, and the round and
 * time-zone headings come from the two helpers here.
 */
#include "documenttable.h"

#include "tournament/kickoff.h"
#include "tournament/scoresheet.h"

#include <QHash>

namespace exporting {

using namespace tournament;

namespace {

// A team cell uses the same name as text and flag, so the writer looks up that team's flag; bold
// marks a qualified team in the group tables.
TableCell team(const QString &name, bool bold = false)
{
    return TableCell{name, name, bold};
}

TableCell text(const QString &t)
{
    return TableCell{t, {}, false};
}

} // namespace

QString roundName(const QString &round)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("R16"), QStringLiteral("Round of 16")},
        {QStringLiteral("QF"), QStringLiteral("Quarter-finals")},
        {QStringLiteral("SF"), QStringLiteral("Semi-finals")},
        {QStringLiteral("3rd"), QStringLiteral("Third place")},
        {QStringLiteral("Final"), QStringLiteral("Final")},
    };
    // Codes not in the table come back unchanged: an unknown code such as "X" is returned as "X".
    return names.value(round, round);
}

QString yourTimeHeader()
{
    // The zone's name during the tournament: summer time in June, whatever the season is now.
    const QString zone = yourZoneAbbreviation(kickoffUtc(QStringLiteral("2002-06-15"), QStringLiteral("06:30")));
    // An empty abbreviation gives the plain heading "Your time" instead of one with empty
    // brackets.
    return zone.isEmpty() ? QStringLiteral("Your time") : QStringLiteral("Your time (%1)").arg(zone);
}

DocumentTable fixturesTable(const QList<MatchRow> &rows)
{
    DocumentTable t;
    // The singular is used only for exactly one row: 0 rows gives "0 matches" and 64 gives "64
    // matches".
    t.title = rows.size() == 1 ? QStringLiteral("1 match") : QStringLiteral("%1 matches").arg(rows.size());
    t.columns = {{QStringLiteral("Match"), 0.5, true},
                 {QStringLiteral("Group"), 0.55, true},
                 {QStringLiteral("Kick-off (GMT)"), 1.15, true},
                 {QStringLiteral("Venue (%1)").arg(venueZoneName()), 1.15, true},
                 {yourTimeHeader(), 1.15, true},
                 {QStringLiteral("Team"), 1.45, false},
                 {QStringLiteral("Opponent"), 1.45, false},
                 {QStringLiteral("Result"), 1.25, true},
                 {QStringLiteral("Stadium"), 2.3, false}};
    for (const MatchRow &r : rows) {
        const QDateTime utc = kickoffUtc(r.date, r.kickoff);
        // The cells follow the nine columns above in order. Only the two team cells get flags, and
        // no fixture row is marked.
        t.rows << TableRow{{text(QString::number(r.number)), text(r.round), text(shortTimeText(utc)),
                            text(shortTimeText(venueTime(utc))), text(shortTimeText(yourTime(utc))), team(r.team),
                            team(r.opponent), text(r.result), text(stadiumOf(r.number))},
                           false};
    }
    return t;
}

DocumentTable groupTable(const GroupTable &group)
{
    DocumentTable t;
    t.title = QStringLiteral("Group %1").arg(group.group);
    t.columns = {{QString(), 0.3, true},           {QStringLiteral("Team"), 3.1, false},
                 {QStringLiteral("P"), 0.42, true},  {QStringLiteral("W"), 0.42, true},
                 {QStringLiteral("D"), 0.42, true},  {QStringLiteral("L"), 0.42, true},
                 {QStringLiteral("GF"), 0.52, true}, {QStringLiteral("GA"), 0.52, true},
                 {QStringLiteral("GD"), 0.62, true}, {QStringLiteral("Pts"), 0.55, true}};
    for (const tournament::TableRow &r : group.rows) {
        // A positive difference gets an explicit plus sign, so 3 becomes "+3", while 0 stays "0"
        // and -2 already carries its sign.
        const QString gd = r.goalDifference() > 0 ? QStringLiteral("+%1").arg(r.goalDifference())
                                                  : QString::number(r.goalDifference());
        // A qualified team is bold and its row is marked for shading; the points cell is bold for
        // every team.
        TableRow row{{text(QString::number(r.position)), team(r.team, r.qualified), text(QString::number(r.played)),
                      text(QString::number(r.won)), text(QString::number(r.drawn)), text(QString::number(r.lost)),
                      text(QString::number(r.goalsFor)), text(QString::number(r.goalsAgainst)), text(gd),
                      TableCell{QString::number(r.points()), {}, true}},
                     r.qualified};
        t.rows << row;
    }
    t.notes = group.notes;
    return t;
}

DocumentTable scorersTable(const Scorers &scorers)
{
    DocumentTable t;
    t.title = QStringLiteral("Top scorers");
    t.columns = {{QStringLiteral("Rank"), 0.5, true},  {QStringLiteral("Player"), 2.4, false},
                 {QStringLiteral("Team"), 2.0, false}, {QStringLiteral("Goals"), 0.6, true},
                 {QStringLiteral("Pens"), 0.6, true},  {QStringLiteral("Matches"), 0.8, true}};
    int previousRank = 0;
    for (const ScorerRow &r : scorers.rows) {
        // A shared rank is written once, as tables of scorers do.
        const QString rank = r.rank == previousRank ? QString() : QString::number(r.rank);
        previousRank = r.rank;
        t.rows << TableRow{{text(rank), text(r.player.name), team(r.player.team), TableCell{QString::number(r.player.goals), {}, true},
                            text(QString::number(r.player.penalties)), text(QString::number(r.player.matches))},
                           false};
    }
    // The first number is the total from Scorers::goals and the second is the count of scorer
    // rows, so 12 goals over 5 rows reads "12 goals by 5 players; …".
    t.notes << QStringLiteral("%1 goals by %2 players; own goals are listed apart.")
                   .arg(scorers.goals())
                   .arg(scorers.rows.size());
    return t;
}

DocumentTable ownGoalsTable(const Scorers &scorers)
{
    DocumentTable t;
    t.title = QStringLiteral("Own goals");
    t.columns = {{QStringLiteral("Match"), 0.5, true},
                 {QStringLiteral("Player"), 2.4, false},
                 {QStringLiteral("Team"), 2.0, false},
                 {QStringLiteral("For"), 2.0, false},
                 {QStringLiteral("Minute"), 0.8, true}};
    for (const OwnGoal &g : scorers.ownGoals) {
        // Both the player's team and the team credited with the goal get flags; minuteText formats
        // the minute together with any stoppage time.
        t.rows << TableRow{{text(QString::number(g.match)), text(g.player), team(g.team), team(g.forTeam),
                            text(minuteText(g.minute, g.stoppage))},
                           false};
    }
    return t;
}

} // namespace exporting
