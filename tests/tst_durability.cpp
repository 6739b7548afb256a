// Edits survive the program being killed or told to end: each scenario runs in a child process
// that makes an edit the way a user does and says READY. Killed with SIGKILL, the files must hold
// every edit the user finished; sent SIGTERM, SIGINT or SIGHUP, or ended by the desktop session,
// the program stores what is still pending, even a cell being typed, and ends cleanly. What it
// cannot store then (a full disk, a read-only file, a lock) goes into the recovery file, and the
// next start offers it.
#include "app/application.h"
#include "app/mainwindow.h"
#include "common/databasefile.h"
#include "common/testsupport.h"
#include "data/database.h"
#include "data/datasource.h"
#include "data/gridmodel.h"
#include "data/paths.h"
#include "data/recovery.h"
#include "ui/datagrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTableView>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <optional>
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

// Runs in the child: make the edit, then wait to be killed or told to end. With the real dialogs
// a box that opens is never answered: the child would hang.
int runChild(const QString &scenario, const QString &folder, bool realPrompts)
{
    paths::setProgramFolder(folder);
    std::optional<FakePrompts> prompts;
    if (!realPrompts) {
        prompts.emplace();
        prompts->setNextAnswer(Prompts::Answer::Yes); // "Allow Editing" confirmation
    }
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

// The user's data folder, for this process and the children it starts.
class DataHome {
public:
    explicit DataHome(const QString &path)
        : m_before(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", path.toUtf8());
    }
    ~DataHome() { qputenv("XDG_DATA_HOME", m_before); }

private:
    QByteArray m_before;
};

} // namespace

class TestDurability : public QObject {
    Q_OBJECT
private slots:
    void ended_data();
    void ended();
    void keptWhenNotStored_data();
    void keptWhenNotStored();
};

// Starts the child on the scenario and waits until its edit is made.
static bool startChild(QProcess &child, const QString &scenario, const QString &folder, bool realPrompts = false)
{
    child.setProcessChannelMode(realPrompts ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    QStringList args{"--child", scenario, folder};
    if (realPrompts)
        args << "real-prompts";
    child.start(QCoreApplication::applicationFilePath(), args);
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

void TestDurability::keptWhenNotStored_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("SIGTERM, result being typed, a full disk")
        << "typing" << "full disk" << "DB1.mdb" << "Table1" << "Result" << "2-1";
    QTest::newRow("SIGTERM, result being typed, DB1.mdb read-only")
        << "typing" << "read-only" << "DB1.mdb" << "Table1" << "Result" << "2-1";
    QTest::newRow("SIGTERM, result being typed, DB1.mdb locked by another program")
        << "typing" << "locked" << "DB1.mdb" << "Table1" << "Result" << "2-1";
    QTest::newRow("SIGINT, Match Summary open, DB2.mdb read-only")
        << "summary typed" << "read-only" << "DB2.mdb" << "5" << "Att" << "41500";
}

void TestDurability::keptWhenNotStored()
{
    // Told to end while its edit cannot be stored: no box opens (the child has the real dialogs,
    // which nobody answers), the edit goes into the recovery file in the user's data folder, the
    // program says so on standard error and exits with code 3; the next start asks before
    // anything else, and "Store them" stores it.
    QFETCH(QString, scenario);
    QFETCH(QString, obstacle);
    QFETCH(QString, database);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, value);
    ProgramFolder folder;
    QTemporaryDir home;
    DataHome dataHome(home.path());
    std::unique_ptr<FullFolder> full;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (obstacle == "full disk") {
        full = std::make_unique<FullFolder>(folder.path());
        if (!full->isValid())
            QSKIP(qPrintable(full->why()));
    } else if (obstacle == "read-only") {
        readOnly = std::make_unique<ReadOnlyFolder>(folder.path());
        if (!readOnly->isValid())
            QSKIP(qPrintable(readOnly->why()));
    }
    QProcess child;
    QVERIFY(startChild(child, scenario, folder.path(), true));
    sqlite3 *other = nullptr;
    if (obstacle == "locked") {
        QCOMPARE(sqlite3_open(folder.file(database).toUtf8().constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ::kill(pid_t(child.processId()), scenario == "typing" ? SIGTERM : SIGINT);
    const bool ended = child.waitForFinished(30000);
    if (!ended)
        child.kill(); // a box is waiting for an answer
    QVERIFY(ended);
    sqlite3_close(other); // the lock goes with the connection
    full.reset();
    readOnly.reset();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 3);

    const QString file = recovery::filePath();
    QVERIFY(file.startsWith(home.path()));
    const QString said = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(said.contains(file), qPrintable(said));
    QList<RecoveredEdit> kept;
    QString error;
    QVERIFY2(recovery::read(file, &kept, &error), qPrintable(error));
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0].database, QFileInfo(folder.file(database)).absoluteFilePath());
    QCOMPARE(kept[0].table, table);
    QCOMPARE(kept[0].values, (QVariantMap{{field, value}}));
    const QString query = table == "Table1" ? "select Result from Table1 where Nu = 3"
                                            : QStringLiteral("select %1 from \"%2\"").arg(field, table);
    QCOMPARE(readText(folder.file(database), query), QString()); // not stored

    // The next start asks first, before its window is shown, and stores what was kept.
    FakePrompts prompts;
    prompts.setNextChoice("Store them");
    {
        MainWindow next;
        QCOMPARE(prompts.questions().size(), 1);
        const FakePrompts::Shown asked = prompts.questions().first();
        QCOMPARE(asked.choices, (QStringList{"Store them", "Discard them", "Decide later"}));
        QVERIFY2(asked.text.contains(QStringLiteral("%1 = %2").arg(field, value)), qPrintable(asked.text));
        QVERIFY(!next.isVisible());
    }
    QCOMPARE(readText(folder.file(database), query), value);
    QVERIFY(!QFile::exists(file));
    QVERIFY(prompts.messages().isEmpty());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == "--child")
        return runChild(args[2], args[3], args.value(4) == "real-prompts");
    TestDurability test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_durability.moc"
