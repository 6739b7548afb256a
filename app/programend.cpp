#include "programend.h"

#include "data/datasource.h"
#include "terminationsignals.h"
#include "ui/closeguard.h"
#include "ui/editholder.h"

#include <QApplication>
#include <QFileInfo>
#include <QSessionManager>
#include <QWidget>
#include <cstdio>
#include <utility>

ProgramEnd::ProgramEnd(QWidget *mainWindow, Holders holders)
    : QObject(mainWindow)
    , m_window(mainWindow)
    , m_holders(std::move(holders))
{
    connect(new TerminationSignals(this), &TerminationSignals::received, this, &ProgramEnd::endNow);
#ifndef QT_NO_SESSIONMANAGER
    connect(qApp, &QGuiApplication::commitDataRequest, this, &ProgramEnd::commitData, Qt::DirectConnection);
#endif
}

QList<DataSource *> ProgramEnd::sources() const
{
    QList<DataSource *> all;
    for (EditHolder *holder : m_holders())
        all << holder->editSources();
    return all;
}

bool ProgramEnd::isRetrying() const
{
    const QList<DataSource *> all = sources();
    return std::any_of(all.cbegin(), all.cend(), [](DataSource *s) { return s->isRetrying(); });
}

void ProgramEnd::storeAll()
{
    m_failedWithoutSources.clear();
    for (EditHolder *holder : m_holders()) {
        if (!holder->storeEdits() && holder->editSources().isEmpty())
            m_failedWithoutSources << holder;
    }
}

QStringList ProgramEnd::unsaved() const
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
            lines << QStringLiteral("- %1").arg(name.isEmpty() ? QStringLiteral("changes on an open page") : name);
    }
    return lines;
}

void ProgramEnd::discardAll()
{
    for (DataSource *source : sources())
        source->discardEdits();
    m_failedWithoutSources.clear();
}

bool ProgramEnd::mayEnd()
{
    if (std::exchange(m_closeApproved, false))
        return true; // all was stored or let go a moment ago
    if (m_waiting)
        return false; // still waiting for a write that is being retried
    storeAll();
    if (isRetrying()) {
        for (DataSource *source : sources()) {
            connect(source, &DataSource::editsWritten, this, &ProgramEnd::writeEnded, Qt::UniqueConnection);
            connect(source, &DataSource::writeGaveUp, this, &ProgramEnd::writeEnded, Qt::UniqueConnection);
        }
        m_waiting = true;
        m_window->setCursor(Qt::BusyCursor);
        return false;
    }
    return decide();
}

bool ProgramEnd::decide()
{
    const QStringList lines = unsaved();
    if (lines.isEmpty())
        return true;
    switch (askAboutUnsaved(m_window, QStringLiteral("These changes could not be saved:\r") + lines.join(u'\r'),
                             QStringLiteral("Vantaro 2002"), QStringLiteral("Quit without saving"),
                             QStringLiteral("Cancel"))) {
    case UnsavedAnswer::SaveAgain:
        return mayEnd();
    case UnsavedAnswer::LetGo:
        discardAll();
        return true;
    case UnsavedAnswer::Keep:
        break;
    }
    return false;
}

void ProgramEnd::writeEnded()
{
    if (!m_waiting || isRetrying())
        return;
    m_waiting = false;
    m_window->unsetCursor();
    if (decide()) {
        m_closeApproved = true;
        m_window->close();
    }
}

void ProgramEnd::endNow()
{
    if (std::exchange(m_endingNow, true))
        return;
    storeAll();
    for (DataSource *source : sources()) {
        if (source->hasPendingEdits())
            source->flushWaiting(finalLockWaitMs);
    }
    // Nobody may be there to answer: what is lost is said where the program's output goes.
    for (const QString &line : unsaved())
        std::fprintf(stderr, "vantaro2002: not saved %s\n", qPrintable(line.mid(2)));
    discardAll();
    // No window may keep the program now, nor ask anything: the windows that held edits go, and
    // the program leaves its event loop at once.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != m_window && dynamic_cast<EditHolder *>(w))
            w->deleteLater();
    }
    QCoreApplication::exit(0);
}

void ProgramEnd::commitData(QSessionManager &manager)
{
#ifndef QT_NO_SESSIONMANAGER
    // The session is ending: store everything now; ask only when the session manager lets us.
    storeAll();
    for (DataSource *source : sources()) {
        if (source->hasPendingEdits())
            source->flushWaiting(finalLockWaitMs);
    }
    if (unsaved().isEmpty())
        return;
    if (manager.allowsInteraction()) {
        const bool mayEndNow = decide();
        manager.release();
        if (!mayEndNow)
            manager.cancel();
    }
#else
    Q_UNUSED(manager);
#endif
}
