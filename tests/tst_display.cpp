// The program on a real display server, which the rest of the suite (offscreen) never meets: an X
// server (Xvfb) and a Wayland compositor (weston, headless), each started here on a name of its
// own. A child process (this executable with --child) starts the main window there as the program
// does and checks that no GL driver is mapped before Latest News is shown, that the browser then
// shows a local page on screen, and that Home shows the guide's own page there.
#include "app/application.h"
#include "app/mainwindow.h"
#include "common/testsupport.h"
#include "common/userinput.h"
#include "data/datasource.h"
#include "ui/webview.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace {

constexpr int kWaitMs = 90000; // the engine's first start on a busy two-core machine
const QColor kPageColour(0x1f, 0x8a, 0x3c);

// Files of a GL driver mapped into this process. Qt GUI itself links the small dispatch
// libraries (libGL, libEGL, libGLX, libOpenGL), so every Qt program maps those; the driver behind
// them is what costs: the vendor library, Mesa's DRI driver and LLVM, and Qt's GL integrations.
QStringList glDriverFiles()
{
    static const QRegularExpression driver(QStringLiteral(
        R"(lib(GLX|EGL)_\w+\.so|_dri\.so|libgallium|libLLVM|libglapi|libnvidia-|xcb-(glx|egl)-integration|wayland-egl|libQt6OpenGL)"));
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(/proc/self/maps cannot be read)")};
    QStringList files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString file = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && driver.match(file).hasMatch() && !files.contains(file))
            files << file;
    }
    return files;
}

bool mapped(const QString &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library.toLocal8Bit());
}

// How many pixels of the page's colour the whole screen shows.
int pagePixelsOnScreen()
{
    QImage screen;
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        // A Wayland client cannot read the screen; the compositor's own tool can (weston --debug).
        QTemporaryDir dir;
        QProcess shooter;
        shooter.setWorkingDirectory(dir.path());
        shooter.start(QStringLiteral("weston-screenshooter"), {});
        if (!shooter.waitForFinished(30000) || shooter.exitCode() != 0)
            return 0;
        const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")});
        if (shots.isEmpty())
            return 0;
        screen.load(QDir(dir.path()).filePath(shots.first()));
    } else {
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    }
    screen = screen.convertToFormat(QImage::Format_RGB32);
    const QRgb page = kPageColour.rgb();
    int count = 0;
    for (int y = 0; y < screen.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            count += line[x] == page;
    }
    return count;
}

} // namespace

// Runs in the child, on the display server's platform.
class DisplayChild : public QObject {
    Q_OBJECT
private slots:
    void glDriverOnlyWithTheNews();
};

