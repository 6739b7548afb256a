/*
 * Builds the JSON export of matches and group tables, with tournamentJson as the entry point.
 * tournamentJson walks the given rows in order and asks matchObject for each one. matchObject uses
 * roundOf, scoreObject and goalsArray to fill in the round, the venue-local date and time, the
 * teams, the ground and, once a result reads, the score and the score-sheet goals. Goals from a
 * Match Summary are fitted to the row's sides: swapped when typed the other way round, and dropped
 * with a note when neither way fits. The group matchday table is read from the fixture file once
 * and kept for the rest of the process.
 */
#include "jsonexport.h"

#include "data/content.h"
#include "tournament/kickoff.h"
#include "tournament/result.h"
#include "tournament/seed.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace exporting {

using namespace tournament;

namespace {

// Only the minute is compared, not the stoppage field, so a goal at minute 90 with an offset of 3
// still counts toward the 90-minute score.
constexpr int kLastMinuteOfNormalTime = 90;

// "Matchday 1" .. "Matchday 3": the pair of a group's matches, in the order the fixture list plays them.
QHash<int, int> groupMatchdays()
{
    QList<QStringList> rows = seedTable(QStringLiteral("matches.csv"), {QStringLiteral("Nu"), QStringLiteral("Grp"),
                                                                         QStringLiteral("Date")});
    // Orders by the date text first and then by the match number as an integer, so match 10
    // follows match 9 on the same date; the sort is stable, so equal keys keep the file's order.
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) {
        return std::pair(a[2], a[0].toInt()) < std::pair(b[2], b[0].toInt());
    });
    QHash<QString, int> played;
    QHash<int, int> matchday;
    // played counts each group's matches seen so far, and every two of them share a matchday: the
    // 1st and 2nd give 0/2+1 = 1, the 3rd and 4th give 2, and the 5th and 6th give 3; keys are
    // match numbers.
    for (const QStringList &r : std::as_const(rows)) {
        if (isGroup(r[1]))
            matchday.insert(r[0].toInt(), played[r[1]]++ / 2 + 1);
    }
    return matchday;
}

QString roundOf(const MatchRow &row)
{
    // Static, so the CSV is read only on the first call; a group match missing from the table gets
    // value 0 and reads "Matchday 0".
    static const QHash<int, int> matchdays = groupMatchdays();
    if (isGroup(row.round))
        return QStringLiteral("Matchday %1").arg(matchdays.value(row.number));
    static const QHash<QString, QString> names{
        {QStringLiteral("R16"), QStringLiteral("Round of 16")},
        {QStringLiteral("QF"), QStringLiteral("Quarter-finals")},
        {QStringLiteral("SF"), QStringLiteral("Semi-finals")},
        {QStringLiteral("3rd"), QStringLiteral("Third place play-off")},
        {QStringLiteral("Final"), QStringLiteral("Final")},
    };
    // A round code not in the table is passed through unchanged.
    return names.value(row.round, row.round);
}

QJsonArray pair(int a, int b)
{
    return QJsonArray{a, b};
}

QJsonArray goalsArray(const QList<MatchGoal> &goals)
{
    QJsonArray list;
    for (const MatchGoal &g : goals) {
        // name and minute are always written; offset, penalty and owngoal are added only when set,
        // so an absent key means none.
        QJsonObject goal{{QStringLiteral("name"), g.name}, {QStringLiteral("minute"), g.minute}};
        if (g.stoppage > 0)
            goal.insert(QStringLiteral("offset"), g.stoppage);
        if (g.penalty)
            goal.insert(QStringLiteral("penalty"), true);
        if (g.ownGoal)
            goal.insert(QStringLiteral("owngoal"), true);
        list << goal;
    }
    return list;
}

int inNormalTime(const QList<MatchGoal> &goals)
{
    return int(std::count_if(goals.cbegin(), goals.cend(),
                             [](const MatchGoal &g) { return g.minute <= kLastMinuteOfNormalTime; }));
}

// ft is the score after 90 minutes, et after extra time, p the shoot-out. After extra time the
// 90-minute score is known only from score sheets that hold every goal of the result.
QJsonObject scoreObject(const Score &score, const QList<MatchGoal> *goals1, const QList<MatchGoal> *goals2)
{
    QJsonObject object;
    // A match decided in normal time has only ft; every other way of deciding it makes the result
    // the et score.
    if (score.decided == Decided::Normal) {
        object.insert(QStringLiteral("ft"), pair(score.team, score.opponent));
        return object;
    }
    object.insert(QStringLiteral("et"), pair(score.team, score.opponent));
    if (score.decided == Decided::Penalties)
        object.insert(QStringLiteral("p"), pair(score.penaltiesTeam, score.penaltiesOpponent));
    // A 0-0 after extra time must have been 0-0 at 90 minutes, so no score sheet is needed for it.
    if (score.team == 0 && score.opponent == 0)
        object.insert(QStringLiteral("ft"), pair(0, 0));
    else if (goals1 && goals2 && goals1->size() == score.team && goals2->size() == score.opponent)
        object.insert(QStringLiteral("ft"), pair(inNormalTime(*goals1), inNormalTime(*goals2)));
    return object;
}

