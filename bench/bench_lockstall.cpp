// How long the window stops answering while another program holds DB1.mdb, against the same user
// actions with the file free. The actions are a user's on the Fixtures and Results grid: a result
// typed and confirmed with Enter, then three other rows clicked; a 5 ms timer measures the event
// loop's longest stall over them, each action counted on its own as the event loop would take it.
// Rounds alternate (locked, free, locked, ...); the medians of the rounds are printed with their ratio.
#include "app/mainwindow.h"
#include "data/datasource.h"
#include "data/paths.h"
#include "matches/fixturespage.h"
#include "ui/datagrid.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Answers every box at once: the lock is told once after a few seconds.
class Quiet final : public Prompts {
public:
    Answer message(QWidget *, const QString &, const QString &, Icon, Buttons) override { return Answer::Ok; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override { return {}; }
    std::optional<QColor> color(QWidget *, const QColor &) override { return std::nullopt; }
    int choose(QWidget *, const QString &, const QString &, Icon, const QStringList &b) override { return int(b.size()) - 1; }
};

class StallMeter : public QObject {
public:
    StallMeter()
    {
        connect(&m_ticker, &QTimer::timeout, this, [this] { note(m_clock.restart()); });
        m_ticker.start(5);
        m_clock.start();
    }
    // The action and what it posts, as one turn of the event loop would take them.
    template<typename Action>
    void act(Action action)
    {
        m_clock.restart();
        action();
        QCoreApplication::processEvents();
        note(m_clock.restart());
    }
    qint64 longest() const { return m_longest; }

private:
    void note(qint64 ms) { m_longest = qMax(m_longest, ms); }
    QTimer m_ticker;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

void clickCell(QTableView *view, int row, int column)
{
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void key(Qt::Key k, Qt::KeyboardModifiers m = {})
{
    QTest::keyClick(QApplication::focusWidget(), k, m);
}

// One round of the user's actions; returns the longest stall in ms.
qint64 round(QTableView *view, DataSource *fixtures, int n, const QString &db1, bool locked)
{
    sqlite3 *other = nullptr;
    if (locked) {
        sqlite3_open_v2(db1.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    constexpr int kResult = 6;
    const int row = n % 40;
    qint64 longest = 0;
    {
        StallMeter meter;
        meter.act([&] { clickCell(view, row, kResult); });
        meter.act([] { key(Qt::Key_F2); });
        meter.act([] { key(Qt::Key_A, Qt::ControlModifier); });
        for (const QChar c : QStringLiteral("%1-0").arg(n % 10))
            meter.act([c] { QTest::keyClicks(QApplication::focusWidget(), QString(c)); });
        meter.act([] { key(Qt::Key_Return); });
        for (int r : {row + 1, row + 2, row + 3})
            meter.act([&] { clickCell(view, r, 0); });
        QTest::qWait(DataSource::retryIntervalMs * 4); // background retries, measured too
        longest = meter.longest();
    }
    if (other) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    QTest::qWaitFor([fixtures] { return !fixtures->hasPendingEdits(); }, 10000);
    return longest;
}

double median(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int folderArg = int(args.indexOf(QStringLiteral("--program-folder")));
    const int roundsArg = int(args.indexOf(QStringLiteral("--rounds")));
    const QString built = folderArg > 0 ? args.value(folderArg + 1) : QStringLiteral(".");
    const int rounds = roundsArg > 0 ? args.value(roundsArg + 1).toInt() : 11;

    // A program folder of the benchmark's own: the results it types never reach the built one.
    QTemporaryDir dir;
    for (const char *name : {"DB1.mdb", "DB2.mdb"}) {
        if (!QFile::copy(QDir(built).filePath(QString::fromLatin1(name)), dir.filePath(QString::fromLatin1(name)))) {
            std::fprintf(stderr, "no %s in %s\n", name, qPrintable(built));
            return 1;
        }
        QFile(dir.filePath(QString::fromLatin1(name))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    QFile::link(QDir(built).absoluteFilePath(QStringLiteral("Images")), dir.filePath(QStringLiteral("Images")));
    paths::setProgramFolder(dir.path());
    Quiet quiet;
    Prompts::setInstance(&quiet);

    MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return 1;
    QTabBar *tabs = window.findChild<QTabBar *>(QStringLiteral("TabStrip1"));
    tabs->setCurrentIndex(int(MainWindow::tabCaptions().indexOf(QStringLiteral("Fixtures and Results"))));
    QTableView *view = window.fixturesPage()->grid()->view();
    DataSource *fixtures = window.fixtures();
    QTest::qWaitFor([fixtures] { return fixtures->rowCount() == 64; }, 10000);

    std::vector<qint64> locked, free;
    round(view, fixtures, 0, paths::db1(), false); // warm-up
    for (int n = 1; n <= rounds; ++n) {
        locked.push_back(round(view, fixtures, 2 * n, paths::db1(), true));
        free.push_back(round(view, fixtures, 2 * n + 1, paths::db1(), false));
    }
    const double a = median(locked), b = median(free);
    std::printf("longest stall of the event loop, median of %d rounds: DB1.mdb locked %.0f ms, free %.0f ms, "
                "ratio %.2fx\n",
                rounds, a, b, b > 0 ? a / b : 0.0);
    return 0;
}
