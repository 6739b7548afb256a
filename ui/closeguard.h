// Keeps a window open while the edits it holds cannot be stored. A close whose store fails leaves
// the window open with the edits in its boxes; the failure is told once (by the window's
// writeFailed message), and a later close that fails again asks "Save again", "Discard the
// changes" or "Keep editing". A write retried in the background finishes the close when it lands.
#pragma once

#include <QObject>

class EditHolder;
class QWidget;

// The question about edits that could not be stored: "Save again", then the given way to let
// them go ("Discard the changes", "Quit without saving") and the way to keep them.
enum class UnsavedAnswer { SaveAgain, LetGo, Keep };
UnsavedAnswer askAboutUnsaved(QWidget *parent, const QString &text, const QString &title, const QString &letGo,
                              const QString &keep);

class CloseGuard : public QObject {
    Q_OBJECT
public:
    // `holder` is the window itself; its editSources() are watched.
    CloseGuard(QWidget *window, EditHolder *holder);

    // From the window's closeEvent: true when it may close now.
    bool mayClose();
    // A close waits for a write that is being retried.
    bool isWaiting() const { return m_waiting; }

private:
    bool hasPendingEdits() const;
    bool isRetrying() const;
    // The store failed and nothing is retried: stay open, or ask what to do.
    bool afterFailure();
    void writeEnded();

    QWidget *m_window;
    EditHolder *m_holder;
    bool m_waiting = false;
    bool m_toldNow = false; // the failure of this attempt has just been told
};
