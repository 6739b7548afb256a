/*
 * Caches the scorers and squads and reads them again only when asked after a change. invalidate
 * clears m_current and queues a single scorersChanged for the next event-loop turn. Each accessor
 * calls read, which does work only when m_current was false.
 */
#include "scorerstracker.h"

#include "data/database.h"
#include "data/datasource.h"

#include <QTimer>

using namespace tournament;

ScorersTracker::ScorersTracker(const QString &db1Path, const QString &db2Path, QObject *parent)
    : QObject(parent)
    , m_db1Path(db1Path)
    , m_db2Path(db2Path)
{
}

const Scorers &ScorersTracker::scorers()
{
    read();
    return m_scorers;
}

const Squads &ScorersTracker::squads()
{
    read();
    return m_squads;
}

QString ScorersTracker::readError()
{
    read();
    return m_readError;
}

void ScorersTracker::invalidate()
{
    // std::exchange returns the previous flag, so only the first invalidate before the timer fires
    // queues a signal; the timer's lambda clears the flag again.
    m_current = false;
    // Several stores in one go (the fill, a window closing) are told once.
    if (std::exchange(m_notifyPending, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_notifyPending = false;
        emit scorersChanged();
    });
}

void ScorersTracker::read()
{
    // The flag is set before reading, so a failed read is not tried again until the next
    // invalidate; the scorers and squads cleared below stay empty, and readError keeps that
    // failure.
    if (std::exchange(m_current, true))
        return;
    m_scorers = Scorers{};
    m_squads.clear();
    m_readError.clear();
    // Read-only and never waiting out another program's lock on the GUI thread.
    const Database::OpenResult db1 = Database::open(m_db1Path, Database::Access::ReadOnly, DataSource::lockWaitMs);
    const Database::OpenResult db2 = Database::open(m_db2Path, Database::Access::ReadOnly, DataSource::lockWaitMs);
    if (!db1.db || !db2.db) {
        // When both files fail, db1's message is the one kept.
        m_readError = !db1.db ? db1.message : db2.message;
        return;
    }
    QStringList problems;
    QList<MatchSummary> summaries;
    if (!readSquads(*db1.db, &m_squads, &problems, &m_readError) || !readSummaries(*db2.db, &summaries, &m_readError))
        return;
    m_scorers = computeScorers(summaries, m_squads);
    m_scorers.unread = problems + m_scorers.unread;
}
