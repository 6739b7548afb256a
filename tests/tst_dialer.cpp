// Connect and Disconnect against a mock NetworkManager on a private bus.
#include "app/application.h"
#include "app/mainwindow.h"
#include "browser/dialer.h"
#include "browser/networkmanagerdialer.h"
#include "browser/newspage.h"
#include "common/testsupport.h"
#include "common/userinput.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

using ConnectionSettings = QMap<QString, QVariantMap>;

namespace {

// Used as the bus name that calls go to, as the name whose registration means the mock is up, and
// as the interface that holds the manager's ActiveConnections property.
const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kMockIface = QStringLiteral("org.freedesktop.DBus.Mock");
// The one limit for process start-up, blocking bus calls and event-loop waits; dialAndWait waits
// 5000 ms longer than this, and noNetworkManager raises the dialler's own limit far beyond it.
constexpr int kWaitMs = 30000;

// The bus and the mock end with the test even when it crashes: the mock shares the test's
// stderr, and the test runner would otherwise wait for it until its time-out.
void endWithParent()
{
#ifdef Q_OS_LINUX
    // Runs in each child between fork and exec, so the kernel sends it SIGTERM when the process
    // that started it dies.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
}

// A bus of the test's own, and optionally python3-dbusmock's NetworkManager on it.
class PrivateBus {
public:
    // If dbus-daemon does not start, or prints no line within kWaitMs, address stays empty and bus
    // stays unconnected; noNetworkManager checks for this before relying on the bus.
    PrivateBus()
    {
        m_daemon.setChildProcessModifier(endWithParent);
        m_mock.setChildProcessModifier(endWithParent);
        m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--print-address"),
                                                       QStringLiteral("--nofork")});
        if (!m_daemon.waitForStarted(kWaitMs))
            return;
        // The daemon prints its address as the first line of stdout. The loop has an empty body
        // and ends once a whole line is buffered or a wait times out; on a time-out readLine gives
        // an empty address.
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(kWaitMs)) {
        }
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        // Qt hands back an existing connection when the name is already in use, so each bus gets a
        // name of its own: the first is test-bus-1, the next test-bus-2.
        static int serial = 0;
        m_name = QStringLiteral("test-bus-%1").arg(++serial);
        bus = QDBusConnection::connectToBus(address, m_name);
    }
    // The mock stops first while the daemon it talks to is still running. This object then drops
    // its connection before the named connection is removed, and the daemon goes last.
    ~PrivateBus()
    {
        if (m_mock.state() != QProcess::NotRunning) {
            m_mock.terminate();
            m_mock.waitForFinished(kWaitMs);
        }
        // Replaces the handle with an unconnected one, so this object no longer refers to the
        // named connection that the next line removes.
        bus = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(m_name);
        m_daemon.terminate();
        m_daemon.waitForFinished(kWaitMs);
    }

    // Points the mock's system bus at the private daemon, then waits until the NetworkManager name
    // is registered. Returns false if the mock does not start, exits first, or does not register
    // within kWaitMs.
    bool startNetworkManager()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
        m_mock.setProcessEnvironment(env);
        // The mock's stderr goes straight to the test's stderr, and its stdout is thrown away.
        m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_mock.setStandardOutputFile(QProcess::nullDevice());
        m_mock.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                      QStringLiteral("networkmanager")});
        if (!m_mock.waitForStarted(kWaitMs))
            return false;
        // qWaitFor keeps the event loop running; the wait also ends early when the mock exits, so
        // the final ready() tells a registered service from a dead mock.
        return QTest::qWaitFor([this] { return ready() || m_mock.state() == QProcess::NotRunning; }, kWaitMs)
               && ready();
    }

    // True once some process owns the NetworkManager name on the private bus.
    bool ready() { return bus.interface()->isServiceRegistered(kService); }

    // Blocks for at most kWaitMs. A failed call returns an error message instead of throwing, so
    // callers reading value(0) get an empty value.
    QDBusMessage call(const QString &path, const QString &iface, const QString &method,
                      const QVariantList &args = {})
    {
        QDBusMessage m = QDBusMessage::createMethodCall(kService, path, iface, method);
        m.setArguments(args);
        return bus.call(m, QDBus::Block, kWaitMs);
    }
    QVariant property(const QString &path, const QString &iface, const QString &name)
    {
        const QDBusMessage reply = call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {iface, name});
        // Properties.Get wraps the value in a D-Bus variant, which is unwrapped here; an error
        // reply yields an invalid QVariant.
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    // Uses the mock's own control interface to set the state the dialler reads.
    void setState(uint state)
    {
        call(QStringLiteral("/org/freedesktop"), kMockIface, QStringLiteral("SetGlobalConnectionState"), {state});
    }
    // "gsm", or "802-3-ethernet:auto" / ":noauto" to set autoconnect; no suffix leaves it unset.
    QString addConnection(const QString &description)
    {
        // For example, "802-3-ethernet:auto" gives type 802-3-ethernet with autoconnect true, and
        // "gsm:noauto" gives autoconnect false. Any suffix other than "auto" also gives false.
        // "vpn" has no colon, so no autoconnect key is sent. The whole description becomes the id.
        const QStringList parts = description.split(u':');
        QVariantMap connection{{QStringLiteral("id"), description}, {QStringLiteral("type"), parts[0]}};
        if (parts.size() > 1)
            connection.insert(QStringLiteral("autoconnect"), parts[1] == QLatin1String("auto"));
        // Sent as a map of maps; marshalling it needs the metatype registered in initTestCase.
        const ConnectionSettings settings{{QStringLiteral("connection"), connection}};
        const QDBusMessage reply = call(QStringLiteral("/org/freedesktop/NetworkManager/Settings"),
                                        QStringLiteral("org.freedesktop.NetworkManager.Settings"),
                                        QStringLiteral("AddConnection"), {QVariant::fromValue(settings)});
        // The new connection's settings path, or an empty string if the call failed; dial()
        // compares these paths with connectionOf.
        return reply.arguments().value(0).value<QDBusObjectPath>().path();
    }
    // The mock takes connections down only on its devices.
    void addDevice()
    {
        // Without a device, the mock accepts a deactivation but never completes it (see
        // hangUpThatNeverCompletes).
        call(QStringLiteral("/org/freedesktop"), kMockIface, QStringLiteral("AddEthernetDevice"),
             {QStringLiteral("eth0"), QStringLiteral("eth0"), 30});
    }
    // An active connection that someone else brought up.
    QString activateElsewhere(const QString &connection, const QString &name)
    {
        // Registers an active connection for the given settings path directly in the mock, so the
        // dialler has not dialled it itself.
        const QDBusMessage reply = call(QStringLiteral("/org/freedesktop"), kMockIface,
                                        QStringLiteral("AddActiveConnection"),
                                        {QStringList{}, connection, QStringLiteral("/"), name, 2u});
        return reply.arguments().value(0).toString();
    }
    // qdbus_cast unpacks the array of object paths. No active connections, or a failed property
    // read, gives an empty list.
    QStringList activeConnections()
    {
        QStringList paths;
        for (const QDBusObjectPath &p :
             qdbus_cast<QList<QDBusObjectPath>>(property(kManagerPath, kService, QStringLiteral("ActiveConnections"))))
            paths << p.path();
        return paths;
    }
    // Maps an active-connection path back to the settings path that addConnection returned.
    QString connectionOf(const QString &active)
    {
        return property(active, QStringLiteral("org.freedesktop.NetworkManager.Connection.Active"),
                        QStringLiteral("Connection"))
            .value<QDBusObjectPath>()
            .path();
    }

    // The private daemon's address, handed to NetworkManagerDialer; it is empty if the daemon
    // never printed one.
    QString address;
    // Starts unconnected; the constructor replaces it once the address is known.
    QDBusConnection bus{QString()};

