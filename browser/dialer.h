// The computer's Internet connection behind the Connect and Disconnect toolbar buttons.
// Dialling may take a while; the result comes back through a callback so the window never freezes.
#pragma once

#include <QObject>
#include <QQueue>
#include <functional>

class Dialer {
public:
    // ok is true once the computer is online (dial) or the dialled connection is down (hang up).
    using Done = std::function<void(bool ok)>;

    virtual ~Dialer() = default;

    // done runs once, on the GUI thread, unless context is destroyed first; it may run before
    // the call returns.
    virtual void dial(QObject *context, Done done) = 0;
    virtual void hangUp(QObject *context, Done done) = 0;

    // The system's dialler: wininet on Windows, NetworkManager elsewhere.
    static Dialer &instance();
    // Installs another implementation (tests); nullptr restores the system's.
    static void setInstance(Dialer *dialer);
};

// Answers from a queue at once; an empty queue answers "failed". Counts the calls.
class FakeDialer : public Dialer {
public:
    void dial(QObject *context, Done done) override;
    void hangUp(QObject *context, Done done) override;

    void setNextDial(bool ok) { m_dials.enqueue(ok); }
    void setNextHangUp(bool ok) { m_hangUps.enqueue(ok); }

    int dialCount = 0;
    int hangUpCount = 0;

private:
    QQueue<bool> m_dials;
    QQueue<bool> m_hangUps;
};
