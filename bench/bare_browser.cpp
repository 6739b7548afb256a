// The Latest News baseline: a minimal program that shows a QWebEngineView with the same local
// page, linking Qt WebEngine from its start. Prints "page-painted" at the page's first paint.
// With --click-after-start it first shows an empty window and makes the view a second later,
// printing "click" then: the engine's start alone, its libraries already loaded.
#include "pagepaint.h"

#include <QApplication>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

void showPage(QWidget *window, QVBoxLayout *layout, const QUrl &page)
{
    auto *view = new QWebEngineView(window);
    layout->addWidget(view);
    auto *painted = new bench::PagePaint(view);
    QObject::connect(view, &QWebEngineView::loadFinished, painted, [painted](bool ok) {
        if (!ok)
            std::exit(1);
        painted->loaded();
    });
    view->load(page);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int pageArg = int(args.indexOf(QStringLiteral("--page")));
    if (pageArg < 0 || pageArg + 1 >= args.size()) {
        std::fprintf(stderr, "usage: bare_browser --page FILE.html [--click-after-start]\n");
        return 2;
    }
    const QUrl page = QUrl::fromLocalFile(args.at(pageArg + 1));
    QWidget window;
    window.resize(792, 549);
    auto *layout = new QVBoxLayout(&window);
    if (!args.contains(QStringLiteral("--click-after-start"))) {
        showPage(&window, layout, page);
        window.show();
        return app.exec();
    }
    window.show();
    QTimer::singleShot(1000, &window, [&window, layout, page] {
        std::printf("click %.6f\n", bench::monotonicSeconds());
        showPage(&window, layout, page);
    });
    return app.exec();
}
