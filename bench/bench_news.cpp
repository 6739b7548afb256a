// The first show of Latest News in the program: the main window as the program starts it, then a
// click on the tab and a local page opened from the address box, as a user does. Prints "click"
// and "page-painted" (bench/run.sh compares it with bare_browser). Links what the program links.
#include "app/application.h"
#include "app/mainwindow.h"
#include "data/paths.h"
#include "pagepaint.h"
#include "ui/webview.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QUrl>

int main(int argc, char *argv[])
{
    vantaro::setupBeforeApplication();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int folderArg = int(args.indexOf(QStringLiteral("--program-folder")));
    const int pageArg = int(args.indexOf(QStringLiteral("--page")));
    if (folderArg < 0 || folderArg + 1 >= args.size() || pageArg < 0 || pageArg + 1 >= args.size()) {
        std::fprintf(stderr, "usage: bench_news --program-folder DIR --page FILE.html\n");
        return 2;
    }
    paths::setProgramFolder(args.at(folderArg + 1));
    const QUrl page = QUrl::fromLocalFile(args.at(pageArg + 1));
    vantaro::setupApplication(app);
    MainWindow window;
    window.show();

    // Once the start-up's own work is over, the user clicks Latest News and opens the page.
    QTimer::singleShot(1000, &window, [&window, page] {
        std::printf("click %.6f\n", bench::monotonicSeconds());
        window.tabStrip()->setCurrentIndex(MainWindow::tabCaptions().indexOf(QStringLiteral("Latest News")));
        auto *view = window.findChild<WebView *>(QStringLiteral("WebBrowser1"));
        if (!view) {
            std::fprintf(stderr, "the news browser did not start\n");
            std::exit(1);
        }
        auto *painted = new bench::PagePaint(view);
        QObject::connect(view, &WebView::loadFinished, painted, [painted](bool ok) {
            if (!ok)
                std::exit(1);
            painted->loaded();
        });
        window.findChild<QComboBox *>(QStringLiteral("Combo2"))->setEditText(page.toString());
        window.findChild<QPushButton *>(QStringLiteral("Command4"))->click();
    });
    return app.exec();
}
