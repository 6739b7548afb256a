/*
 * Reads DB2's Match Summaries as plain values, and maps a typed team name to a name on the team
 * list. readSummaries goes through the tables named 1 to matchsummary::lastMatch, takes the first
 * record of each by rowid and keeps every column as text under its column name. teamListName
 * compares names through nameKey with each team's list name and with its squad table's name.
 */
#include "summaries.h"

#include "data/content.h"
#include "data/database.h"
#include "data/matchsummaryfields.h"
#include "squads.h"

#include <sqlite3.h>

namespace tournament {

bool readSummaries(Database &db2, QList<MatchSummary> *summaries, QString *error)
{
    summaries->clear();
    for (int match = 1; match <= matchsummary::lastMatch; ++match) {
        const QString table = QString::number(match);
        if (!db2.tableExists(table))
            continue;
        Statement st(db2.handle(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid LIMIT 1").arg(Database::quoteIdentifier(table)));
        const int rc = st.isValid() ? st.step() : SQLITE_ERROR;
        // A table with no record is skipped like a missing table; any result other than a row
        // counts as a failed read and ends the whole read.
        if (rc == SQLITE_DONE)
            continue;
        if (rc != SQLITE_ROW) {
            *error = QStringLiteral("The Match Summary of match %1 could not be read from %2: %3")
                         .arg(table, db2.path(), st.error());
            return false;
        }
        MatchSummary s;
        s.match = match;
        for (int c = 0; c < st.columnCount(); ++c)
            s.fields.insert(st.columnName(c), st.value(c).toString());
        *summaries << s;
    }
    return true;
}

QString teamListName(const QString &typed)
{
    const QString key = nameKey(typed);
    // A name that keys to nothing matches no team, even a team whose own key is empty.
    if (key.isEmpty())
        return {};
    // The team-list name, or the squad table's ("USA" for "U.S.A").
    for (const QString &team : content::teamList()) {
        if (nameKey(team) == key || nameKey(*content::squadTableName(team)) == key)
            return team;
    }
    return {};
}

} // namespace tournament
