/*
 * One socket pair and one set of handlers are shared by all TerminationSignals objects: the first
 * object installs the handlers, objects watch the read end with their own notifiers, and the last
 * one destroyed puts back the handlers found before.
 */
#include "terminationsignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_pipe[2] = {-1, -1}; // [0] written by the handler, [1] read on the GUI thread
int g_users = 0;
struct sigaction g_previous[std::size(kSignals)];

void onSignal(int signal)
{
    const char number = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &number, 1); // async-signal-safe
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    // Created once and never closed; non-blocking so a full buffer cannot stall the handler. On
    // failure no notifier exists, so the destructor leaves the count alone.
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return; // the program still runs; it only ends the ordinary way
    if (g_users++ == 0) {
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART makes system calls the signal interrupts resume instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
        for (size_t i = 0; i < std::size(kSignals); ++i)
            ::sigaction(kSignals[i], &action, &g_previous[i]);
    }
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    if (--g_users == 0) {
        for (size_t i = 0; i < std::size(kSignals); ++i)
            ::sigaction(kSignals[i], &g_previous[i], nullptr);
    }
}

void TerminationSignals::readSignal()
{
    char number = 0;
    // One byte per signal; a signal number fits in a char.
    if (::read(g_pipe[1], &number, 1) == 1)
        emit received(int(number));
}
