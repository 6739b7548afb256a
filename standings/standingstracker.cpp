#include "standingstracker.h"

#include "data/database.h"
#include "data/datasource.h"

#include <QFileInfo>
#include <QTimer>

using namespace tournament;

StandingsTracker::StandingsTracker(DataSource *fixtures, const QString &db2Path, QObject *parent)
    : QObject(parent)
    , m_fixtures(fixtures)
    , m_db2Path(db2Path)
{
    // Runs inside the transaction that stores a result, so the teams it decides are stored with it.
    // A write that meets a lock is tried again, and the step with it: keep what the attempt decided
    // and take it only once that attempt is stored.
    m_fixtures->setWriteStep([this](Database &db, QString *error) {
        m_attemptSides.clear();
        return updateKnockoutTeams(db, error, &m_attemptSides);
    });
    connect(m_fixtures, &DataSource::editsWritten, this, [this] {
        m_writtenSides += m_attemptSides;
        m_attemptSides.clear();
        m_computed = false; // whoever asks next gets what is stored now
        // The write happens inside the grid's own handling of a row change: catch up afterwards.
        if (m_afterWritePending)
            return;
        m_afterWritePending = true;
        QTimer::singleShot(0, this, &StandingsTracker::afterWrite);
    });
}

const Standings &StandingsTracker::standings()
{
    if (!m_computed)
        recompute();
    return m_standings;
}

std::shared_ptr<Database> StandingsTracker::fixturesDatabase(QString *error) const
{
    if (std::shared_ptr<Database> db = m_fixtures->database())
        return db;
    // The grid could not open it: read it for the standings all the same, if it can be read.
    const Database::OpenResult opened =
        Database::open(m_fixtures->databaseName(), Database::Access::ReadOnly, DataSource::lockWaitMs);
    if (!opened.db)
        *error = opened.message;
    return opened.db;
}

Database::OpenResult StandingsTracker::openSummaries() const
{
    // As the windows' own data sources do: a lock is met at once, never waited out on the GUI thread.
    return Database::open(m_db2Path, Database::Access::ReadWrite, DataSource::lockWaitMs);
}

void StandingsTracker::recompute()
{
    m_computed = true;
    QList<MatchRow> rows;
    m_readError.clear();
    if (const std::shared_ptr<Database> db = fixturesDatabase(&m_readError))
        readMatches(*db, &rows, &m_readError);
    m_standings = computeStandings(rows);
    m_rows = rows;
    emit standingsChanged();
}

void StandingsTracker::afterWrite()
{
    m_afterWritePending = false;
    const QList<KnockoutSide> sides = m_writtenSides;
    m_writtenSides.clear();
    m_fixtures->reloadValues(); // the write step changed rows 49-64 under the grid
    updateSummaryTeams(sides);
    recompute();
}

void StandingsTracker::updateSummaryTeams(const QList<KnockoutSide> &sides)
{
    if (sides.isEmpty())
        return;
    QString error;
    const Database::OpenResult db2 = openSummaries();
    if (db2.status != Database::Status::Ok)
        error = db2.message;
    else
        tournament::updateSummaryTeams(*db2.db, sides, &error);
    if (!error.isEmpty())
        report(QStringLiteral("The team names of the knockout Match Summaries could not be filled in.\n%1").arg(error));
}

void StandingsTracker::report(const QString &message)
{
    // A missing DB2.mdb would otherwise say so again with every result stored.
    if (m_reported.contains(message))
        return;
    m_reported << message;
    emit problem(message);
}

void StandingsTracker::bringUpToDate()
{
    QString error;
    const std::shared_ptr<Database> db1 = m_fixtures->database();
    if (db1 && !db1->isReadOnly()) {
        const Database::OpenResult db2 = openSummaries();
        Database *summaries = db2.status == Database::Status::Ok ? db2.db.get() : nullptr;
        if (!bringKnockoutTeamsUpToDate(*db1, summaries, &error))
            report(error);
        m_fixtures->reloadValues();
    }
    recompute();
}

bool StandingsTracker::fill2002Results(FillReport *report, QString *error)
{
    const std::shared_ptr<Database> db1 = m_fixtures->database();
    if (!db1) {
        *error = m_fixtures->lastError().isEmpty() ? QStringLiteral("The fixtures are not open.")
                                                   : m_fixtures->lastError();
        return false;
    }
    const Database::OpenResult db2 = openSummaries();
    Database *summaries = db2.status == Database::Status::Ok ? db2.db.get() : nullptr;
    const bool filled = tournament::fill2002Results(*db1, summaries, report, error);
    if (filled && !summaries)
        report->skipped << QStringLiteral("The Match Summaries were not filled in: %1").arg(db2.message);
    m_fixtures->reloadValues();
    recompute();
    return filled;
}
