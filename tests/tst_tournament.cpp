// The tournament's logic: reading results, group tables and tie-breaks, the knockout bracket,
// the 2002 results against the fixture list, CSV of tables and bracket.
#include "data/content.h"
#include "data/csv.h"
#include "export/csvexport.h"
#include "tournament/results2002.h"
#include "tournament/seed.h"
#include "tournament/tournament.h"

#include <QtTest>

using namespace tournament;
using exporting::bracketCsv;
using exporting::standingsCsv;

namespace {

// The bundled fixture list with no results: what a fresh Table1 holds.
QList<MatchRow> fixtureRows()
{
    // Column 0 is read as the match number, and the other three columns are taken as text. The
    // result is left empty, so no match has been played.
    QList<MatchRow> rows;
    for (const QStringList &r : seedTable("matches.csv", {"Nu", "Grp", "Team", "Oponent"}))
        rows << MatchRow{r[0].toInt(), r[1], r[2], r[3], QString()};
    return rows;
}

// Every row whose number matches is changed, and a number that matches no row changes nothing. An
// empty string clears the result and makes the match unplayed again.
void setResult(QList<MatchRow> &rows, int match, const QString &result)
{
    for (MatchRow &r : rows) {
        if (r.number == match)
            r.result = result;
    }
}

// Results of matches numbered up to upToMatch are written over the fixture list. With 48, only the
// group matches are played and the knockout matches 49 to 64 stay empty; the default of 64 fills
// in the whole tournament.
QList<MatchRow> rows2002(int upToMatch = 64)
{
    QList<MatchRow> rows = fixtureRows();
    for (const Result2002 &r : results2002()) {
        if (r.match <= upToMatch)
            setResult(rows, r.match, r.result);
    }
    return rows;
}

// A group from "Team v Opponent result" lines.
QList<MatchRow> groupRows(const QStringList &lines)
{
    // The first capture is greedy and the second is lazy, so the split is at the last " v ". The
    // result is the final token without blanks. For example, "Korea, \"South\" v Japan 1-0" gives
    // the team Korea, "South", the opponent Japan and the result 1-0. A result of "-" is kept as
    // text that cannot be read.
    static const QRegularExpression line("^(.+) v (.+?) (\\S+)$");
    QList<MatchRow> rows;
    for (const QString &l : lines) {
        const QRegularExpressionMatch m = line.match(l);
        Q_ASSERT(m.hasMatch());
        // Matches are numbered 1, 2, 3 in line order and all are put in group "A". This lets
        // setResult(rows, 6, ...) address the sixth line.
        rows << MatchRow{int(rows.size()) + 1, "A", m.captured(1), m.captured(2), m.captured(3)};
    }
    return rows;
}

// Teams are listed in the order of the table's rows, that is, by final position.
QStringList teamsInOrder(const GroupTable &g)
{
    QStringList teams;
    for (const TableRow &r : g.rows)
        teams << r.team;
    return teams;
}

// The flag is a pointer to a bool member of TableRow, so one helper serves qualified, drawnByLot
// and placedByLot. Teams come out in table order.
QStringList rowsWhere(const GroupTable &g, bool TableRow::*flag)
{
    QStringList teams;
    for (const TableRow &r : g.rows) {
        if (r.*flag)
            teams << r.team;
    }
    return teams;
}

} // namespace

// QtTest runs the private slots in the order they are declared. Each xxx_data slot supplies the
// rows for the slot of the same name.
class TestTournament : public QObject {
    Q_OBJECT
private slots:
    void readsResults_data();
    void readsResults();
    void tieBreaks_data();
    void tieBreaks();
    void lotOnlyOnceTheGroupIsFinished();
    void drawnLotPlacesLevelTeams();
    void knockoutSlotsAsResultsArrive();
    void correctedResultsReResolve();
    void tournament2002Tables_data();
    void tournament2002Tables();
    void tournament2002Bracket();
    void resultsSeedAgreesWithFixtures();
    void csvOfTablesAndBracket();
};

