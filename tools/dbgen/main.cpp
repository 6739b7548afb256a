// Builds DB1.mdb (fixtures and squads) and DB2.mdb (one summary table per match)
// from the CSV sources in data/seed. Usage: vantaro_dbgen <seed folder> <output folder>
#include "data/csv.h"
#include "data/database.h"
#include "data/matchsummaryfields.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <sqlite3.h>
#include <cstdio>
#include <stdexcept>

namespace {

using Row = QStringList;

// Reads a whole CSV file into rows of fields, header row included; a read failure becomes an
// exception carrying the reader's message.
QList<Row> readCsv(const QString &path)
{
    QList<Row> rows;
    QString error;
    if (!csv::readFile(path, &rows, &error))
        throw std::runtime_error(error.toStdString());
    return rows;
}

// One SQLite database written inside a single transaction. The constructor deletes any existing
// file and begins the transaction; commit() ends it. If an exception skips commit(), the
// destructor closes the connection with the transaction still open and SQLite rolls it back.
class Db {
public:
    explicit Db(const QString &path)
    {
        QFile::remove(path);
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot create " + path.toStdString());
        // DELETE journal mode keeps no journal file beside the database once a transaction ends.
        exec("PRAGMA journal_mode=DELETE");
        exec("BEGIN");
    }
    ~Db() { sqlite3_close(m_db); }

    void exec(const QString &sql)
    {
        char *err = nullptr;
        // On failure SQLite allocates the message, which must be released with sqlite3_free before
        // throwing.
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string msg = err ? err : "error";
            sqlite3_free(err);
            throw std::runtime_error(msg + " in: " + sql.toStdString());
        }
    }

    // Inserts one row, with values bound to ? placeholders in column order; table and column names
    // are quoted. The statement is prepared and finalized on every call.
    void insert(const QString &table, const QStringList &columns, const QVariantList &values)
    {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        QStringList quoted;
        for (const QString &c : columns)
            quoted << Database::quoteIdentifier(c);
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(Database::quoteIdentifier(table), quoted.join(u','), marks.join(u','))
                                   .toUtf8();
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        for (int i = 0; i < values.size(); ++i) {
            const QVariant &v = values[i];
            // Only int variants are bound as integers; every other value is bound as text.
            if (v.typeId() == QMetaType::Int)
                sqlite3_bind_int(st, i + 1, v.toInt());
            else
                sqlite3_bind_text(st, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        const int rc = sqlite3_step(st);
        // The statement is finalized before the result is checked so it is released on failure
        // too; the error text is read from the connection, which keeps it.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }

    void commit()
    {
        exec("COMMIT");
        // VACUUM cannot run inside a transaction, so it must follow COMMIT; it rebuilds the file
        // compactly.
        exec("VACUUM");
    }

private:
    sqlite3 *m_db = nullptr;
};

// Returns the index of an exact, case-sensitive header name, or throws naming the missing column.
int column(const Row &header, const char *name)
{
    const int i = int(header.indexOf(QString::fromLatin1(name)));
    if (i < 0)
        throw std::runtime_error(std::string("missing column ") + name);
    return i;
}

// The columns of matches.csv that the databases take.
struct MatchColumns {
    int nu, grp, date, team, opponent, gmt, stadium;
    // Every required column is looked up once from the header; a missing one throws before
    // anything is written.
    explicit MatchColumns(const Row &header)
        : nu(column(header, "Nu")), grp(column(header, "Grp")), date(column(header, "Date")),
          team(column(header, "Team")), opponent(column(header, "Oponent")), gmt(column(header, "GMT")),
          stadium(column(header, "Stad"))
    {
    }
};

void writeFixtures(Db &db1, const QList<Row> &matches, const MatchColumns &c)
{
    // Nu first, a short field second, GMT sixth and Result seventh: the results grid lays out
    // and edits its columns by position.
    db1.exec("CREATE TABLE Table1 (Nu INTEGER NOT NULL, Grp TEXT, Date TEXT, Team TEXT, "
             "Oponent TEXT, GMT TEXT, Result TEXT)");
    // Row 0 is the header; each later row becomes one fixture with an empty Result.
    for (qsizetype i = 1; i < matches.size(); ++i) {
        const Row &r = matches[i];
        db1.insert("Table1", {"Nu", "Grp", "Date", "Team", "Oponent", "GMT", "Result"},
                   {r[c.nu].toInt(), r[c.grp], r[c.date], r[c.team], r[c.opponent], r[c.gmt], QString()});
    }
}

// One table per team, its columns those of squads.csv but the table name; No is a number.
void writeSquads(Db &db1, const QList<Row> &squads)
{
    // Every column except Table becomes a field, in header order.
    const Row &header = squads.first();
    const int tableColumn = column(header, "Table");
    QStringList fields = header;
    fields.removeAt(tableColumn);
    QStringList created;
    for (qsizetype i = 1; i < squads.size(); ++i) {
        const Row &r = squads[i];
        const QString table = r[tableColumn];
        // A team's table is created the first time its name appears; later rows for the same team
        // are appended to it.
        if (!created.contains(table)) {
            QStringList defs;
            for (const QString &f : fields)
                defs << Database::quoteIdentifier(f) + (f == "No" ? " INTEGER" : " TEXT");
            db1.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Database::quoteIdentifier(table), defs.join(", ")));
            created << table;
        }
        QVariantList values;
        // Skipping the Table column keeps the values in the same order as fields.
        for (int col = 0; col < r.size(); ++col) {
            if (col != tableColumn)
                values << (header[col] == "No" ? QVariant(r[col].toInt()) : QVariant(r[col]));
        }
        db1.insert(table, fields, values);
    }
}

// One table per match, named by its number, holding one record: the group matches' team names
// and every match's stadium.
void writeSummaries(Db &db2, const QList<Row> &matches, const MatchColumns &c)
{
    const QStringList fields = matchsummary::fieldNames();
    QStringList defs;
    for (const QString &f : fields)
        defs << Database::quoteIdentifier(f) + " TEXT";
    for (qsizetype i = 1; i < matches.size(); ++i) {
        const Row &r = matches[i];
        const int nu = r[c.nu].toInt();
        // Matches numbered below firstKnockoutMatch are group matches; knockout matches get empty
        // team names.
        const bool groupMatch = nu < matchsummary::firstKnockoutMatch;
        const QString table = QString::number(nu);
        db2.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Database::quoteIdentifier(table), defs.join(", ")));
        QVariantList values;
        for (const QString &f : fields) {
            if (f == "Team1")
                values << (groupMatch ? r[c.team] : QString());
            else if (f == "Team2")
                values << (groupMatch ? r[c.opponent] : QString());
            else if (f == "Stad")
                values << r[c.stadium];
            else
                values << QString();
        }
        db2.insert(table, fields, values);
    }
}

