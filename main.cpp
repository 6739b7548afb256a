#include "app/application.h"
#include "app/commandline.h"
#include "app/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Command-line work needs no display: no QApplication, no window.
    if (vantaro::isCommandLineRun(argc, argv)) {
        QCoreApplication app(argc, argv);
        return vantaro::runCommandLine(app.arguments());
    }
    QApplication app(argc, argv);
    vantaro::setupApplication(app);
    MainWindow window;
    window.show();
    return app.exec();
}