private:
    QProcess m_daemon;
    QProcess m_mock;
    QString m_name;
};

// Waits for the dialler's answer without freezing the event loop.
std::optional<bool> dialAndWait(Dialer &dialer, bool dial, QString *problem = nullptr)
{
    // Serves as the context for dial and hangUp. It lives only for this function, which does not
    // return until an answer arrives or the wait runs out.
    QObject context;
    // Stays empty when no answer comes, so a QCOMPARE against std::optional<bool>(true) or (false)
    // fails in either case.
    std::optional<bool> ok;
    auto done = [&ok, problem](const Dialer::Result &result) {
        ok = result.ok;
        if (problem)
            *problem = result.problem;
    };
    if (dial)
        dialer.dial(&context, done);
    else
        dialer.hangUp(&context, done);
    // Waits 30000 + 5000 = 35000 ms while the event loop keeps running, so the dialler's
    // asynchronous bus replies can arrive.
    if (!QTest::qWaitFor([&ok] { return ok.has_value(); }, kWaitMs + 5000))
        qWarning("the dialler never answered");
    return ok;
}

// Forwards to the real dialler and counts the answers, so a test can wait for a failure.
class CountingDialer : public Dialer {
public:
    // The real dialler is held by reference and must outlive this wrapper.
    explicit CountingDialer(Dialer &real) : m_real(real) {}
    void dial(QObject *context, Done done) override
    {
        // The count goes up and the forwarded callback runs in the same call, so when a test sees
        // the new count, the callback has already shown its message.
        m_real.dial(context, [this, done](const Result &result) { ++answers; done(result); });
    }
    void hangUp(QObject *context, Done done) override
    {
        m_real.hangUp(context, [this, done](const Result &result) { ++answers; done(result); });
    }
    // Number of answers from dial and hangUp together; toolbar tests wait on it with QTRY.
    int answers = 0;

private:
    Dialer &m_real;
};

