// The 2002 record: the Match Summaries filled from it (checked against the bundled CSV files
// themselves), the score-sheet reader, the top scorers and each team's story after the fill.
#include "common/programfolder.h"
#include "data/csv.h"
#include "data/database.h"
#include "data/matchsummaryfields.h"
#include "export/csvexport.h"
#include "tournament/results2002.h"
#include "tournament/resultsservice.h"
#include "tournament/scorers.h"
#include "tournament/scoresheet.h"
#include "tournament/store.h"
#include "tournament/teamstory.h"

#include <QtTest>
#include <sqlite3.h>

using namespace tournament;

namespace {

// "Fill in the 2002 results" as the button and the command line run it, on these files.
bool fill2002Results(Database &db1, Database *db2, FillReport *report, QString *error)
{
    // Only the files' paths reach the service; the open handles are not passed on. With no DB2 the
    // service is given an empty path, which is how howFarEachTeamWent fills DB1's results alone.
    ResultsService results(db1.path(), db2 ? db2->path() : QString());
    return results.fill2002Results(report, error);
}

// A bundled record file as rows of named fields.
QList<QHash<QString, QString>> recordFile(const QString &name)
{
    // Fields are keyed by the header row's names, so a header "Match,Team" and a row "12,Brazil"
    // give {Match: 12, Team: Brazil}.
    QList<QStringList> rows;
    QString error;
    // If the file cannot be read, the result is an empty list. The loops over it then find
    // nothing, and only the size check on matchfacts.csv fails loudly.
    if (!csv::readFile(QStringLiteral(VANTARO_SOURCE_DIR "/data/seed/record2002/") + name, &rows, &error))
        return {};
    const QStringList header = rows.takeFirst();
    QList<QHash<QString, QString>> out;
    for (const QStringList &r : std::as_const(rows)) {
        QHash<QString, QString> row;
        // A short row gets fewer keys, and fields past the header are dropped. Because the callers
        // hold these hashes as const, a missing key reads as an empty string rather than being
        // inserted.
        for (int i = 0; i < header.size() && i < r.size(); ++i)
            row.insert(header[i], r[i]);
        out << row;
    }
    return out;
}

// The squads of a DB1.mdb: team -> shirt -> name, and positions.
struct SquadNames {
    // Team, then shirt number, then the player's name. fillWritesTheRecordIntoEveryMatchSummary
    // uses this to turn the record's shirt numbers into the names the boxes hold, and back.
    QHash<QString, QHash<int, QString>> names;
    QHash<QString, QHash<int, QString>> positions;
};

SquadNames squadNames(Database &db1)
{
    SquadNames s;
    Squads squads;
    QStringList problems;
    QString error;
    // The result, the problems and the error are not looked at here. A team that did not read is
    // simply absent, and the const lookups give empty names and positions.
    readSquads(db1, &squads, &problems, &error);
    for (const Squad &squad : std::as_const(squads)) {
        for (const SquadPlayer &p : squad.players) {
            s.names[squad.team][p.shirt] = p.name;
            s.positions[squad.team][p.shirt] = p.position;
        }
    }
    return s;
}

QHash<QString, QString> summaryRecord(Database &db2, int match)
{
    QHash<QString, QString> fields;
    // Each match's summary is a table named by its number, so the name is quoted; match 64 gives:
    // select * from "64" order by rowid limit 1. Only the first row is read.
    Statement st(db2.handle(), QStringLiteral("select * from \"%1\" order by rowid limit 1").arg(match));
    // A table with no row leaves the hash empty, so every value() the tests ask for is an empty
    // string.
    if (st.step() == SQLITE_ROW) {
        for (int c = 0; c < st.columnCount(); ++c)
            fields.insert(st.columnName(c), st.value(c).toString());
    }
    return fields;
}

// A small squad for the reader: two players share a surname.
Squad brazil()
{
    // Shirts 10 and 11 share the surname Batista, so that surname alone cannot be read. Antunes is
    // unique, so that surname alone names shirt 9.
    return Squad{QStringLiteral("Brazil"),
                 {{9, QStringLiteral("Rogério Antunes"), QStringLiteral("Forward")},
                  {10, QStringLiteral("Júlio Batista"), QStringLiteral("Midfielder")},
                  {11, QStringLiteral("Marcos Batista"), QStringLiteral("Forward")}}};
}

Squad turkey()
{
    // The other side in the reader's rows. Own goals are looked up here, so an own goal gives
    // shirt 4 and "og".
    return Squad{QStringLiteral("Turkey"), {{4, QStringLiteral("Ümit Özdemir"), QStringLiteral("Defender")}}};
}

// "9 30 p" for a goal of shirt 9 in the 30th minute from the spot; "4 29 og", "9 45+2".
QString describe(const SheetGoal &g)
{
    // Stoppage comes before the markers, and the penalty before the own goal. For example, shirt 9
    // at 45 with 2 added from the spot gives "9 45+2 p". The expected strings built from goals.csv
    // follow the same order.
    QString s = QStringLiteral("%1 %2").arg(g.player->shirt).arg(g.minute);
    if (g.stoppage)
        s += QStringLiteral("+%1").arg(g.stoppage);
    if (g.penalty)
        s += QStringLiteral(" p");
    if (g.ownGoal)
        s += QStringLiteral(" og");
    return s;
}

} // namespace

