#include "results2002.h"

#include "bracket.h"
#include "result.h"
#include "seed.h"

namespace tournament {

namespace {

QList<Result2002> readResults()
{
    QList<Result2002> results;
    const QStringList columns{QStringLiteral("Nu"), QStringLiteral("Team"), QStringLiteral("Oponent"), QStringLiteral("Result")};
    for (const QStringList &r : seedTable(QStringLiteral("results2002.csv"), columns))
        results << Result2002{r[0].toInt(), r[1], r[2], r[3]};
    std::sort(results.begin(), results.end(), [](const Result2002 &a, const Result2002 &b) { return a.match < b.match; });
    return results;
}

// The teams a row stands for now: a group row's own, a knockout row's as the bracket resolves
// them from the rows so far.
std::pair<QString, QString> teamsOf(const MatchRow &row, const QList<MatchRow> &rows, const QList<DrawnLot> &lots)
{
    if (isGroup(row.round))
        return {row.team, row.opponent};
    const Bracket bracket = resolveBracket(rows, groupTables(rows, lots));
    const KnockoutMatch *m = bracket.match(row.number);
    return m ? std::pair{m->first.team, m->second.team} : std::pair{QString(), QString()};
}

} // namespace

QList<int> fill2002(QList<MatchRow> &rows, const QList<DrawnLot> &lots, FillReport *report)
{
    *report = FillReport{};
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
        const auto [team, opponent] = teamsOf(*row, rows, lots);
        if (team != real.team || opponent != real.opponent) {
            const QString now = team.isEmpty() || opponent.isEmpty()
                ? QStringLiteral("its teams are not known yet")
                : QStringLiteral("here it is %1 v %2").arg(team, opponent);
            report->skipped << QStringLiteral("Match %1 left empty: in 2002 it was %2 v %3, %4")
                                   .arg(real.match)
                                   .arg(real.team, real.opponent, now);
            continue;
        }
        row->result = real.result;
        filled << real.match;
    }
    report->filled = int(filled.size());
    return filled;
}


const QList<Result2002> &results2002()
{
    static const QList<Result2002> results = readResults();
    return results;
}

} // namespace tournament
