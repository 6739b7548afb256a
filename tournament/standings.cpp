/*
 * Builds the group tables from Table1 rows. groupTables collects each group's rows, and for each
 * group a TableBuilder gathers the teams and the results readResult reads, tallies each team's
 * record, and sorts on points, goal difference and goals scored. Each run of teams level on all
 * three is then reordered by the matches among those teams alone. Runs still level after that are
 * placed by a lot the user drew that fits them, or are listed as still to be drawn. Last, notes
 * explain each adjacent pair level on points, and the qualifying and lot flags are set on the
 * rows. A builder is meant for one build() call, since its lists only grow.
 */
#include "standings.h"

#include "result.h"

#include <QHash>
#include <QMap>
#include <algorithm>

namespace tournament {

namespace {

// Places 1 and 2 go through. The qualified flags and the lot check in markLots both compare
// positions against this.
constexpr int kQualifyingPlaces = 2;

struct Record {
    int played = 0, won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;
    // Three points for a win and one for a draw: 2 wins and 1 draw give 7.
    int points() const { return 3 * won + drawn; }
    int goalDifference() const { return goalsFor - goalsAgainst; }
};

struct Played {
    const MatchRow *row;
    // score.team is the goals of row->team and score.opponent those of row->opponent, as tally()
    // reads them.
    Score score;
};

void count(Record &r, int scored, int conceded)
{
    ++r.played;
    r.goalsFor += scored;
    r.goalsAgainst += conceded;
    if (scored > conceded)
        ++r.won;
    else if (scored == conceded)
        ++r.drawn;
    else
        ++r.lost;
}

// Records of the given teams over the matches among them (all of the group's when teams is the
// whole group).
QHash<QString, Record> tally(const QStringList &teams, const QList<Played> &played)
{
    QHash<QString, Record> records;
    for (const QString &t : teams)
        records.insert(t, Record{});
    for (const Played &p : played) {
        // A match involving a team outside the list is skipped. This is what turns the tally into
        // a mini-table when teams is just the level run.
        if (!records.contains(p.row->team) || !records.contains(p.row->opponent))
            continue;
        count(records[p.row->team], p.score.team, p.score.opponent);
        count(records[p.row->opponent], p.score.opponent, p.score.team);
    }
    return records;
}

// Points, then goal difference, then goals scored: -1, 0 or 1 as a is ahead, level or behind.
int compare(const Record &a, const Record &b)
{
    // The criteria are tried in order, and the first that differs decides. For example, a with 4
    // points and GD +1 against b with 4 points and GD +3: points are equal, and 1 < 3, so the
    // result is 1 (a behind).
    for (const auto &[x, y] : {std::pair{a.points(), b.points()}, std::pair{a.goalDifference(), b.goalDifference()},
                               std::pair{a.goalsFor, b.goalsFor}}) {
        if (x != y)
            return x > y ? -1 : 1;
    }
    return 0;
}

bool nameOrder(const QString &a, const QString &b)
{
    // This is the last tie-breaker in both sorts, so teams with equal records always come out in
    // the same case-insensitive name order.
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// Splits an ordered list into runs of neighbours that level() says are level.
template<typename Level>
QList<QStringList> runs(const QStringList &ordered, Level level)
{
    QList<QStringList> result;
    for (const QString &t : ordered) {
        // Each team is only compared with the last member of the current run. This relies on
        // level() being an equality on the sorted list, which both callers' compare(...) == 0
        // tests are.
        if (!result.isEmpty() && level(result.last().last(), t))
            result.last() << t;
        else
            result << QStringList{t};
    }
    return result;
}

QString joinNames(const QStringList &names)
{
    // One name is returned as it is, and none gives an empty string. ["A","B","C"] becomes "A, B
    // and C".
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

// Which criterion puts a ahead of b: a and b are level on points in the group.
QString aheadOn(const Record &a, const Record &b, const Record &miniA, const Record &miniB, int levelTeams)
{
    // Callers pass only teams level on points, so the group-wide goal difference and goals scored
    // are checked before the head-to-head records.
    if (a.goalDifference() != b.goalDifference())
        return QStringLiteral("goal difference");
    if (a.goalsFor != b.goalsFor)
        return QStringLiteral("goals scored");
    const QString between = levelTeams == 2 ? QStringLiteral("in the match between them")
                                            : QStringLiteral("in the matches between them");
    if (miniA.points() != miniB.points())
        return QStringLiteral("points ") + between;
    if (miniA.goalDifference() != miniB.goalDifference())
        return QStringLiteral("goal difference ") + between;
    // This line is reached only when the head-to-head goals scored differ. Pairs level on all
    // head-to-head criteria share a lot run, and addNotes skips those pairs.
    return QStringLiteral("goals scored ") + between;
}

class TableBuilder {
public:
    TableBuilder(const QString &group, const QList<const MatchRow *> &rows, const QList<DrawnLot> &lots);
    GroupTable build();

private:
    void orderLevelTeams(const QStringList &level);
    void applyLots();
    void addNotes();
    void markLots();

    GroupTable m_table;
    QStringList m_teams;
    QList<Played> m_played;
    QHash<QString, Record> m_overall;
    // Filled for every team, since orderLevelTeams runs on every run, including single teams. A
    // lone team's record here is all zeros because no match has both sides in its run.
    QHash<QString, Record> m_between;   // each team's record among the teams level with it
    QHash<QString, int> m_levelSize;    // how many teams were level with it on all group matches
    QStringList m_order;
    QList<QStringList> m_lots;          // runs still level after the matches between them
    QList<DrawnLot> m_drawnLots;        // what the user drew for this group
};

TableBuilder::TableBuilder(const QString &group, const QList<const MatchRow *> &rows, const QList<DrawnLot> &lots)
    : m_drawnLots(lots)
{
    m_table.group = group;
    // Counts every group row, including rows whose result cannot be read. isFinished() compares
    // this count with matchesWithResult.
    m_table.matches = int(rows.size());
    for (const MatchRow *r : rows) {
        // Teams are gathered in the order they first appear; build() sorts them afterwards.
        for (const QString &t : {r->team, r->opponent}) {
            if (!m_teams.contains(t))
                m_teams << t;
        }
        // A row whose Result readResult cannot read still adds its teams, but counts no match for
        // them.
        if (const auto score = readResult(r->result))
            m_played << Played{r, *score};
    }
    m_table.matchesWithResult = int(m_played.size());
}

GroupTable TableBuilder::build()
{
    m_overall = tally(m_teams, m_played);
    m_order = m_teams;
    std::sort(m_order.begin(), m_order.end(), [this](const QString &a, const QString &b) {
        const int c = compare(m_overall[a], m_overall[b]);
        return c != 0 ? c < 0 : nameOrder(a, b);
    });
    // Teams level on all group matches are ordered by the matches between them (once, among all of
    // them), then by lot.
    const auto level = [this](const QString &a, const QString &b) { return compare(m_overall[a], m_overall[b]) == 0; };
    // orderLevelTeams is called for every run, including runs of one team.
    for (const QStringList &run : runs(m_order, level))
        orderLevelTeams(run);
    // Lots must be applied before the rows are built, because the rows take their positions from
    // m_order.
    applyLots();

    // A row's position is its index plus one, so rows[i] is place i + 1.
    for (int i = 0; i < m_order.size(); ++i) {
        const Record &r = m_overall[m_order[i]];
        m_table.rows << TableRow{m_order[i], i + 1, r.played, r.won, r.drawn, r.lost, r.goalsFor, r.goalsAgainst};
    }
    addNotes();
    markLots();
    return m_table;
}

void TableBuilder::orderLevelTeams(const QStringList &level)
{
    // Only the matches among the level teams count. For three teams level on 4 points, between
    // holds just the three matches they played against each other.
    const QHash<QString, Record> between = tally(level, m_played);
    QStringList ordered = level;
    std::sort(ordered.begin(), ordered.end(), [&between](const QString &a, const QString &b) {
        const int c = compare(between[a], between[b]);
        return c != 0 ? c < 0 : nameOrder(a, b);
    });
    // A run fills consecutive places in m_order starting at its first member. Earlier runs rewrote
    // only their own places, so level.first() is still at the start of this run.
    const qsizetype first = m_order.indexOf(level.first());
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        m_order[first + i] = ordered[i];
        m_between.insert(ordered[i], between[ordered[i]]);
        m_levelSize.insert(ordered[i], int(level.size()));
    }
    // Teams still equal on the head-to-head records become a candidate lot run, in name order
    // because the sort breaks ties by name.
    const auto stillLevel = [&between](const QString &a, const QString &b) { return compare(between[a], between[b]) == 0; };
    for (const QStringList &run : runs(ordered, stillLevel)) {
        if (run.size() > 1)
            m_lots << run;
    }
}

void TableBuilder::applyLots()
{
    // A lot is only drawn for a finished group, and only for the teams level when it was drawn.
    if (!m_table.isFinished())
        return;
    for (const QStringList &run : std::as_const(m_lots)) {
        const auto lot = std::find_if(m_drawnLots.cbegin(), m_drawnLots.cend(),
                                      [&](const DrawnLot &l) { return lotFits(l, m_table.group, run); });
        if (lot == m_drawnLots.cend()) {
            // Without a fitting lot, the run keeps its name order and is listed to be drawn.
            m_table.toDraw << run;
            continue;
        }
        const qsizetype first = m_order.indexOf(run.first());
        // The lot's order overwrites the run's places. lotFits has checked that it has the same
        // number of entries as the run.
        for (qsizetype i = 0; i < lot->order.size(); ++i)
            m_order[first + i] = lot->order[i];
        m_table.drawn << run;
    }
}

void TableBuilder::addNotes()
{
    // Only neighbouring pairs get notes, so a run of three level teams gets at most two notes.
    for (int i = 0; i + 1 < m_order.size(); ++i) {
        const QString &a = m_order[i], &b = m_order[i + 1];
        // A team ahead on points needs no explanation.
        if (m_overall[a].points() != m_overall[b].points())
            continue;
        // A pair inside a run still level after the head-to-head records is explained by the lot
        // notes from markLots instead.
        const bool lot = std::any_of(m_lots.cbegin(), m_lots.cend(),
                                     [&](const QStringList &run) { return run.contains(a) && run.contains(b); });
        if (lot)
            continue;
        m_table.notes << QStringLiteral("%1 ahead of %2 on %3")
                             .arg(a, b, aheadOn(m_overall[a], m_overall[b], m_between[a], m_between[b], m_levelSize[a]));
    }
}

void TableBuilder::markLots()
{
    const bool finished = m_table.isFinished();
    // Before the group is finished, no team is marked as qualified.
    for (TableRow &row : m_table.rows)
        row.qualified = finished && row.position <= kQualifyingPlaces;
    // A lot is only drawn for a finished group; until then level teams simply stand in name order.
    if (!finished)
        return;
    for (const QStringList &run : std::as_const(m_table.toDraw)) {
        m_table.notes << QStringLiteral("%1: %2").arg(joinNames(run), QString::fromLatin1(drawnByLotNote));
        // last is the 1-based place of the run's last team. For a run in places 2 and 3, last is
        // 3, which is greater than 2, so both teams lose the qualified flag, including the one
        // standing in place 2.
        const int last = int(m_order.indexOf(run.last())) + 1;
        for (TableRow &row : m_table.rows) {
            if (!run.contains(row.team))
                continue;
            row.drawnByLot = true;
            // Through only if every place the lot can give it is a qualifying one.
            if (last > kQualifyingPlaces)
                row.qualified = false;
        }
    }
    for (const QStringList &run : std::as_const(m_table.drawn)) {
        QStringList order;
        // Names are collected in table row order, which is the order the lot gave.
        for (TableRow &row : m_table.rows) {
            if (run.contains(row.team)) {
                order << row.team;
                row.placedByLot = true;
            }
        }
        m_table.notes << QStringLiteral("%1: in the order drawn by lot").arg(joinNames(order));
    }
}

} // namespace

QString GroupTable::teamInPlace(int position) const
{
    // Positions are 1-based. An unfinished group or an out-of-range position gives an empty
    // string, and so does a place still to be drawn by lot.
    if (!isFinished() || position < 1 || position > rows.size())
        return {};
    const TableRow &row = rows[position - 1];
    return row.drawnByLot ? QString() : row.team;
}

bool isGroup(const QString &round)
{
    // Only a single capital letter from A to H counts; "R16" or "a" does not.
    return round.size() == 1 && round.at(0) >= u'A' && round.at(0) <= u'H';
}

bool lotFits(const DrawnLot &lot, const QString &group, const QStringList &teams)
{
    // Equal size plus every team being in lot.order is the membership check. The order inside the
    // lot is not compared.
    if (lot.group != group || lot.order.size() != teams.size())
        return false;
    return std::all_of(teams.cbegin(), teams.cend(), [&](const QString &t) { return lot.order.contains(t); });
}

QList<GroupTable> groupTables(const QList<MatchRow> &rows, const QList<DrawnLot> &lots)
{
    // QMap keeps the keys sorted, so the tables come out in letter order. The pointers refer into
    // rows, which outlives every builder created here.
    QMap<QString, QList<const MatchRow *>> byGroup;
    for (const MatchRow &r : rows) {
        if (isGroup(r.round))
            byGroup[r.round] << &r;
    }
    QList<GroupTable> tables;
    for (auto it = byGroup.cbegin(); it != byGroup.cend(); ++it)
        tables << TableBuilder(it.key(), it.value(), lots).build();
    return tables;
}

} // namespace tournament
