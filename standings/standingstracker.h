// Keeps the standings in step with Table1. A result stored from the grid brings the knockout
// teams of Table1 up to date in the same transaction; after it the standings are computed
// again, the Match Summary team names in DB2.mdb follow and the grid shows the new teams.
#pragma once

#include "data/database.h"
#include "tournament/results2002.h"
#include "tournament/store.h"
#include "tournament/tournament.h"

#include <QObject>
#include <memory>

class Database;
class DataSource;

class StandingsTracker : public QObject {
    Q_OBJECT
public:
    // fixtures: the main window's data source over Table1 of DB1.mdb; db2Path: DB2.mdb.
    StandingsTracker(DataSource *fixtures, const QString &db2Path, QObject *parent = nullptr);

    // The standings of what Table1 holds; computed the first time they are asked for.
    const tournament::Standings &standings();
    // Table1's rows the standings were computed from.
    const QList<tournament::MatchRow> &rows()
    {
        standings();
        return m_rows;
    }
    // Why Table1 could not be read the last time, empty when it was.
    QString readError() const { return m_readError; }

    // At start-up: the knockout teams of Table1 and DB2.mdb brought up to date (nothing is
    // written when they are), then the standings computed.
    void bringUpToDate();
    // "Fill in the 2002 results": the caller stores the grid's edits first. False with a message.
    bool fill2002Results(tournament::FillReport *report, QString *error);

signals:
    void standingsChanged();
    // Something the user should know about that no action of theirs is waiting on; each
    // message once a run.
    void problem(const QString &message);

private:
    std::shared_ptr<Database> fixturesDatabase(QString *error) const;
    Database::OpenResult openSummaries() const;
    void afterWrite();
    void recompute();
    void updateSummaryTeams(const QList<tournament::KnockoutSide> &sides);
    void report(const QString &message);

    DataSource *m_fixtures;
    QString m_db2Path;
    tournament::Standings m_standings;
    QList<tournament::MatchRow> m_rows;
    bool m_computed = false;
    QString m_readError;
    QList<tournament::KnockoutSide> m_attemptSides; // what the write step of the current attempt decided
    QList<tournament::KnockoutSide> m_writtenSides; // what stored writes decided, not yet in DB2.mdb
    bool m_afterWritePending = false;
    QStringList m_reported;
};
