// What the results service writes: the knockout teams in Table1 (in the transaction of the result
// that decides them) and in the Match Summaries, and "Fill in the 2002 results", each on a
// private copy of the databases.
#include "common/databasefile.h"
#include "common/programfolder.h"
#include "data/database.h"
#include "data/datasource.h"
#include "tournament/resultsservice.h"

#include <QtTest>
#include <sqlite3.h>

using namespace tournament;

namespace {

QString cell(Database &db, const QString &sql, const QVariantList &params = {})
{
    Statement st(db.handle(), sql);
    st.bind(params);
    return st.step() == SQLITE_ROW ? st.value(0).toString() : QStringLiteral("<no row>");
}

QString tableTeams(Database &db1, int match)
{
    return cell(db1, "select coalesce(Team, '') || ' v ' || coalesce(Oponent, '') from Table1 where Nu = ?", {match});
}

QString summaryTeams(Database &db2, int match)
{
    return cell(db2, QStringLiteral("select coalesce(Team1, '') || ' v ' || coalesce(Team2, '') from \"%1\"").arg(match));
}

bool setTableResult(Database &db1, int match, const QString &result)
{
    return db1.exec("update Table1 set Result = ? where Nu = ?", {result, match});
}

// Each read is a fresh start of the program on the files.
bool readAfresh(const ProgramFolder &folder, QString *error = nullptr)
{
    ResultsService results(folder.db1(), folder.db2());
    const bool read = results.read();
    if (error)
        *error = results.readError() + results.summaryError();
    return read && results.summaryError().isEmpty();
}

} // namespace

class TestTournamentData : public QObject {
    Q_OBJECT
private slots:
    void knockoutTeamsInTable1AndSummaries();
    void resultAndItsTeamsInOneWriteBack();
    void fillNeverReplacesTypedResults();
    void fillLeavesKnockoutMatchesOfOtherTeams();
};

void TestTournamentData::knockoutTeamsInTable1AndSummaries()
{
    ProgramFolder folder;
    QVERIFY(folder.isValid());
    auto db1 = Database::open(folder.db1()).db;
    auto db2 = Database::open(folder.db2()).db;
    QVERIFY(db1 && db2);
    QString error;
    // Fresh databases are up to date already: nothing is written.
    const QByteArray untouched = digest(folder.db1()) + digest(folder.db2());
    QVERIFY(readAfresh(folder));
    QCOMPARE(digest(folder.db1()) + digest(folder.db2()), untouched);
    QCOMPARE(tableTeams(*db1, 49), "Winner E v Runner-up B");

    for (const Result2002 &r : results2002()) {
        if (r.match <= 48)
            QVERIFY(setTableResult(*db1, r.match, r.result));
    }
    QVERIFY(db2->exec("update \"50\" set Team1 = 'Danish Dynamite'")); // typed by the user
    QVERIFY2(readAfresh(folder, &error), qPrintable(error));
    QCOMPARE(tableTeams(*db1, 49), "Germany v Paraguay");
    QCOMPARE(tableTeams(*db1, 56), "South Korea v Italy");
    QCOMPARE(tableTeams(*db1, 57), "Winner 50 v Winner 54");
    QCOMPARE(summaryTeams(*db2, 49), "Germany v Paraguay");
    QCOMPARE(summaryTeams(*db2, 50), "Danish Dynamite v England");
    QCOMPARE(summaryTeams(*db2, 57), " v ");

    // A corrected group result: the teams it decided follow, a typed name stays.
    QVERIFY(setTableResult(*db1, 6, "0-2"));   // South Africa second in Group B
    QVERIFY(setTableResult(*db1, 33, ""));     // Group A not finished
    QVERIFY(readAfresh(folder));
    QCOMPARE(tableTeams(*db1, 49), "Germany v South Africa");
    QCOMPARE(tableTeams(*db1, 50), "Winner A v England");
    QCOMPARE(tableTeams(*db1, 51), "Sweden v Runner-up A");
    QCOMPARE(summaryTeams(*db2, 49), "Germany v South Africa");
    QCOMPARE(summaryTeams(*db2, 50), "Danish Dynamite v England");
    QCOMPARE(summaryTeams(*db2, 51), "Sweden v "); // emptied: the slot is open again

    // Read-only and up to date: nothing to write, no error.
    ResultsService readOnly(folder.db1(), QString());
    readOnly.setReadOnly(true);
    QVERIFY(readOnly.read());
    QCOMPARE(readOnly.standings().bracket.match(49)->second.team, "South Africa");
}

