/*
 * Turns tournament data into CSV text. Each function starts with a fixed header record from
 * csv::record and then appends one record per fixture, table row, knockout match or scorer, so the
 * order of the header fields and of every record's fields must stay in step. Numbers go through
 * QString::number, and the fixture times come from the shared kick-off helpers, so the CSV and the
 * printed tables show the same instant.
 */
#include "csvexport.h"

#include "data/csv.h"
#include "tournament/kickoff.h"

namespace exporting {

using namespace tournament;

QString fixturesCsv(const QList<MatchRow> &rows)
{
    QString out = csv::record({QStringLiteral("Match"), QStringLiteral("Group"), QStringLiteral("Date"),
                               QStringLiteral("KickoffGMT"), QStringLiteral("VenueTime"), QStringLiteral("YourTime"),
                               QStringLiteral("Team"), QStringLiteral("Opponent"), QStringLiteral("Result"),
                               QStringLiteral("Stadium")});
    for (const MatchRow &r : rows) {
        // One UTC instant per match feeds all three time columns, so the GMT, venue and user times
        // can never disagree about the day. The stadium is looked up by match number rather than
        // read from the row.
        const QDateTime utc = kickoffUtc(r.date, r.kickoff);
        out += csv::record({QString::number(r.number), r.round, r.date, isoTimeText(utc), isoTimeText(venueTime(utc)),
                            isoTimeText(yourTime(utc)), r.team, r.opponent, r.result, stadiumOf(r.number)});
    }
    return out;
}

QString standingsCsv(const QList<GroupTable> &groups)
{
    QString out = csv::record({QStringLiteral("Group"), QStringLiteral("Position"), QStringLiteral("Team"),
                               QStringLiteral("Played"), QStringLiteral("Won"), QStringLiteral("Drawn"),
                               QStringLiteral("Lost"), QStringLiteral("GoalsFor"), QStringLiteral("GoalsAgainst"),
                               QStringLiteral("GoalDifference"), QStringLiteral("Points"), QStringLiteral("Qualified")});
    for (const GroupTable &g : groups) {
        for (const TableRow &r : g.rows) {
            // The group is repeated on every row so each record stands alone. Goal difference and
            // points come from the row's own methods, not from stored fields, and Qualified is
            // spelled out as "yes" or "no".
            out += csv::record({g.group, QString::number(r.position), r.team, QString::number(r.played),
                                QString::number(r.won), QString::number(r.drawn), QString::number(r.lost),
                                QString::number(r.goalsFor), QString::number(r.goalsAgainst),
                                QString::number(r.goalDifference()), QString::number(r.points()),
                                r.qualified ? QStringLiteral("yes") : QStringLiteral("no")});
        }
    }
    return out;
}

QString bracketCsv(const Bracket &bracket)
{
    QString out = csv::record({QStringLiteral("Match"), QStringLiteral("Round"), QStringLiteral("Slot1"),
                               QStringLiteral("Slot2"), QStringLiteral("Team1"), QStringLiteral("Team2"),
                               QStringLiteral("Result"), QStringLiteral("Winner"), QStringLiteral("Loser")});
    for (const KnockoutMatch &m : bracket.matches) {
        // Slot1 and Slot2 keep the slot texts, while Team1 and Team2 hold the teams once they are
        // known. A match without a score writes an empty Result field rather than a placeholder.
        out += csv::record({QString::number(m.number), m.round, m.first.text, m.second.text, m.first.team,
                            m.second.team, m.score ? m.score->text() : QString(), m.winner, m.loser});
    }
    return out;
}

QString scorersCsv(const Scorers &scorers)
{
    QString out = csv::record({QStringLiteral("Rank"), QStringLiteral("Player"), QStringLiteral("Team"),
                               QStringLiteral("ShirtNumber"), QStringLiteral("Goals"), QStringLiteral("Penalties"),
                               QStringLiteral("Matches")});
    for (const ScorerRow &r : scorers.rows) {
        // Rank is written on every row, including shared ranks, unlike the printed scorers table,
        // which leaves repeats blank.
        out += csv::record({QString::number(r.rank), r.player.name, r.player.team, QString::number(r.player.shirt),
                            QString::number(r.player.goals), QString::number(r.player.penalties),
                            QString::number(r.player.matches)});
    }
    return out;
}

} // namespace exporting
