/*
 * Loads the 2002 final scores from the bundled seed table once, then fills them into blank Result
 * cells of Table1. A score goes in only where the teams of that row are those of 2002. The results
 * and the knockout teams they decide are stored in DB1 in one transaction. After that, and only
 * when a second database is given, the knockout team names of the Match Summaries are stored and
 * their empty boxes are filled from the record. A failure in that later part leaves the stored
 * results in place, and resultsStored reports this.
 */
#include "results2002.h"

#include "bracket.h"
#include "record2002.h"
#include "result.h"
#include "seed.h"
#include "store.h"
#include "data/database.h"

#include <QFileInfo>

namespace tournament {

namespace {

QList<Result2002> readResults()
{
    QList<Result2002> results;
    const QStringList columns{QStringLiteral("Nu"), QStringLiteral("Team"), QStringLiteral("Oponent"), QStringLiteral("Result")};
    for (const QStringList &r : seedTable(QStringLiteral("results2002.csv"), columns))
        results << Result2002{r[0].toInt(), r[1], r[2], r[3]};
    // Match order lets a knockout row be judged after the earlier matches that decide its teams.
    std::sort(results.begin(), results.end(), [](const Result2002 &a, const Result2002 &b) { return a.match < b.match; });
    return results;
}

// The teams a row stands for now: a group row's own, a knockout row's as the bracket resolves
// them from the rows so far.
std::pair<QString, QString> teamsOf(const MatchRow &row, const QList<MatchRow> &rows)
{
    if (isGroup(row.round))
        return {row.team, row.opponent};
    // The bracket is resolved again from the current rows, so it sees results filled earlier in
    // this same loop. An unknown match number gives two empty teams.
    const Bracket bracket = resolveBracket(rows, groupTables(rows));
    const KnockoutMatch *m = bracket.match(row.number);
    return m ? std::pair{m->first.team, m->second.team} : std::pair{QString(), QString()};
}

// Fills the rows in memory; returns the numbers of the rows filled.
QList<int> fillRows(QList<MatchRow> &rows, FillReport *report)
{
    QList<int> filled;
    for (const Result2002 &real : results2002()) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const MatchRow &r) { return r.number == real.match; });
        if (row == rows.end()) {
            report->skipped << QStringLiteral("Match %1 is not in the fixtures").arg(real.match);
            continue;
        }
        if (!isBlankResult(row->result)) {
            ++report->kept;
            continue;
        }
        const auto [team, opponent] = teamsOf(*row, rows);
        // The names must match exactly and in order: Team against Team, Oponent against Oponent.
        if (team != real.team || opponent != real.opponent) {
            const QString now = team.isEmpty() || opponent.isEmpty()
                ? QStringLiteral("its teams are not known yet")
                : QStringLiteral("here it is %1 v %2").arg(team, opponent);
            report->skipped << QStringLiteral("Match %1 left empty: in 2002 it was %2 v %3, %4")
                                   .arg(real.match)
                                   .arg(real.team, real.opponent, now);
            continue;
        }
        // The result is written into the row in memory, and a later knockout row's teamsOf sees
        // it.
        row->result = real.result;
        filled << real.match;
    }
    report->filled = int(filled.size());
    return filled;
}

} // namespace

const QList<Result2002> &results2002()
{
    static const QList<Result2002> results = readResults();
    return results;
}

bool fill2002Results(Database &db1, Database *db2, FillReport *report, QString *error)
{
    *report = FillReport{};
    QList<KnockoutSide> sides;
    const bool stored = inTransaction(db1, error, [&](QString *err) {
        QList<MatchRow> rows;
        if (!readMatches(db1, &rows, err))
            return false;
        *report = FillReport{};
        for (const int match : fillRows(rows, report)) {
            const auto row = std::find_if(rows.cbegin(), rows.cend(), [&](const MatchRow &r) { return r.number == match; });
            // Only the rows filled in this pass are written. Typed and skipped rows are left
            // untouched.
            if (!db1.exec(QStringLiteral("UPDATE Table1 SET Result = ? WHERE Nu = ?"), {row->result, match}, err))
                return false;
        }
        // This writes the knockout teams the new results decide and collects the sides that
        // updateSummaryTeams needs afterwards.
        return updateKnockoutTeams(db1, err, &sides);
    });
    // After a failed transaction the report is cleared, so nothing is claimed as filled.
    if (!stored) {
        *report = FillReport{};
        *error = QStringLiteral("The 2002 results could not be stored in %1: %2").arg(QFileInfo(db1.path()).fileName(), *error);
        return false;
    }
    // From here on the results are committed, even if a Match Summary step below fails.
    report->resultsStored = true;
    if (db2 && !updateSummaryTeams(*db2, sides, error)) {
        *error = QStringLiteral("The 2002 results were filled in, but the team names of the Match Summaries could not "
                                "be stored in %1: %2")
                     .arg(QFileInfo(db2->path()).fileName(), *error);
        return false;
    }
    if (!db2)
        return true;
    QList<MatchRow> rows;
    Squads squads;
    SummaryFillReport summaries;
    // Matches are read again after the commit, so the rows carry the knockout teams just written.
    // Squad problems go into the report's skipped list.
    if (!readMatches(db1, &rows, error) || !readSquads(db1, &squads, &report->skipped, error)
        || !fill2002Summaries(*db2, rows, squads, &summaries, error)) {
        *error = QStringLiteral("The 2002 results were filled in, but the Match Summaries could not be filled in "
                                "from the record: %1")
                     .arg(*error);
        return false;
    }
    report->boxesFilled = summaries.filled;
    report->boxesKept = summaries.kept;
    report->skipped << summaries.skipped;
    return true;
}

} // namespace tournament
