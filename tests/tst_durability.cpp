// Edits survive the program being killed or told to end: each scenario runs in a child process
// that makes an edit the way a user does and says READY. Killed with SIGKILL, the files must hold
// every edit the user finished; sent SIGTERM, SIGINT or SIGHUP, or ended by the desktop session,
// the program stores what is still pending, even a cell being typed, and ends cleanly.
#include "app/application.h"
#include "app/mainwindow.h"
#include "common/databasefile.h"
#include "common/testsupport.h"
#include "data/database.h"
#include "data/datasource.h"
#include "data/gridmodel.h"
#include "data/paths.h"
#include "ui/datagrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTableView>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

namespace {

QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// The Match Summary of match 5, opened from the Fixtures and Results page.
QWidget *openSummary(MainWindow &w)
{
    guitest::clickTab(w, "Fixtures and Results");
    DataGrid *grid = w.findChild<DataGrid *>("DBGrid1");
    guitest::clickCell(grid, 4, 0); // match 5
    guitest::click(w.findChild<QPushButton *>("Command10"));
    QWidget *summaryWindow = topLevel("Form4");
    return summaryWindow && QTest::qWaitForWindowActive(summaryWindow) ? summaryWindow : nullptr;
}

// Germany's squad grid, editing allowed.
DataGrid *openSquad(MainWindow &w)
{
    guitest::clickTab(w, "Players");
    guitest::chooseComboItem(w.findChild<QComboBox *>("Combo1"), "Germany");
    guitest::click(w.findChild<QPushButton *>("Command2"));
    QWidget *squadWindow = topLevel("Form2");
    if (!squadWindow || !QTest::qWaitForWindowActive(squadWindow))
        return nullptr;
    guitest::click(squadWindow->findChild<QCheckBox *>("Check1"));
    return squadWindow->findChild<DataGrid *>("DBGrid1");
}

// Makes the scenario's edit as a user does; false when the program did not get that far.
bool makeEdit(const QString &scenario, MainWindow &w)
{
    if (scenario == "grid" || scenario == "typing") {
        guitest::clickTab(w, "Fixtures and Results"); // the page and its grid are built on first show
        DataGrid *grid = w.findChild<DataGrid *>("DBGrid1");
        guitest::typeIntoCell(grid, 2, 6, "2-1");
        if (scenario == "typing")
            return true; // the editor still open
        guitest::pressKey(Qt::Key_Return); // finished: stored at once
        return QTest::qWaitFor([grid] {
            return grid->source()->value(2, 6).toString() == "2-1" && !grid->source()->hasPendingEdits();
        });
    }
    if (scenario == "summary" || scenario == "summary typed") {
        QWidget *summaryWindow = openSummary(w);
        if (!summaryWindow)
            return false;
        if (scenario == "summary typed") {
            guitest::typeInto(summaryWindow->findChild<QLineEdit *>("Text40"), "41500"); // the window stays open
            return true;
        }
        guitest::typeInto(summaryWindow->findChild<QLineEdit *>("Text1"), "Goalkeeper Durable");
        guitest::click(summaryWindow->findChild<QPushButton *>("Command1")); // Done
        return true;
    }
    DataGrid *squad = openSquad(w);
    if (!squad)
        return false;
    guitest::typeIntoCell(squad, 0, 1, "Durable Keeper");
    if (scenario == "squad") {
        guitest::pressKey(Qt::Key_Return);
        guitest::clickCell(squad, 1, 1);
    }
    return true; // "squad typing": still typing
}

// Runs in the child: make the edit, then wait to be killed or told to end.
int runChild(const QString &scenario, const QString &folder)
{
    paths::setProgramFolder(folder);
    FakePrompts prompts;
    prompts.setNextAnswer(Prompts::Answer::Yes); // "Allow Editing" confirmation
    MainWindow w;
    w.show();
    if (!QTest::qWaitForWindowActive(&w) || !makeEdit(scenario, w))
        return 2;
    // The desktop session ends: its session manager sends the application the Quit event.
    QSocketNotifier session(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&session, &QSocketNotifier::activated, &w, [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    });
    std::printf("READY\n");
    std::fflush(stdout);
    return QApplication::exec();
}

} // namespace

class TestDurability : public QObject {
    Q_OBJECT
private slots:
    void ended_data();
    void ended();
};

// Starts the child on the scenario and waits until its edit is made.
static bool startChild(QProcess &child, const QString &scenario, const QString &folder)
{
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--child", scenario, folder});
    if (!child.waitForStarted())
        return false;
    QByteArray out;
    while (!out.contains("READY") && child.state() == QProcess::Running && child.waitForReadyRead(30000))
        out += child.readAllStandardOutput();
    return out.contains("READY");
}

void TestDurability::ended_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    const QString result = "select Result from Table1 where Nu = 3";
    const QString keeper = "select Name from Germany where rowid = 1";
    // SIGKILL: nothing of the program runs after it, so only finished edits can be there.
    QTest::newRow("SIGKILL, result confirmed with Enter") << "grid" << "KILL" << "DB1.mdb" << result << "2-1";
    QTest::newRow("SIGKILL, Match Summary closed with Done")
        << "summary" << "KILL" << "DB2.mdb" << "select \"1F\" from \"5\"" << "Goalkeeper Durable";
    QTest::newRow("SIGKILL, squad edit") << "squad" << "KILL" << "DB1.mdb" << keeper << "Durable Keeper";
    // Told to end: what is still pending is stored too.
    QTest::newRow("SIGTERM, result confirmed with Enter") << "grid" << "TERM" << "DB1.mdb" << result << "2-1";
    QTest::newRow("SIGTERM, result still being typed") << "typing" << "TERM" << "DB1.mdb" << result << "2-1";
    QTest::newRow("SIGINT, Match Summary open") << "summary typed" << "INT" << "DB2.mdb"
                                                << "select Att from \"5\"" << "41500";
    QTest::newRow("SIGHUP, squad cell still being typed") << "squad typing" << "HUP" << "DB1.mdb" << keeper
                                                          << "Durable Keeper";
    QTest::newRow("session end, result still being typed") << "typing" << "session" << "DB1.mdb" << result << "2-1";
}

void TestDurability::ended()
{
    QFETCH(QString, scenario);
    QFETCH(QString, end);
    QFETCH(QString, database);
    QFETCH(QString, query);
    QFETCH(QString, expected);
    ProgramFolder folder;
    QProcess child;
    QVERIFY(startChild(child, scenario, folder.path()));
    if (end == "KILL")
        child.kill();
    else if (end == "TERM")
        child.terminate();
    else if (end == "session")
        child.write("end of session\n");
    else
        ::kill(pid_t(child.processId()), end == "INT" ? SIGINT : SIGHUP);
    QVERIFY(child.waitForFinished(30000));
    if (end == "KILL") {
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    } else {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit); // ended cleanly
        QCOMPARE(child.exitCode(), 0);
    }
    QCOMPARE(readText(folder.file(database), query), expected);
    QCOMPARE(readText(folder.file(database), "pragma integrity_check"), QStringLiteral("ok"));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == "--child")
        return runChild(args[2], args[3]);
    TestDurability test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_durability.moc"