void TestTournament::readsResults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read"); // canonical form, empty when not read
    QTest::addColumn<int>("winner");   // Side

    // The Side values are stored as ints because the winner column was declared as int.
    const int team = int(Side::Team), opp = int(Side::Opponent), none = int(Side::None);
    QTest::newRow("hyphen") << "2-1" << "2-1" << team;
    QTest::newRow("colon") << "2:1" << "2-1" << team;
    QTest::newRow("en dash, blanks") << QString::fromUtf8("2 \u2013 1") << "2-1" << team;
    QTest::newRow("blanks everywhere") << "  1 -  2 " << "1-2" << opp;
    QTest::newRow("draw") << "0-0" << "0-0" << none;
    QTest::newRow("two digits") << "10-0" << "10-0" << team;
    QTest::newRow("aet") << "2-1 aet" << "2-1 aet" << team;
    QTest::newRow("a.e.t. upper case") << "1-2 A.E.T." << "1-2 aet" << opp;
    QTest::newRow("a. e. t. spaced") << "2 - 1 a. e. t." << "2-1 aet" << team;
    // Extra time that ends level has no winner and still reads as a result.
    QTest::newRow("aet drawn: no winner") << "1-1 aet" << "1-1 aet" << none;
    QTest::newRow("gg") << "2-1 gg" << "2-1 golden goal" << team;
    QTest::newRow("golden goal mixed case") << "1-2 Golden Goal" << "1-2 golden goal" << opp;
    QTest::newRow("golden goal, no blanks") << "2-1goldengoal" << "2-1 golden goal" << team;
    // Every spelling of a shoot-out is written in one canonical form, "(a-b pens)". The winner
    // comes from the penalty score, since the match itself was drawn.
    QTest::newRow("(3-2 pens)") << "1-1 (3-2 pens)" << "1-1 (3-2 pens)" << team;
    QTest::newRow("(3-2 p)") << "1-1 (3-2 p)" << "1-1 (3-2 pens)" << team;
    QTest::newRow("(3-2 pen)") << "1-1 (3-2 pen)" << "1-1 (3-2 pens)" << team;
    QTest::newRow("pens 3-2") << "1-1 pens 3-2" << "1-1 (3-2 pens)" << team;
    QTest::newRow("shoot-out lost") << "0-0 (3-5 pens)" << "0-0 (3-5 pens)" << opp;
    QTest::newRow("spaced, upper case") << "1 - 1 ( 4 : 5 PENS )" << "1-1 (4-5 pens)" << opp;
    // When a shoot-out is given, the "aet" marker is dropped from the canonical text.
    QTest::newRow("aet before pens") << "1-1 aet (3-2 pens)" << "1-1 (3-2 pens)" << team;
    QTest::newRow("a.e.t. pens 4-5") << "2-2 a.e.t. pens 4-5" << "2-2 (4-5 pens)" << opp;

    // All of these must be rejected. The list includes a shoot-out after a match that was not
    // drawn, a level shoot-out, a golden goal in a drawn match, a golden goal with a two-goal
    // margin, a three-digit score and "aet" written twice.
    const QStringList junk{"2 to 1", "", "   ", "2", "2-", "-1", "2-1-0", "2 1", "2,1", "two-one", "2-1 x",
                           "2-1 aet aet", "1-1 pens", "1-1 (3-2)", "1-1 (3-2 pens", "1-1 3-2 pens)",
                           "2-1 (3-2 pens)", "1-1 (3-3 pens)", "1-1 gg", "3-1 golden goal", "100-0",
                           QString::fromUtf8("\u0662-\u0661"), "1-1 penalties 3-2 extra"};
    // Each junk text becomes its own row named after the text. The row expects no canonical form
    // and no winner.
    for (const QString &text : junk)
        QTest::newRow(qPrintable("junk: \"" + text + "\"")) << text << QString() << none;
}

void TestTournament::readsResults()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    QFETCH(int, winner);
    const std::optional<Score> score = readResult(text);
    // An unread text is compared as an empty string, so a row that expects a reading fails when
    // nothing was read.
    QCOMPARE(score ? score->text() : QString(), read);
    // The winner and the round trip only make sense for a score that was read.
    if (!score)
        return;
    QCOMPARE(int(score->winner()), winner);
    // The canonical form reads back as the same score.
    QCOMPARE(readResult(score->text()), score);
}