// QtTest runs each private slot as a test. scoreSheetReader is run once for each row that
// scoreSheetReader_data adds.
class TestRecord : public QObject {
    Q_OBJECT
private slots:
    void fillWritesTheRecordIntoEveryMatchSummary();
    void fillKeepsWhatTheUserTyped();
    void scoreSheetReader_data();
    void scoreSheetReader();
    void scorersAfterTheFill();
    void howFarEachTeamWent();
};

void TestRecord::fillWritesTheRecordIntoEveryMatchSummary()
{
    ProgramFolder folder;
    auto db1 = Database::open(folder.db1()).db;
    auto db2 = Database::open(folder.db2()).db;
    QVERIFY(db1 && db2);
    FillReport report;
    QString error;
    QVERIFY2(fill2002Results(*db1, db2.get(), &report, &error), qPrintable(error));
    // 1408 starters, 348 substitutes, 91 score sheets, 64 referees and attendances.
    QCOMPARE(report.boxesFilled, 1975);
    QCOMPARE(report.boxesKept, 0);
    QCOMPARE(report.skipped, QStringList());
    // Filled in one go, the knockout results belong to the teams they were filled for: none marked.
    ResultsService after(folder.db1(), folder.db2());
    QVERIFY(after.read());
    QCOMPARE(after.standings().marked, QList<int>());
    QCOMPARE(after.standings().champion(), "Brazil");

    const SquadNames squads = squadNames(*db1);
    const auto lineups = recordFile("lineups.csv");
    const auto goals = recordFile("goals.csv");
    const auto facts = recordFile("matchfacts.csv");
    // There is one row per match. The find_if below counts on every match number being present.
    QCOMPARE(facts.size(), 64);
    for (const Result2002 &real : results2002()) {
        const QHash<QString, QString> s = summaryRecord(*db2, real.match);
        const QString where = QStringLiteral("match %1").arg(real.match);
        QCOMPARE(s.value("Team1"), real.team);
        QCOMPARE(s.value("Team2"), real.opponent);
        for (int side = 0; side < 2; ++side) {
            const QString team = side == 0 ? real.team : real.opponent;
            // Team1's boxes end in F and Team2's in S. Boxes 1 to 11 are the starters and 12 to 17
            // the substitutes, so "3F" is Team1's third starter.
            const QChar letter = side == 0 ? u'F' : u'S';
            QStringList starters, substitutes; // names by the record, substitutes as they came on
            QList<QPair<int, QString>> cameOn;
            for (const auto &a : lineups) {
                if (a["Match"].toInt() != real.match || a["Team"] != team)
                    continue;
                // The record gives shirt numbers and the boxes give names, so both are compared as
                // names from DB1's squads.
                const QString name = squads.names[team][a["ShirtNumber"].toInt()];
                if (a["Role"] == "starter")
                    starters << name;
                else
                    cameOn << qMakePair(a["On"].toInt() * 100 + a["OnStoppage"].toInt(), name);
            }
            std::stable_sort(cameOn.begin(), cameOn.end(), [](auto &a, auto &b) { return a.first < b.first; });
            for (const auto &c : std::as_const(cameOn))
                substitutes << c.second;
            QStringList boxes;
            for (int n = 1; n <= 11; ++n)
                boxes << s.value(QString::number(n) + letter);
            // Starters are compared as sets, because the boxes are in position order, not the
            // record's order.
            QStringList sortedBoxes = boxes, sortedStarters = starters;
            sortedBoxes.sort();
            sortedStarters.sort();
            QVERIFY2(sortedBoxes == sortedStarters, qPrintable(where + " " + team));
            // The goalkeeper first, and a position never goes back (defenders before forwards).
            int last = -1;
            for (int n = 0; n < 11; ++n) {
                // This is a reverse lookup from the name in the box. A name not in the squad gives
                // shirt 0, whose position is empty.
                const int shirt = squads.names[team].key(boxes[n]);
                const int order = positionOrder(squads.positions[team][shirt]);
                // The first box must hold position order 0, and no later box may have a lower
                // order than the one before it.
                QVERIFY2(n > 0 || order == 0, qPrintable(where + " " + team + ": " + boxes[0]));
                QVERIFY2(order >= last, qPrintable(where + " " + team + ": " + boxes[n]));
                last = order;
            }
            QStringList subBoxes;
            for (int n = 12; n <= 17; ++n) {
                // Empty substitute boxes are skipped, so a side that used fewer than six
                // substitutes still matches. The filled boxes must follow the order in which the
                // players came on.
                if (!s.value(QString::number(n) + letter).isEmpty())
                    subBoxes << s.value(QString::number(n) + letter);
            }
            QCOMPARE(subBoxes, substitutes);

            // The sheet reads back as the record's goals for that side, minutes and all.
            QStringList expected, read;
            for (const auto &g : goals) {
                if (g["Match"].toInt() != real.match || g["Team"] != team)
                    continue;
                // For example, shirt 9, minute 45, stoppage 2 and Penalty yes give "9 45+2 p". A
                // stoppage of 0 adds nothing.
                expected << QStringLiteral("%1 %2%3%4%5")
                                .arg(g["ShirtNumber"], g["Minute"],
                                     g["Stoppage"].toInt() ? "+" + g["Stoppage"] : QString(),
                                     g["Penalty"] == "yes" ? " p" : "", g["OwnGoal"] == "yes" ? " og" : "");
            }
            Squads all;
            QStringList problems;
            readSquads(*db1, &all, &problems, &error);
            const QString other = side == 0 ? real.opponent : real.team;
            // The other side's squad is passed as well, so an own goal on this side's sheet can
            // name one of their players.
            const ReadSheet sheet = readScoreSheet(s.value(side == 0 ? "Sc1" : "Sc2"), &all[team], &all[other]);
            // Only the first problem's message is shown when the check fails.
            QVERIFY2(sheet.problems.isEmpty(), qPrintable(sheet.problems.value(0).message(real.match, team)));
            for (const SheetGoal &g : sheet.goals)
                read << describe(g);
            // Both lists are sorted, so the order of the goals on the sheet does not matter, only
            // the goals themselves.
            expected.sort();
            read.sort();
            QVERIFY2(read == expected, qPrintable(where + " " + team + ": " + read.join(", ")));
        }
        const auto f = std::find_if(facts.cbegin(), facts.cend(), [&](const auto &r) { return r["Match"].toInt() == real.match; });
        QCOMPARE(s.value("Att"), f->value("Attendance"));
        QVERIFY2(s.value("Ref").endsWith(" (" + f->value("RefereeCountry") + ")"), qPrintable(s.value("Ref")));
        // The suffix " (Country)" is the country's length plus 3 characters, so this asks for at
        // least 4 characters of name before it. With "Italy", Ref must be longer than 11
        // characters.
        QVERIFY(s.value("Ref").size() > f->value("RefereeCountry").size() + 6);
        QCOMPARE(s.value("Stad"), f->value("ProgramStadium"));
    }
    // The forms the fill writes: stoppage time, a penalty, an own goal, a player's goals joined.
    const QHash<QString, QString> final = summaryRecord(*db2, 64);
    // One player's goals are joined on one entry, each minute with its mark.
    QCOMPARE(final.value("Sc2"), squads.names["Brazil"][9] + " 67', 79'");
    QVERIFY(summaryRecord(*db2, 16).value("Sc2").contains(squads.names["U.S.A"][12] + " 71' (og)"));

    // Again: every box holds the record already.
    QVERIFY(fill2002Results(*db1, db2.get(), &report, &error));
    // Boxes that already hold the record count neither as filled nor as kept.
    QCOMPARE(report.boxesFilled, 0);
    QCOMPARE(report.boxesKept, 0);
}

