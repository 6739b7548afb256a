// Stores what a window holds before it closes, and what every window holds before the program
// ends. A write that meets another program's lock is waited for while the window keeps answering;
// what still cannot be stored is named in one question: "Save again", a way to let it go
// ("Discard the changes", "Quit without saving") and a way to keep it ("Keep editing", "Cancel").
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class DataSource;
class EditHolder;
class QWidget;

class CloseGuard : public QObject {
    Q_OBJECT
public:
    using Holders = std::function<QList<EditHolder *>()>;
    struct Question {
        QString title;  // empty: the window's title at the time
        QString letGo;
        QString keep;
        // A window whose failure was told a moment ago stays open without asking again.
        bool askRightAfterTelling = false;
    };

    // `holders` lists what holds edits at the moment it is called.
    CloseGuard(QWidget *window, Holders holders, Question question);
    // A window that holds its own edits: "Discard the changes" or "Keep editing".
    CloseGuard(QWidget *window, EditHolder *holder);

    // From the window's closeEvent: true when it may close now. Otherwise it stays open, and
    // closes by itself once a write it waits for lands (or is let go).
    bool mayClose();

    // Every holder stores what it holds.
    void storeAll();
    QList<DataSource *> sources() const;
    // "- the Match Summary of match 5 (DB2.mdb): database is locked" for each holder whose edits
    // wait, after storeAll().
    QStringList unsaved() const;
    // Those of holders that have no data source (nothing of them can be kept elsewhere).
    QStringList unsavedWithoutSources() const;
    void discardAll();
    // Everything was tried: true when nothing is left or the user lets it go.
    bool settle();

private:
    static QString withoutSource(EditHolder *holder);
    bool waitsForRetry() const;
    void watch();
    void failureTold();
    void writeEnded();

    QWidget *m_window;
    Holders m_holders;
    Question m_question;
    QList<EditHolder *> m_failedWithoutSources; // of the last store
    bool m_waiting = false;
    bool m_closeApproved = false; // the next close goes through without storing again
    bool m_toldNow = false;       // the failure of this attempt has just been told
};