void TestTournament::tieBreaks_data()
{
    // In "two teams split by their match", Turkey and Brazil both end on 6 points with 2 goals for
    // and 1 against. Turkey won 1-0 when they met, which puts them ahead.
    QTest::addColumn<QStringList>("matches");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QStringList>("qualified");
    QTest::addColumn<QStringList>("drawnByLot");

    // Level on points, goal difference and goals; the match between them decides.
    QTest::newRow("two teams split by their match")
        << QStringList{"Brazil v Turkey 0-1", "Brazil v China 1-0", "Brazil v Costa Rica 1-0",
                       "Turkey v China 0-1", "Turkey v Costa Rica 1-0", "China v Costa Rica 0-0"}
        << QStringList{"Turkey", "Brazil", "China", "Costa Rica"}
        << QStringList{"Turkey ahead of Brazil on points in the match between them"}
        << QStringList{"Turkey", "Brazil"} << QStringList{};
    // Three teams level on all group matches, beaten in a circle; goal difference among them.
    QTest::newRow("three teams level")
        << QStringList{"Turkey v Brazil 3-0", "Brazil v Costa Rica 1-0", "Costa Rica v Turkey 1-0",
                       "Turkey v China 3-2", "Brazil v China 5-0", "Costa Rica v China 5-2"}
        << QStringList{"Turkey", "Costa Rica", "Brazil", "China"}
        << QStringList{"Turkey ahead of Costa Rica on goal difference in the matches between them",
                       "Costa Rica ahead of Brazil on goal difference in the matches between them"}
        << QStringList{"Turkey", "Costa Rica"} << QStringList{};
    // Level on everything across the qualifying line: neither is through until the lot.
    QTest::newRow("level on everything")
        << QStringList{"Senegal v Uruguay 1-0", "Senegal v France 1-0", "Uruguay v France 1-1",
                       "France v Denmark 2-0", "Uruguay v Denmark 2-0", "Senegal v Denmark 0-0"}
        << QStringList{"Senegal", "France", "Uruguay", "Denmark"}
        << QStringList{"France and Uruguay: to be drawn by lot"} << QStringList{"Senegal"}
        << QStringList{"France", "Uruguay"};
    // Level on everything for first place: both are through, who is first is drawn.
    QTest::newRow("lot for first place")
        << QStringList{"Uruguay v France 1-1", "Uruguay v Senegal 1-0", "France v Senegal 1-0",
                       "Uruguay v Denmark 1-0", "France v Denmark 1-0", "Senegal v Denmark 1-0"}
        << QStringList{"France", "Uruguay", "Senegal", "Denmark"}
        << QStringList{"France and Uruguay: to be drawn by lot"} << QStringList{"France", "Uruguay"}
        << QStringList{"France", "Uruguay"};
    // Goals scored, then goal difference, before the matches between them.
    QTest::newRow("goals scored, goal difference")
        << QStringList{"Spain v Slovenia 3-1", "Paraguay v South Africa 2-2", "Spain v Paraguay 3-1",
                       "South Africa v Slovenia 1-0", "South Africa v Spain 2-3", "Slovenia v Paraguay 1-3"}
        << QStringList{"Spain", "Paraguay", "South Africa", "Slovenia"}
        << QStringList{"Paraguay ahead of South Africa on goals scored"} << QStringList{"Spain", "Paraguay"}
        << QStringList{};
}

// The six lines of each row make one complete group. The checks are the order, the notes
// explaining each tie-break, who qualified, and who still waits for a lot.
void TestTournament::tieBreaks()
{
    QFETCH(QStringList, matches);
    QFETCH(QStringList, order);
    QFETCH(QStringList, notes);
    QFETCH(QStringList, qualified);
    QFETCH(QStringList, drawnByLot);
    const QList<GroupTable> tables = groupTables(groupRows(matches));
    QCOMPARE(tables.size(), 1);
    const GroupTable &g = tables.first();
    QVERIFY(g.isFinished());
    QCOMPARE(teamsInOrder(g), order);
    QCOMPARE(g.notes, notes);
    QCOMPARE(rowsWhere(g, &TableRow::qualified), qualified);
    QCOMPARE(rowsWhere(g, &TableRow::drawnByLot), drawnByLot);
    // A place held by a team that waits for a lot reports no team yet. For example, in "lot for
    // first place", places 1 and 2 are both empty.
    for (int place = 1; place <= 2; ++place)
        QCOMPARE(g.teamInPlace(place), drawnByLot.contains(order[place - 1]) ? QString() : order[place - 1]);
}

