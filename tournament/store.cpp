#include "store.h"

#include "bracket.h"
#include "data/database.h"

#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>

namespace tournament {

namespace {

QString fileName(const Database &db)
{
    return QFileInfo(db.path()).fileName();
}

// The 32 sides with what Table1 holds and what it should hold.
QList<KnockoutSide> knockoutSides(const QList<MatchRow> &rows)
{
    QHash<int, const MatchRow *> byNumber;
    for (const MatchRow &r : rows)
        byNumber.insert(r.number, &r);
    const Bracket bracket = resolveBracket(rows, groupTables(rows));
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

bool needsWrite(const QList<KnockoutSide> &sides)
{
    return std::any_of(sides.cbegin(), sides.cend(), [](const KnockoutSide &s) { return s.before != s.after; });
}

// What a Match Summary team name becomes, given what it holds now.
QString summaryName(const KnockoutSide &s, const QString &current)
{
    const bool filledByUs = s.before != s.slotText && current == s.before;
    if (s.isKnown() && (current.trimmed().isEmpty() || filledByUs))
        return s.after;
    if (!s.isKnown() && filledByUs)
        return QString();
    return current;
}

} // namespace

bool readMatches(Database &db1, QList<MatchRow> *rows, QString *error)
{
    Statement st(db1.handle(),
                 QStringLiteral("SELECT Nu, Grp, Team, Oponent, Result, Date, GMT FROM Table1 ORDER BY Nu"));
    rows->clear();
    int rc = SQLITE_ERROR;
    if (st.isValid()) {
        while ((rc = st.step()) == SQLITE_ROW)
            rows->append(MatchRow{int(st.int64(0)), st.value(1).toString(), st.value(2).toString(),
                                  st.value(3).toString(), st.value(4).toString(), st.value(5).toString(),
                                  st.value(6).toString()});
    }
    if (rc != SQLITE_DONE) {
        if (error)
            *error = QStringLiteral("The fixtures (Table1) could not be read from %1: %2").arg(db1.path(), st.error());
        return false;
    }
    return true;
}

bool inTransaction(Database &db, QString *error, const std::function<bool(QString *)> &work)
{
    if (db.isReadOnly()) {
        *error = QStringLiteral("%1 is read-only: the change could not be stored.").arg(db.path());
        return false;
    }
    if (!db.exec(QStringLiteral("BEGIN IMMEDIATE"), {}, error))
        return false;
    if (!work(error) || !db.exec(QStringLiteral("COMMIT"), {}, error)) {
        db.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

bool updateKnockoutTeams(Database &db1, QString *error, QList<KnockoutSide> *sides)
{
    QList<MatchRow> rows;
    if (!readMatches(db1, &rows, error))
        return false;
    const QList<KnockoutSide> all = knockoutSides(rows);
    if (sides)
        *sides = all;
    if (!needsWrite(all))
        return true;
    if (sqlite3_get_autocommit(db1.handle())) {
        *error = QStringLiteral("The knockout teams are written only inside a transaction.");
        return false;
    }
    for (const KnockoutSide &s : all) {
        if (s.before == s.after)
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
        if (!db2.tableExists(table))
            continue; // a missing summary is reported by the Match Summary window
        const QString column = s.side == 1 ? QStringLiteral("Team1") : QStringLiteral("Team2");
        Statement st(db2.handle(), QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid LIMIT 1")
                                       .arg(Database::quoteIdentifier(column), Database::quoteIdentifier(table)));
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
    if (writes.isEmpty())
        return true;
    return inTransaction(db2, error, [&](QString *err) {
        for (const Write &w : writes) {
            if (!db2.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                              .arg(Database::quoteIdentifier(w.table), Database::quoteIdentifier(w.column)),
                          {w.value, w.rowid}, err))
                return false;
        }
        return true;
    });
}

bool bringKnockoutTeamsUpToDate(Database &db1, Database *db2, QString *error)
{
    QList<MatchRow> rows;
    if (!readMatches(db1, &rows, error))
        return false;
    QList<KnockoutSide> sides = knockoutSides(rows);
    if (needsWrite(sides) && !inTransaction(db1, error, [&](QString *err) { return updateKnockoutTeams(db1, err, &sides); })) {
        *error = QStringLiteral("The knockout teams could not be stored in %1: %2").arg(fileName(db1), *error);
        return false;
    }
    return !db2 || updateSummaryTeams(*db2, sides, error);
}

} // namespace tournament
