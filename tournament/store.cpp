/*
 * Reads and writes the tournament's data in two SQLite files. DB1 holds Table1 (the fixtures) plus
 * the program's own lots and typed-for tables, which are created on their first insert. DB2 holds
 * one Match Summary table per match, named by the match number. readResultsData reads Table1
 * first, and then only those of the own tables that ownTables reports. On the knockout path,
 * knockoutSides turns bracket slots into KnockoutSide values, and writeKnockoutSides stores the
 * changed ones in Table1. updateSummaryTeams then carries them into a summary's Team1/Team2 only
 * where the field is blank or still holds the earlier name.
 */
#include "store.h"

#include "data/database.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace tournament {

namespace {

const QString kLots = QString::fromLatin1(lotsTable);
const QString kTypedFor = QString::fromLatin1(typedForTable);
// A lot's teams are stored as one TEXT value joined with this separator. deleteLot matches rows by
// that same joined text.
const QChar kTeamSeparator = u'\n';

QString fileName(const Database &db)
{
    return QFileInfo(db.path()).fileName();
}

bool failed(const Statement &st, int rc, const QString &what, const Database &db, QString *error, bool *locked)
{
    // SQLITE_DONE means the loop ran out of rows normally, so there is nothing to report.
    if (rc == SQLITE_DONE)
        return false;
    if (locked)
        *locked = isBusyCode(rc);
    if (error)
        *error = QStringLiteral("%1 could not be read from %2: %3").arg(what, fileName(db), st.error());
    return true;
}

// Which of the program's own tables the file holds (none until the user first needs one).
bool ownTables(Database &db1, QStringList *tables, QString *error, bool *locked)
{
    Statement st(db1.handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name IN (?, ?)"));
    // rc is seeded with SQLITE_ROW so that the loop's first step runs. A failed prepare or bind
    // leaves the statement's error code instead, which skips the loop and is reported by failed().
    // The other readers below follow the same pattern.
    int rc = st.isValid() && st.bind({kLots, kTypedFor}) ? SQLITE_ROW : st.errorCode();
    while (rc == SQLITE_ROW && (rc = st.step()) == SQLITE_ROW)
        *tables << st.value(0).toString();
    return !failed(st, rc, QStringLiteral("The list of tables"), db1, error, locked);
}

bool readLots(Database &db1, QList<DrawnLot> *lots, QString *error, bool *locked)
{
    // The table name is put into the text rather than bound, because SQLite cannot bind
    // identifiers.
    Statement st(db1.handle(), QStringLiteral("SELECT Grp, Teams FROM %1 ORDER BY rowid").arg(kLots));
    int rc = st.isValid() ? SQLITE_ROW : st.errorCode();
    while (rc == SQLITE_ROW && (rc = st.step()) == SQLITE_ROW)
        *lots << DrawnLot{st.value(0).toString(), st.value(1).toString().split(kTeamSeparator)};
    return !failed(st, rc, QStringLiteral("The lots drawn"), db1, error, locked);
}

bool readTypedFor(Database &db1, QList<TypedFor> *typed, QString *error, bool *locked)
{
    Statement st(db1.handle(), QStringLiteral("SELECT Nu, Team, Oponent FROM %1 ORDER BY Nu").arg(kTypedFor));
    int rc = st.isValid() ? SQLITE_ROW : st.errorCode();
    while (rc == SQLITE_ROW && (rc = st.step()) == SQLITE_ROW)
        *typed << TypedFor{int(st.int64(0)), st.value(1).toString(), st.value(2).toString()};
    return !failed(st, rc, QStringLiteral("The marks of knockout matches"), db1, error, locked);
}

bool readRows(Database &db1, QList<MatchRow> *rows, QHash<int, qint64> *rowids, QString *error, bool *locked)
{
    Statement st(db1.handle(),
                 QStringLiteral("SELECT Nu, Grp, Team, Oponent, Result, Date, GMT, rowid FROM Table1 ORDER BY Nu"));
    // The list is emptied first. On failure, it keeps the rows read before the error.
    rows->clear();
    int rc = st.isValid() ? SQLITE_ROW : st.errorCode();
    while (rc == SQLITE_ROW && (rc = st.step()) == SQLITE_ROW) {
        const int number = int(st.int64(0));
        rows->append(MatchRow{number, st.value(1).toString(), st.value(2).toString(), st.value(3).toString(),
                              st.value(4).toString(), st.value(5).toString(), st.value(6).toString()});
        if (rowids)
            rowids->insert(number, st.int64(7));
    }
    if (rc == SQLITE_DONE)
        return true;
    if (locked)
        *locked = isBusyCode(rc);
    if (error)
        *error = QStringLiteral("The fixtures (Table1) could not be read from %1: %2").arg(db1.path(), st.error());
    return false;
}

// What a Match Summary team name becomes, given what it holds now.
QString summaryName(const KnockoutSide &s, const QString &current)
{
    // A summary name counts as filled in by the program when it equals s.before and s.before
    // differs from the slot text. For example, with before "Brazil" and slot text "Winner Group
    // C", a summary holding "Brazil" gets s.after, while a different name the user typed is kept.
    const bool filledByUs = s.before != s.slotText && current == s.before;
    if (s.isKnown() && (current.trimmed().isEmpty() || filledByUs))
        return s.after;
    // If the side is no longer known, a name the program filled in earlier is cleared.
    if (!s.isKnown() && filledByUs)
        return QString();
    return current;
}

// A Match Summary field that belongs to the teams (a player, a score sheet), not to the match
// (referee, stadium, attendance).
bool isOfTheTeams(const QString &field)
{
    // The pattern is anchored and ignores case: it matches "11F", "3s", "Sc1" and "SC2", but not
    // "Sc12" or "Referee".
    static const QRegularExpression pattern(QStringLiteral("^([0-9]+[FS]|Sc[12])$"), QRegularExpression::CaseInsensitiveOption);
    return pattern.match(field).hasMatch();
}

QString summaryColumn(int side)
{
    return side == 1 ? QStringLiteral("Team1") : QStringLiteral("Team2");
}

} // namespace

bool readResultsData(Database &db1, ResultsData *data, QString *error, bool *locked)
{
    if (locked)
        *locked = false;
    *data = ResultsData{};
    QStringList own;
    return readRows(db1, &data->rows, &data->rowids, error, locked) && ownTables(db1, &own, error, locked)
           && (!own.contains(kLots) || readLots(db1, &data->lots, error, locked))
           && (!own.contains(kTypedFor) || readTypedFor(db1, &data->typedFor, error, locked));
}

bool readMatches(Database &db1, QList<MatchRow> *rows, QString *error)
{
    return readRows(db1, rows, nullptr, error, nullptr);
}

QList<KnockoutSide> knockoutSides(const QList<MatchRow> &rows, const Bracket &bracket)
{
    // If match numbers repeat, the last row with that number is used.
    QHash<int, const MatchRow *> byNumber;
    for (const MatchRow &r : rows)
        byNumber.insert(r.number, &r);
    QList<KnockoutSide> sides;
    for (const KnockoutMatch &m : bracket.matches) {
        const MatchRow *row = byNumber.value(m.number);
        if (!row)
            continue; // not in this Table1: nothing to keep up to date
        sides << KnockoutSide{m.number, 1, m.first.text, row->team, m.first.shown()}
              << KnockoutSide{m.number, 2, m.second.text, row->opponent, m.second.shown()};
    }
    return sides;
}

bool writeKnockoutSides(Database &db1, const QList<KnockoutSide> &sides, QString *error)
{
    for (const KnockoutSide &s : sides) {
        if (!s.changed())
            continue;
        const QString sql = s.side == 1 ? QStringLiteral("UPDATE Table1 SET Team = ? WHERE Nu = ?")
                                        : QStringLiteral("UPDATE Table1 SET Oponent = ? WHERE Nu = ?");
        if (!db1.exec(sql, {s.after, s.match}, error))
            return false;
    }
    return true;
}

bool updateSummaryTeams(Database &db2, const QList<KnockoutSide> &sides, QString *error)
{
    struct Write {
        QString table;
        QString column;
        QString value;
        qint64 rowid;
    };
    QList<Write> writes;
    for (const KnockoutSide &s : sides) {
        const QString table = QString::number(s.match);
        const QString column = summaryColumn(s.side);
        // Only the first record by rowid is read, and the write below targets that same rowid.
        Statement st(db2.handle(), QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid LIMIT 1")
                                       .arg(Database::quoteIdentifier(column), Database::quoteIdentifier(table)));
        // A statement that fails to prepare for a table that does exist, for example one without
        // the column, falls through to step(). That failure is reported below.
        if (!st.isValid() && !db2.tableExists(table))
            continue; // a missing summary is reported by the Match Summary window
        const int rc = st.step();
        if (rc == SQLITE_DONE)
            continue; // no record: nothing to fill
        if (rc != SQLITE_ROW) {
            *error = QStringLiteral("The Match Summary of match %1 could not be read from %2: %3")
                         .arg(table, db2.path(), st.error());
            return false;
        }
        const QString current = st.value(1).toString();
        const QString wanted = summaryName(s, current);
        if (wanted != current)
            writes << Write{table, column, wanted, st.int64(0)};
    }
    // All reads finish before any write, and the writes are then made together inside one
    // db2.transaction call.
    if (writes.isEmpty())
        return true;
    return db2.transaction(error, [&](QString *err) {
        for (const Write &w : writes) {
            if (!db2.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                              .arg(Database::quoteIdentifier(w.table), Database::quoteIdentifier(w.column)),
                          {w.value, w.rowid}, err))
                return false;
        }
        return true;
    });
}

