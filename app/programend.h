// Ends the program without losing an edit. Closing the main window first stores what every
// window and page holds; a write that meets another program's lock is waited for while the window
// keeps answering, and what still cannot be stored is named in one question: "Save again", "Quit
// without saving" or "Cancel" (the window stays). SIGTERM, SIGINT, SIGHUP and the end of the
// desktop session store what they can, ask nothing and end the program cleanly.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class DataSource;
class EditHolder;
class QSessionManager;
class QWidget;

class ProgramEnd : public QObject {
    Q_OBJECT
public:
    using Holders = std::function<QList<EditHolder *>()>;
    // `holders` lists what holds edits at the moment it is called.
    ProgramEnd(QWidget *mainWindow, Holders holders);

    // From the main window's closeEvent: true when the program may end now.
    bool mayEnd();
    // Stores what can be stored and ends the program, asking nothing.
    void endNow();

    // How long the last store waits for another program's lock, per database.
    static constexpr int finalLockWaitMs = 2000;

private:
    QList<DataSource *> sources() const;
    bool isRetrying() const;
    void storeAll();
    // "- the Match Summary of match 5: DB2.mdb is read-only." for each holder whose edits wait.
    QStringList unsaved() const;
    void discardAll();
    // Everything was tried: end, or ask about what is left.
    bool decide();
    void writeEnded();
    void commitData(QSessionManager &manager);

    QWidget *m_window;
    Holders m_holders;
    QList<EditHolder *> m_failedWithoutSources; // of the last store
    bool m_waiting = false;
    bool m_closeApproved = false; // the next close goes through without storing again
    bool m_endingNow = false;
};
