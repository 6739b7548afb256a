// Background / Set As Wallpaper: the question, the picture file the desktop gets, and what the
// user is told; then the desktop layer itself against a mock portal, GNOME's setting and a
// desktop that is not GNOME with gsettings installed.
#include "common/drawingtools.h"
#include "common/testsupport.h"
#include "common/userinput.h"
#include "photos/drawingarea.h"
#include "photos/picturewindow.h"
#include "photos/wallpaper.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QQueue>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace drawing;

namespace {

// Lines are joined with "\r", not "\n". background() compares the first prompt's text with this
// exactly, so the separator and the wording must match the dialog character for character.
const QString kQuestion = QStringLiteral("Do you want to set this picture as background?\r"
                                         "BMP, GIF, JPEG and PNG pictures can be used.");
// Expected only in the "draw" row, where a stroke was made but not saved. The "draw and save" row
// expects the plain question, because its strokes are already in drawn.png.
const QString kUnsavedNote = QStringLiteral("\rWhat you drew is not part of the picture file until you save it with Save As..");
// The second message after a successful set. background() expects it when the row has no problem
// text, and several desktop() rows list it as their expected "says".
const QString kDone = QStringLiteral("The picture is now the desktop background.");

// While an instance lives it is registered through Wallpaper::setInstance, and background()
// expects every request to arrive here. It records each path and answers from a queue of results.
class FakeWallpaper : public Wallpaper {
public:
    FakeWallpaper() { Wallpaper::setInstance(this); }
    // Clears the registration when the row's stack object goes out of scope, so Wallpaper is not
    // left pointing at a destroyed instance when desktop() runs.
    ~FakeWallpaper() override { Wallpaper::setInstance(nullptr); }
    // The path is recorded before a result is chosen, so a refused request still shows up in
    // paths. An empty queue answers success with no text. done runs at once, and only when context
    // is non-null; with a null context the call is recorded but answered by nothing.
    void set(const QString &path, QObject *context, Done done) override
    {
        paths << path;
        const Result result = results.isEmpty() ? Result{true, {}} : results.dequeue();
        if (context)
            done(result);
    }
    QStringList paths;
    // Holds at most one entry here: the failure background() queues when the row's problem column
    // is non-empty.
    QQueue<Result> results;
};

// A session bus of the test's own, without service activation, so that no real portal answers.
class PrivateBus {
public:
    // TestWallpaper declares m_bus after m_dir, so the daemon is stopped and waited for before the
    // temporary folder holding its config is removed.
    ~PrivateBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }
    // Returns false when dbus-daemon is not on PATH, the config cannot be written, the process
    // does not start, or no address appears within 5 s. The policy lets any client own any name
    // and send anywhere, which dbusmock needs to take the portal's name.
    bool start(const QString &folder)
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return false;
        const QString config = QDir(folder).filePath(QStringLiteral("bus.conf"));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write("<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                "</busconfig>");
        f.close();
        m_daemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--print-address=1"),
                                QStringLiteral("--nofork")});
        // --print-address=1 writes the bus address on standard output, so the first line read is
        // that address.
        if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(5000))
            return false;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        // An empty address counts as failure; initTestCase then leaves the test's bus unset, and
        // desktop() skips.
        return !m_address.isEmpty();
    }
    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

// Gives an empty string when the file cannot be opened, so a contains() check fails and the
// failure message is just empty, rather than an error being raised.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Sets environment variables for the test's lifetime and puts the old values back.
class Environment {
public:
    // A null saved value marks a variable that was not set before the test, so it is removed
    // instead of being set to empty.
    ~Environment()
    {
        for (auto it = m_old.cbegin(); it != m_old.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }
    // Only the first set of a name saves the old value. Setting a variable twice still restores
    // the value from before the test, not the one in between.
    void set(const char *name, const QByteArray &value)
    {
        if (!m_old.contains(name))
            m_old.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, value);
    }

private:
    QMap<QByteArray, QByteArray> m_old;
};

} // namespace

