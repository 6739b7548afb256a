// Edits survive the program being killed: each scenario runs in a child process that makes an
// edit the way a user does, says READY, and is then killed with SIGKILL; the files must hold it.
#include "app/application.h"
#include "app/mainwindow.h"
#include "data/paths.h"
#include "common/testsupport.h"
#include "data/database.h"
#include "ui/datagrid.h"
#include "data/gridmodel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <cstdio>
#include <sqlite3.h>

namespace {

QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Runs in the child: make the edit, then wait to be killed.
int runChild(const QString &scenario, const QString &folder)
{
    paths::setProgramFolder(folder);
    FakePrompts prompts;
    prompts.setNextAnswer(Prompts::Answer::Yes); // "Allow Editing" confirmation
    MainWindow w;
    w.show();
    if (!QTest::qWaitForWindowActive(&w))
        return 2;
    if (scenario != "squad")
        guitest::clickTab(w, "Fixtures and Results"); // the page and its grid are built on first show
    DataGrid *grid = w.findChild<DataGrid *>("DBGrid1");
    if (scenario == "grid") {
        guitest::clickTab(w, "Fixtures and Results");
        guitest::typeIntoCell(grid, 2, 6, "2-1");
        guitest::pressKey(Qt::Key_Return);
        guitest::clickCell(grid, 3, 6); // moving on stores it
    } else if (scenario == "summary") {
        guitest::clickTab(w, "Fixtures and Results");
        guitest::clickCell(grid, 4, 0); // match 5
        guitest::click(w.findChild<QPushButton *>("Command10"));
        QWidget *summaryWindow = topLevel("Form4");
        if (!summaryWindow || !QTest::qWaitForWindowActive(summaryWindow))
            return 2;
        guitest::typeInto(summaryWindow->findChild<QLineEdit *>("Text1"), "Goalkeeper Durable");
        guitest::click(summaryWindow->findChild<QPushButton *>("Command1")); // Done
    } else if (scenario == "squad") {
        guitest::clickTab(w, "Players");
        guitest::chooseComboItem(w.findChild<QComboBox *>("Combo1"), "Germany");
        guitest::click(w.findChild<QPushButton *>("Command2"));
        QWidget *squadWindow = topLevel("Form2");
        if (!squadWindow || !QTest::qWaitForWindowActive(squadWindow))
            return 2;
        guitest::click(squadWindow->findChild<QCheckBox *>("Check1"));
        auto *squad = squadWindow->findChild<DataGrid *>("DBGrid1");
        guitest::typeIntoCell(squad, 0, 1, "Durable Keeper");
        guitest::pressKey(Qt::Key_Return);
        guitest::clickCell(squad, 1, 1); // leaving the row stores it
    }
    std::printf("READY\n");
    std::fflush(stdout);
    return QApplication::exec();
}

QString readBack(const QString &path, const QString &sql)
{
    auto db = Database::open(path).db;
    if (!db)
        return QStringLiteral("<cannot open>");
    Statement st(db->handle(), sql);
    return st.step() == SQLITE_ROW ? st.value(0).toString() : QString();
}

} // namespace

class TestDurability : public QObject {
    Q_OBJECT
private slots:
    void killed_data();
    void killed();
};

void TestDurability::killed_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    QTest::newRow("result typed in the grid") << "grid" << "DB1.mdb" << "select Result from Table1 where Nu = 3" << "2-1";
    QTest::newRow("match summary closed with Done") << "summary" << "DB2.mdb" << "select \"1F\" from \"5\"" << "Goalkeeper Durable";
    QTest::newRow("squad edit") << "squad" << "DB1.mdb" << "select Name from Germany where rowid = 1" << "Durable Keeper";
}

void TestDurability::killed()
{
    QFETCH(QString, scenario);
    QFETCH(QString, database);
    QFETCH(QString, query);
    QFETCH(QString, expected);
    ProgramFolder folder;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--child", scenario, folder.path()});
    QVERIFY(child.waitForStarted());
    QByteArray out;
    while (!out.contains("READY") && child.state() == QProcess::Running && child.waitForReadyRead(30000))
        out += child.readAllStandardOutput();
    QVERIFY2(out.contains("READY"), out.constData());
    child.kill(); // SIGKILL: nothing of the program runs after this
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(readBack(folder.file(database), query), expected);
    QCOMPARE(readBack(folder.file(database), "pragma integrity_check"), QStringLiteral("ok"));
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