// The start-up may report a missing fixtures table; only the connection messages matter here.
QList<FakePrompts::Shown> connectionMessages(const FakePrompts &prompts)
{
    // Keeps only messages titled "Connection Status", in the order they were shown.
    QList<FakePrompts::Shown> found;
    for (const FakePrompts::Shown &s : prompts.messages())
        if (s.title == QLatin1String("Connection Status"))
            found << s;
    return found;
}

// The main window on the Latest News page, as the user reaches its toolbar, with `dialer` as
// the system's.
struct NewsWindow {
    // folder and prompts are declared before window, so they are built before it and destroyed
    // after it. The dialler is installed after the window is built but before any toolbar click.
    explicit NewsWindow(Dialer &dialer)
    {
        Dialer::setInstance(&dialer);
        window.show();
        // If the window never becomes active, toolbar stays null and each caller's
        // QVERIFY(toolbar) fails.
        if (!QTest::qWaitForWindowActive(&window))
            return;
        guitest::clickTab(window, "Latest News");
        toolbar = window.findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    }
    // Removes the instance before the members go, so nothing refers to a dialler owned by the test
    // function once it returns.
    ~NewsWindow() { Dialer::setInstance(nullptr); }

    ProgramFolder folder;
    FakePrompts prompts;
    MainWindow window;
    QToolBar *toolbar = nullptr;
};

} // namespace

class TestDialer : public QObject {
    Q_OBJECT
public:
    // Before the application is made, as the program does: the news engine comes from its plugin.
    static void initMain() { vantaro::setupBeforeApplication(); }

private slots:
    void initTestCase();
    void dial_data();
    void dial();
    void hangUp_data();
    void hangUp();
    void hangUpThatNeverCompletes();
    void noNetworkManager();
    void toolbarMessages();
    void toolbarFailureSaysWhy();
    void toolbarWithoutNetworkManager();
};

// Skipping here skips every test in the class. The metatype is registered first, because
// addConnection needs it.
void TestDialer::initTestCase()
{
    qDBusRegisterMetaType<ConnectionSettings>();
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        QSKIP("python3-dbusmock is not installed");
    QProcess probe;
    // python3 alone is not enough: the import fails with a non-zero exit when dbusmock is absent.
    probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
    if (!probe.waitForFinished(kWaitMs) || probe.exitCode() != 0)
        QSKIP("python3-dbusmock is not installed");
}