class TestWallpaper : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void background_data();
    void background();
    void desktop_data();
    void desktop();

private:
    // Clears earlier prompts and queues the answer for the confirmation before clicking Command3.
    // The result only says whether the click could be made; what followed is read from m_prompts.
    bool clickBackground(Prompts::Answer answer);

    QTemporaryDir m_dir;
    QString m_picture;
    PrivateBus m_bus;
    bool m_busStarted = false;
    std::unique_ptr<FakePrompts> m_prompts;
    // A QPointer, so cleanup's delete does nothing if the window was already destroyed.
    QPointer<PictureWindow> m_window;
};

void TestWallpaper::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_picture = m_dir.filePath(QStringLiteral("photo.bmp"));
    QVERIFY(testPicture().save(m_picture));
    // Before anything here opens the session bus: the desktop tests talk to this one.
    m_busStarted = m_bus.start(m_dir.path());
    // The session bus address is changed only when the daemon came up. Otherwise the environment
    // is left alone, and every desktop() row skips.
    if (m_busStarted)
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
}

// Each row starts from a new FakePrompts and a new window showing photo.bmp, so messages and
// strokes never carry over between rows.
void TestWallpaper::init()
{
    m_prompts = std::make_unique<FakePrompts>();
    m_window = openPictureWindow();
    QVERIFY(m_window);
    QCOMPARE(m_window->showPicture(m_picture), PictureWindow::Shown::Picture);
}

void TestWallpaper::cleanup()
{
    delete m_window;
    m_prompts.reset();
}

bool TestWallpaper::clickBackground(Prompts::Answer answer)
{
    m_prompts->clear();
    m_prompts->setNextAnswer(answer);
    return user::clickButton(m_window, QStringLiteral("Command3"));
}

void TestWallpaper::background_data()
{
    QTest::addColumn<QString>("before"); // nothing, open, no picture, draw, draw and save
    QTest::addColumn<Prompts::Answer>("answer");
    QTest::addColumn<QString>("problem"); // what the desktop says; empty: it did it
    QTest::addColumn<QString>("file");    // the file the desktop gets; empty: not asked

    // Each row traces one path. In "yes, refused" the queued failure makes the second message the
    // problem text with a warning icon. In "no" no path is recorded and only the question is
    // shown.
    QTest::newRow("yes") << "" << Prompts::Answer::Yes << "" << "photo.bmp";
    QTest::newRow("yes, refused") << "" << Prompts::Answer::Yes << "no way" << "photo.bmp";
    QTest::newRow("no") << "" << Prompts::Answer::No << "" << "";
    QTest::newRow("opened file") << "open" << Prompts::Answer::Yes << "" << "opened.bmp";
    // The window is pointed at a missing file: no question, a single warning, and nothing sent to
    // the desktop.
    QTest::newRow("no picture") << "no picture" << Prompts::Answer::Yes << "" << "";
    // Drawn but not saved: the desktop still gets photo.bmp, the file on disk, and the question
    // carries the unsaved note.
    QTest::newRow("drawn, not saved") << "draw" << Prompts::Answer::Yes << "" << "photo.bmp";
    QTest::newRow("drawn and saved") << "draw and save" << Prompts::Answer::Yes << "" << "drawn.png";
}

