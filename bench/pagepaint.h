// The moment a web view has painted the page it finished loading, for the Latest News benchmarks.
// Works on any widget that holds the view: the engine shows its frames through a child widget of
// its own, so once the load has finished the next paint of a descendant is the page on screen.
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

    // Call when the page has loaded: the next paint inside the view ends the benchmark.
    void loaded()
    {
        for (QWidget *w : m_holder->findChildren<QWidget *>())
            w->installEventFilter(this);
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