void TestTournamentData::resultAndItsTeamsInOneWriteBack()
{
    ProgramFolder folder;
    auto db1 = Database::open(folder.db1()).db;
    for (const Result2002 &r : results2002()) {
        if (r.match <= 48 && r.match != 36)
            QVERIFY(setTableResult(*db1, r.match, r.result));
    }
    // The grid's data source, with the service's step in its write-back.
    DataSource source;
    source.setDatabaseName(folder.db1());
    source.setRecordSource("Table1");
    QVERIFY(source.refresh());
    ResultsService results(folder.db1(), folder.db2());
    results.attachFixtures(&source);
    QVERIFY(results.read());
    QCOMPARE(tableTeams(*db1, 49), "Winner E v Paraguay");
    QSignalSpy written(&source, &DataSource::editsWritten);
    QSignalSpy changed(&results, &ResultsService::changed);
    QSignalSpy failed(&source, &DataSource::writeFailed);
    const int match36 = 35, result = source.fieldIndex("Result");
    QCOMPARE(source.value(match36, source.fieldIndex("Nu")).toInt(), 36);

    QVERIFY(source.setValue(match36, result, "0-3"));
    QVERIFY(source.flush());
    QCOMPARE(written.count(), 1);
    QCOMPARE(tableTeams(*db1, 49), "Germany v Paraguay");
    // The service knows at once; the grid shows the teams once it has finished its row change.
    QCOMPARE(results.standings().bracket.match(49)->first.team, "Germany");
    QVERIFY(changed.wait());
    QCOMPARE(source.value(48, source.fieldIndex("Team")).toString(), "Germany");
    QCOMPARE(summaryTeams(*Database::open(folder.db2()).db, 49), "Germany v Paraguay");

    // A step that fails takes the result back with it; the edit is kept for another try.
    QVERIFY(db1->exec("create trigger refuse before update of Team on Table1 "
                      "begin select raise(abort, 'the teams could not be stored'); end"));
    QVERIFY(source.setValue(match36, result, ""));
    QVERIFY(!source.flush());
    QCOMPARE(failed.count(), 1);
    QVERIFY(failed.first().first().toString().contains("the teams could not be stored"));
    QCOMPARE(cell(*db1, "select Result from Table1 where Nu = 36"), "0-3");
    QCOMPARE(source.value(match36, result).toString(), QString());
    QVERIFY(source.hasPendingEdits());
    QCOMPARE(results.standings().bracket.match(49)->first.team, "Germany");
}