void TestWallpaper::background()
{
    QFETCH(QString, before);
    QFETCH(Prompts::Answer, answer);
    QFETCH(QString, problem);
    QFETCH(QString, file);
    // Lives only for this row; its results are set before any click so the first request takes
    // them.
    FakeWallpaper wallpaper;
    if (!problem.isEmpty())
        wallpaper.results.enqueue({false, problem});
    if (before == QLatin1String("open")) {
        QVERIFY(testPicture().save(m_dir.filePath(QStringLiteral("opened.bmp"))));
        m_prompts->setNextFileName(m_dir.filePath(QStringLiteral("opened.bmp")));
        QVERIFY(user::clickButton(m_window, QStringLiteral("Command1")));
    } else if (before == QLatin1String("no picture")) {
        // The return value is ignored: the row depends on the window no longer holding a picture.
        m_window->showPicture(m_dir.filePath(QStringLiteral("missing.jpg")));
    } else if (before.startsWith(QLatin1String("draw"))) {
        stroke(m_window->drawingArea(), {{10, 10}, {90, 90}});
        if (before.endsWith(QLatin1String("save"))) {
            m_prompts->setNextFileName(m_dir.filePath(QStringLiteral("drawn.png")));
            QVERIFY(user::clickButton(m_window, QStringLiteral("Command2")));
        }
    }
    QVERIFY(clickBackground(answer));

    const QList<FakePrompts::Shown> messages = m_prompts->messages();
    // Compares the whole list. For example, "opened file" expects exactly one entry, m_dir plus
    // "opened.bmp", which proves the newly opened file, not photo.bmp, was sent.
    QCOMPARE(wallpaper.paths, file.isEmpty() ? QStringList() : QStringList{m_dir.filePath(file)});
    // The warning replaces the question here, so the checks on the question below do not apply.
    if (before == QLatin1String("no picture")) {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).icon, Prompts::Icon::Warning);
        return;
    }
    QVERIFY(!messages.isEmpty());
    QCOMPARE(messages.at(0).text, before == QLatin1String("draw") ? kQuestion + kUnsavedNote : kQuestion);
    QCOMPARE(messages.at(0).title, QStringLiteral("Confirm.."));
    QCOMPARE(messages.at(0).icon, Prompts::Icon::Information);
    QCOMPARE(messages.at(0).buttons, Prompts::Buttons::YesNo);
    // Only the "no" row reaches this point with no file: the question was the sole message.
    if (file.isEmpty()) {
        QCOMPARE(messages.size(), 1);
        return;
    }
    // Whether it worked, either way.
    QCOMPARE(messages.size(), 2);
    // With no problem queued, success must be reported with kDone and an information icon;
    // otherwise the desktop's own text is shown as a warning.
    QCOMPARE(messages.at(1).text, problem.isEmpty() ? kDone : problem);
    QCOMPARE(messages.at(1).icon, problem.isEmpty() ? Prompts::Icon::Information : Prompts::Icon::Warning);
}

void TestWallpaper::desktop_data()
{
    QTest::addColumn<int>("portal");        // -1: none; else the portal's response (0: done)
    QTest::addColumn<QByteArray>("desktop"); // XDG_CURRENT_DESKTOP
    QTest::addColumn<bool>("schema");       // GNOME's setting is installed
    QTest::addColumn<QString>("gsettings"); // "real", "none", or "fake": records its calls, never takes a value
    QTest::addColumn<QString>("says");

    const QString unsupported = Wallpaper::unsupportedText();
    const QString notTaken = QStringLiteral("The desktop did not take the picture as the wallpaper.");
    QTest::newRow("portal") << 0 << QByteArray("KDE") << true << "real" << kDone;
    // A non-zero response code from the portal's Request must be reported as not set, even though
    // the portal answered.
    QTest::newRow("portal refuses") << 2 << QByteArray("GNOME") << true << "real"
                                    << QStringLiteral("The desktop did not set the picture as the wallpaper.");
    QTest::newRow("no portal, GNOME: its setting") << -1 << QByteArray("GNOME") << true << "real" << kDone;
    // XDG_CURRENT_DESKTOP may hold a colon-separated list; GNOME anywhere in it counts.
    QTest::newRow("no portal, GNOME in a list") << -1 << QByteArray("ubuntu:GNOME") << true << "real" << kDone;
    // Not GNOME: the fake gsettings would accept a write, yet the expected result is unsupported
    // and, per desktop()'s last branch, gsettings is never run.
    QTest::newRow("no portal, not GNOME, gsettings there") << -1 << QByteArray("KDE") << true << "fake" << unsupported;
    QTest::newRow("no portal, no desktop named") << -1 << QByteArray() << true << "fake" << unsupported;
    QTest::newRow("GNOME without its setting") << -1 << QByteArray("GNOME") << false << "real" << unsupported;
    QTest::newRow("GNOME without gsettings") << -1 << QByteArray("GNOME") << true << "none" << unsupported;
    // The fake gsettings reads back a different URI, so a write that appeared to work must not be
    // reported as done.
    QTest::newRow("GNOME, the setting does not read back") << -1 << QByteArray("GNOME") << true << "fake" << notTaken;
}

