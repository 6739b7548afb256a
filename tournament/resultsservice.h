// The results service, between the databases and the pages: it reads Table1 once per change and
// keeps its rows and everything they decide (group tables, bracket, lots drawn, marked knockout
// matches). It owns the step that stores a typed result together with what the result decides, so
// every page and the command line read the same rows the same way, and no page needs another.
//
// Use: read() (or ensureRead()) once; matches() and standings() for what to show, changed() for
// when to show it again; the change functions for what the user decides; openMatchSummary() to
// ask the window for a match's summary. No widgets.
#pragma once

#include "results2002.h"
#include "store.h"
#include "tournament.h"

#include "data/database.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class DataSource;
class QTimer;

namespace tournament {

class ResultsService : public QObject {
    Q_OBJECT
public:
    // db2Path may be empty: no Match Summary is then read or written.
    ResultsService(const QString &db1Path, const QString &db2Path, QObject *parent = nullptr);
    ~ResultsService() override;

    // --- Set-up
    // The window's data source over Table1 (the grid's): a result it stores brings the knockout
    // teams, the marks and the lots up to date in the same transaction, and the values the service
    // writes into Table1 are shown in it without reading Table1 again.
    void attachFixtures(DataSource *fixtures);
    // How long a statement waits for another program's lock: by default short enough that the
    // window never stalls (a read is tried again from the event loop); the command line waits longer.
    void setLockWait(int ms) { m_lockWait = ms; }
    // Whether a read that met a lock is tried again from the event loop (the window) or simply
    // fails (the command line, which has no event loop to wait in).
    void setRetryReads(bool retry) { m_retryReads = retry; }
    // Never writes (exports): DB1.mdb is opened read-only and nothing is brought up to date on disk.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Stores edits an editor still holds (the grid's cell being typed), so that whatever shows,
    // prints or exports the results shows them. True when nothing is left unstored.
    void setEditStore(std::function<bool()> store) { m_editStore = std::move(store); }
    bool storeEdits();
    // Stores what an open Match Summary holds, so that the fill counts it as typed. True when
    // nothing is left unstored (the window says why otherwise).
    void setSummaryEditStore(std::function<bool()> store) { m_summaryEditStore = std::move(store); }
    bool storeSummaryEdits() { return !m_summaryEditStore || m_summaryEditStore(); }

    // --- Reading
    // Reads DB1.mdb now and brings what is stored up to date (knockout teams, marks, lots, the
    // team names of the knockout Match Summaries), writing only what is not. A read that meets a
    // lock is tried again from the event loop until it succeeds (isWaiting()). False, with
    // readError(), when it did not read. Also the way to follow another program's change of DB1.mdb.
    bool read();
    // Reads unless it has read or is waiting for a lock to end.
    bool ensureRead();
    bool isRead() const { return m_read; }
    bool isWaiting() const { return m_waiting; }
    QString readError() const { return m_readError; }

    const QList<MatchRow> &matches() const { return m_data.rows; }
    const MatchRow *match(int number) const;
    const Standings &standings() const { return m_standings; }

    // --- Changes: each stored in one transaction with what it decides; false with a message.
    // The 2002 results into every empty Result, then the record into the empty boxes of every
    // Match Summary whose teams are those of 2002 (line-ups, score sheets, referee, attendance).
    bool fill2002Results(FillReport *report, QString *error);
    // The order drawn by lot for teams of a group level on everything (GroupTable::toDraw), and
    // its undoing (GroupTable::drawn).
    bool drawLot(const QString &group, const QStringList &order, QString *error);
    bool undoLot(const QString &group, const QStringList &teams, QString *error);
    // A marked knockout match (Standings::marked): keep what was typed for the teams it has now,
    // or empty its result, its Match Summary then taking the team names it has now.
    bool keepTyped(int match, QString *error);
    bool clearTyped(int match, QString *error);
    // Why the Match Summary team names could not follow the last change, empty when they did.
    QString summaryError() const { return m_summaryError; }

    // Asks whoever shows Match Summaries (the main window) to open this match's.
    void openMatchSummary(int match) { emit matchSummaryRequested(match); }

signals:
    // matches(), standings() or the reading state changed.
    void changed();
    void matchSummaryRequested(int match);
    // The fill wrote into the Match Summaries: an open one shows them again, the scorers follow.
    void summariesWritten();
    // Something the user should know about that no action of theirs waits on; each message once.
    void problem(const QString &message);

private:
    struct Step;
    enum class Notify { Now, Later };

    Database *db1(QString *error, bool *locked = nullptr);
    bool fill2002Summaries(FillReport *report, QString *error);
    Database *writableDb1(QString *error);
    bool runStep(Database &db1, Step *step, QString *error, bool write);
    bool updateMarks(Database &db1, Step *step, const Bracket &bracket, QString *error, bool write);
    bool dropLots(Database &db1, Step *step, const QList<GroupTable> &groups, QString *error, bool write);
    bool holdsSummaryEntries(int match, const QString (&filled)[2], const QString (&now)[2]);
    // DB2.mdb, opened once for a change (its step and what follows it); null when it cannot be.
    Database *summaries();
    bool change(const std::function<bool(Database &, QString *)> &work, QString *error, bool sweepSummaries = false);
    // change() without reading first: the write itself, with the step that follows every change.
    bool store(const std::function<bool(Database &, QString *)> &work, QString *error, bool sweepSummaries);
    void adopt(Step &&step, Notify notify, bool sweepSummaries = false);
    void finishChange();
    void waitForLock();
    void report(const QString &message);

    QString m_db1Path;
    QString m_db2Path;
    int m_lockWait;
    bool m_readOnly = false;
    bool m_retryReads = true;
    std::shared_ptr<Database> m_db1;
    std::optional<Database::OpenResult> m_db2; // for the change under way, closed after it
    QPointer<DataSource> m_fixtures;
    std::function<bool()> m_editStore;
    std::function<bool()> m_summaryEditStore;

    ResultsData m_data;
    Standings m_standings;
    bool m_read = false;
    bool m_waiting = false;
    QString m_readError;
    QTimer *m_retry;

    std::unique_ptr<Step> m_attempt;   // what the grid's write step decided, until it is stored
    bool m_finishPending = false;
    QList<MatchRow> m_shownRows;       // what the grid was last given
    QList<KnockoutSide> m_summarySides; // sides whose Match Summary names should follow
    QString m_summaryError;
    QStringList m_reported;
};

} // namespace tournament
