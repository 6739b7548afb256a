#include "app/application.h"
#include "app/commandline.h"
#include "app/mainwindow.h"

#include <QApplication>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // Command-line work needs no display and opens no window. Only drawing a PDF needs fonts,
    // so only then is there a GUI application, on the offscreen platform.
    if (vantaro::isCommandLineRun(argc, argv)) {
        if (vantaro::commandLineDraws(argc, argv)) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication app(argc, argv);
            return vantaro::runCommandLine(app.arguments());
        }
        QCoreApplication app(argc, argv);
        return vantaro::runCommandLine(app.arguments());
    }
    vantaro::setupBeforeApplication();
    QApplication app(argc, argv);
    vantaro::setupApplication(app);
    MainWindow window;
    window.rememberPlace(); // where, how large and on which tab it was left
    window.show();
    return app.exec();
}
