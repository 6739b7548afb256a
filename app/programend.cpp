/*
 * Carries out the program's end: a CloseGuard over whatever the holders callback lists decides an
 * ordinary close through mayEnd, termination signals run endNow and the session's commit request
 * runs commitData. endNow makes every later question answer itself, stores and flushes each
 * source, writes what is still pending to the recovery file, reports on stderr and leaves the
 * event loop; offerRecoveredEdits reads that file back at the next start.
 */
#include "programend.h"

#include "data/content.h"
#include "data/datasource.h"
#include "data/recovery.h"
#include "terminationsignals.h"
#include "ui/closeguard.h"
#include "ui/editholder.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QSessionManager>
#include <QWidget>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {

// Nobody is there to answer while the program is told to end: every box answers at once, as
// Escape would, and opens nowhere.
class Unattended final : public Prompts {
public:
    // Prints one stderr line, with carriage returns and newlines made spaces, and gives the answer
    // that refuses: Ok when that is the only button, No for Yes/No, otherwise Cancel.
    Answer message(QWidget *, const QString &text, const QString &, Icon, Buttons buttons) override
    {
        std::fprintf(stderr, "vantaro2002: %s\n", qPrintable(QString(text).replace(u'\r', u' ').replace(u'\n', u' ')));
        return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return {};
    }
    std::optional<QColor> color(QWidget *, const QColor &) override { return std::nullopt; }
    int choose(QWidget *, const QString &, const QString &, Icon, const QStringList &buttons) override
    {
        return int(buttons.size()) - 1;
    }
    QStringList chooseOrder(QWidget *, const QString &, const QString &, const QStringList &) override { return {}; }
};

void print(const QString &line)
{
    std::fprintf(stderr, "vantaro2002: %s\n", qPrintable(line));
}

} // namespace

ProgramEnd::ProgramEnd(QWidget *mainWindow, Holders holders)
    : QObject(mainWindow)
    , m_window(mainWindow)
    , m_guard(new CloseGuard(mainWindow, std::move(holders),
                             {content::displayName(), QStringLiteral("Quit without saving"),
                              QStringLiteral("Cancel"), true}))
{
    offerRecoveredEdits(mainWindow);
    connect(new TerminationSignals(this), &TerminationSignals::received, this, &ProgramEnd::endNow);
#ifndef QT_NO_SESSIONMANAGER
    // Direct, so commitData runs inside the session manager's request while manager can still be
    // used to interact or cancel.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &ProgramEnd::commitData, Qt::DirectConnection);
#endif
}

bool ProgramEnd::mayEnd()
{
    return m_guard->mayClose();
}

void ProgramEnd::endNow()
{
    // A second signal while this one still stores or waits on a lock ends the process at once with
    // the exit code reached so far, skipping destructors.
    if (std::exchange(m_endingNow, true)) {
        // Told again while ending: everything that could be kept is kept; go now.
        std::fflush(stderr);
        ::_exit(m_exitCode);
    }
    // Static, so it outlives this call; from here on each message or choice asked for answers at
    // once instead of opening.
    static Unattended unattended;
    Prompts::setInstance(&unattended);
    // Why a write failed is said once below, for what the user will find at the next start; the
    // windows' own messages ("kept on screen") no longer hold.
    for (DataSource *source : m_guard->sources())
        disconnect(source, &DataSource::writeFailed, nullptr, nullptr);

    m_guard->storeAll();
    QList<RecoveredEdit> left;
    QStringList reasons;
    for (DataSource *source : m_guard->sources()) {
        // Waits up to finalLockWaitMs, 2000 ms, for each source still holding edits; three such
        // sources can wait about six seconds in all.
        if (source->hasPendingEdits())
            source->flushWaiting(finalLockWaitMs);
        const QList<RecoveredEdit> kept = source->pendingEditsForRecovery();
        if (kept.isEmpty())
            continue;
        left += kept;
        // The file name without its folder plus the last error; the same pair from two sources is
        // listed once.
        const QString reason = QStringLiteral("%1: %2").arg(QFileInfo(source->databaseName()).fileName(),
                                                            source->lastError());
        if (!reasons.contains(reason))
            reasons << reason;
    }
    const QStringList lost = m_guard->unsavedWithoutSources();
    for (const QString &line : lost)
        print(QStringLiteral("not saved %1").arg(line.mid(2)));
    // Edits the guard holds without a source are only printed, not put in the recovery file, yet
    // still give exitUnsaved, 3.
    if (!lost.isEmpty())
        m_exitCode = exitUnsaved;
    if (!left.isEmpty()) {
        m_exitCode = exitUnsaved;
        const QString path = recovery::filePath();
        const QString count = left.size() == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(left.size());
        QString error;
        if (recovery::add(path, left, &error)) {
            print(QStringLiteral("%1 could not be stored (%2); kept in %3 and offered at the next start.")
                      .arg(count, reasons.join(QStringLiteral("; ")), path));
        } else {
            // When the recovery file cannot take them, each edit is printed on its own line so
            // stderr still names it.
            print(QStringLiteral("%1 could not be stored (%2), nor kept: %3").arg(count, reasons.join(QStringLiteral("; ")), error));
            for (const RecoveredEdit &e : std::as_const(left))
                print(QStringLiteral("not saved %1").arg(recovery::describe(e)));
        }
    }
    std::fflush(stderr);
    // Everything was stored, kept in the recovery file or printed above; what the guard still
    // holds is dropped.
    m_guard->discardAll();
    // No window may keep the program now, nor ask anything: the windows that held edits go, and
    // the program leaves its event loops at once.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != m_window && dynamic_cast<EditHolder *>(w))
            w->deleteLater();
    }
    // This becomes what the event loop's exec returns: 0, or 3 when anything was left unsaved.
    QCoreApplication::exit(m_exitCode);
}

