// The computer's Internet connection behind the Connect and Disconnect toolbar buttons.
// Dialling may take a while; the result comes back through a callback so the window never freezes.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class Dialer {
public:
    struct Result {
        bool ok = false; // online (dial), or the dialled connection is down (hang up)
        QString problem; // why not, for the user; empty when ok
    };
    using Done = std::function<void(const Result &)>;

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

// What the user is told when there is no network manager to ask.
QString noNetworkManagerText();
