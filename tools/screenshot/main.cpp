// Grabs the main window on a chosen tab into a PNG, for the README and for reviewing pages.
// Usage: vantaro_screenshot <program folder> <tab index 0-8> <out.png> [delay ms] [button to click]
// The tab may be a list, "1,0": each is selected in turn (Home reads its photo when selected).
#include "app/application.h"
#include "app/mainwindow.h"
#include "data/paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    vantaro::setupBeforeApplication();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    paths::setProgramFolder(args[1]);
    vantaro::setupApplication(app);
    MainWindow window;
    window.show();
    for (const QString &tab : args[2].split(u','))
        window.selectTab(tab.toInt());
    // A button of the page to press first, by its object name (a view of the Standings page).
    if (args.size() > 5) {
        if (auto *button = window.findChild<QAbstractButton *>(args[5]))
            button->click();
    }
    const int delay = args.size() > 4 ? args[4].toInt() : 500;
    QTimer::singleShot(delay, &window, [&] {
        const bool ok = window.grab().save(args[3]);
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