void TestRecord::fillKeepsWhatTheUserTyped()
{
    ProgramFolder folder;
    auto db1 = Database::open(folder.db1()).db;
    auto db2 = Database::open(folder.db2()).db;
    // The Att box is set to a single space, which the fill treats as empty; see 615.
    QVERIFY(db2->exec("update \"1\" set \"3F\" = 'Somebody Else', Ref = 'My Referee', Att = ' '"));
    // The doubled quote is SQL's escape, so the box holds Nobody 1'. "Brasil" makes the summary's
    // teams differ from the record's.
    QVERIFY(db2->exec("update \"64\" set Sc1 = 'Nobody 1''', Team2 = 'Brasil'"));
    FillReport report;
    QString error;
    QVERIFY2(fill2002Results(*db1, db2.get(), &report, &error), qPrintable(error));
    // The two kept boxes are 3F and Ref. Att was blank, so it was filled.
    QCOMPARE(report.boxesKept, 2); // match 64 is left whole: its boxes are not counted
    const auto one = summaryRecord(*db2, 1);
    QCOMPARE(one.value("3F"), "Somebody Else");
    QCOMPARE(one.value("Ref"), "My Referee");
    QCOMPARE(one.value("Att"), "62561"); // blanks are empty
    QVERIFY(!one.value("4F").isEmpty());
    // "Brasil" is not a team of the tournament: match 64's summary is left as it was.
    const auto final = summaryRecord(*db2, 64);
    QCOMPARE(final.value("Sc1"), "Nobody 1'");
    // A box the user left empty stays empty too, because the whole summary is skipped.
    QCOMPARE(final.value("1F"), QString());
    QVERIFY(report.skipped.contains("Match 64: the Match Summary is for Germany v Brasil, in 2002 it was Germany v Brazil; "
                                    "it was left as it was"));

    // A typed result sends France through in Senegal's place: match 51 is not 2002's any more.
    ProgramFolder other;
    // Assigning a fresh folder's handles drops the ones to the first folder. The report is reused
    // and is read only through contains() below.
    db1 = Database::open(other.db1()).db;
    db2 = Database::open(other.db2()).db;
    // Typing a result into match 1 changes group A, and with it who meets Sweden in match 51.
    QVERIFY(db1->exec("update Table1 set Result = '3-0' where Nu = 1"));
    QVERIFY2(fill2002Results(*db1, db2.get(), &report, &error), qPrintable(error));
    QCOMPARE(summaryRecord(*db2, 51).value("1F"), QString());
    QVERIFY(report.skipped.contains("Match 51 left empty: in 2002 it was Sweden v Senegal, here it is Sweden v France"));
    // The final's teams depend on results that are now unplayed, so its summary is not filled
    // either.
    QCOMPARE(summaryRecord(*db2, 64).value("1F"), QString()); // its teams are not known yet
    // A result typed into a match whose teams are not 2002's: its summary is left, and listed.
    QVERIFY(db1->exec("update Table1 set Result = '2-0' where Nu = 51"));
    QVERIFY2(fill2002Results(*db1, db2.get(), &report, &error), qPrintable(error));
    // Once 51 has its own typed result, the message changes from "left empty" to "left as it was".
    // The summary is still not touched.
    QVERIFY(report.skipped.contains("Match 51: the Match Summary was left as it was: in 2002 it was Sweden v Senegal, "
                                    "here it is Sweden v France"));
    QCOMPARE(summaryRecord(*db2, 51).value("1F"), QString());
    // Only matches whose teams differ from 2002's are skipped; the other summaries are filled.
    QVERIFY(!summaryRecord(*db2, 50).value("1F").isEmpty()); // Denmark v England stays 2002's
}