// state is set on the mock before dialling; saved holds addConnection descriptions in the order
// they are added.
void TestDialer::dial_data()
{
    QTest::addColumn<uint>("state");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("activated"); // index into saved, -1: nothing activated
    QTest::addColumn<QString>("problem");

    const QStringList none;
    const QString nothingToDial = QStringLiteral("There is no saved connection to dial on this computer.");
    // Already online: the answer is ok and nothing is activated, although a modem is saved.
    QTest::newRow("already online") << 70u << QStringList{QStringLiteral("gsm:noauto")} << true << -1 << QString();
    // The modem at index 1 is expected, not the automatic wired connection at index 0.
    QTest::newRow("modem before automatic wired")
        << 20u << QStringList{QStringLiteral("802-3-ethernet:auto"), QStringLiteral("gsm:noauto")} << true << 1
        << QString();
    QTest::newRow("cdma modem") << 20u << QStringList{QStringLiteral("cdma:noauto")} << true << 0 << QString();
    // State 50 with a wired connection that has no autoconnect key: the pppoe entry at index 1 is
    // expected.
    QTest::newRow("pppoe") << 50u << QStringList{QStringLiteral("802-3-ethernet"), QStringLiteral("pppoe:noauto")}
                           << true << 1 << QString();
    // vpn has no autoconnect key and wireless is noauto; the wired entry at index 2, also with no
    // key, is expected.
    QTest::newRow("first automatic one")
        << 20u
        << QStringList{QStringLiteral("vpn"), QStringLiteral("802-11-wireless:noauto"), QStringLiteral("802-3-ethernet")}
        << true << 2 << QString();
    // Both failing rows expect the same text; no saved connection and no automatic one read alike.
    QTest::newRow("nothing connects automatically")
        << 20u << QStringList{QStringLiteral("802-3-ethernet:noauto")} << false << -1 << nothingToDial;
    QTest::newRow("no saved connection") << 20u << none << false << -1 << nothingToDial;
}

void TestDialer::dial()
{
    QFETCH(uint, state);
    QFETCH(QStringList, saved);
    QFETCH(bool, ok);
    QFETCH(int, activated);
    QFETCH(QString, problem);

    // A new bus and mock for each row, so connections from one row never reach the next.
    PrivateBus bus;
    QVERIFY(bus.startNetworkManager());
    bus.setState(state);
    QStringList paths;
    for (const QString &description : saved)
        paths << bus.addConnection(description);

    NetworkManagerDialer dialer(bus.address);
    QString said;
    // The failure text is checked on the next line, whether the answer is ok or not.
    QCOMPARE(dialAndWait(dialer, true, &said), std::optional<bool>(ok));
    QCOMPARE(said, problem);
    const QStringList active = bus.activeConnections();
    // activated is -1: the bus must have no active connection and the dialler must remember none.
    if (activated < 0) {
        QVERIFY(active.isEmpty());
        QVERIFY(dialer.dialledConnection().isEmpty());
    } else {
        // Exactly one active connection, made from the expected saved entry; the dialler remembers
        // the active path, not the settings path.
        QCOMPARE(active.size(), 1);
        QCOMPARE(bus.connectionOf(active[0]), paths[activated]);
        QCOMPARE(dialer.dialledConnection(), active[0]);
    }
}

// Each situation string is matched literally in hangUp; "nothing" matches no branch there, so no
// connection is set up.
void TestDialer::hangUp_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("left"); // active connections afterwards

    QTest::newRow("what Connect brought up") << "dialled" << true << 0;
    QTest::newRow("a modem someone else brought up") << "modem elsewhere" << true << 0;
    QTest::newRow("wired only: left alone") << "wired elsewhere" << false << 1;
    QTest::newRow("nothing active") << "nothing" << false << 0;
}