void TestTournament::lotOnlyOnceTheGroupIsFinished()
{
    // Before anything is played every team is level on everything: name order, no note, no marks.
    const GroupTable fresh = groupTables(fixtureRows()).first();
    // Teams that are level on everything with nothing played are listed by name. No lot note or
    // flag is set until the group is finished.
    QCOMPARE(teamsInOrder(fresh), (QStringList{"Denmark", "France", "Senegal", "Uruguay"}));
    QVERIFY(fresh.notes.isEmpty());
    QVERIFY(rowsWhere(fresh, &TableRow::drawnByLot).isEmpty());
    QVERIFY(rowsWhere(fresh, &TableRow::qualified).isEmpty());

    // The group of the lot above, one match short.
    QList<MatchRow> rows = groupRows({"Senegal v Uruguay 1-0", "Senegal v France 1-0", "Uruguay v France 1-1",
                                      "France v Denmark 2-0", "Uruguay v Denmark 2-0", "Senegal v Denmark -"});
    // The last match has "-" as its result. That text is not read, so only 5 matches count and the
    // group is not finished.
    GroupTable g = groupTables(rows).first();
    QCOMPARE(g.matchesWithResult, 5);
    QVERIFY(!g.isFinished());
    QVERIFY(g.notes.isEmpty());
    QVERIFY(rowsWhere(g, &TableRow::qualified).isEmpty());
    QCOMPARE(g.teamInPlace(1), QString());
    // The bracket waits for the group, then for the lot.
    const Bracket open = resolveBracket(rows, {g});
    // Match 51's second slot is Runner-up A, and it waits on the unfinished group.
    QCOMPARE(open.match(51)->second.reason, "Group A is not finished yet");
    // With 0-0 the group is complete. Senegal has 7 points, while France and Uruguay each have 4
    // points with 3 goals for and 2 against, after drawing 1-1 with each other. They are therefore
    // level across the qualifying line.
    setResult(rows, 6, "0-0");
    const QList<GroupTable> finished = groupTables(rows);
    const Bracket drawn = resolveBracket(rows, finished);
    // First place is settled without a lot, so match 50's first slot (Winner A) is filled.
    QCOMPARE(drawn.match(50)->first.team, "Senegal");
    // Second place waits on the lot, so the slot has no team. shown() then gives back the slot's
    // own text.
    QCOMPARE(drawn.match(51)->second.team, QString());
    QCOMPARE(drawn.match(51)->second.shown(), "Runner-up A");
    QCOMPARE(drawn.match(51)->second.reason, "Group A: places to be drawn by lot");
}

void TestTournament::drawnLotPlacesLevelTeams()
{
    // France and Uruguay level on everything across the qualifying line.
    const QList<MatchRow> rows = groupRows({"Senegal v Uruguay 1-0", "Senegal v France 1-0", "Uruguay v France 1-1",
                                            "France v Denmark 2-0", "Uruguay v Denmark 2-0", "Senegal v Denmark 0-0"});
    // Each case stores a lot for the finished group above. The case gives the expected order and
    // whether the lot is applied.
    const struct {
        const char *name;
        DrawnLot lot;
        QStringList order;
        bool drawn; // the lot counts
    } cases[] = {
        {"drawn", {"A", {"Uruguay", "France"}}, {"Senegal", "Uruguay", "France", "Denmark"}, true},
        {"drawn in name order", {"A", {"France", "Uruguay"}}, {"Senegal", "France", "Uruguay", "Denmark"}, true},
        {"other teams", {"A", {"France", "Denmark"}}, {"Senegal", "France", "Uruguay", "Denmark"}, false},
        {"more teams", {"A", {"Uruguay", "France", "Denmark"}}, {"Senegal", "France", "Uruguay", "Denmark"}, false},
        {"another group", {"B", {"Uruguay", "France"}}, {"Senegal", "France", "Uruguay", "Denmark"}, false},
    };
    // A stored lot is applied only when its group and its exact set of teams match the level run.
    // The order in which the teams are given is the order they are placed. A different pair, an
    // extra team or another group leaves the run waiting.
    for (const auto &c : cases) {
        const GroupTable g = groupTables(rows, {c.lot}).first();
        QVERIFY2(teamsInOrder(g) == c.order, c.name);
        const QStringList level{"France", "Uruguay"};
        const QList<QStringList> runs{level};
        // drawn holds the runs settled by a stored lot, and toDraw holds those still waiting. A
        // run is in exactly one of the two.
        QCOMPARE(g.drawn, c.drawn ? runs : QList<QStringList>());
        QCOMPARE(g.toDraw, c.drawn ? QList<QStringList>() : runs);
        // When the lot counts, the teams it placed are in places 2 and 3, which is why the list is
        // mid(1, 2) of the order.
        QCOMPARE(rowsWhere(g, &TableRow::placedByLot), c.drawn ? c.order.mid(1, 2) : QStringList());
        QCOMPARE(rowsWhere(g, &TableRow::drawnByLot), c.drawn ? QStringList() : level);
        // Without the lot only Senegal qualifies; with it, the first two qualify.
        QCOMPARE(rowsWhere(g, &TableRow::qualified), c.order.mid(0, c.drawn ? 2 : 1));
        QCOMPARE(g.teamInPlace(2), c.drawn ? c.order[1] : QString());
        QCOMPARE(g.notes.last(), c.drawn ? QString("%1 and %2: in the order drawn by lot").arg(c.order[1], c.order[2])
                                         : QString("France and Uruguay: to be drawn by lot"));
    }
    // A group one match short draws no lot, whatever is stored.
    QList<MatchRow> unfinished = rows;
    // Clearing match 6 makes the group one match short, so the stored lot is not used at all.
    setResult(unfinished, 6, QString());
    const GroupTable open = groupTables(unfinished, {cases[0].lot}).first();
    QVERIFY(open.drawn.isEmpty() && open.toDraw.isEmpty());
    QCOMPARE(open.teamInPlace(2), QString());
}

