// No file of the program or its data is written by an export, a save or a download, by any path:
// links made in a temporary folder (to program files, to links, dangling, relative, in a circle),
// hard links, a bind mount, devices, pipes and folders, met by the decision every writer asks
// (paths::writeTarget), by the export writer, by the command line and by the pages' Export...
// The picture window's Save As and the browser's downloads meet the same links in their suites.
#include "app/mainwindow.h"
#include "common/databasefile.h"
#include "common/testsupport.h"
#include "data/paths.h"
#include "export/exportfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString real(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

bool isLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

} // namespace

class TestProgramFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void decided_data();
    void decided();
    void written_data();
    void written();
    void commandLine_data();
    void commandLine();
    void exportDialogs_data();
    void exportDialogs();
    void exportStartsInDocumentsThenTheLastFolder();
    void bindMountOfTheDataFolder();

private:
    // The file a row's name stands for: {program}, {user}, {library} and {built} are replaced.
    QString expand(QString text) const;
    QString user(const QString &name) const { return QDir(m_user.path()).filePath(name); }

    std::unique_ptr<ProgramFolder> m_program;
    QTemporaryDir m_user;
};

void TestProgramFiles::initTestCase()
{
    m_program = std::make_unique<ProgramFolder>(ProgramFolder::CopyImages);
    QVERIFY(m_program->isValid());
    QVERIFY(m_user.isValid());
    const QDir u(m_user.path());
    QVERIFY(u.mkpath(QStringLiteral("mine")));
    QFile own(user(QStringLiteral("mine/real.csv")));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("the user's own file\n");
    own.close();

    // name in the user's folder -> what the link names
    const QList<std::pair<QString, QString>> links = {
        {"db1.csv", m_program->db1()},
        {"db2.csv", m_program->db2()},
        {"chain.csv", user("db2.csv")},
        {"relative.csv", u.relativeFilePath(m_program->db1())},
        {"into-images.png", m_program->file("Images/new.png")},
        {"library.csv", QDir(paths::libraryFolder()).filePath("libvantaro_data.so")},
        {"ui-library.csv", QDir(paths::libraryFolder()).filePath("libvantaro_ui.so")},
        {"plugin.csv", QDir(paths::libraryFolder()).filePath("libvantaro_newsengine.so")},
        {"font.csv", QDir(builtProgramFolder()).filePath("fonts/LiberationMono-Regular.ttf")},
        {"program.csv", QCoreApplication::applicationFilePath()},
        {"device.csv", "/dev/null"},
        {"pipe-link.csv", user("pipe")},
        {"folder-link.csv", user("mine")},
        {"loop-a.csv", user("loop-b.csv")},
        {"loop-b.csv", user("loop-a.csv")},
        {"mine.csv", user("mine/real.csv")},
        {"dangling.csv", user("mine/new.csv")},
        {"dangling-nowhere.csv", user("gone/new.csv")},
    };
    for (const auto &[name, target] : links)
        QVERIFY2(QFile::link(target, user(name)), qPrintable(name));
    QCOMPARE(::mkfifo(QFile::encodeName(user("pipe")).constData(), 0600), 0);
    QCOMPARE(::link(QFile::encodeName(m_program->db1()).constData(), QFile::encodeName(user("hard.csv")).constData()), 0);
}

QString TestProgramFiles::expand(QString text) const
{
    text.replace("{program}", real(m_program->path()));
    text.replace("{user}", real(m_user.path()));
    text.replace("{library}", real(paths::libraryFolder()));
    text.replace("{built}", real(builtProgramFolder()));
    text.replace("{executable}", real(QCoreApplication::applicationFilePath()));
    return text;
}