// The device lets the mock really take connections down. Both saved connections are noauto, so
// only the situation decides what is active.
void TestDialer::hangUp()
{
    QFETCH(QString, situation);
    QFETCH(bool, ok);
    QFETCH(int, left);

    PrivateBus bus;
    QVERIFY(bus.startNetworkManager());
    bus.setState(20);
    bus.addDevice();
    const QString modem = bus.addConnection(QStringLiteral("gsm:noauto"));
    const QString wired = bus.addConnection(QStringLiteral("802-3-ethernet:noauto"));

    NetworkManagerDialer dialer(bus.address);
    if (situation == QLatin1String("dialled"))
        QCOMPARE(dialAndWait(dialer, true), std::optional<bool>(true));
    else if (situation == QLatin1String("modem elsewhere"))
        bus.activateElsewhere(modem, QStringLiteral("7"));
    else if (situation == QLatin1String("wired elsewhere"))
        bus.activateElsewhere(wired, QStringLiteral("7"));

    QString said;
    QCOMPARE(dialAndWait(dialer, false, &said), std::optional<bool>(ok));
    // A problem text is given exactly when hang-up fails.
    QCOMPARE(said.isEmpty(), ok);
    QCOMPARE(bus.activeConnections().size(), left);
    // After hang-up, whatever its result, the dialler remembers no dialled connection.
    QVERIFY(dialer.dialledConnection().isEmpty());
    // Nothing left to hang up.
    QCOMPARE(dialAndWait(dialer, false, &said), std::optional<bool>(false));
    QCOMPARE(said, QStringLiteral("There is no dial-up connection to hang up."));
}

// Dialling uses the dialler's default limit; only hang-up runs under the shorter one.
void TestDialer::hangUpThatNeverCompletes()
{
    // Without a device the mock accepts the request but never takes the connection down.
    PrivateBus bus;
    QVERIFY(bus.startNetworkManager());
    bus.setState(20);
    bus.addConnection(QStringLiteral("gsm:noauto"));
    NetworkManagerDialer dialer(bus.address);
    QCOMPARE(dialAndWait(dialer, true), std::optional<bool>(true));
    dialer.setTimeout(1500);
    QString said;
    QCOMPARE(dialAndWait(dialer, false, &said), std::optional<bool>(false));
    // With setTimeout(1500), the expected message says 2 seconds.
    QCOMPARE(said, QStringLiteral("The connection did not go down within 2 seconds."));
    // The connection stays active after the timed-out hang-up.
    QCOMPARE(bus.activeConnections().size(), 1);
}

void TestDialer::noNetworkManager()
{
    PrivateBus bus;
    QVERIFY(!bus.address.isEmpty());
    // A bus without NetworkManager, and no bus at all: said at once, not when the dialler's own
    // time runs out (made longer than any wait here, so only the bus's answer can end the wait).
    NetworkManagerDialer dialer(bus.address);
    // A bus address with nothing behind it: connecting fails outright.
    NetworkManagerDialer nowhere(QStringLiteral("unix:path=/nonexistent/bus"));
    for (NetworkManagerDialer *d : {&dialer, &nowhere}) {
        // 24 * 3600 * 1000 = 86400000 ms, one day, which still fits in an int and is far beyond
        // dialAndWait's 35000 ms.
        d->setTimeout(24 * 3600 * 1000);
        // Dial and hang-up must both fail with the same text, for both dialler variants.
        for (bool dial : {true, false}) {
            QString said;
            QCOMPARE(dialAndWait(*d, dial, &said), std::optional<bool>(false));
            QCOMPARE(said, noNetworkManagerText());
        }
    }
}

