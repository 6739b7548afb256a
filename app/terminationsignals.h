// SIGTERM, SIGINT and SIGHUP (logout, shutdown, Ctrl+C, a closed terminal) delivered as a Qt signal
// on the GUI thread. The handler only writes the signal's number into a socket pair; a
// QSocketNotifier on the other end reads it there.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // The handlers are installed while at least one of these exists; the system's own come back
    // when the last one goes.
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signal);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