void TestRecord::scoreSheetReader_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("goals");    // describe() of each goal read
    QTest::addColumn<QStringList>("problems"); // the messages for match 12, Brazil

    // A sheet of only spaces reads as nothing, without any problem.
    QTest::newRow("empty") << "  " << QStringList{} << QStringList{};
    QTest::newRow("the fill's form") << "Rogério Antunes 30'" << QStringList{"9 30"} << QStringList{};
    QTest::newRow("case, accents, spaces, no mark")
        << "  rogerio   ANTUNES 45 + 2 " << QStringList{"9 45+2"} << QStringList{};
    QTest::newRow("shirt number, two minutes") << "#9 30', 67'" << QStringList{"9 30", "9 67"} << QStringList{};
    QTest::newRow("surname, penalty after") << "Antunes 30' (pen)" << QStringList{"9 30 p"} << QStringList{};
    QTest::newRow("penalty before") << "Antunes (pen) 30'" << QStringList{"9 30 p"} << QStringList{};
    QTest::newRow("penalty of the second goal") << "Antunes 23', 67' (pen)" << QStringList{"9 23", "9 67 p"} << QStringList{};
    QTest::newRow("own goal by the other side") << "Ümit Özdemir 29' (og)" << QStringList{"4 29 og"} << QStringList{};
    // "(o.g.)" and a bare minute with no mark are both accepted, and the accents may be left off.
    QTest::newRow("own goal, marker first") << "umit ozdemir (o.g.) 29" << QStringList{"4 29 og"} << QStringList{};
    QTest::newRow("lines and commas")
        << "Rogério Antunes 67', 79'\nJúlio Batista 12'; #11 90+3'"
        << QStringList{"9 67", "9 79", "10 12", "11 90+3"} << QStringList{};
    QTest::newRow("not a player") << "Ronaldinio 30', Antunes 44'" << QStringList{"9 44"}
                                  << QStringList{"Match 12, Brazil: \"Ronaldinio 30'\" is not a player of Brazil"};
    // An ambiguous surname is reported as not a player rather than guessed.
    QTest::newRow("a surname two players share") << "Batista 30'" << QStringList{}
                                                 << QStringList{"Match 12, Brazil: \"Batista 30'\" is not a player of Brazil"};
    // An own goal is credited to the other side, so the name is looked up in Turkey's squad, where
    // Antunes is not found.
    QTest::newRow("own goal by our own player") << "Antunes 30' (og)" << QStringList{}
                                                << QStringList{"Match 12, Brazil: \"Antunes 30' (og)\" is not a player of Turkey"};
    QTest::newRow("no such shirt") << "#24 10'" << QStringList{}
                                   << QStringList{"Match 12, Brazil: \"#24 10'\" is not a player of Brazil"};
    QTest::newRow("no minute") << "Rogério Antunes" << QStringList{}
                               << QStringList{"Match 12, Brazil: \"Rogério Antunes\" is not read as a goal: it has no minute"};
    QTest::newRow("past the last minute") << "Antunes 130'" << QStringList{}
                                          << QStringList{"Match 12, Brazil: \"Antunes 130'\" is not read as a goal: "
                                                         "130' is not a minute of a match"};
    // Stoppage is accepted after 45 (as in the row at 650) but not after 30.
    QTest::newRow("stoppage in the middle of a half") << "Antunes 30+2'" << QStringList{}
                                                      << QStringList{"Match 12, Brazil: \"Antunes 30+2'\" is not read as a "
                                                                     "goal: 30+2' is not a minute of a match"};
    QTest::newRow("a result, not a sheet") << "2-1" << QStringList{}
                                           << QStringList{"Match 12, Brazil: \"2-1\" is not read as a goal"};
    QTest::newRow("words after the minute") << "Antunes 10' header" << QStringList{}
                                            << QStringList{"Match 12, Brazil: \"Antunes 10' header\" is not read as a goal"};
    QTest::newRow("a minute with no player") << "67'" << QStringList{}
                                             << QStringList{"Match 12, Brazil: \"67'\" is not read as a goal: it names no player"};
    // Minutes that follow an entry which could not be read are dropped with it, so 67' is neither
    // credited nor reported again.
    QTest::newRow("minutes of an unread entry are not read twice")
        << "Ronaldinio 30', 67'" << QStringList{}
        << QStringList{"Match 12, Brazil: \"Ronaldinio 30'\" is not a player of Brazil"};
}

