// Dialling through NetworkManager on the system bus: the way Linux brings a modem or PPP link up.
#pragma once

#include "dialer.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

class NetworkManagerDialer : public QObject, public Dialer {
    Q_OBJECT
public:
    // An empty address means the system bus.
    explicit NetworkManagerDialer(const QString &busAddress = QString(), QObject *parent = nullptr);
    ~NetworkManagerDialer() override;

    // Online already counts as dialled; otherwise a saved modem or PPP connection is activated
    // (failing that, the first one that connects automatically) and must come up in time.
    void dial(QObject *context, Done done) override;
    // Takes down what dial brought up, or else the active modem or PPP connection.
    void hangUp(QObject *context, Done done) override;

    // How long NetworkManager may take to bring a connection up or down.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int timeout() const { return m_timeoutMs; }
    // The active connection that the last successful dial brought up, if any.
    QString dialledConnection() const { return m_dialled; }

private:
    friend class NmOperation;
    QDBusConnection m_bus;
    QString m_ownConnection; // name of the private connection, when an address was given
    int m_timeoutMs = 30000;
    QString m_dialled;
};
