// Ends the program without losing an edit. Closing the main window first stores what every
// window and page holds; a write that meets another program's lock is waited for while the window
// keeps answering, and what still cannot be stored is named in one question: "Save again", "Quit
// without saving" or "Cancel" (the window stays). SIGTERM, SIGINT, SIGHUP and the end of the
// desktop session store what they can and ask nothing: what cannot be stored is kept in the
// recovery file, and the next start offers it before anything else.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class CloseGuard;
class EditHolder;
class QSessionManager;
class QWidget;

class ProgramEnd : public QObject {
    Q_OBJECT
public:
    using Holders = std::function<QList<EditHolder *>()>;
    // `holders` lists what holds edits at the moment it is called. Offers what the last run could
    // not store before it returns.
    ProgramEnd(QWidget *mainWindow, Holders holders);

    // From the main window's closeEvent: true when the program may end now.
    bool mayEnd();
    // Stores what can be stored, keeps the rest in the recovery file and ends the program,
    // asking nothing: exit code 0, or exitUnsaved when edits went to the recovery file.
    void endNow();

    // How long the last store waits for another program's lock, per database.
    static constexpr int finalLockWaitMs = 2000;
    // The exit code of a run that ended with edits kept in the recovery file.
    static constexpr int exitUnsaved = 3;

    // At start-up, before the main window takes input: edits the last run kept in the recovery
    // file, offered with "Store them", "Discard them" or "Decide later".
    static void offerRecoveredEdits(QWidget *parent);

private:
    void commitData(QSessionManager &manager);

    QWidget *m_window;
    CloseGuard *m_guard;
    bool m_endingNow = false;
    int m_exitCode = 0;
};