// The real wallpaper layer: the portal's SetWallpaperURI on the session bus, else GNOME's own
// setting where GNOME is the desktop running; success only once the desktop took the picture.
void TestWallpaper::desktop()
{
    QFETCH(int, portal);
    QFETCH(QByteArray, desktop);
    QFETCH(bool, schema);
    QFETCH(QString, gsettings);
    QFETCH(QString, says);
    if (!m_busStarted)
        QSKIP("dbus-daemon is not available");
    const QString python = QStringLiteral("/usr/bin/python3");
    // Only "real" rows need the installed gsettings; the "fake" and "none" rows supply or hide it
    // themselves.
    if (gsettings == QLatin1String("real") && QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty())
        QSKIP("gsettings is not available");
    QTemporaryDir work;
    const QString picture = work.filePath(QStringLiteral("my picture.bmp"));
    QVERIFY(testPicture().save(picture, "bmp"));
    QCOMPARE(m_window->showPicture(picture), PictureWindow::Shown::Picture);
    const QString uri = QStringLiteral("file://") + work.path() + QStringLiteral("/my%20picture.bmp");

    QProcess mock;
    const QString log = work.filePath(QStringLiteral("portal.log"));
    if (portal >= 0) {
        // QProcess::execute returns the exit code, which is non-zero when the module cannot be
        // imported.
        if (QProcess::execute(python, {"-c", "import dbusmock"}) != 0)
            QSKIP("python3-dbusmock is not available");
        // -l writes each call the mock receives to the log, which the checks below read.
        mock.start(python, {"-m", "dbusmock", "--session", "-l", log, "org.freedesktop.portal.Desktop",
                            "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Wallpaper"});
        QVERIFY(mock.waitForStarted());
        QDBusConnection bus = QDBusConnection::sessionBus();
        QTRY_VERIFY2(bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop")),
                     mock.readAllStandardError().constData());
        // Answers on the request object named by the caller's bus name and token, as the portal does.
        QString sender = bus.baseService().mid(1);
        // A unique name such as ":1.23" becomes "1_23", giving the request path
        // /org/freedesktop/portal/desktop/request/1_23/<handle_token>.
        sender.replace(u'.', u'_');
        // args[2] is the options dictionary of the ssa{sv} signature. The method emits Response
        // with the row's code on the request path, then returns that path.
        const QString code = QStringLiteral(
            "handle = '/org/freedesktop/portal/desktop/request/%1/' + args[2]['handle_token']\n"
            "self.EmitSignalDetailed('org.freedesktop.portal.Request', 'Response', 'ua{sv}', "
            "[dbus.UInt32(%2), dbus.Dictionary({}, signature='sv')], {'path': dbus.ObjectPath(handle)})\n"
            "ret = dbus.ObjectPath(handle)").arg(sender).arg(portal);
        QDBusMessage add = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddMethod"));
        // In-signature ssa{sv}: parent window, URI, options. The out-signature is an object path.
        add << QStringLiteral("org.freedesktop.portal.Wallpaper") << QStringLiteral("SetWallpaperURI")
            << QStringLiteral("ssa{sv}") << QStringLiteral("o") << code;
        QCOMPARE(bus.call(add).type(), QDBusMessage::ReplyMessage);
    }
    // gsettings writes to a key file of the test's own; without schemas it finds none.
    Environment environment;
    // The keyfile backend under work makes the real gsettings write to
    // work/glib-2.0/settings/keyfile, never to the user's settings.
    environment.set("XDG_CURRENT_DESKTOP", desktop);
    environment.set("GSETTINGS_BACKEND", "keyfile");
    environment.set("XDG_CONFIG_HOME", work.path().toUtf8());
    if (!schema) {
        // Both folders are absent, so neither the system schema list nor an override supplies
        // GNOME's background schema.
        environment.set("XDG_DATA_DIRS", work.filePath(QStringLiteral("no-data")).toUtf8());
        environment.set("GSETTINGS_SCHEMA_DIR", work.filePath(QStringLiteral("no-schemas")).toUtf8());
    }
    // An empty, non-existent folder as PATH: no gsettings can be found. python is started by its
    // absolute path.
    if (gsettings == QLatin1String("none"))
        environment.set("PATH", work.filePath(QStringLiteral("no-programs")).toUtf8());
    const QString calls = work.filePath(QStringLiteral("gsettings.log"));
    if (gsettings == QLatin1String("fake")) {
        // First on PATH: says the key is writable, takes a value, and reads back another one.
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("bin")));
        QFile fake(work.filePath(QStringLiteral("bin/gsettings")));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        // Each call appends its arguments to gsettings.log. "writable" prints true, "get" prints a
        // URI other than the one set, and a set prints nothing.
        fake.write("#!/bin/sh\n"
                   "echo \"$*\" >> \"" + QFile::encodeName(calls) + "\"\n"
                   "case \"$1\" in\n"
                   "  writable) echo true ;;\n"
                   "  get) echo \"'file:///usr/share/backgrounds/other.jpg'\" ;;\n"
                   "esac\n");
        fake.close();
        QVERIFY(fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Prepended, so this script is found before any installed gsettings.
        environment.set("PATH", QFile::encodeName(work.filePath(QStringLiteral("bin"))) + ':' + qgetenv("PATH"));
    }
    const QString keyfile = work.filePath(QStringLiteral("glib-2.0/settings/keyfile"));

    QVERIFY(clickBackground(Prompts::Answer::Yes));
    // Waits up to 10 s for the outcome, because the portal answers by a signal after the call
    // returns.
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->messages().size(), 2, 10000);
    QCOMPARE(m_prompts->messages().at(1).text, says);

    if (portal >= 0) {
        // One call: no parent window, the file's URI, no preview, the desktop background.
        const QString call = QStringLiteral(" SetWallpaperURI \"\" \"%1\" {").arg(uri);
        QVERIFY2(readAll(log).contains(call), qPrintable(readAll(log)));
        // The text after the call up to the first '}' is the options dictionary.
        const QString options = readAll(log).section(call, 1).section(u'}', 0, 0);
        QVERIFY2(options.contains(QStringLiteral("\"show-preview\": False")), qPrintable(options));
        QVERIFY2(options.contains(QStringLiteral("\"set-on\": \"background\"")), qPrintable(options));
        // With the portal answering, gsettings must not have written a keyfile.
        QVERIFY(!QFile::exists(keyfile));
    } else if (says == kDone) {
        QVERIFY2(readAll(keyfile).contains(QStringLiteral("picture-uri='%1'").arg(uri)), qPrintable(readAll(keyfile)));
    } else if (desktop.contains("GNOME") && gsettings == QLatin1String("fake")) {
        // Written, but read back as something else: not reported as done.
        QVERIFY2(readAll(calls).contains(QStringLiteral("get org.gnome.desktop.background picture-uri")),
                 qPrintable(readAll(calls)));
    } else {
        // Nothing written where the desktop does not read it: gsettings is not even asked.
        QVERIFY(!QFile::exists(keyfile));
        // The fake gsettings was never run, so no call log exists.
        QVERIFY2(!QFile::exists(calls), qPrintable(readAll(calls)));
    }
    // Stops the mock after each row, so the next portal row can register the portal's name again.
    mock.terminate();
    mock.waitForFinished();
}

QTEST_MAIN(TestWallpaper)
#include "tst_wallpaper.moc"