namespace {

struct Case {
    const char *name;
    const char *typed;   // in the user's folder unless it starts with {
    const char *reaches; // the file the write would reach; empty: none
    const char *says;    // part of the refusal; empty: allowed
    bool write;          // safe to write for real even if the guard failed (nothing of the build)
};

const char *const kOwn = "one of this program's own files";

const Case kCases[] = {
    {"link to DB1.mdb", "db1.csv", "{program}/DB1.mdb", kOwn, true},
    {"link to DB2.mdb", "db2.csv", "{program}/DB2.mdb", kOwn, true},
    {"link to a link", "chain.csv", "{program}/DB2.mdb", kOwn, true},
    {"relative link", "relative.csv", "{program}/DB1.mdb", kOwn, true},
    {"hard link to DB1.mdb", "hard.csv", "{user}/hard.csv", kOwn, true},
    {"dangling link into Images", "into-images.png", "{program}/Images/new.png", "Images folder", true},
    {"new name in the data folder", "{program}/fixtures.csv", "{program}/fixtures.csv", "data folder", true},
    {"DB1.mdb by another spelling", "{program}/Images/../DB1.mdb", "{program}/DB1.mdb", kOwn, true},
    {"link to a library", "library.csv", "{library}/libvantaro_data.so", kOwn, false},
    {"link to the widget library", "ui-library.csv", "{library}/libvantaro_ui.so", kOwn, false},
    {"link to the plugin", "plugin.csv", "{library}/libvantaro_newsengine.so", kOwn, false},
    {"link to a font", "font.csv", "{built}/fonts/LiberationMono-Regular.ttf", kOwn, false},
    {"link to the program", "program.csv", "{executable}", kOwn, false},
    {"new name beside the program", "{library}/out.csv", "{library}/out.csv", "folder", false},
    {"link to a device", "device.csv", "/dev/null", "a device", false},
    {"named pipe", "pipe", "{user}/pipe", "a named pipe", true},
    {"link to a named pipe", "pipe-link.csv", "{user}/pipe", "a named pipe", true},
    {"folder", "mine", "{user}/mine", "a folder", true},
    {"link to a folder", "folder-link.csv", "{user}/mine", "a folder", true},
    {"links in a circle", "loop-a.csv", "", "circle", true},
    {"dangling link to a missing folder", "dangling-nowhere.csv", "", "does not exist", true},
    {"missing folder", "gone/out.csv", "", "does not exist", true},
    {"link to the user's file", "mine.csv", "{user}/mine/real.csv", "", true},
    {"dangling link to a new name", "dangling.csv", "{user}/mine/new.csv", "", true},
    {"new name", "fresh.csv", "{user}/fresh.csv", "", true},
};

void addCases(bool writtenOnly)
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reaches");
    QTest::addColumn<QString>("says");
    for (const Case &c : kCases) {
        if (!writtenOnly || c.write)
            QTest::newRow(c.name) << QString::fromUtf8(c.typed) << QString::fromUtf8(c.reaches)
                                  << QString::fromUtf8(c.says);
    }
}

} // namespace

void TestProgramFiles::decided_data()
{
    addCases(false);
}

void TestProgramFiles::decided()
{
    QFETCH(QString, typed);
    QFETCH(QString, reaches);
    QFETCH(QString, says);
    const QString path = typed.startsWith(u'{') ? expand(typed) : user(typed);
    const paths::WriteTarget target = paths::writeTarget(path);
    QCOMPARE(target.refusal.isEmpty(), says.isEmpty());
    if (!reaches.isEmpty())
        QCOMPARE(target.path, expand(reaches));
    if (says.isEmpty())
        return;
    // The message names the path typed and, where a link leads elsewhere, the file it reaches.
    QVERIFY2(target.refusal.contains(says), qPrintable(target.refusal));
    QVERIFY2(target.refusal.contains(QDir::toNativeSeparators(path)), qPrintable(target.refusal));
    if (isLink(path) && !target.path.isEmpty())
        QVERIFY2(target.refusal.contains(QDir::toNativeSeparators(target.path)), qPrintable(target.refusal));
}

// The rows whose wrong write would only touch the test's own folders (not the build's libraries,
// the program or a device).
void TestProgramFiles::written_data()
{
    addCases(true);
}

// The export writer: refused before a byte is written; allowed through a link, the link's
// target takes the bytes and the link stays a link.
void TestProgramFiles::written()
{
    QFETCH(QString, typed);
    QFETCH(QString, reaches);
    QFETCH(QString, says);
    const QString path = typed.startsWith(u'{') ? expand(typed) : user(typed);
    const QString reached = expand(reaches);
    const QStringList before = QDir(m_user.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
    const QByteArray db1 = contents(m_program->db1()), db2 = contents(m_program->db2());
    const bool wasLink = isLink(path);
    const QByteArray old = QFileInfo(reached).isFile() ? contents(reached) : QByteArray();

    QString error;
    const QByteArray bytes = "Match,Group\n1,A\n";
    QCOMPARE(exporting::writeFileAtomically(path, bytes, &error), says.isEmpty());
    QCOMPARE(isLink(path), wasLink);
    QCOMPARE(contents(m_program->db1()), db1);
    QCOMPARE(contents(m_program->db2()), db2);
    if (says.isEmpty()) {
        QCOMPARE(contents(reached), bytes);
        QFile::remove(reached);
        QFile f(reached);
        if (!old.isEmpty() && f.open(QIODevice::WriteOnly))
            f.write(old);
    } else {
        QVERIFY2(error.contains(says), qPrintable(error));
        if (!reached.isEmpty()) {
            QCOMPARE(QFileInfo(reached).exists(), !old.isEmpty() || QFileInfo(reached).isDir()
                                                      || QFileInfo(reached).fileName() == "pipe");
            if (!old.isEmpty())
                QCOMPARE(contents(reached), old);
        }
    }
    QFileInfo pipe(user("pipe"));
    QVERIFY2(!pipe.isFile(), "the named pipe became a regular file");
    QCOMPARE(QDir(m_user.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), before);
    QVERIFY(!QFile::exists(m_program->file("Images/new.png")));
    QVERIFY(!QFile::exists(m_program->file("fixtures.csv")));
}

void TestProgramFiles::commandLine_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("reaches");
    QTest::newRow("link to DB1.mdb in the data folder") << "{program}/link.csv" << "{program}/DB1.mdb";
    QTest::newRow("link to a link to DB2.mdb") << "chain.csv" << "{program}/DB2.mdb";
    QTest::newRow("hard link to DB1.mdb") << "hard.csv" << "{user}/hard.csv";
    QTest::newRow("link to a named pipe") << "pipe-link.csv" << "{user}/pipe";
}