// Unlike endNow this may ask, but only when the manager allows interaction; otherwise unstored
// edits stay held and the session is not cancelled.
void ProgramEnd::commitData(QSessionManager &manager)
{
#ifndef QT_NO_SESSIONMANAGER
    // The session is ending: store everything now; ask only when the session manager lets us.
    m_guard->storeAll();
    for (DataSource *source : m_guard->sources()) {
        if (source->hasPendingEdits())
            source->flushWaiting(finalLockWaitMs);
    }
    if (m_guard->unsaved().isEmpty())
        return;
    if (manager.allowsInteraction()) {
        const bool mayEndNow = m_guard->settle();
        // Interaction is handed back once the answer is in; cancel() then asks the session manager
        // to stop ending the session.
        manager.release();
        if (!mayEndNow)
            manager.cancel();
    }
#else
    Q_UNUSED(manager);
#endif
}

void ProgramEnd::offerRecoveredEdits(QWidget *parent)
{
    const QString path = recovery::filePath();
    if (!QFileInfo::exists(path))
        return;
    const QString title = content::displayName();
    QList<RecoveredEdit> edits;
    QString error;
    // An unreadable file is reported and left as it is, so the next start meets it again.
    if (!recovery::read(path, &edits, &error)) {
        Prompts::instance().message(parent, QStringLiteral("The changes kept when the program last ended cannot be "
                                                           "read.\r%1")
                                                .arg(error),
                                    title, Prompts::Icon::Warning);
        return;
    }
    if (edits.isEmpty())
        return;
    QStringList lines;
    for (const RecoveredEdit &e : std::as_const(edits))
        lines << QStringLiteral("- %1").arg(recovery::describe(e));
    const QString count = edits.size() == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(edits.size());
    // The last button answers Escape and the close box: they must not throw the changes away.
    const int answer = Prompts::instance().choose(
        parent,
        QStringLiteral("When %1 last ended, %2 could not be stored:\r%3")
            .arg(title, count, lines.join(u'\r')),
        title, Prompts::Icon::Question,
        {QStringLiteral("Store them"), QStringLiteral("Discard them"), QStringLiteral("Decide later")});
    // apply returns the edits it could not store and only those are written back, so full success
    // empties the file; with 5 kept and 2 failing, the warning starts "2 of 5 changes could not be
    // stored".
    if (answer == 0) {
        QStringList problems;
        const QList<RecoveredEdit> left = recovery::apply(edits, &problems);
        if (!recovery::write(path, left, &error))
            problems << error;
        if (!left.isEmpty() || !problems.isEmpty()) {
            Prompts::instance().message(
                parent,
                QStringLiteral("%1 of %2 could not be stored:\r%3\rThey are kept in %4 and offered again at the "
                               "next start.")
                    .arg(left.size())
                    .arg(count, problems.join(u'\r'), path),
                title, Prompts::Icon::Warning);
        }
    } else if (answer == 1) {
        // Discard them empties the file; any other answer, Decide later included, leaves it for
        // the next start.
        if (!recovery::write(path, {}, &error))
            Prompts::instance().message(parent, error, title, Prompts::Icon::Warning);
    }
}
