// The moment a web view has painted the page it finished loading, for the Latest News benchmarks.
// Works on any widget that holds the view: the engine paints through a child widget of its own,
// made once the page exists, so every descendant is watched once the load has finished.
#pragma once

#include "firstpaint.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace bench {

class PagePaint : public QObject {
public:
    explicit PagePaint(QWidget *holder)
        : m_holder(holder)
    {
    }

    // Call when the page has loaded: the next paint of the view ends the benchmark.
    void loaded()
    {
        m_holder->installEventFilter(this);
        for (QWidget *w : m_holder->findChildren<QWidget *>())
            w->installEventFilter(this);
        m_holder->update();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            reportAndExit("page-painted");
        return false;
    }

private:
    QWidget *m_holder;
};

} // namespace bench