void TestTournamentData::fillNeverReplacesTypedResults()
{
    ProgramFolder folder;
    auto db1 = Database::open(folder.db1()).db;
    auto db2 = Database::open(folder.db2()).db;
    QVERIFY(db1 && db2);
    QVERIFY(setTableResult(*db1, 1, "5-5"));        // typed, not the real score
    QVERIFY(setTableResult(*db1, 10, "junk text")); // typed, not read: Group C unfinished
    QVERIFY(setTableResult(*db1, 12, "   "));       // blanks only: empty
    QVERIFY(db2->exec("update \"64\" set Team2 = 'Selecao'"));

    ResultsService results(folder.db1(), folder.db2());
    FillReport report;
    QString error;
    QVERIFY2(results.fill2002Results(&report, &error), qPrintable(error));
    QCOMPARE(cell(*db1, "select Result from Table1 where Nu = 1"), "5-5");
    QCOMPARE(cell(*db1, "select Result from Table1 where Nu = 10"), "junk text");
    QCOMPARE(cell(*db1, "select Result from Table1 where Nu = 12"), "0-2");
    QCOMPARE(cell(*db1, "select Result from Table1 where Nu = 52"), "1-1 (3-2 pens)");
    QCOMPARE(report.kept, 2);
    // Group C has no winner yet: the matches its places decide stay empty.
    const QList<int> waiting{54, 55, 57, 60, 62, 63, 64};
    QCOMPARE(report.filled, 62 - int(waiting.size()));
    QCOMPARE(report.skipped.size(), waiting.size());
    QCOMPARE(report.skipped.first(),
             "Match 54 left empty: in 2002 it was Brazil v Belgium, its teams are not known yet");
    for (int match : waiting)
        QCOMPARE(cell(*db1, "select Result from Table1 where Nu = ?", {match}), QString());
    QCOMPARE(tableTeams(*db1, 61), "Germany v South Korea");
    QCOMPARE(tableTeams(*db1, 64), "Germany v Winner 62");
    QCOMPARE(summaryTeams(*db2, 61), "Germany v South Korea");
    QCOMPARE(summaryTeams(*db2, 64), "Germany v Selecao");

    // The user mends the typed result; filling in again completes the tournament.
    QVERIFY(setTableResult(*db1, 10, ""));
    QVERIFY(results.fill2002Results(&report, &error));
    QCOMPARE(report.filled, 8);
    QCOMPARE(report.kept, 56);
    // The summary with a team name typed over is not filled from the record: it says so.
    QCOMPARE(report.skipped, QStringList{"Match 64: the Match Summary is for Germany v Selecao, in 2002 it was "
                                         "Germany v Brazil; it was left as it was"});
    QCOMPARE(tableTeams(*db1, 64), "Germany v Brazil");
    QCOMPARE(summaryTeams(*db2, 64), "Germany v Selecao");
    QCOMPARE(results.standings().champion(), "Brazil");
}

void TestTournamentData::fillLeavesKnockoutMatchesOfOtherTeams()
{
    ProgramFolder folder;
    auto db1 = Database::open(folder.db1()).db;
    QVERIFY(db1);
    QVERIFY(setTableResult(*db1, 6, "0-2")); // South Africa, not Paraguay, meet Germany
    ResultsService results(folder.db1(), QString());
    FillReport report;
    QString error;
    QVERIFY(results.fill2002Results(&report, &error));
    QCOMPARE(report.skipped,
             (QStringList{"Match 49 left empty: in 2002 it was Germany v Paraguay, here it is Germany v South Africa",
                          "Match 58 left empty: in 2002 it was Germany v U.S.A, its teams are not known yet",
                          "Match 61 left empty: in 2002 it was Germany v South Korea, its teams are not known yet",
                          "Match 63 left empty: in 2002 it was South Korea v Turkey, its teams are not known yet",
                          "Match 64 left empty: in 2002 it was Germany v Brazil, its teams are not known yet"}));
    QCOMPARE(tableTeams(*db1, 49), "Germany v South Africa");
    QCOMPARE(tableTeams(*db1, 64), "Winner 61 v Brazil");

    // A read-only database is reported, and nothing is written.
    ProgramFolder readOnly;
    const QByteArray before = digest(readOnly.db1());
    ResultsService refused(readOnly.db1(), QString());
    refused.setReadOnly(true);
    QVERIFY(!refused.fill2002Results(&report, &error));
    QCOMPARE(digest(readOnly.db1()), before);
    QVERIFY2(error.contains("DB1.mdb"), qPrintable(error));
    QCOMPARE(report.filled, 0);
}

QTEST_GUILESS_MAIN(TestTournamentData)
#include "tst_tournamentdata.moc"
