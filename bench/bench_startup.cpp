// Starts the program's main window as the program does and ends at its first paint, printing the
// monotonic clock then (bench/run.sh compares it with bare_window). Links what the program links.
#include "app/application.h"
#include "app/mainwindow.h"
#include "data/paths.h"
#include "firstpaint.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    vantaro::setupBeforeApplication();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int folderArg = int(args.indexOf(QStringLiteral("--program-folder")));
    if (folderArg > 0 && folderArg + 1 < args.size())
        paths::setProgramFolder(args.at(folderArg + 1));
    vantaro::setupApplication(app);
    MainWindow window;
    bench::FirstFrame firstFrame(&window, [] { bench::reportAndExit("first-paint"); });
    window.show();
    return app.exec();
}