void TestRecord::scoreSheetReader()
{
    QFETCH(QString, sheet);
    QFETCH(QStringList, goals);
    QFETCH(QStringList, problems);
    const Squad team = brazil(), other = turkey();
    // team is the side whose sheet it is, and other is where own goals are looked up.
    const ReadSheet read = readScoreSheet(sheet, &team, &other);
    QStringList gotGoals, gotProblems;
    for (const SheetGoal &g : read.goals) {
        gotGoals << describe(g);
        // The scorerTeam of each goal is checked here, since describe() leaves it out.
        QCOMPARE(g.scorerTeam, g.ownGoal ? QStringLiteral("Turkey") : QStringLiteral("Brazil"));
    }
    for (const SheetProblem &p : read.problems)
        gotProblems << p.message(12, QStringLiteral("Brazil"));
    QCOMPARE(gotGoals, goals);
    QCOMPARE(gotProblems, problems);
}

void TestRecord::scorersAfterTheFill()
{
    ProgramFolder folder;
    auto db1 = Database::open(folder.db1()).db;
    auto db2 = Database::open(folder.db2()).db;
    FillReport report;
    QString error;
    QVERIFY(fill2002Results(*db1, db2.get(), &report, &error));
    Scorers scorers;
    QVERIFY2(readScorers(*db1, *db2, &scorers, &error), qPrintable(error));
    QCOMPARE(scorers.unread, QStringList());
    // Own goals are kept apart from the 158 goals. The 106 rows are the players with a goal.
    QCOMPARE(scorers.goals(), 158);
    QCOMPARE(scorers.ownGoals.size(), 3);
    QCOMPARE(scorers.rows.size(), 106);
    const ScorerRow &top = scorers.rows[0];
    QCOMPARE(top.rank, 1);
    QCOMPARE(top.player.team, "Brazil");
    QCOMPARE(top.player.shirt, 9);
    QCOMPARE(top.player.goals, 8);
    QCOMPARE(top.player.penalties, 0);
    QCOMPARE(top.player.matches, 7);
    // Five goals each share second place; the next rank is fourth.
    QCOMPARE(scorers.rows[1].rank, 2);
    QCOMPARE(scorers.rows[2].rank, 2);
    QCOMPARE(scorers.rows[3].rank, 4);
    // Equal goals share a rank, and the rank after them skips by the size of the tie.
    QCOMPARE(scorers.rows[3].player.goals, 4);
    QCOMPARE(scorers.rows[2].player.team, "Brazil");
    QCOMPARE(scorers.rows[2].player.penalties, 1);
    // An own goal is its scorer's, counted for the other side, and never a goal of his.
    const OwnGoal &og = scorers.ownGoals[0];
    QCOMPARE(og.match, 16);
    QCOMPARE(og.team, "Portugal");
    QCOMPARE(og.forTeam, "U.S.A");
    QCOMPARE(scorers.player("Portugal", og.shirt).goals, 0);
    QCOMPARE(scorers.player("Portugal", og.shirt).ownGoals, 1);

    const QList<QStringList> table = csv::parse(exporting::scorersCsv(scorers));
    QCOMPARE(table[0].join(','), "Rank,Player,Team,ShirtNumber,Goals,Penalties,Matches");
    // One header line plus one line per scorer row: 1 + 106 = 107.
    QCOMPARE(table.size(), 107);
    // mid(2) drops Rank and Player, leaving Team, ShirtNumber, Goals, Penalties and Matches.
    QCOMPARE(table[1].mid(2).join(','), "Brazil,9,8,0,7");
    QCOMPARE(table[1][1], top.player.name);
}

