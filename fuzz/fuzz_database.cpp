// Fuzzes database files: any bytes saved as a database are opened the way the program opens DB1.mdb,
// then a copy goes through the bound data source: a search with a bound pattern (or the bare
// table), every row fetched and read, one value edited and written back.
#include "data/database.h"
#include "data/datasource.h"
#include "fuzzsupport.h"

#include <QFile>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A damaged or hostile schema (recursive views, triggers) can ask for unbounded work: every
// connection gets a budget of virtual machine steps per input and a cap on value sizes.
constexpr int kStepsPerTick = 1000;
constexpr int kTicksPerInput = 2000;
int ticksLeft = kTicksPerInput;

int progress(void *)
{
    return --ticksLeft < 0 ? 1 : 0; // non-zero interrupts the statement
}

int limitConnection(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1 << 20);
    sqlite3_progress_handler(db, kStepsPerTick, progress, nullptr);
    return SQLITE_OK;
}

[[noreturn]] void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "fuzz_database: %s %s\n", what, qPrintable(detail));
    std::abort();
}

void removeDatabase(const QString &path)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// The program's own fixtures search, with a pattern of each kind the search box produces.
const char *patternFor(size_t size)
{
    static const char *const patterns[] = {"F*", "*", "[a-m]*", "?e*", "*#*", "[!s]*"};
    return patterns[size % (sizeof patterns / sizeof *patterns)];
}

void exerciseDataSource(const QString &path, size_t size)
{
    DataSource source;
    source.setDatabaseName(path);
    source.setRecordSource(QStringLiteral("select * from Table1 where Team like ? order by Nu"),
                           {QString::fromLatin1(patternFor(size))});
    if (!source.refresh()) {
        if (source.lastError().isEmpty())
            fail("refresh failed without saying why");
        source.setRecordSource(QStringLiteral("Table1"));
        if (!source.refresh())
            return;
    }
    while (source.canFetchMore()) {
        if (source.fetchMore() == 0 && source.canFetchMore())
            fail("fetchMore fetched nothing but says there is more");
    }
    const QStringList fields = source.fieldNames();
    for (int row = 0; row < source.rowCount(); ++row) {
        for (int column = 0; column < fields.size(); ++column)
            source.value(row, column).toString();
    }
    for (const QString &name : fields)
        source.field(name).toString();

    if (source.rowCount() == 0 || fields.isEmpty() || source.isReadOnly())
        return;
    const QString written = QStringLiteral("Fuzz %1").arg(size);
    if (!source.setValue(0, 0, written))
        fail("setValue refused an editable cell");
    if (source.flush() && source.value(0, 0).toString() != written)
        fail("a stored value does not read back");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(fuzzsupport::quiet);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(limitConnection));
    fuzzsupport::workDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ticksLeft = kTicksPerInput;
    const QString input = fuzzsupport::workDir().filePath(QStringLiteral("input.mdb"));
    const QString copy = fuzzsupport::workDir().filePath(QStringLiteral("copy.mdb"));
    removeDatabase(input);
    removeDatabase(copy);
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            fail("cannot write", input);
    }

    // One connection at a time: a second one would wait out the busy timeout on the first's locks.
    {
        const Database::OpenResult opened = Database::open(input);
        if (!opened.db) {
            if (opened.status == Database::Status::Ok || opened.status == Database::Status::ReadOnly
                || opened.message.isEmpty())
                fail("a failed open gave no reason");
            return 0;
        }
        for (const QString &table : opened.db->tableNames()) {
            opened.db->tableExists(table);
            opened.db->columnNames(table);
        }
    }
    if (!QFile::copy(input, copy))
        fail("cannot copy", input);
    exerciseDataSource(copy, size);
    return 0;
}