void TestTournament::knockoutSlotsAsResultsArrive()
{
    // Nothing played: every slot shows its text and says what it waits for.
    Standings s = computeStandings(fixtureRows());
    // The knockout has 16 matches, numbered 49 to 64.
    QCOMPARE(s.bracket.matches.size(), 16);
    QCOMPARE(s.bracket.match(49)->first.shown(), "Winner E");
    QCOMPARE(s.bracket.match(49)->first.reason, "Group E is not finished yet");
    QCOMPARE(s.bracket.match(57)->first.shown(), "Winner 50");
    QCOMPARE(s.bracket.match(57)->first.reason, "Match 50 has no result yet");
    // Match 63's second slot takes the loser of match 62.
    QCOMPARE(s.bracket.match(63)->second.shown(), "Loser 62");
    QCOMPARE(s.champion(), QString());

    // Groups finished one by one: the round of 16 fills in as each finishes.
    QList<MatchRow> rows = rows2002(48);
    // Group E is one match short, so its places stay open while the other groups already fill
    // their slots. For example, Paraguay appears as Runner-up B.
    setResult(rows, 36, QString()); // Group E one match short
    s = computeStandings(rows);
    QCOMPARE(s.bracket.match(49)->first.shown(), "Winner E");
    QCOMPARE(s.bracket.match(49)->second.team, "Paraguay");
    QCOMPARE(s.bracket.match(52)->second.shown(), "Runner-up E");
    QCOMPARE(s.bracket.match(50)->first.team, "Denmark");
    // Completing Group E fills both of its slots at once.
    setResult(rows, 36, "0-3");
    s = computeStandings(rows);
    QCOMPARE(s.bracket.match(49)->first.team, "Germany");
    QCOMPARE(s.bracket.match(52)->second.team, "Republic of Ireland");

    // Knockout results: a winner goes on; a draw without a shoot-out leaves the next slot open.
    const struct {
        int match;
        const char *result;
        const char *slotOf57; // Team of match 57 ("Winner 50")
        const char *reason;
    } steps[] = {
        {50, "0-3", "England", ""},
        {50, "1-1", "", "Match 50 ended 1-1 with no winner: add the penalty score, as in \"1-1 (4-3 pens)\""},
        {50, "1-1 aet", "", "Match 50 ended 1-1 aet with no winner: add the penalty score, as in \"1-1 (4-3 pens)\""},
        {50, "1-1 (4-3 pens)", "Denmark", ""},
        {50, "2 to 1", "", "Match 50: \"2 to 1\" is not read as a result"},
        {50, "", "", "Match 50 has no result yet"},
    };
    // The steps build on the same rows, but each one overwrites only match 50, so the result of
    // the step before does not matter. The match carries the same reason as the slot that waits on
    // it.
    for (const auto &step : steps) {
        setResult(rows, step.match, step.result);
        s = computeStandings(rows);
        const Slot &slot = s.bracket.match(57)->first;
        QCOMPARE(slot.team, QString(step.slotOf57));
        QCOMPARE(slot.reason, QString(step.reason));
        // A known team is shown by name, and otherwise the slot's text is shown.
        QCOMPARE(slot.shown(), slot.isKnown() ? QString(step.slotOf57) : QStringLiteral("Winner 50"));
        QCOMPARE(s.bracket.match(50)->reason, QString(step.reason));
    }
    // The last step cleared the result. An empty result counts as unplayed, not as unread.
    QCOMPARE(s.unread.size(), 0);
    // Text that cannot be read is listed in unread with the same message as the slot's reason.
    setResult(rows, 50, "2 to 1");
    s = computeStandings(rows);
    QCOMPARE(s.unread.size(), 1);
    QCOMPARE(s.unread.first().message(), "Match 50: \"2 to 1\" is not read as a result");
}