void DisplayChild::glDriverOnlyWithTheNews()
{
    QTemporaryDir pages;
    const QString pageFile = pages.filePath(QStringLiteral("news.html"));
    QFile html(pageFile);
    QVERIFY(html.open(QIODevice::WriteOnly));
    html.write(QStringLiteral("<!DOCTYPE html><html><head><title>Colour</title></head>"
                              "<body style=\"margin:0;background:%1\"></body></html>")
                   .arg(kPageColour.name())
                   .toUtf8());
    html.close();

    ProgramFolder folder;
    FakePrompts prompts;
    vantaro::setupApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w, kWaitMs));
    for (const QString &tab : MainWindow::tabCaptions())
        if (tab != QLatin1String("Latest News"))
            guitest::clickTab(w, tab);
    QTRY_VERIFY_WITH_TIMEOUT(w.fixtures()->isOpen(), kWaitMs); // the start-up's own work done too
    QVERIFY(!mapped(QStringLiteral("libQt6WebEngine")));
    // Qt 6.4's Wayland platform maps the EGL driver itself when it shows any decorated window (it
    // asks the GL integration whether it can draw decorations), so there only X is checked.
    const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
    const QStringList atStart = glDriverFiles();
    if (!wayland)
        QVERIFY2(atStart.isEmpty(), qPrintable(atStart.join(u' ')));
    QCOMPARE(pagePixelsOnScreen(), 0);

    guitest::clickTab(w, QStringLiteral("Latest News"));
    auto *browser = w.findChild<WebView *>(QStringLiteral("WebBrowser1"));
    if (!browser) {
        const auto *refusal = w.findChild<QLabel *>(QStringLiteral("WebBrowser1Refusal"));
        QFAIL(qPrintable(refusal ? refusal->text() : QStringLiteral("the news browser did not start")));
    }
    QSignalSpy loaded(browser, &WebView::loadFinished);
    // A headless compositor has no keyboard (and Qt's Wayland platform cannot take made-up key
    // presses without one), so the address is put in the box and GO clicked.
    guitest::find<QComboBox>(&w, QStringLiteral("Combo2"))->setEditText(QUrl::fromLocalFile(pageFile).toString());
    guitest::click(guitest::find<QPushButton>(&w, QStringLiteral("Command4")));
    QVERIFY(loaded.wait(kWaitMs));
    QCOMPARE(loaded.first().first().toBool(), true);

    // On screen, not only loaded: most of the browser's area shows the page.
    const QSize area = browser->size() * browser->devicePixelRatioF();
    const int enough = area.width() * area.height() * 8 / 10;
    QTRY_VERIFY_WITH_TIMEOUT(pagePixelsOnScreen() >= enough, kWaitMs);
    // The page is drawn through GL: the driver is there now, so the check above could see it.
    QVERIFY(!glDriverFiles().isEmpty());

    // Home: the guide's own page, served by the program, on screen in the colour page's place.
    QSignalSpy titled(browser, &WebView::titleChanged);
    loaded.clear();
    QVERIFY(user::clickToolButton(guitest::find<QToolBar>(&w, QStringLiteral("Toolbar1")), QStringLiteral("home")));
    QVERIFY(loaded.wait(kWaitMs));
    QCOMPARE(loaded.first().first().toBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(!titled.isEmpty() && titled.last().first().toString() == QStringLiteral("Vantaro 2002: Latest News"),
                             kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(pagePixelsOnScreen() == 0, kWaitMs);
}

// Starts a display server of its own, runs the child on it and reports what it said.
class TestDisplay : public QObject {
    Q_OBJECT
private slots:
    void newsOnADisplay_data();
    void newsOnADisplay();
};

void TestDisplay::newsOnADisplay_data()
{
    QTest::addColumn<QString>("platform");
    QTest::newRow("X server (Xvfb)") << "xcb";
    QTest::newRow("Wayland (weston, headless)") << "wayland";
}

void TestDisplay::newsOnADisplay()
{
    QFETCH(QString, platform);
    QTemporaryDir runtime; // the compositor's socket, private to this test
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // Under the sanitizers: the display's GL driver unloads its shader compiler before the leak
    // check at exit, so what it keeps cannot be told from the program's own; the same windows are
    // leak-checked offscreen by the other suites.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("detect_leaks=0"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (platform == QLatin1String("xcb")) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed (scripts/install-deps.sh installs it)");
        // -displayfd: the server picks a free display and writes its number once it accepts clients.
        server.setProcessChannelMode(QProcess::SeparateChannels);
        server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        QVERIFY2(server.waitForStarted(), qPrintable(server.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine() || server.state() == QProcess::NotRunning, kWaitMs);
        const QByteArray display = server.readLine().trimmed();
        QVERIFY2(!display.isEmpty(), server.readAllStandardError().constData());
        env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(display));
    } else {
        const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
        const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
        if (weston.isEmpty())
            QSKIP("weston is not installed");
        if (platforms.entryList({QStringLiteral("*qwayland*")}).isEmpty())
            QSKIP("Qt's Wayland platform is not installed");
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString socket = QStringLiteral("vantaro-test");
        QProcessEnvironment serverEnv = env;
        serverEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        server.setProcessEnvironment(serverEnv);
        // Pixman draws the output (the headless default draws nothing); --debug lets a client
        // take a screenshot of it.
        server.start(weston, {"--backend=headless-backend.so", "--use-pixman", "--socket=" + socket, "--idle-time=0", "--no-config",
                              "--width=1280", "--height=1024", "--debug"});
        QVERIFY2(server.waitForStarted(), qPrintable(server.errorString()));
        QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(runtime.filePath(socket)) || server.state() == QProcess::NotRunning,
                                  server.readAll().constData(), kWaitMs);
        QVERIFY2(server.state() == QProcess::Running, server.readAll().constData());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    }

    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
    const bool finished = child.waitForFinished(4 * kWaitMs);
    const QByteArray said = child.readAll();
    server.terminate();
    server.waitForFinished(kWaitMs);
    // A failure message is cut short: what the child said is shown whole.
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        qWarning().noquote() << said;
    QVERIFY2(finished, said.constData());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, said.constData());
}

int main(int argc, char *argv[])
{
    // As the program starts.
    vantaro::setupBeforeApplication();
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0) {
        DisplayChild child;
        return QTest::qExec(&child, QStringList{app.applicationFilePath()});
    }
    TestDisplay test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_display.moc"
