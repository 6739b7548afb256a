// Grabs the main window on a chosen tab into a PNG, for the README and for reviewing pages.
// Usage: vantaro_screenshot [--size WxH | --maximized] [--screen out.png]
//                           <program folder> <tab index 0-8> <out.png> [delay ms] [button to click]
// --size resizes the window as a user would drag it; --maximized fills the screen's free area
// (also without a window manager); --screen grabs the whole screen as well, to see where the
// window opened.
#include "app/application.h"
#include "app/mainwindow.h"
#include "data/paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTimer>

int main(int argc, char *argv[])
{
    vantaro::setupBeforeApplication();
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QSize size;
    bool maximized = false;
    QString screenFile;
    for (int i = 1; i < args.size();) {
        if (args[i] == QLatin1String("--size") && i + 1 < args.size()) {
            const QStringList wh = args[i + 1].split(u'x');
            size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
            args.remove(i, 2);
        } else if (args[i] == QLatin1String("--maximized")) {
            maximized = true;
            args.remove(i);
        } else if (args[i] == QLatin1String("--screen") && i + 1 < args.size()) {
            screenFile = args[i + 1];
            args.remove(i, 2);
        } else {
            ++i;
        }
    }
    if (args.size() < 4)
        return 2;
    paths::setProgramFolder(args[1]);
    vantaro::setupApplication(app);
    MainWindow window;
    window.show();
    if (maximized) {
        window.showMaximized();
        // Without a window manager nothing maximises: take the free area as one would.
        window.setGeometry(window.screen()->availableGeometry());
    } else if (size.isValid()) {
        window.resize(size);
    }
    window.selectTab(args[2].toInt());
    // A button of the page to press first, by its object name (a view of the Standings page).
    if (args.size() > 5) {
        if (auto *button = window.findChild<QAbstractButton *>(args[5]))
            button->click();
    }
    const int delay = args.size() > 4 ? args[4].toInt() : 500;
    QTimer::singleShot(delay, &window, [&] {
        bool ok = window.grab().save(args[3]);
        if (!screenFile.isEmpty())
            ok = window.screen()->grabWindow(0).save(screenFile) && ok;
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