void TestTournament::correctedResultsReResolve()
{
    QList<MatchRow> rows = rows2002();
    QCOMPARE(computeStandings(rows).champion(), "Brazil");

    // South Africa beat Paraguay instead: they meet Germany; Germany still win match 49 1-0.
    setResult(rows, 6, "0-2");
    Standings s = computeStandings(rows);
    QCOMPARE(s.bracket.match(49)->second.team, "South Africa");
    QCOMPARE(s.bracket.match(49)->loser, "South Africa");
    QCOMPARE(s.bracket.match(58)->first.team, "Germany");

    // Group B's first match taken back: both Group B slots, and all that Spain's path decided,
    // go back to their slot texts; Germany's side of the bracket does not depend on it.
    setResult(rows, 6, "");
    s = computeStandings(rows);
    QCOMPARE(s.bracket.match(49)->second.shown(), "Runner-up B");
    // The 1-0 result decides for the first side, which is known, so the winner is known even
    // though the opponent is not.
    QCOMPARE(s.bracket.match(49)->winner, "Germany"); // the winning side is still known
    QCOMPARE(s.bracket.match(52)->first.shown(), "Winner B");
    QCOMPARE(s.bracket.match(59)->first.shown(), "Winner 52");
    QCOMPARE(s.bracket.match(59)->first.reason, "Group B is not finished yet");
    QCOMPARE(s.bracket.match(59)->second.team, "South Korea");
    // The 0-0 (3-5 pens) result goes to the second side, South Korea, who are known. The losing
    // side is the unknown Winner 52.
    QCOMPARE(s.bracket.match(59)->winner, "South Korea"); // the winning side is known, the losing one not
    QCOMPARE(s.bracket.match(59)->loser, QString());
    // Germany's route through matches 58 and 61 depends only on known teams and winners, so it
    // still reaches the final.
    QCOMPARE(s.bracket.match(64)->first.team, "Germany");
    QCOMPARE(s.champion(), "Brazil");

    // A corrected final.
    setResult(rows, 6, "2-2");
    // The first side wins the final, Germany.
    setResult(rows, 64, "2-0");
    QCOMPARE(computeStandings(rows).champion(), "Germany");
    // A level final without a shoot-out has no winner, so there is no champion.
    setResult(rows, 64, "0-0");
    QCOMPARE(computeStandings(rows).champion(), QString());
}

