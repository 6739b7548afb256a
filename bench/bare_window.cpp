// The start-up baseline: a plain Qt Widgets window with eight tabs, linking Qt Widgets only.
// Prints the monotonic clock at its first paint and ends (bench/run.sh compares).
#include "firstpaint.h"

#include <QApplication>
#include <QTabWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTabWidget tabs;
    for (const char *caption : {"Home", "History", "Teams", "Players", "Managers", "Fixtures and Results",
                                "Latest News", "Photos"})
        tabs.addTab(new QWidget, QString::fromLatin1(caption));
    tabs.resize(792, 549);
    bench::FirstFrame firstFrame(&tabs, [] { bench::reportAndExit("first-paint"); });
    tabs.show();
    return app.exec();
}