QJsonObject matchObject(const MatchRow &row, const GoalsRead &goals, QStringList *notes)
{
    // The date is the venue's, which can differ from row.date; when the kickoff does not read, the
    // raw date is used and time is left out.
    const QDateTime venue = venueTime(kickoffUtc(row.date, row.kickoff));
    QJsonObject m{{QStringLiteral("num"), row.number},
                  {QStringLiteral("round"), roundOf(row)},
                  {QStringLiteral("date"), venue.isValid() ? venue.toString(QStringLiteral("yyyy-MM-dd")) : row.date},
                  {QStringLiteral("team1"), row.team.trimmed()},
                  {QStringLiteral("team2"), row.opponent.trimmed()}};
    if (venue.isValid())
        m.insert(QStringLiteral("time"), venue.toString(QStringLiteral("HH:mm")) + u' ' + venueZoneName());
    if (isGroup(row.round))
        m.insert(QStringLiteral("group"), QStringLiteral("Group ") + row.round);
    // ground is "stadium, city", or the stadium alone without a city; with no stadium there is no
    // ground key.
    const QString stadium = stadiumOf(row.number), city = cityOf(row.number);
    if (!stadium.isEmpty())
        m.insert(QStringLiteral("ground"), city.isEmpty() ? stadium : stadium + QStringLiteral(", ") + city);

    const std::optional<Score> score = readResult(row.result);
    // Without a readable result the match has neither score nor goals.
    if (!score)
        return m;
    // The summary's sides as Table1's: its Team1 may be Table1's Oponent.
    const QList<MatchGoal> *goals1 = nullptr, *goals2 = nullptr;
    if (const auto it = goals.byMatch.constFind(row.number); it != goals.byMatch.cend()) {
        const QString team1 = teamListName(row.team), team2 = teamListName(row.opponent);
        // A side left empty on the summary matches any name; names are compared after teamListName
        // on both of Table1's teams.
        const bool same = (it->team1.isEmpty() || it->team1 == team1) && (it->team2.isEmpty() || it->team2 == team2);
        // Swapped only when both names match crosswise; one matching name is not enough, and the
        // goals are then dropped.
        const bool swapped = !same && it->team1 == team2 && it->team2 == team1;
        if (same || swapped) {
            goals1 = swapped ? &it->goals2 : &it->goals1;
            goals2 = swapped ? &it->goals1 : &it->goals2;
        } else if (notes) {
            *notes << QCoreApplication::translate("JsonExport", "Match %1: the goals of its Match Summary (%2 v %3) "
                                                                "are left out: Table1 has %4 v %5")
                          .arg(QString::number(row.number), it->team1, it->team2, row.team.trimmed(),
                               row.opponent.trimmed());
        }
    }
    m.insert(QStringLiteral("score"), scoreObject(*score, goals1, goals2));
    // goals1 and goals2 are always set together, so checking one is enough for both arrays.
    if (goals1) {
        m.insert(QStringLiteral("goals1"), goalsArray(*goals1));
        m.insert(QStringLiteral("goals2"), goalsArray(*goals2));
    }
    return m;
}

QJsonObject groupObject(const GroupTable &group)
{
    QJsonArray standings;
    for (const TableRow &r : group.rows) {
        standings << QJsonObject{{QStringLiteral("pos"), r.position},
                                 {QStringLiteral("team"), QJsonObject{{QStringLiteral("name"), r.team}}},
                                 {QStringLiteral("played"), r.played},
                                 {QStringLiteral("won"), r.won},
                                 {QStringLiteral("drawn"), r.drawn},
                                 {QStringLiteral("lost"), r.lost},
                                 {QStringLiteral("goals_for"), r.goalsFor},
                                 {QStringLiteral("goals_against"), r.goalsAgainst},
                                 {QStringLiteral("goal_difference"), r.goalDifference()},
                                 {QStringLiteral("pts"), r.points()},
                                 {QStringLiteral("qualified"), r.qualified}};
    }
    return QJsonObject{{QStringLiteral("name"), QStringLiteral("Group ") + group.group},
                       {QStringLiteral("standings"), standings}};
}

} // namespace

// Matches keep the order of rows; notes may be null, and then mismatches are skipped silently.
QByteArray tournamentJson(const QList<MatchRow> &rows, const QList<GroupTable> &groups, const GoalsRead &goals,
                          QStringList *notes)
{
    QJsonArray matches;
    for (const MatchRow &row : rows)
        matches << matchObject(row, goals, notes);
    QJsonArray tables;
    for (const GroupTable &g : groups)
        tables << groupObject(g);
    const QJsonObject root{{QStringLiteral("name"), content::displayName()},
                           {QStringLiteral("matches"), matches},
                           {QStringLiteral("groups"), tables}};
    // Written as indented text rather than compact.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace exporting
