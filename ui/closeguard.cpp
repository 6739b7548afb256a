/*
 * Decides whether a window holding unsaved edits may close. mayClose asks every holder to store.
 * While a write is still within its first retries, it refuses the close, shows a busy cursor and
 * waits. writeEnded, connected to each source's editsWritten and writeStalled signals, ends that
 * wait and closes the window itself once settle agrees. settle lists what failed and offers "Save
 * again" (mayClose anew), letting go (discardAll) or keeping it. m_closeApproved lets the close
 * that writeEnded starts pass without storing again.
 */
#include "closeguard.h"

#include "data/datasource.h"
#include "editholder.h"
#include "prompts.h"

#include <QFileInfo>
#include <QWidget>
#include <utility>

CloseGuard::CloseGuard(QWidget *window, Holders holders, Question question)
    : QObject(window)
    , m_window(window)
    , m_holders(std::move(holders))
    , m_question(std::move(question))
{
}

CloseGuard::CloseGuard(QWidget *window, EditHolder *holder)
    : CloseGuard(window, [holder] { return QList<EditHolder *>{holder}; },
                 {QString(), QStringLiteral("Discard the changes"), QStringLiteral("Keep editing"), false})
{
}

QList<DataSource *> CloseGuard::sources() const
{
    QList<DataSource *> all;
    for (EditHolder *holder : m_holders())
        all << holder->editSources();
    return all;
}

void CloseGuard::storeAll()
{
    m_failedWithoutSources.clear();
    for (EditHolder *holder : m_holders()) {
        // Only failed holders without sources are remembered here; one with sources is found again
        // in unsaved() through hasPendingEdits.
        if (!holder->storeEdits() && holder->editSources().isEmpty())
            m_failedWithoutSources << holder;
    }
}

QStringList CloseGuard::unsaved() const
{
    QStringList lines;
    for (EditHolder *holder : m_holders()) {
        const QString name = holder->editsName();
        for (DataSource *source : holder->editSources()) {
            if (source->hasPendingEdits())
                lines << QStringLiteral("- %1 (%2): %3")
                             .arg(name, QFileInfo(source->databaseName()).fileName(), source->lastError());
        }
        if (m_failedWithoutSources.contains(holder))
            lines << withoutSource(holder);
    }
    return lines;
}

QString CloseGuard::withoutSource(EditHolder *holder)
{
    const QString name = holder->editsName();
    return QStringLiteral("- %1").arg(name.isEmpty() ? QStringLiteral("changes on an open page") : name);
}

QStringList CloseGuard::unsavedWithoutSources() const
{
    QStringList lines;
    for (EditHolder *holder : m_failedWithoutSources)
        lines << withoutSource(holder);
    return lines;
}

void CloseGuard::discardAll()
{
    for (DataSource *source : sources())
        source->discardEdits();
    // The sources' edits are discarded, but holders without sources are only forgotten here.
    m_failedWithoutSources.clear();
}

bool CloseGuard::waitsForRetry() const
{
    // A write still within its first retries may land any moment; one retried for long is asked about.
    const QList<DataSource *> all = sources();
    return std::any_of(all.cbegin(), all.cend(), [](DataSource *s) { return s->isRetrying() && !s->isStalled(); });
}

void CloseGuard::watch()
{
    for (DataSource *source : sources()) {
        // UniqueConnection matters because watch runs on every close attempt; a repeated connect
        // would run the slot twice.
        connect(source, &DataSource::writeFailed, this, &CloseGuard::failureTold, Qt::UniqueConnection);
        connect(source, &DataSource::editsWritten, this, &CloseGuard::writeEnded, Qt::UniqueConnection);
        connect(source, &DataSource::writeStalled, this, &CloseGuard::writeEnded, Qt::UniqueConnection);
    }
}

bool CloseGuard::mayClose()
{
    // exchange also resets the flag, so it lets exactly one close through.
    if (std::exchange(m_closeApproved, false))
        return true; // all was stored or let go a moment ago
    if (m_waiting)
        return false; // this close already waits for the write
    // Cleared before storing, so only a failure told during this attempt counts.
    m_toldNow = false;
    watch();
    storeAll();
    if (waitsForRetry()) {
        m_waiting = true;
        m_window->setCursor(Qt::BusyCursor);
        return false;
    }
    return settle();
}

bool CloseGuard::settle()
{
    const QStringList lines = unsaved();
    if (lines.isEmpty())
        return true;
    if (m_toldNow && !m_question.askRightAfterTelling)
        return false; // just told: the window stays open with the edits in it
    const QString title = m_question.title.isEmpty() ? m_window->windowTitle() : m_question.title;
    const int answer = Prompts::instance().choose(
        m_window, QStringLiteral("These changes could not be saved:\r") + lines.join(u'\r'), title,
        Prompts::Icon::Warning, {QStringLiteral("Save again"), m_question.letGo, m_question.keep});
    switch (answer) {
    case 0:
        // "Save again" repeats the whole attempt, stores included; it may end up waiting, return
        // false now, and close later from writeEnded.
        return mayClose();
    case 1:
        discardAll();
        return true;
    // Keeping the edits, or a question closed without a choice, which choose reports as the last
    // button.
    default:
        return false;
    }
}

void CloseGuard::failureTold()
{
    m_toldNow = true;
}

void CloseGuard::writeEnded()
{
    // A write that ends while no close waits, or while another source still retries, changes
    // nothing.
    if (!m_waiting || waitsForRetry())
        return;
    m_waiting = false;
    m_window->unsetCursor();
    if (settle()) {
        m_closeApproved = true;
        m_window->close(); // stored (or let go): the close the user asked for
    }
}
