// Starts the program's main window, or with --bare a plain Qt window with eight tabs, and quits
// after the first paint. bench/run.sh runs both many times and compares time and peak memory.
#include "app/application.h"
#include "app/mainwindow.h"
#include "data/paths.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

namespace {

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool bare = args.contains(QStringLiteral("--bare"));
    const int folderArg = int(args.indexOf(QStringLiteral("--program-folder")));
    FirstPaint watcher;
    std::unique_ptr<QWidget> window;
    if (bare) {
        auto *tabs = new QTabWidget;
        for (const char *caption : {"Home", "History", "Teams", "Players", "Managers", "Fixtures and Results",
                                    "Latest News", "Photos"})
            tabs->addTab(new QWidget, QString::fromLatin1(caption));
        tabs->resize(792, 549);
        window.reset(tabs);
    } else {
        if (folderArg > 0 && folderArg + 1 < args.size())
            paths::setProgramFolder(args.at(folderArg + 1));
        vantaro::setupApplication(app);
        window = std::make_unique<MainWindow>();
    }
    window->installEventFilter(&watcher);
    window->show();
    return app.exec();
}