// The databases are written under temporary names and renamed at the end,
// so a failed run never leaves a half-built file in the program folder.
void build(const QString &seedDir, const QString &outDir)
{
    QDir().mkpath(outDir);
    const QList<Row> matches = readCsv(seedDir + "/matches.csv");
    // 65 rows are the header plus 64 matches.
    if (matches.size() != 65)
        throw std::runtime_error("matches.csv must hold 64 matches");
    const MatchColumns columns(matches.first());

    const QString db1Tmp = outDir + "/DB1.mdb.tmp";
    const QString db2Tmp = outDir + "/DB2.mdb.tmp";
    {
        Db db1(db1Tmp);
        writeFixtures(db1, matches, columns);
        const QString squadsPath = seedDir + "/squads.csv";
        // squads.csv is optional; without it DB1 holds only the fixtures.
        if (QFile::exists(squadsPath))
            writeSquads(db1, readCsv(squadsPath));
        db1.commit();
    }
    {
        Db db2(db2Tmp);
        writeSummaries(db2, matches, columns);
        db2.commit();
    }
    for (const auto &[tmp, name] : {std::pair{db1Tmp, QStringLiteral("/DB1.mdb")},
                                    std::pair{db2Tmp, QStringLiteral("/DB2.mdb")}}) {
        // Any earlier output is removed first because QFile::rename does not overwrite an existing
        // file.
        QFile::remove(outDir + name);
        if (!QFile::rename(tmp, outDir + name))
            throw std::runtime_error("cannot write " + (outDir + name).toStdString());
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Exit codes: 2 for wrong usage, 1 for a failed build, 0 on success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: vantaro_dbgen <seed folder> <output folder>\n");
        return 2;
    }
    try {
        build(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vantaro_dbgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