void TestTournament::tournament2002Tables_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("table"); // team P W D L GF GA Pts, final order
    // Groups A, E and H have no note because points alone decide the order. In the other groups
    // two teams are level on points.
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("A") << "A"
                       << QStringList{"Denmark 3 2 1 0 5 2 7", "Senegal 3 1 2 0 5 4 5", "Uruguay 3 0 2 1 4 5 2",
                                      "France 3 0 1 2 0 3 1"}
                       << QStringList{};
    QTest::newRow("B") << "B"
                       << QStringList{"Spain 3 3 0 0 9 4 9", "Paraguay 3 1 1 1 6 6 4", "South Africa 3 1 1 1 5 5 4",
                                      "Slovenia 3 0 0 3 2 7 0"}
                       << QStringList{"Paraguay ahead of South Africa on goals scored"};
    // Turkey and Costa Rica are level on 4 points. Turkey's goal difference of +2 beats Costa
    // Rica's -1.
    QTest::newRow("C") << "C"
                       << QStringList{"Brazil 3 3 0 0 11 3 9", "Turkey 3 1 1 1 5 3 4", "Costa Rica 3 1 1 1 5 6 4",
                                      "China 3 0 0 3 0 9 0"}
                       << QStringList{"Turkey ahead of Costa Rica on goal difference"};
    QTest::newRow("D") << "D"
                       << QStringList{"South Korea 3 2 1 0 4 1 7", "U.S.A 3 1 1 1 5 6 4", "Portugal 3 1 0 2 6 4 3",
                                      "Poland 3 1 0 2 3 7 3"}
                       << QStringList{"Portugal ahead of Poland on goal difference"};
    QTest::newRow("E") << "E"
                       << QStringList{"Germany 3 2 1 0 11 1 7", "Republic of Ireland 3 1 2 0 5 2 5",
                                      "Cameroon 3 1 1 1 2 3 4", "Saudi Arabia 3 0 0 3 0 12 0"}
                       << QStringList{};
    // Sweden and England both have a goal difference of +1. Sweden's 4 goals beat England's 2.
    QTest::newRow("F") << "F"
                       << QStringList{"Sweden 3 1 2 0 4 3 5", "England 3 1 2 0 2 1 5", "Argentina 3 1 1 1 2 2 4",
                                      "Nigeria 3 0 1 2 1 3 1"}
                       << QStringList{"Sweden ahead of England on goals scored"};
    QTest::newRow("G") << "G"
                       << QStringList{"Mexico 3 2 1 0 4 2 7", "Italy 3 1 1 1 4 3 4", "Croatia 3 1 0 2 2 3 3",
                                      "Ecuador 3 1 0 2 2 4 3"}
                       << QStringList{"Croatia ahead of Ecuador on goal difference"};
    QTest::newRow("H") << "H"
                       << QStringList{"Japan 3 2 1 0 5 2 7", "Belgium 3 1 2 0 6 5 5", "Russia 3 1 0 2 4 4 3",
                                      "Tunisia 3 0 1 2 1 5 1"}
                       << QStringList{};
}

void TestTournament::tournament2002Tables()
{
    QFETCH(QString, group);
    QFETCH(QStringList, table);
    QFETCH(QStringList, notes);
    // The standings for all 64 results are worked out once per row, and the group is found by its
    // name.
    const Standings s = computeStandings(rows2002());
    QCOMPARE(s.groups.size(), 8);
    const auto g = std::find_if(s.groups.cbegin(), s.groups.cend(), [&](const GroupTable &t) { return t.group == group; });
    QVERIFY(g != s.groups.cend());
    QVERIFY(g->isFinished());
    QStringList got;
    for (const TableRow &r : g->rows) {
        got << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                   .arg(r.team)
                   .arg(r.played)
                   .arg(r.won)
                   .arg(r.drawn)
                   .arg(r.lost)
                   .arg(r.goalsFor)
                   .arg(r.goalsAgainst)
                   .arg(r.points());
        // In a finished group, the team qualifies exactly when it is in the top two.
        QCOMPARE(r.qualified, r.position <= 2);
        QVERIFY(!r.drawnByLot);
    }
    QCOMPARE(got, table);
    QCOMPARE(g->notes, notes);
}

void TestTournament::tournament2002Bracket()
{
    const Standings s = computeStandings(rows2002());
    // Every 2002 result text must be read.
    QVERIFY(s.unread.isEmpty());
    // Each line shows the match number, the two resolved teams and the winner, in bracket order.
    const QStringList expected{
        "49 Germany v Paraguay: Germany",         "50 Denmark v England: England",
        "51 Sweden v Senegal: Senegal",           "52 Spain v Republic of Ireland: Spain",
        "53 Mexico v U.S.A: U.S.A",               "54 Brazil v Belgium: Brazil",
        "55 Japan v Turkey: Turkey",              "56 South Korea v Italy: South Korea",
        "57 England v Brazil: Brazil",            "58 Germany v U.S.A: Germany",
        "59 Spain v South Korea: South Korea",    "60 Senegal v Turkey: Turkey",
        "61 Germany v South Korea: Germany",      "62 Brazil v Turkey: Brazil",
        "63 South Korea v Turkey: Turkey",        "64 Germany v Brazil: Brazil"};
    QStringList got;
    for (const KnockoutMatch &m : s.bracket.matches)
        got << QStringLiteral("%1 %2 v %3: %4").arg(m.number).arg(m.first.team, m.second.team, m.winner);
    QCOMPARE(got, expected);
    QCOMPARE(s.champion(), "Brazil");
    // How the extra-time matches were decided.
    QCOMPARE(s.bracket.match(51)->score->text(), "1-2 golden goal");
    QCOMPARE(s.bracket.match(56)->score->text(), "2-1 golden goal");
    QCOMPARE(s.bracket.match(60)->score->text(), "0-1 golden goal");
    QCOMPARE(s.bracket.match(52)->score->text(), "1-1 (3-2 pens)");
    QCOMPARE(s.bracket.match(59)->score->text(), "0-0 (3-5 pens)");
    // Match 63 is the match between the two semi-final losers, South Korea and Turkey.
    QCOMPARE(s.bracket.match(63)->loser, "South Korea");
}

