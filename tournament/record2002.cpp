/*
 * Keeps the real 2002 record (goals, lineups, referees, match facts and positions), read once from
 * bundled CSV tables, and writes it into Match Summaries. summary2002 builds one match's field
 * values: the teams, starter and substitute boxes, score sheets, referee, attendance and stadium.
 * It names each player through the user's squads by shirt number. fill2002Summaries checks each
 * real match against its Table1 row and the summary's typed teams, then fills only empty fields
 * and counts differing non-empty ones as kept. All the updates are made inside a single
 * db2.transaction call.
 */
#include "record2002.h"

#include "bracket.h"
#include "data/database.h"
#include "data/matchsummaryfields.h"
#include "results2002.h"
#include "scoresheet.h"
#include "seed.h"
#include "store.h"
#include "summaries.h"

#include <sqlite3.h>

namespace tournament {

namespace {

bool yes(const QString &s)
{
    // Only the exact word "yes" after trimming counts; "Yes" or "y" reads as false.
    return s.trimmed() == QLatin1String("yes");
}

Record2002 readRecord()
{
    Record2002 r;
    for (const QStringList &f : seedTable(QStringLiteral("record2002/goals.csv"),
                                          {"Match", "Team", "ShirtNumber", "Minute", "Stoppage", "Penalty", "OwnGoal",
                                           "ScorerTeam"})) {
        r.goals << RecordGoal{f[0].toInt(), f[1], f[2].toInt(), f[3].toInt(), f[4].toInt(), yes(f[5]), yes(f[6]), f[7]};
    }
    // Sorted by match and time so that the score sheets summary2002 writes are in time order; the
    // stable sort keeps CSV order within the same minute.
    std::stable_sort(r.goals.begin(), r.goals.end(), [](const RecordGoal &a, const RecordGoal &b) {
        return std::tuple(a.match, a.minute, a.stoppage) < std::tuple(b.match, b.minute, b.stoppage);
    });
    for (const QStringList &f : seedTable(QStringLiteral("record2002/lineups.csv"),
                                          {"Match", "Team", "ShirtNumber", "Role", "On", "OnStoppage"})) {
        // Any role other than "starter" counts as a substitute.
        r.appearances << RecordAppearance{f[0].toInt(), f[1], f[2].toInt(), f[3] == QLatin1String("starter"),
                                          f[4].toInt(), f[5].toInt()};
    }
    QHash<QString, QString> referees;
    for (const QStringList &f : seedTable(QStringLiteral("record2002/referees.csv"), {"Country", "Referee"}))
        referees.insert(f[0], f[1]);
    for (const QStringList &f : seedTable(QStringLiteral("record2002/matchfacts.csv"),
                                          {"Match", "Attendance", "RefereeCountry", "ProgramStadium"})) {
        const int match = f[0].toInt();
        // A country missing from referees.csv gives an empty referee, and summary2002 then writes
        // no Ref.
        r.facts.insert(match, RecordFacts{match, f[1].toInt(), f[2], referees.value(f[2]), f[3]});
    }
    for (const QStringList &f : seedTable(QStringLiteral("record2002/positions.csv"), {"Team", "ShirtNumber", "Position"}))
        r.positions.insert(f[0] + u'#' + f[1], f[2]);
    return r;
}

// Whether Table1 names both teams of the row (a knockout row holds its slot texts until then).
bool teamsKnown(const MatchRow &row)
{
    // Group rows always name their teams.
    if (isGroup(row.round))
        return true;
    for (const PlannedMatch &p : knockoutPlan()) {
        if (p.number == row.number)
            return row.team != p.slot1 && row.opponent != p.slot2;
    }
    return true;
}

const Result2002 *realMatch(int match)
{
    for (const Result2002 &r : results2002()) {
        if (r.match == match)
            return &r;
    }
    return nullptr;
}

} // namespace

QString Record2002::position(const QString &team, int shirt) const
{
    return positions.value(team + u'#' + QString::number(shirt));
}

const Record2002 &record2002()
{
    static const Record2002 record = readRecord();
    return record;
}

QHash<QString, QString> summary2002(int match, const Squads &squads, QStringList *problems)
{
    QHash<QString, QString> fields;
    const Result2002 *real = realMatch(match);
    // Without a real match the hash stays empty, and nothing is filled.
    if (!real)
        return fields;
    const Record2002 &record = record2002();
    // A team not in squads, or a shirt not in the squad, adds a problem and returns empty, so that
    // box is left empty. problems must not be null.
    auto nameOf = [&](const QString &team, int shirt) -> QString {
        const auto squad = squads.constFind(team);
        const SquadPlayer *p = squad == squads.cend() ? nullptr : squad->byShirt(shirt);
        if (!p) {
            *problems << QStringLiteral("Match %1, %2: the squad has no number %3; that box is left empty")
                             .arg(match)
                             .arg(team)
                             .arg(shirt);
            return {};
        }
        return p->name;
    };

    const QString teams[2] = {real->team, real->opponent};
    fields.insert(QStringLiteral("Team1"), teams[0]);
    fields.insert(QStringLiteral("Team2"), teams[1]);
    for (int side = 0; side < 2; ++side) {
        // Box fields are the box number plus F for Team1 or S for Team2, such as "1F".
        const QChar letter = side == 0 ? u'F' : u'S';
        QList<RecordAppearance> starters, substitutes;
        for (const RecordAppearance &a : record.appearances) {
            if (a.match == match && a.team == teams[side])
                (a.starter ? starters : substitutes) << a;
        }
        // The goalkeeper first, then by position and shirt number; substitutes as they came on.
        std::stable_sort(starters.begin(), starters.end(), [&](const RecordAppearance &a, const RecordAppearance &b) {
            return std::pair(positionOrder(record.position(a.team, a.shirt)), a.shirt)
                < std::pair(positionOrder(record.position(b.team, b.shirt)), b.shirt);
        });
        std::stable_sort(substitutes.begin(), substitutes.end(), [](const RecordAppearance &a, const RecordAppearance &b) {
            return std::pair(a.on, a.onStoppage) < std::pair(b.on, b.onStoppage);
        });
        // Appearances beyond the number of boxes for their part are dropped.
        const QList<RecordAppearance> boxes[2] = {starters.mid(0, matchsummary::starters),
                                                  substitutes.mid(0, matchsummary::playersPerTeam - matchsummary::starters)};
        for (int part = 0; part < 2; ++part) {
            // Substitute boxes follow straight after the starters. box advances even when a name
            // is empty, so each player keeps his own box.
            int box = part == 0 ? 1 : matchsummary::starters + 1;
            for (const RecordAppearance &a : boxes[part]) {
                const QString name = nameOf(a.team, a.shirt);
                if (!name.isEmpty())
                    fields.insert(QString::number(box) + letter, name);
                ++box;
            }
        }
        QList<WrittenGoal> goals;
        for (const RecordGoal &g : record.goals) {
            if (g.match != match || g.team != teams[side])
                continue;
            // For an own goal, scorerTeam is the other side, so the scorer is named from his own
            // squad.
            const QString name = nameOf(g.scorerTeam, g.shirt);
            if (!name.isEmpty())
                goals << WrittenGoal{name, g.minute, g.stoppage, g.penalty, g.ownGoal};
        }
        if (!goals.isEmpty())
            fields.insert(side == 0 ? QStringLiteral("Sc1") : QStringLiteral("Sc2"), writeScoreSheet(goals));
    }
    // An unlisted match gives default facts, with zero attendance and empty texts, so none of the
    // three fields below is written.
    const RecordFacts facts = record.facts.value(match);
    if (!facts.referee.isEmpty())
        fields.insert(QStringLiteral("Ref"), QStringLiteral("%1 (%2)").arg(facts.referee, facts.refereeCountry));
    if (facts.attendance > 0)
        fields.insert(QStringLiteral("Att"), QString::number(facts.attendance));
    if (!facts.stadium.isEmpty())
        fields.insert(QStringLiteral("Stad"), facts.stadium);
    return fields;
}

bool fill2002Summaries(Database &db2, const QList<MatchRow> &rows, const Squads &squads, SummaryFillReport *report,
                       QString *error)
{
    *report = SummaryFillReport{};
    struct Write {
        QString table;
        QStringList fields;
        QVariantList values;
    };
    QList<Write> writes;
    QList<MatchSummary> summaries;
    if (!readSummaries(db2, &summaries, error))
        return false;
    QHash<int, const MatchSummary *> byMatch;
    for (const MatchSummary &s : summaries)
        byMatch.insert(s.match, &s);

    for (const Result2002 &real : results2002()) {
        const auto row = std::find_if(rows.cbegin(), rows.cend(), [&](const MatchRow &r) { return r.number == real.match; });
        if (row == rows.cend())
            continue; // the results fill has said so
        if (row->team != real.team || row->opponent != real.opponent) {
            // An empty result here has been listed by the results' fill already.
            if (isBlankResult(row->result))
                continue;
            report->skipped << QStringLiteral("Match %1: the Match Summary was left as it was: in 2002 it was %2 v %3, here %4")
                                   .arg(real.match)
                                   .arg(real.team, real.opponent,
                                        teamsKnown(*row) ? QStringLiteral("it is %1 v %2").arg(row->team, row->opponent)
                                                         : QStringLiteral("its teams are not known yet"));
            continue;
        }
        const MatchSummary *summary = byMatch.value(real.match);
        if (!summary) {
            report->skipped << QStringLiteral("Match %1 has no Match Summary in %2").arg(real.match).arg(db2.path());
            continue;
        }
        const QString typed1 = summary->field(QStringLiteral("Team1")), typed2 = summary->field(QStringLiteral("Team2"));
        // An empty typed team fits any team; a typed one must map through teamListName to the real
        // team.
        const bool fits1 = typed1.trimmed().isEmpty() || teamListName(typed1) == real.team;
        const bool fits2 = typed2.trimmed().isEmpty() || teamListName(typed2) == real.opponent;
        if (!fits1 || !fits2) {
            report->skipped << QStringLiteral("Match %1: the Match Summary is for %2 v %3, in 2002 it was %4 v %5; "
                                              "it was left as it was")
                                   .arg(real.match)
                                   .arg(typed1.trimmed(), typed2.trimmed(), real.team, real.opponent);
            continue;
        }
        // Players that cannot be named are reported into skipped.
        const QHash<QString, QString> wanted = summary2002(real.match, squads, &report->skipped);
        Write w{QString::number(real.match), {}, {}};
        for (const MatchSummaryField &f : matchsummary::fields()) {
            const auto value = wanted.constFind(f.name);
            // Only fields that the summary's table actually holds are written.
            if (value == wanted.cend() || !summary->fields.contains(f.name))
                continue;
            const QString current = summary->field(f.name);
            if (current.trimmed().isEmpty()) {
                w.fields << f.name;
                w.values << *value;
            } else if (current.trimmed() != value->trimmed() && teamListName(current) != *value) {
                ++report->kept;
            }
        }
        if (!w.fields.isEmpty())
            writes << w;
    }
    if (writes.isEmpty())
        return true;
    int filled = 0;
    const bool stored = db2.transaction(error, [&](QString *err) {
        // Reset each time the body runs, so it counts only the writes of the run that returns.
        filled = 0;
        for (Write &w : writes) {
            QStringList sets;
            for (const QString &f : std::as_const(w.fields))
                sets << Database::quoteIdentifier(f) + QStringLiteral(" = ?");
            // The first record, as the window shows it.
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT min(rowid) FROM %1)")
                                    .arg(Database::quoteIdentifier(w.table), sets.join(QStringLiteral(", ")));
            if (!db2.exec(sql, w.values, err))
                return false;
            filled += int(w.fields.size());
        }
        return true;
    });
    if (!stored)
        return false;
    // Set only once the transaction has stored the writes; a failure leaves filled at zero.
    report->filled = filled;
    return true;
}

} // namespace tournament
