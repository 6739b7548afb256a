// Grabs the main window on a chosen tab into a PNG, for the README and for reviewing pages.
// Usage: vantaro_screenshot <program folder> <tab index 0-8> <out.png> [delay ms] [button to click]
// The tab may be a list, "1,0": each is selected in turn (Home reads its photo when selected).
// The last argument may instead be "team:Brazil" (that team's page) or "summary:64" (that Match
// Summary): the window it opens is grabbed.
#include "app/application.h"
#include "app/mainwindow.h"
#include "data/paths.h"
#include "matches/fixturespage.h"
#include "matches/matchsummarywindow.h"
#include "standings/teamwindow.h"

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
    const QString what = args.size() > 5 ? args[5] : QString();
    const int delay = args.size() > 4 ? args[4].toInt() : 500;
    QTimer::singleShot(delay / 2, &window, [&] {
        if (what.startsWith(QLatin1String("team:")))
            window.openTeamPage(what.mid(5));
        else if (what.startsWith(QLatin1String("summary:")))
            window.fixturesPage()->openMatchSummaryFor(what.mid(8).toInt());
        else if (auto *button = window.findChild<QAbstractButton *>(what))
            button->click();
    });
    QTimer::singleShot(delay, &window, [&] {
        QWidget *shown = &window;
        if (what.startsWith(QLatin1String("team:")))
            shown = window.teamWindow();
        else if (what.startsWith(QLatin1String("summary:")))
            shown = window.fixturesPage()->matchSummaryWindow();
        const bool ok = shown && shown->grab().save(args[3]);
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