bool resetSummaryTeams(Database &db2, int match, const QString &team1, const QString &team2, QString *error)
{
    // The SQL uses the quoted name, while tableExists is given the bare number.
    const QString table = Database::quoteIdentifier(QString::number(match));
    if (!db2.tableExists(QString::number(match)))
        return true; // a missing summary is reported by the Match Summary window
    return db2.transaction(error, [&](QString *err) {
        // The subquery updates only the first record by rowid, the same record updateSummaryTeams
        // and summaryEntries read.
        return db2.exec(QStringLiteral("UPDATE %1 SET Team1 = ?, Team2 = ? WHERE rowid = (SELECT min(rowid) FROM %1)")
                            .arg(table),
                        {team1, team2}, err);
    });
}

SummaryEntries summaryEntries(Database &db2, int match, const QString (&filled)[2], const QString (&now)[2])
{
    const QString table = QString::number(match);
    Statement st(db2.handle(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid LIMIT 1").arg(Database::quoteIdentifier(table)));
    // A prepare failure for a missing table means there is nothing typed (None). For a table that
    // exists, it means the summary cannot be read.
    if (!st.isValid())
        return db2.tableExists(table) ? SummaryEntries::Unreadable : SummaryEntries::None;
    const int rc = st.step();
    if (rc == SQLITE_DONE)
        return SummaryEntries::None;
    if (rc != SQLITE_ROW)
        return SummaryEntries::Unreadable;
    bool others = false;
    QString names[2];
    for (int c = 0; c < st.columnCount(); ++c) {
        const QString column = st.columnName(c);
        const QString value = st.value(c).toString().trimmed();
        // Team columns are matched by name regardless of case.
        if (column.compare(summaryColumn(1), Qt::CaseInsensitive) == 0)
            names[0] = value;
        else if (column.compare(summaryColumn(2), Qt::CaseInsensitive) == 0)
            names[1] = value;
        else if (!value.isEmpty() && isOfTheTeams(column))
            others = true;
    }
    for (int i = 0; i < 2; ++i) {
        // A team name that is neither what was filled in nor the current team means entries were
        // typed for another pairing. For example, with filled {"X","Y"}, now {"Z","Y"} and Team1
        // "W", the result is Some.
        if (!names[i].isEmpty() && names[i] != filled[i] && names[i] != now[i])
            return SummaryEntries::Some; // a team typed that the match no longer has
    }
    const bool typedForNow = names[0] == now[0] && names[1] == now[1];
    // Player or score-sheet entries count only when the names are not exactly the current pair.
    // With names {"X","Y"}, now {"Z","Y"} and text in Sc1, the result is Some.
    return others && !typedForNow ? SummaryEntries::Some : SummaryEntries::None;
}

bool insertLot(Database &db1, const DrawnLot &lot, QString *error)
{
    // The table is created on first use, which is why readResultsData checks ownTables before
    // reading it.
    return db1.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Grp TEXT NOT NULL, Teams TEXT NOT NULL)").arg(kLots),
                    {}, error)
           && db1.exec(QStringLiteral("INSERT INTO %1 (Grp, Teams) VALUES (?, ?)").arg(kLots),
                       {lot.group, lot.order.join(kTeamSeparator)}, error);
}

bool deleteLot(Database &db1, const DrawnLot &lot, QString *error)
{
    // Every row with the same group and joined text is deleted, so duplicate lots all go at once.
    return db1.exec(QStringLiteral("DELETE FROM %1 WHERE Grp = ? AND Teams = ?").arg(kLots),
                    {lot.group, lot.order.join(kTeamSeparator)}, error);
}

bool insertTypedFor(Database &db1, const TypedFor &typed, QString *error)
{
    return db1.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Nu INTEGER PRIMARY KEY, Team TEXT, Oponent TEXT)")
                        .arg(kTypedFor),
                    {}, error)
           && db1.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Nu, Team, Oponent) VALUES (?, ?, ?)").arg(kTypedFor),
                       {typed.match, typed.team, typed.opponent}, error);
}

bool deleteTypedFor(Database &db1, int match, QString *error)
{
    return db1.exec(QStringLiteral("DELETE FROM %1 WHERE Nu = ?").arg(kTypedFor), {match}, error);
}

} // namespace tournament
