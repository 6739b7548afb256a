#include "app/application.h"
#include "app/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    vantaro::setupApplication(app);
    MainWindow window;
    window.show();
    return app.exec();
}