// The device lets Disconnect really take the modem down, so the second Connect dials again from an
// idle state.
void TestDialer::toolbarMessages()
{
    PrivateBus bus;
    QVERIFY(bus.startNetworkManager());
    bus.setState(20);
    bus.addDevice();
    bus.addConnection(QStringLiteral("gsm:noauto"));
    NetworkManagerDialer real(bus.address);
    CountingDialer dialer(real);
    NewsWindow news(dialer);
    QToolBar *toolbar = news.toolbar;
    FakePrompts &prompts = news.prompts;
    QVERIFY(toolbar);

    struct Step {
        const char *key;
        const char *text;
    };
    const Step steps[] = {{"connect", "You're Connected!"},
                          {"disconnect", "You're Disconnected!"},
                          {"connect", "You're Connected!"}};
    // After each step, the number of answers and the number of Connection Status messages must
    // both equal the steps done so far.
    int expected = 0;
    for (const Step &step : steps) {
        QVERIFY(user::clickToolButton(toolbar, QString::fromLatin1(step.key)));
        ++expected;
        // Waits for the answer itself; a message-count check alone could pass on a message left
        // from an earlier step.
        QTRY_COMPARE_WITH_TIMEOUT(dialer.answers, expected, kWaitMs);
        QCOMPARE(connectionMessages(prompts).size(), expected);
        const FakePrompts::Shown shown = connectionMessages(prompts).last();
        QCOMPARE(shown.text, QString::fromLatin1(step.text));
        QCOMPARE(shown.title, QStringLiteral("Connection Status"));
        QCOMPARE(shown.icon, Prompts::Icon::Information);
        QCOMPARE(shown.buttons, Prompts::Buttons::Ok);
    }
}

// Nothing is saved and nothing is active, so Connect and Disconnect both fail, and each failure
// shows its reason with a warning icon.
void TestDialer::toolbarFailureSaysWhy()
{
    PrivateBus bus;
    QVERIFY(bus.startNetworkManager());
    bus.setState(20); // offline, and nothing saved to dial
    NetworkManagerDialer real(bus.address);
    CountingDialer dialer(real);
    NewsWindow news(dialer);
    QToolBar *toolbar = news.toolbar;
    FakePrompts &prompts = news.prompts;
    QVERIFY(toolbar);
    QVERIFY(user::clickToolButton(toolbar, QStringLiteral("connect")));
    QTRY_COMPARE_WITH_TIMEOUT(dialer.answers, 1, kWaitMs);
    QVERIFY(user::clickToolButton(toolbar, QStringLiteral("disconnect")));
    QTRY_COMPARE_WITH_TIMEOUT(dialer.answers, 2, kWaitMs);
    const QList<FakePrompts::Shown> shown = connectionMessages(prompts);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, QStringLiteral("There is no saved connection to dial on this computer."));
    QCOMPARE(shown[1].text, QStringLiteral("There is no dial-up connection to hang up."));
    for (const FakePrompts::Shown &s : shown)
        QCOMPARE(s.icon, Prompts::Icon::Warning);
}

// Here the real dialler is used without the counting wrapper, so the loop waits on the message
// count instead.
void TestDialer::toolbarWithoutNetworkManager()
{
    PrivateBus bus; // nothing on it
    NetworkManagerDialer real(bus.address);
    NewsWindow news(real);
    QToolBar *toolbar = news.toolbar;
    FakePrompts &prompts = news.prompts;
    QVERIFY(toolbar);
    // Set after the window is built but before any click, so both clicks run under the one-day
    // limit.
    real.setTimeout(24 * 3600 * 1000); // only the bus's answer can end the wait
    for (const QString key : {QStringLiteral("connect"), QStringLiteral("disconnect")}) {
        // Counts messages already shown, so only the one from this click is awaited.
        const qsizetype before = connectionMessages(prompts).size();
        QVERIFY(user::clickToolButton(toolbar, key));
        QTRY_COMPARE_WITH_TIMEOUT(connectionMessages(prompts).size(), before + 1, kWaitMs);
        QCOMPARE(connectionMessages(prompts).last().text, noNetworkManagerText());
        // Ready for the next click.
        QVERIFY(toolbar->findChild<QAction *>(key)->isEnabled());
    }
}

// QTEST_MAIN calls TestDialer::initMain before it creates the application object.
QTEST_MAIN(TestDialer)
#include "tst_dialer.moc"
