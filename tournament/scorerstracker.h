// Keeps the top scorers in step with what is stored: every Match Summary's score sheets and
// line-ups in DB2.mdb, read against the squads in DB1.mdb. A summary stored by its window, a
// squad edit or "Fill in the 2002 results" marks them out of date; they are read again once,
// on the next turn of the event loop, and whoever shows them is told.
#pragma once

#include "tournament/scorers.h"
#include "tournament/squads.h"

#include <QObject>

class ScorersTracker : public QObject {
    Q_OBJECT
public:
    ScorersTracker(const QString &db1Path, const QString &db2Path, QObject *parent = nullptr);

    // What is stored now; read the first time it is asked for after a change.
    const tournament::Scorers &scorers();
    const tournament::Squads &squads();
    // Why the files could not be read the last time, empty when they were.
    QString readError();

    // Something was stored that the scorers follow.
    void invalidate();

signals:
    void scorersChanged();

private:
    void read();

    QString m_db1Path;
    QString m_db2Path;
    tournament::Scorers m_scorers;
    tournament::Squads m_squads;
    QString m_readError;
    bool m_current = false;
    bool m_notifyPending = false;
};
