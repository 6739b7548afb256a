#include "resultsservice.h"

#include "record2002.h"
#include "squads.h"

#include "data/database.h"
#include "data/datasource.h"

#include <QFileInfo>
#include <QSet>
#include <QTimer>

namespace tournament {

namespace {

// A read that met a lock is tried again this often, for as long as it takes.
constexpr int kReadRetryMs = 250;

const QString kTable1 = QStringLiteral("Table1");

const MatchRow *findRow(const QList<MatchRow> &rows, int number)
{
    for (const MatchRow &r : rows) {
        if (r.number == number)
            return &r;
    }
    return nullptr;
}

// The teams a knockout row holds once the sides are written.
void applySides(QList<MatchRow> &rows, const QList<KnockoutSide> &sides)
{
    for (const KnockoutSide &s : sides) {
        for (MatchRow &r : rows) {
            if (r.number == s.match)
                (s.side == 1 ? r.team : r.opponent) = s.after;
        }
    }
}

bool sameTyped(const TypedFor &a, const TypedFor &b)
{
    return a.match == b.match && a.team == b.team && a.opponent == b.opponent;
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

// What one reading of DB1.mdb decided: the data as it stands after the step's writes, the
// standings, and the 32 knockout sides with what Table1 held before.
struct ResultsService::Step {
    ResultsData data;
    QList<MatchRow> asRead; // Table1's rows before the step wrote anything
    Standings standings;
    QList<KnockoutSide> sides;
    int writesNeeded = 0; // writes a step that must not write left undone
};

ResultsService::ResultsService(const QString &db1Path, const QString &db2Path, QObject *parent)
    : QObject(parent)
    , m_db1Path(db1Path)
    , m_db2Path(db2Path)
    , m_lockWait(DataSource::lockWaitMs)
    , m_retry(new QTimer(this))
{
    m_retry->setSingleShot(true);
    m_retry->setInterval(kReadRetryMs);
    connect(m_retry, &QTimer::timeout, this, &ResultsService::read);
}

ResultsService::~ResultsService()
{
    if (m_fixtures)
        m_fixtures->setWriteStep({});
}

void ResultsService::attachFixtures(DataSource *fixtures)
{
    m_fixtures = fixtures;
    // Runs inside the transaction that stores the grid's edit. A write that meets a lock is tried
    // again, the step with it: what an attempt decided is taken only once that attempt is stored.
    fixtures->setWriteStep([this](Database &db, QString *error) {
        m_attempt = std::make_unique<Step>();
        return runStep(db, m_attempt.get(), error, true);
    });
    connect(fixtures, &DataSource::editsWritten, this, [this] {
        if (std::unique_ptr<Step> step = std::move(m_attempt))
            adopt(std::move(*step), Notify::Later); // the grid is still handling its row change
    });
}

bool ResultsService::storeEdits()
{
    return !m_editStore || m_editStore();
}

const MatchRow *ResultsService::match(int number) const
{
    return findRow(m_data.rows, number);
}

Database *ResultsService::db1(QString *error, bool *locked)
{
    if (m_db1)
        return m_db1.get();
    const Database::OpenResult opened = Database::open(
        m_db1Path, m_readOnly ? Database::Access::ReadOnly : Database::Access::ReadWrite, m_lockWait);
    if (!opened.db) {
        *error = opened.message;
        if (locked)
            *locked = opened.locked;
        return nullptr;
    }
    m_db1 = opened.db;
    return m_db1.get();
}

Database *ResultsService::writableDb1(QString *error)
{
    if (m_readOnly) {
        *error = QStringLiteral("The results are open for reading only.");
        return nullptr;
    }
    // Opened read-only, the file may have become writable since (remounted, permissions changed).
    if (m_db1 && m_db1->isReadOnly() && Database::canWrite(m_db1Path))
        m_db1.reset();
    return db1(error);
}

bool ResultsService::read()
{
    m_retry->stop();
    QString error;
    bool locked = false;
    Database *db = db1(&error, &locked);
    Step step;
    if (db && readResultsData(*db, &step.data, &error, &locked) && runStep(*db, &step, &error, false)) {
        if (step.writesNeeded == 0 || m_readOnly || db->isReadOnly()) {
            adopt(std::move(step), Notify::Now, true);
            return true;
        }
        // Table1 is behind what its results decide (another program typed them): bring it up to date.
        if (store([](Database &, QString *) { return true; }, &error, true))
            return true;
        report(QStringLiteral("The knockout teams could not be stored in %1: %2").arg(fileName(m_db1Path), error));
        adopt(std::move(step), Notify::Now, true); // shown as they should be all the same
        return true;
    }
    if (locked && m_retryReads) {
        waitForLock();
        return false;
    }
    const bool was = m_read || m_waiting || m_readError != error;
    m_read = false;
    m_waiting = false;
    m_readError = error;
    if (was)
        emit changed();
    return false;
}

bool ResultsService::ensureRead()
{
    return m_read || (!m_waiting && read());
}

void ResultsService::waitForLock()
{
    const bool was = m_waiting;
    m_read = false;
    m_waiting = true;
    m_readError = QStringLiteral("Waiting for %1: another program is using it. The results follow as soon as it can "
                                 "be read.")
                      .arg(fileName(m_db1Path));
    m_retry->start();
    if (!was)
        emit changed();
}

// Reads DB1.mdb inside the caller's transaction (or, when it must not write, outside any) and works
// out what the rows decide; writes, when it may, only what is not stored yet: the knockout sides
// that changed, the marks, the lots that no longer fit.
bool ResultsService::runStep(Database &db, Step *step, QString *error, bool write)
{
    if (write && !readResultsData(db, &step->data, error))
        return false;
    ResultsData &d = step->data;
    step->asRead = d.rows;
    // The knockout teams written below change no standing: it is made of results alone.
    step->standings = computeStandings(d.rows, d.lots);
    const Standings &resolved = step->standings;
    step->sides = knockoutSides(d.rows, resolved.bracket);
    for (const KnockoutSide &s : std::as_const(step->sides))
        step->writesNeeded += s.changed() ? 1 : 0;
    if (write && !writeKnockoutSides(db, step->sides, error))
        return false;
    applySides(d.rows, step->sides);
    if (!updateMarks(db, step, resolved.bracket, error, write) || !dropLots(db, step, resolved.groups, error, write))
        return false;
    markTypedFor(step->standings, d.typedFor);
    return true;
}

Database *ResultsService::summaries()
{
    if (m_db2Path.isEmpty())
        return nullptr;
    if (!m_db2)
        m_db2 = Database::open(m_db2Path, m_readOnly ? Database::Access::ReadOnly : Database::Access::ReadWrite,
                               m_lockWait);
    return m_db2->db.get();
}

bool ResultsService::holdsSummaryEntries(int match, const QString (&filled)[2], const QString (&now)[2])
{
    Database *db2 = summaries();
    if (!db2)
        return m_db2 && m_db2->locked; // what cannot be read now may hold entries; a missing file holds none
    return summaryEntries(*db2, match, filled, now) != SummaryEntries::None;
}

// The marks of knockout matches whose typed result or Match Summary may belong to other teams.
bool ResultsService::updateMarks(Database &db, Step *step, const Bracket &bracket, QString *error, bool write)
{
    ResultsData &d = step->data;
    QList<TypedFor> marks;
    for (const KnockoutMatch &m : bracket.matches) {
        const MatchRow *row = findRow(d.rows, m.number);
        const auto sideOf = [&](int side) {
            for (const KnockoutSide &s : std::as_const(step->sides)) {
                if (s.match == m.number && s.side == side)
                    return s;
            }
            return KnockoutSide{};
        };
        const KnockoutSide first = sideOf(1), second = sideOf(2);
        const auto stored = std::find_if(d.typedFor.cbegin(), d.typedFor.cend(),
                                         [&](const TypedFor &t) { return t.match == m.number; });
        std::optional<TypedFor> mark;
        if (stored != d.typedFor.cend())
            mark = *stored;
        if (row) {
            const MatchRow *before = findRow(m_data.rows, m.number); // as this service last knew it
            const QString filled[2]{first.before, second.before};
            const QString now[2]{first.after, second.after};
            if (before && before->result != row->result) {
                // Typed now: for the teams it has, or marked while they are not known.
                if (isBlankResult(row->result)) {
                    if (mark && !holdsSummaryEntries(m.number, filled, now))
                        mark.reset();
                } else if (m.teamsKnown()) {
                    mark.reset();
                } else if (!mark) {
                    mark = TypedFor{m.number, first.after, second.after};
                }
            } else if ((first.changed() || second.changed()) && !mark
                       && (!isBlankResult(row->result) || holdsSummaryEntries(m.number, filled, now))) {
                mark = TypedFor{m.number, first.before, second.before};
            }
        }
        if (mark && typedForTeamsOf(*mark, m))
            mark.reset(); // the teams are those it was typed for again
        const bool drop = stored != d.typedFor.cend() && !mark;
        const bool add = mark && (stored == d.typedFor.cend() || !sameTyped(*stored, *mark));
        if (drop || add) {
            ++step->writesNeeded;
            if (write && !(drop ? deleteTypedFor(db, m.number, error) : insertTypedFor(db, *mark, error)))
                return false;
        }
        if (mark)
            marks << *mark;
    }
    d.typedFor = marks;
    return true;
}

// A lot counts only while exactly its teams are level on everything: one that no longer fits is
// dropped by itself.
bool ResultsService::dropLots(Database &db, Step *step, const QList<GroupTable> &groups, QString *error, bool write)
{
    QList<DrawnLot> kept;
    for (const DrawnLot &lot : std::as_const(step->data.lots)) {
        const bool fits = std::any_of(groups.cbegin(), groups.cend(), [&](const GroupTable &g) {
            return std::any_of(g.drawn.cbegin(), g.drawn.cend(),
                               [&](const QStringList &run) { return lotFits(lot, g.group, run); });
        });
        const bool duplicate = std::any_of(kept.cbegin(), kept.cend(), [&](const DrawnLot &k) {
            return k.group == lot.group && lotFits(lot, k.group, k.order);
        });
        if (fits && !duplicate) {
            kept << lot;
            continue;
        }
        ++step->writesNeeded;
        if (write && !deleteLot(db, lot, error))
            return false;
    }
    step->data.lots = kept;
    return true;
}

bool ResultsService::change(const std::function<bool(Database &, QString *)> &work, QString *error,
                            bool sweepSummaries)
{
    // What the change decides (a knockout result typed for the teams it has now, or before they
    // were known) is judged against the rows as they were before it.
    if (!m_read && !read()) {
        *error = m_readError;
        return false;
    }
    return store(work, error, sweepSummaries);
}

bool ResultsService::store(const std::function<bool(Database &, QString *)> &work, QString *error,
                           bool sweepSummaries)
{
    Database *db = writableDb1(error);
    if (!db)
        return false;
    Step step;
    const bool stored = db->transaction(error, [&](QString *err) { return work(*db, err) && runStep(*db, &step, err, true); });
    if (!stored) {
        if (db->lastFailureWasBusy())
            *error = QStringLiteral("Another program is using %1 (%2). Nothing was changed: try again when it has "
                                    "finished.")
                         .arg(fileName(m_db1Path), *error);
        return false;
    }
    adopt(std::move(step), Notify::Now, sweepSummaries);
    return true;
}

void ResultsService::adopt(Step &&step, Notify notify, bool sweepSummaries)
{
    if (!m_read && m_shownRows.isEmpty())
        m_shownRows = step.asRead; // what the grid read for itself
    for (const KnockoutSide &s : std::as_const(step.sides)) {
        // After a read, every known team's summary may still lack its name; after a change, only
        // the sides that changed need a look.
        if (s.changed() || (sweepSummaries && s.isKnown()))
            m_summarySides << s;
    }
    m_data = std::move(step.data);
    m_standings = std::move(step.standings);
    m_read = true;
    m_waiting = false;
    m_readError.clear();
    m_retry->stop();
    if (notify == Notify::Now) {
        finishChange();
    } else if (!std::exchange(m_finishPending, true)) {
        QTimer::singleShot(0, this, &ResultsService::finishChange);
    }
}

// The grid shows what the change wrote, the Match Summaries follow the knockout teams, and
// whoever shows the results is told.
void ResultsService::finishChange()
{
    m_finishPending = false;
    if (m_fixtures) {
        for (const MatchRow &r : std::as_const(m_data.rows)) {
            const MatchRow *shown = findRow(m_shownRows, r.number);
            if (shown && shown->team == r.team && shown->opponent == r.opponent && shown->result == r.result)
                continue;
            m_fixtures->takeStoredValues(kTable1, m_data.rowids.value(r.number),
                                         {{QStringLiteral("Team"), r.team},
                                          {QStringLiteral("Oponent"), r.opponent},
                                          {QStringLiteral("Result"), r.result}});
        }
    }
    m_shownRows = m_data.rows;

    const QList<KnockoutSide> sides = std::exchange(m_summarySides, {});
    m_summaryError.clear();
    if (!sides.isEmpty() && !m_readOnly && !m_db2Path.isEmpty()) {
        Database *db2 = summaries();
        if (!db2 || db2->isReadOnly())
            m_summaryError = m_db2->message;
        else
            updateSummaryTeams(*db2, sides, &m_summaryError);
        if (!m_summaryError.isEmpty())
            report(QStringLiteral("The team names of the knockout Match Summaries could not be filled in.\n%1")
                       .arg(m_summaryError));
    }
    m_db2.reset();
    emit changed();
}

void ResultsService::report(const QString &message)
{
    // A missing DB2.mdb would otherwise say so again with every result stored.
    if (m_reported.contains(message))
        return;
    m_reported << message;
    emit problem(message);
}

bool ResultsService::fill2002Results(FillReport *report, QString *error)
{
    *report = FillReport{};
    const bool stored = change(
        [&](Database &db, QString *err) {
            ResultsData d;
            if (!readResultsData(db, &d, err))
                return false;
            for (const int match : fill2002(d.rows, d.lots, report)) {
                if (!db.exec(QStringLiteral("UPDATE Table1 SET Result = ? WHERE Nu = ?"),
                             {findRow(d.rows, match)->result, match}, err))
                    return false;
            }
            return true;
        },
        error);
    if (!stored) {
        *report = FillReport{};
        *error = QStringLiteral("The 2002 results could not be stored in %1: %2").arg(fileName(m_db1Path), *error);
        return false;
    }
    report->resultsStored = true;
    if (!m_summaryError.isEmpty()) {
        *error = QStringLiteral("The 2002 results were filled in, but the team names of the Match Summaries could not "
                                "be stored in %1: %2")
                     .arg(fileName(m_db2Path), m_summaryError);
        return false;
    }
    const bool filled = fill2002Summaries(report, error);
    emit summariesWritten();
    return filled;
}

bool ResultsService::fill2002Summaries(FillReport *report, QString *error)
{
    if (m_db2Path.isEmpty())
        return true;
    const Database::OpenResult db2 = Database::open(m_db2Path, Database::Access::ReadWrite, m_lockWait);
    if (!db2.db || db2.db->isReadOnly()) {
        report->skipped << QStringLiteral("The Match Summaries were not filled in: %1")
                               .arg(db2.db ? QStringLiteral("%1 is read-only.").arg(fileName(m_db2Path)) : db2.message);
        return true;
    }
    Squads squads;
    SummaryFillReport summaries;
    Database *db = db1(error);
    if (!db || !readSquads(*db, &squads, &report->skipped, error)
        || !tournament::fill2002Summaries(*db2.db, m_data.rows, squads, &summaries, error)) {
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

bool ResultsService::drawLot(const QString &group, const QStringList &order, QString *error)
{
    const auto g = std::find_if(m_standings.groups.cbegin(), m_standings.groups.cend(),
                                [&](const GroupTable &t) { return t.group == group; });
    const DrawnLot lot{group, order};
    const bool level = g != m_standings.groups.cend()
                       && QSet<QString>(order.cbegin(), order.cend()).size() == order.size()
                       && std::any_of(g->toDraw.cbegin(), g->toDraw.cend(),
                                      [&](const QStringList &run) { return lotFits(lot, group, run); });
    if (!level) {
        *error = QStringLiteral("%1 are not level on everything in Group %2 any more: there is no lot to draw.")
                     .arg(order.join(QStringLiteral(", ")), group);
        return false;
    }
    return change([&](Database &db, QString *err) { return insertLot(db, lot, err); }, error);
}

bool ResultsService::undoLot(const QString &group, const QStringList &teams, QString *error)
{
    QList<DrawnLot> drawn;
    for (const DrawnLot &lot : std::as_const(m_data.lots)) {
        if (lotFits(lot, group, teams))
            drawn << lot;
    }
    if (drawn.isEmpty()) {
        *error = QStringLiteral("No lot is drawn for %1 in Group %2.").arg(teams.join(QStringLiteral(", ")), group);
        return false;
    }
    return change(
        [&](Database &db, QString *err) {
            return std::all_of(drawn.cbegin(), drawn.cend(), [&](const DrawnLot &lot) { return deleteLot(db, lot, err); });
        },
        error);
}

bool ResultsService::keepTyped(int match, QString *error)
{
    const KnockoutMatch *m = m_standings.bracket.match(match);
    if (!m || !m_standings.marked.contains(match)) {
        *error = QStringLiteral("Match %1 is not marked.").arg(match);
        return false;
    }
    if (!m->teamsKnown()) {
        *error = QStringLiteral("The teams of match %1 are not known yet: what was typed can be kept once they are.")
                     .arg(match);
        return false;
    }
    return change([&](Database &db, QString *err) { return deleteTypedFor(db, match, err); }, error);
}

bool ResultsService::clearTyped(int match, QString *error)
{
    if (!m_standings.marked.contains(match)) {
        *error = QStringLiteral("Match %1 is not marked.").arg(match);
        return false;
    }
    const bool cleared = change(
        [&](Database &db, QString *err) {
            return db.exec(QStringLiteral("UPDATE Table1 SET Result = NULL WHERE Nu = ?"), {match}, err)
                   && deleteTypedFor(db, match, err);
        },
        error);
    if (!cleared || m_db2Path.isEmpty())
        return cleared;
    // The summary's team names were typed for the old teams too: they take the teams it has now.
    const KnockoutMatch *m = m_standings.bracket.match(match);
    const Database::OpenResult db2 = Database::open(m_db2Path, Database::Access::ReadWrite, m_lockWait);
    QString summaryError = db2.message;
    if (db2.status == Database::Status::Ok && m
        && resetSummaryTeams(*db2.db, match, m->first.team, m->second.team, &summaryError))
        return true;
    if (db2.status == Database::Status::Missing)
        return true; // no summary to put the names in
    *error = QStringLiteral("The result of match %1 was cleared, but the team names of its Match Summary could not "
                            "be stored in %2: %3")
                 .arg(match)
                 .arg(fileName(m_db2Path), summaryError);
    return false;
}

} // namespace tournament
