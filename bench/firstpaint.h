// The moment a window's first frame is on screen, for the start-up benchmarks. The benchmark
// prints the monotonic clock then and ends at once: work scheduled after the first paint is not
// counted, and the process's peak memory is that of the first paint. Qt only, so the bare
// baseline programs share it.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace bench {

inline double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The process's peak resident memory so far (VmHWM), in KiB; 0 where the system does not say.
inline long peakResidentKiB()
{
    long kib = 0;
    if (std::FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
                break;
        std::fclose(status);
    }
    return kib;
}

// Prints "<label> <monotonic seconds>" and "peak-kib <VmHWM>", and ends the process without
// tearing anything down.
[[noreturn]] inline void reportAndExit(const char *label)
{
    const double now = monotonicSeconds();
    std::printf("%s %.6f\npeak-kib %ld\n", label, now, peakResidentKiB());
    std::fflush(stdout);
    std::_Exit(0);
}

// Runs `done` once the window's first frame has been painted and flushed: the window system's
// expose (or update request) is handled here, and when that returns having painted the widget,
// the frame is on screen.
template<typename Done>
class FirstFrame : public QObject {
public:
    // Before the window is shown: its native window is made here so that its first expose is seen.
    FirstFrame(QWidget *window, Done done)
        : m_window(window)
        , m_done(done)
    {
        window->installEventFilter(this);
        window->winId();
        window->windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            if (event->type() == QEvent::Paint)
                m_painted = true;
            return false;
        }
        if (m_inside || (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest))
            return false;
        m_inside = true;
        const bool handled = watched->event(event);
        m_inside = false;
        if (m_painted)
            m_done();
        return handled;
    }

private:
    QWidget *m_window;
    Done m_done;
    bool m_inside = false;
    bool m_painted = false;
};

} // namespace bench