void TestRecord::howFarEachTeamWent()
{
    ProgramFolder folder;
    auto db1 = Database::open(folder.db1()).db;
    FillReport report;
    QString error;
    // A null DB2 fills only DB1's results; the standings below read DB1 alone.
    QVERIFY(fill2002Results(*db1, nullptr, &report, &error));
    QList<MatchRow> rows;
    QVERIFY(readMatches(*db1, &rows, &error));
    const Standings standings = computeStandings(rows);
    const QHash<QString, QString> expected{
        {"Brazil", "Champions"},
        {"Germany", "Runners-up"},
        {"Turkey", "Third place"},
        {"South Korea", "Fourth place"},
        {"England", "Quarter-finals"}, {"Senegal", "Quarter-finals"}, {"Spain", "Quarter-finals"}, {"U.S.A", "Quarter-finals"},
        {"Belgium", "Round of 16"}, {"Denmark", "Round of 16"}, {"Italy", "Round of 16"}, {"Japan", "Round of 16"},
        {"Mexico", "Round of 16"}, {"Paraguay", "Round of 16"}, {"Republic of Ireland", "Round of 16"},
        {"Sweden", "Round of 16"},
        {"Uruguay", "Group stage, 3rd in Group A"}, {"France", "Group stage, 4th in Group A"},
        {"South Africa", "Group stage, 3rd in Group B"}, {"Slovenia", "Group stage, 4th in Group B"},
        {"Costa Rica", "Group stage, 3rd in Group C"}, {"China", "Group stage, 4th in Group C"},
        {"Portugal", "Group stage, 3rd in Group D"}, {"Poland", "Group stage, 4th in Group D"},
        {"Cameroon", "Group stage, 3rd in Group E"}, {"Saudi Arabia", "Group stage, 4th in Group E"},
        {"Argentina", "Group stage, 3rd in Group F"}, {"Nigeria", "Group stage, 4th in Group F"},
        {"Croatia", "Group stage, 3rd in Group G"}, {"Ecuador", "Group stage, 4th in Group G"},
        {"Russia", "Group stage, 3rd in Group H"}, {"Tunisia", "Group stage, 4th in Group H"},
    };
    // Checks the expected list itself: a team written twice in the initializer collapses to one
    // key and would leave fewer than 32.
    QCOMPARE(expected.size(), 32);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(teamStory(it.key(), standings).reached, it.value());

    QStringList road;
    for (const RoadStep &s : teamStory("Turkey", standings).road)
        road << s.text();
    // Each step names the round, the opponent and the score from this team's side. A golden goal
    // is added after the score, and a shoot-out as "(5-3 pens)", shown for South Korea below.
    QCOMPARE(road, (QStringList{"Round of 16: beat Japan 1-0", "Quarter-finals: beat Senegal 1-0 golden goal",
                                "Semi-finals: lost to Brazil 0-1", "Third place: beat South Korea 3-2"}));
    road.clear();
    for (const RoadStep &s : teamStory("South Korea", standings).road)
        road << s.text();
    QCOMPARE(road[1], "Quarter-finals: beat Spain 0-0 (5-3 pens)");

    // Before everything is played: the place in the group so far.
    QList<MatchRow> unplayed = rows;
    for (MatchRow &r : unplayed)
        r.result = r.number <= 10 ? r.result : QString();
    const TeamStory early = teamStory("Brazil", computeStandings(unplayed));
    QCOMPARE(early.reached, "Group stage, 1st in Group C so far");
    // No knockout match is played, so the road is empty and reached names the group place "so
    // far".
    QCOMPARE(early.road.size(), 0);
}

QTEST_MAIN(TestRecord)
#include "tst_record.moc"