// --export --output through a link: exit 1, a message naming the path typed and the file it
// reaches, and both databases byte for byte as they were.
void TestProgramFiles::commandLine()
{
    QFETCH(QString, output);
    QFETCH(QString, reaches);
    const QString path = output.startsWith(u'{') ? expand(output) : user(output);
    if (output == QLatin1String("{program}/link.csv"))
        QVERIFY(QFile::link(m_program->db1(), path) || isLink(path));
    const QByteArray db1 = contents(m_program->db1()), db2 = contents(m_program->db2());

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VANTARO_PROGRAM),
                  {"--export", "fixtures", "--output", path, "--data-folder", m_program->path()});
    QVERIFY(program.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(err.contains(path), qPrintable(err));
    if (!reaches.isEmpty())
        QVERIFY2(err.contains(expand(reaches)), qPrintable(err));
    QCOMPARE(contents(m_program->db1()), db1);
    QCOMPARE(contents(m_program->db2()), db2);
    QVERIFY(!QFileInfo(user("pipe")).isFile());
}

void TestProgramFiles::exportDialogs_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("typed");
    QTest::newRow("Fixtures, link to DB1.mdb") << "Fixtures and Results" << "db1.csv";
    QTest::newRow("Fixtures, link to a named pipe") << "Fixtures and Results" << "pipe-link.csv";
    QTest::newRow("Standings, link to a link to DB2.mdb") << "Standings" << "chain.csv";
    QTest::newRow("Standings, hard link to DB1.mdb") << "Standings" << "hard.csv";
}

// Export... of the Fixtures and Standings pages: the dialog's name leads to a program file.
void TestProgramFiles::exportDialogs()
{
    QFETCH(QString, tab);
    QFETCH(QString, typed);
    const QString path = user(typed);
    const QByteArray db1 = contents(m_program->db1()), db2 = contents(m_program->db2());
    FakePrompts prompts;
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        guitest::clickTab(window, tab);
        prompts.clear();
        prompts.setNextFileName(path);
        guitest::click(guitest::find<QPushButton>(&window, "exportButton"));
        QTRY_COMPARE(prompts.messages().size(), 1);
        const QString said = prompts.messages().first().text;
        QVERIFY2(said.contains(QDir::toNativeSeparators(path)), qPrintable(said));
        QCOMPARE(prompts.messages().first().icon, Prompts::Icon::Warning);
        window.close();
    }
    QVERIFY(isLink(path) || typed == QLatin1String("hard.csv"));
    QCOMPARE(contents(m_program->db1()), db1);
    QCOMPARE(contents(m_program->db2()), db2);
    QVERIFY(!QFileInfo(user("pipe")).isFile());
}

// Export... opens in the user's Documents folder, later in the folder last exported to; never
// beside the program.
void TestProgramFiles::exportStartsInDocumentsThenTheLastFolder()
{
    forgetLastFolders();
    QTemporaryDir documents, chosen;
    QVERIFY(useUserFolder("XDG_DOCUMENTS_DIR", documents.path()));
    FakePrompts prompts;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    guitest::clickTab(window, "Fixtures and Results");
    auto *exportButton = guitest::find<QPushButton>(&window, "exportButton");
    guitest::click(exportButton); // cancelled
    QCOMPARE(prompts.shown.last().kind, FakePrompts::Shown::SaveFile);
    QCOMPARE(prompts.shown.last().suggested, documents.path());
    prompts.setNextFileName(chosen.filePath("fixtures.csv"));
    guitest::click(exportButton);
    QVERIFY(QFile::exists(chosen.filePath("fixtures.csv")));
    guitest::click(exportButton);
    QCOMPARE(prompts.shown.last().suggested, chosen.path());
    QCOMPARE(prompts.messages().size(), 0);
    forgetLastFolders();
}

// The data folder seen through a bind mount: other paths, the same folder and files.
void TestProgramFiles::bindMountOfTheDataFolder()
{
    if (::geteuid() != 0)
        QSKIP("needs root to mount");
    QTemporaryDir mountPoint;
    QVERIFY(mountPoint.isValid());
    QProcess mount;
    mount.setProcessChannelMode(QProcess::MergedChannels);
    mount.start("mount", {"--bind", m_program->path(), mountPoint.path()});
    if (!mount.waitForFinished(10000) || mount.exitCode() != 0)
        QSKIP(qPrintable("needs the right to mount: " + QString::fromLocal8Bit(mount.readAll())));
    const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {"--lazy", mountPoint.path()}); });
    for (const char *name : {"DB1.mdb", "new.csv"}) {
        const paths::WriteTarget target = paths::writeTarget(QDir(mountPoint.path()).filePath(name));
        QVERIFY2(!target.allowed(), name);
    }
    QString error;
    QVERIFY(!exporting::writeFileAtomically(QDir(mountPoint.path()).filePath("DB2.mdb"), "x", &error));
    QVERIFY2(error.contains("one of this program's own files"), qPrintable(error));
}

QTEST_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