void TestTournament::resultsSeedAgreesWithFixtures()
{
    const QList<MatchRow> fixtures = fixtureRows();
    const QList<Result2002> &results = results2002();
    QCOMPARE(results.size(), 64);
    QCOMPARE(fixtures.size(), 64);
    const Bracket bracket = computeStandings(rows2002()).bracket;
    // The seed and the fixture list are matched by position, so both must hold the matches in the
    // same order.
    for (qsizetype i = 0; i < results.size(); ++i) {
        const Result2002 &r = results[i];
        const MatchRow &f = fixtures[i];
        QCOMPARE(r.match, f.number);
        const std::optional<Score> score = readResult(r.result);
        QVERIFY2(score, qPrintable(r.result));
        // Every team named in a result must be in the content's team list.
        QVERIFY2(content::teamList().contains(r.team) && content::teamList().contains(r.opponent),
                 qPrintable(r.team + " v " + r.opponent));
        // Group results must keep the fixture's order of sides. Knockout results must follow the
        // teams the bracket resolved and must have a winner.
        if (isGroup(f.round)) {
            // Team first, as the fixture list has it.
            QCOMPARE(r.team + " v " + r.opponent, f.team + " v " + f.opponent);
        } else {
            const KnockoutMatch *m = bracket.match(r.match);
            QCOMPARE(r.team + " v " + r.opponent, m->first.team + " v " + m->second.team);
            QVERIFY2(score->winner() != Side::None, qPrintable(r.result));
        }
    }
}

void TestTournament::csvOfTablesAndBracket()
{
    const Standings s = computeStandings(rows2002());
    const QList<QStringList> table = csv::parse(standingsCsv(s.groups));
    // There are 33 lines: a header, then 8 groups of 4 teams.
    QCOMPARE(table.size(), 33);
    QCOMPARE(table[0].join(','), "Group,Position,Team,Played,Won,Drawn,Lost,GoalsFor,GoalsAgainst,GoalDifference,Points,"
                                 "Qualified");
    QCOMPARE(table[6].join(','), "B,2,Paraguay,3,1,1,1,6,6,0,4,yes");
    QCOMPARE(table[7].join(','), "B,3,South Africa,3,1,1,1,5,5,0,4,no");
    QCOMPARE(table[32].join(','), "H,4,Tunisia,3,0,1,2,1,5,-4,1,no");

    const QList<QStringList> bracket = csv::parse(bracketCsv(s.bracket));
    // There are 17 lines: a header, then the 16 knockout matches.
    QCOMPARE(bracket.size(), 17);
    QCOMPARE(bracket[0].join(','), "Match,Round,Slot1,Slot2,Team1,Team2,Result,Winner,Loser");
    QCOMPARE(bracket[4].join('|'), "52|R16|Winner B|Runner-up E|Spain|Republic of Ireland|1-1 (3-2 pens)|Spain|"
                                   "Republic of Ireland");
    QCOMPARE(bracket[16].join('|'), "64|Final|Winner 61|Winner 62|Germany|Brazil|0-2|Brazil|Germany");

    // With nothing played, each match keeps its slot texts and leaves the teams, result, winner
    // and loser empty.
    const QList<QStringList> empty = csv::parse(bracketCsv(computeStandings(fixtureRows()).bracket));
    QCOMPARE(empty[1], (QStringList{"49", "R16", "Winner E", "Runner-up B", "", "", "", "", ""}));

    // Quoting as RFC 4180 has it, read back unchanged.
    QList<MatchRow> odd = groupRows({"Korea, \"South\" v Japan 1-0"});
    const QList<QStringList> quoted = csv::parse(standingsCsv(groupTables(odd)));
    QCOMPARE(quoted[1][2], "Korea, \"South\"");
    // Inner quotes are doubled inside the quoted field.
    QVERIFY(standingsCsv(groupTables(odd)).contains("\"Korea, \"\"South\"\"\""));
}

// The main function is created without a GUI application.
QTEST_GUILESS_MAIN(TestTournament)
#include "tst_tournament.moc"
