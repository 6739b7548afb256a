#include "closeguard.h"

#include "data/datasource.h"
#include "editholder.h"
#include "prompts.h"

#include <QFileInfo>
#include <QWidget>

UnsavedAnswer askAboutUnsaved(QWidget *parent, const QString &text, const QString &title, const QString &letGo,
                              const QString &keep)
{
    const int answer = Prompts::instance().choose(parent, text, title, Prompts::Icon::Warning,
                                                  {QStringLiteral("Save again"), letGo, keep});
    return answer == 0 ? UnsavedAnswer::SaveAgain : answer == 1 ? UnsavedAnswer::LetGo : UnsavedAnswer::Keep;
}

CloseGuard::CloseGuard(QWidget *window, EditHolder *holder)
    : QObject(window)
    , m_window(window)
    , m_holder(holder)
{
    for (DataSource *source : holder->editSources()) {
        connect(source, &DataSource::writeFailed, this, [this] { m_toldNow = true; });
        connect(source, &DataSource::editsWritten, this, &CloseGuard::writeEnded);
        connect(source, &DataSource::writeGaveUp, this, &CloseGuard::writeEnded);
    }
}

bool CloseGuard::hasPendingEdits() const
{
    const QList<DataSource *> sources = m_holder->editSources();
    return std::any_of(sources.cbegin(), sources.cend(), [](DataSource *s) { return s->hasPendingEdits(); });
}

bool CloseGuard::isRetrying() const
{
    const QList<DataSource *> sources = m_holder->editSources();
    return std::any_of(sources.cbegin(), sources.cend(), [](DataSource *s) { return s->isRetrying(); });
}

bool CloseGuard::mayClose()
{
    if (m_waiting)
        return false; // this close already waits for the write
    m_toldNow = false;
    if (m_holder->storeEdits() || !hasPendingEdits())
        return true;
    if (isRetrying()) {
        m_waiting = true;
        m_window->setCursor(Qt::BusyCursor);
        return false;
    }
    return afterFailure();
}

bool CloseGuard::afterFailure()
{
    if (m_toldNow)
        return false; // just told: the window stays open with the edits in it
    QStringList reasons;
    for (DataSource *source : m_holder->editSources()) {
        if (source->hasPendingEdits())
            reasons << QStringLiteral("Your changes could not be saved to %1.\r%2")
                           .arg(QFileInfo(source->databaseName()).fileName(), source->lastError());
    }
    switch (askAboutUnsaved(m_window, reasons.join(u'\r'), m_window->windowTitle(),
                             QStringLiteral("Discard the changes"), QStringLiteral("Keep editing"))) {
    case UnsavedAnswer::SaveAgain:
        return mayClose();
    case UnsavedAnswer::LetGo:
        for (DataSource *source : m_holder->editSources())
            source->discardEdits();
        return true;
    case UnsavedAnswer::Keep:
        break;
    }
    return false;
}

void CloseGuard::writeEnded()
{
    if (!m_waiting || isRetrying())
        return;
    m_waiting = false;
    m_window->unsetCursor();
    if (!hasPendingEdits() || afterFailure())
        m_window->close(); // stored (or let go): the close the user asked for
}
