// The team search with our Access-style `like` against SQLite's built-in LIKE on the same data,
// at the real table's size (64 rows) and at a million rows.
#include "data/accesslike.h"
#include "data/content.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

// The team names as the fixtures hold them, in UTF-8 for SQLite.
const QByteArrayList &teams()
{
    static const QByteArrayList names = [] {
        QByteArrayList list;
        for (const QString &team : content::teamList())
            list << team.toUtf8();
        return list;
    }();
    return names;
}

struct Data {
    QTemporaryDir dir;
    QString path;
};

// One database file per size, built once.
const QString &database(int rows)
{
    static std::map<int, std::unique_ptr<Data>> cache;
    auto &d = cache[rows];
    if (!d) {
        d = std::make_unique<Data>();
        d->path = d->dir.filePath("bench.mdb");
        sqlite3 *db = nullptr;
        sqlite3_open(d->path.toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE Table1 (Nu INTEGER, Grp TEXT, Date TEXT, Team TEXT, Oponent TEXT, GMT TEXT, Result TEXT);"
                         "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *ins = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Table1 VALUES (?, 'A', '2002-06-01', ?, ?, '11:30', '')", -1, &ins, nullptr);
        unsigned seed = 2002;
        for (int i = 1; i <= rows; ++i) {
            seed = seed * 1103515245u + 12345u;
            const int a = (seed >> 8) % 32;
            const int b = (a + 1 + (seed >> 20) % 31) % 32;
            sqlite3_bind_int(ins, 1, i);
            sqlite3_bind_text(ins, 2, teams()[a].constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 3, teams()[b].constData(), -1, SQLITE_STATIC);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    return d->path;
}

void runSearch(benchmark::State &state, bool ours)
{
    const int rows = int(state.range(0));
    sqlite3 *db = nullptr;
    sqlite3_open_v2(database(rows).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (ours)
        registerAccessLike(db);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "select * from Table1 where Team like ? OR Oponent Like ? order by Nu", -1, &st, nullptr);
    // "Bra*" in our like is "Bra%" for the built-in operator; both ignore ASCII case.
    const char *pattern = ours ? "Bra*" : "Bra%";
    long found = 0;
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, pattern, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, pattern, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            ++found;
        sqlite3_reset(st);
    }
    benchmark::DoNotOptimize(found);
    state.counters["rows"] = rows;
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_TeamSearch_AccessLike(benchmark::State &state)
{
    runSearch(state, true);
}

void BM_TeamSearch_SqliteLike(benchmark::State &state)
{
    runSearch(state, false);
}

} // namespace

BENCHMARK(BM_TeamSearch_AccessLike)->Arg(64)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TeamSearch_SqliteLike)->Arg(64)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
