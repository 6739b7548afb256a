// "Type a result, Standings up to date": the grid's data source stores a result through the results
// service (the knockout teams, marks and lots in the same transaction, the standings worked out
// again, the Match Summary names following), against the same number of plain row updates made
// with SQLite alone on the same file, each in a transaction of its own.
#include "data/database.h"
#include "data/datasource.h"
#include "tournament/resultsservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Copies of the shipped databases, fresh for each benchmark.
struct Folder {
    QTemporaryDir dir;
    QString db1() const { return dir.filePath("DB1.mdb"); }
    QString db2() const { return dir.filePath("DB2.mdb"); }
    Folder()
    {
        for (const char *name : {"DB1.mdb", "DB2.mdb"})
            QFile::copy(QDir(QStringLiteral(VANTARO_PROGRAM_DIR)).filePath(name), dir.filePath(name));
    }
};

// Group A's matches but the first, with their 2002 results: a result of match 1 then finishes the
// group and decides two knockout sides.
void storeGroupA(const QString &db1)
{
    auto db = Database::open(db1).db;
    const std::pair<int, const char *> results[] = {{3, "1-2"}, {18, "1-1"}, {20, "0-0"}, {33, "2-0"}, {34, "3-3"}};
    for (const auto &[match, result] : results)
        db->exec(QStringLiteral("UPDATE Table1 SET Result = ? WHERE Nu = ?"), {QString::fromLatin1(result), match});
}

// Stores each result in turn into match 1 from the grid's data source; one iteration is one result
// typed and the standings up to date.
void typeResults(benchmark::State &state, const QStringList &results, bool finishesGroup)
{
    Folder folder;
    if (finishesGroup)
        storeGroupA(folder.db1());
    DataSource fixtures;
    fixtures.setDatabaseName(folder.db1());
    fixtures.setRecordSource(QStringLiteral("Table1"));
    tournament::ResultsService service(folder.db1(), folder.db2());
    service.attachFixtures(&fixtures);
    if (!fixtures.refresh() || !service.read()) {
        state.SkipWithError("the databases could not be opened");
        return;
    }
    const int result = fixtures.fieldIndex(QStringLiteral("Result"));
    bool upToDate = false;
    QObject::connect(&service, &tournament::ResultsService::changed, [&upToDate] { upToDate = true; });
    qint64 statements = 0;
    Database::setStatementHook([&statements](const QString &, const QString &) { ++statements; });
    qsizetype i = 0;
    for (auto _ : state) {
        upToDate = false;
        fixtures.setValue(0, result, results[i++ % results.size()]);
        if (!fixtures.flush()) {
            state.SkipWithError("the result was not stored");
            break;
        }
        while (!upToDate)
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(service.standings().groups.first().rows.first().points());
    }
    Database::setStatementHook(nullptr);
    state.counters["statements"] = benchmark::Counter(double(statements), benchmark::Counter::kAvgIterations);
}

void BM_TypeResult_GroupMatch(benchmark::State &state)
{
    typeResults(state, {QStringLiteral("0-1"), QStringLiteral("2-1")}, false);
}

void BM_TypeResult_DecidesKnockoutTeams(benchmark::State &state)
{
    // The group finished and taken back in turn: Team of match 50 and Oponent of match 51 change
    // every time, in Table1 and in their Match Summaries.
    typeResults(state, {QStringLiteral("0-1"), QString()}, true);
}

// The baseline: the same row update with SQLite alone, BEGIN IMMEDIATE .. COMMIT like the grid's.
void BM_PlainRowUpdate(benchmark::State &state)
{
    Folder folder;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(folder.db1().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt *update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE Table1 SET Result = ? WHERE rowid = ?", -1, &update, nullptr);
    const char *const results[] = {"0-1", "2-1"};
    int i = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(update, 1, results[i++ % 2], -1, SQLITE_STATIC);
        sqlite3_bind_int64(update, 2, 1);
        sqlite3_step(update);
        sqlite3_reset(update);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_TypeResult_GroupMatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeResult_DecidesKnockoutTeams)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRowUpdate)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
