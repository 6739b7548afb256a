// Grabs the main window on a chosen tab into a PNG, for the README and for reviewing pages.
// Usage: vantaro_screenshot [--size WxH | --maximized] [--screen out.png] [--window out.png:kind]
//                           <program folder> <tab index 0-8> <out.png> [delay ms] [button to click]
// --size resizes the window as a user would drag it; --maximized fills the screen's free area
// (also without a window manager); --screen grabs the whole screen as well, to see where the
// window opened; --window opens a secondary window and grabs it too: kind is squad (Brazil's),
// summary (match 1) or picture (the first photo), resized to WxH when given as kind@WxH.
// The tab may be a list, "1,0": each is selected in turn (Home reads its photo when selected).
// The last argument may instead be "team:Brazil" (that team's page) or "summary:64" (that Match
// Summary): the window it opens is grabbed in place of the main window.
#include "app/application.h"
#include "app/mainwindow.h"
#include "data/paths.h"

#include "matches/fixturespage.h"
#include "matches/matchsummarywindow.h"
#include "teams/teamwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

namespace {

QWidget *shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

// Opens a secondary window as the user would and returns it.
QWidget *openWindow(MainWindow &window, const QString &kind)
{
    if (kind == QLatin1String("squad")) {
        window.selectTab(3);
        auto *team = window.findChild<QComboBox *>(QStringLiteral("Combo1"));
        team->setCurrentIndex(team->findText(QStringLiteral("Brazil")));
        window.findChild<QAbstractButton *>(QStringLiteral("Command2"))->click();
        return shownWindow(QStringLiteral("Form2"));
    }
    if (kind == QLatin1String("summary")) {
        window.selectTab(5);
        window.fixturesPage()->openMatchSummaryFor(1);
        return shownWindow(QStringLiteral("Form4"));
    }
    if (kind == QLatin1String("picture")) {
        window.selectTab(8);
        if (auto *thumbnail = window.findChild<QWidget *>(QStringLiteral("Image1"))) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(thumbnail, &enter);
        }
        return shownWindow(QStringLiteral("Form3"));
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    vantaro::setupBeforeApplication();
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QSize size;
    bool maximized = false;
    QString screenFile;
    QString windowShot;
    for (int i = 1; i < args.size();) {
        if (args[i] == QLatin1String("--size") && i + 1 < args.size()) {
            const QStringList wh = args[i + 1].split(u'x');
            size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
            args.remove(i, 2);
        } else if (args[i] == QLatin1String("--maximized")) {
            maximized = true;
            args.remove(i);
        } else if (args[i] == QLatin1String("--window") && i + 1 < args.size()) {
            windowShot = args[i + 1];
            args.remove(i, 2);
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
    for (const QString &tab : args[2].split(u','))
        window.selectTab(tab.toInt());
    // A button of the page to press first, by its object name (a view of the Standings page).
    const QString what = args.size() > 5 ? args[5] : QString();
    if (what.startsWith(QLatin1String("team:")))
        window.openTeamPage(what.mid(5));
    else if (what.startsWith(QLatin1String("summary:")))
        window.fixturesPage()->openMatchSummaryFor(what.mid(8).toInt());
    else if (auto *button = what.isEmpty() ? nullptr : window.findChild<QAbstractButton *>(what))
        button->click();
    QWidget *secondary = nullptr;
    QString secondaryFile;
    if (!windowShot.isEmpty()) {
        // out.png:kind or out.png:kind@WxH
        secondaryFile = windowShot.section(u':', 0, -2);
        const QString kind = windowShot.section(u':', -1).section(u'@', 0, 0);
        secondary = openWindow(window, kind);
        const QStringList wh = windowShot.section(u'@', 1).split(u'x');
        if (secondary && wh.size() == 2)
            secondary->resize(wh[0].toInt(), wh[1].toInt());
    }
    const int delay = args.size() > 4 ? args[4].toInt() : 500;
    QTimer::singleShot(delay, &window, [&] {
        QWidget *shown = &window;
        if (what.startsWith(QLatin1String("team:")))
            shown = window.teamWindow();
        else if (what.startsWith(QLatin1String("summary:")))
            shown = window.fixturesPage()->matchSummaryWindow();
        bool ok = shown && shown->grab().save(args[3]);
        if (!windowShot.isEmpty())
            ok = secondary && secondary->grab().save(secondaryFile) && ok;
        if (!screenFile.isEmpty())
            ok = window.screen()->grabWindow(0).save(screenFile) && ok;
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
