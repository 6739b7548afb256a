/*
 * Runs each dial or hang-up as one NmOperation, a child of the dialer that chains asynchronous
 * NetworkManager calls on the dialer's bus and deletes itself after answering once. Dialling reads
 * the global state, then reads the saved connections one by one, activates the chosen one and
 * polls its state until it is up or down. Hanging up deactivates the connection the dialer
 * recorded if it is still active, or else the first active modem or PPP link, and polls until it
 * leaves the active list. The dialer and its operations share only the recorded active connection
 * path, the bus and the timeout.
 */
#include "networkmanagerdialer.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QPointer>
#include <QTimer>

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kManagerIface = QStringLiteral("org.freedesktop.NetworkManager");
const QString kSettingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
const QString kSettingsIface = QStringLiteral("org.freedesktop.NetworkManager.Settings");
const QString kConnectionIface = QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
const QString kActiveIface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString kPropertiesIface = QStringLiteral("org.freedesktop.DBus.Properties");

// NMState and NMActiveConnectionState values.
constexpr uint kConnectedGlobal = 70;
// pollActivation keeps polling on any state below kDeactivated other than kActivated, so a state
// of 1 or 3 means another read 250 ms later, and 4 or more is a failure.
constexpr uint kActivated = 2;
constexpr uint kDeactivated = 4;

// With the default 30000 ms timeout this allows about 120 state reads before the timer ends the
// operation.
constexpr int kPollMs = 250;

using ConnectionSettings = QMap<QString, QVariantMap>;

// Modem and PPP links are what "dialling" means; they go first.
bool isDialUp(const QString &type)
{
    // These are NetworkManager connection type strings, compared exactly and case-sensitively.
    return type == QLatin1String("gsm") || type == QLatin1String("cdma") || type == QLatin1String("pppoe");
}

QList<QDBusObjectPath> objectPaths(const QVariant &value)
{
    // Property values arrive as a QDBusArgument inside the variant; qdbus_cast demarshals that,
    // and anything it cannot read gives an empty list.
    return qdbus_cast<QList<QDBusObjectPath>>(value);
}

bool containsPath(const QList<QDBusObjectPath> &paths, const QString &path)
{
    for (const QDBusObjectPath &p : paths)
        if (p.path() == path)
            return true;
    return false;
}

} // namespace

// One dial or hang-up: a chain of asynchronous calls that ends in exactly one answer.
class NmOperation : public QObject {
public:
    using Reply = std::function<void(const QDBusMessage &)>;

    // Parenting to the dialer lets its destructor delete unfinished operations; m_context is a
    // QPointer, so done is skipped once the caller's object is gone.
    NmOperation(NetworkManagerDialer *dialer, QObject *context, Dialer::Done done)
        : QObject(dialer)
        , m_dialer(dialer)
        , m_context(context)
        , m_done(std::move(done))
    {
        // Whatever NetworkManager is doing, the user gets an answer in time.
        QTimer::singleShot(dialer->timeout(), this, [this] {
            // The timer is bound to this object, so it dies with it, and finish ignores it if an
            // answer was already given. The seconds round up: 30000 ms gives 30, and 1500 ms gives
            // (1500 + 999) / 1000 = 2.
            finish(false, (m_dialling ? QStringLiteral("The connection did not come up within %1 seconds.")
                                      : QStringLiteral("The connection did not go down within %1 seconds."))
                              .arg((m_dialer->timeout() + 999) / 1000));
        });
    }

    void dial()
    {
        m_dialling = true;
        if (!m_dialer->m_bus.isConnected())
            return finish(false, noNetworkManagerText());
        // A state of 70 or more means already online, which counts as dialled; m_dialled is left
        // unchanged because nothing was activated.
        getProperty(kManagerPath, kManagerIface, QStringLiteral("State"), [this](const QVariant &state) {
            if (state.toUInt() >= kConnectedGlobal)
                return finish(true);
            call(kSettingsPath, kSettingsIface, QStringLiteral("ListConnections"), {},
                 [this](const QDBusMessage &reply) {
                     // The list order decides which connection chooseConnection picks when several
                     // qualify.
                     for (const QDBusObjectPath &p : objectPaths(reply.arguments().value(0)))
                         m_candidates << p.path();
                     readNextSettings();
                 });
        });
    }

    void hangUp()
    {
        if (!m_dialer->m_bus.isConnected())
            return finish(false, noNetworkManagerText());
        getProperty(kManagerPath, kManagerIface, QStringLiteral("ActiveConnections"), [this](const QVariant &v) {
            const QList<QDBusObjectPath> active = objectPaths(v);
            // A recorded connection that is no longer active falls through to the scan for any
            // active dial-up link.
            if (!m_dialer->m_dialled.isEmpty() && containsPath(active, m_dialer->m_dialled))
                return deactivate(m_dialer->m_dialled);
            for (const QDBusObjectPath &p : active)
                m_candidates << p.path();
            findActiveDialUp();
        });
    }

private:
    // The timeout, an error reply and normal completion can all reach this point, but only the
    // first answers. deleteLater lets the reply handler that called it unwind first.
    void finish(bool ok, const QString &problem = QString())
    {
        if (m_finished)
            return;
        m_finished = true;
        if (m_context && m_done)
            m_done({ok, ok ? QString() : problem});
        deleteLater();
    }

    // An error reply: no NetworkManager to answer, or its own refusal.
    static QString problemIn(const QDBusMessage &reply)
    {
        // These bus errors mean no service answered; any other error carries NetworkManager's own
        // message.
        static const QStringList absent{QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
                                        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
                                        QStringLiteral("org.freedesktop.DBus.Error.NoServer"),
                                        QStringLiteral("org.freedesktop.DBus.Error.Disconnected")};
        if (absent.contains(reply.errorName()))
            return noNetworkManagerText();
        return QStringLiteral("The network manager did not do it: %1").arg(reply.errorMessage());
    }

    // Any error reply ends the operation as a failure.
    void call(const QString &path, const QString &iface, const QString &method, const QVariantList &args,
              Reply onReply)
    {
        // Once finished, for instance after the timeout, no further calls go out.
        if (m_finished)
            return;
        QDBusMessage message = QDBusMessage::createMethodCall(kService, path, iface, method);
        message.setArguments(args);
        // Each call gets the full timeout as well, so a hung reply is ended by the bus or by the
        // operation timer.
        auto *watcher = new QDBusPendingCallWatcher(m_dialer->m_bus.asyncCall(message, m_dialer->timeout()), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, onReply] {
            watcher->deleteLater();
            const QDBusMessage reply = watcher->reply();
            // A reply that arrives after the timer has finished the operation is dropped here.
            if (reply.type() == QDBusMessage::ErrorMessage)
                return finish(false, problemIn(reply));
            if (!m_finished)
                onReply(reply);
        });
    }

    void getProperty(const QString &path, const QString &iface, const QString &name,
                     std::function<void(const QVariant &)> onValue)
    {
        call(path, kPropertiesIface, QStringLiteral("Get"), {iface, name}, [onValue](const QDBusMessage &reply) {
            // A missing argument gives an invalid QVariant, which reads as 0 or an empty string in
            // the callers.
            onValue(reply.arguments().value(0).value<QDBusVariant>().variant());
        });
    }

    // Reads the saved connections one after another, then picks one to activate.
    void readNextSettings()
    {
        // Only one GetSettings is in flight at a time, with m_next as the cursor. An empty list
        // leads to an empty choice and the "no saved connection" failure.
        if (m_next >= m_candidates.size())
            return activate(chooseConnection());
        const QString path = m_candidates[m_next++];
        call(path, kConnectionIface, QStringLiteral("GetSettings"), {}, [this, path](const QDBusMessage &reply) {
            // This relies on the metatype registered in the constructor to demarshal the nested
            // settings map.
            const auto settings = qdbus_cast<ConnectionSettings>(reply.arguments().value(0));
            const QVariantMap connection = settings.value(QStringLiteral("connection"));
            // A missing autoconnect key counts as true.
            m_saved << Saved{path, connection.value(QStringLiteral("type")).toString(),
                             connection.value(QStringLiteral("autoconnect"), true).toBool()};
            readNextSettings();
        });
    }

    // Example: [wifi with autoconnect, gsm] picks gsm. [vpn, ethernet with autoconnect off, wifi
    // with autoconnect] picks wifi. If nothing qualifies, the result is empty.
    QString chooseConnection() const
    {
        for (const Saved &s : m_saved)
            if (isDialUp(s.type))
                return s.path;
        for (const Saved &s : m_saved)
            if (s.autoconnect && s.type != QLatin1String("vpn") && s.type != QLatin1String("loopback"))
                return s.path;
        return {};
    }

    void activate(const QString &connection)
    {
        if (connection.isEmpty())
            return finish(false, QStringLiteral("There is no saved connection to dial on this computer."));
        // ActivateConnection takes a connection, a device and a specific object; "/" for the last
        // two leaves both choices to NetworkManager.
        const QVariantList args{QVariant::fromValue(QDBusObjectPath(connection)),
                                QVariant::fromValue(QDBusObjectPath(QStringLiteral("/"))),
                                QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))};
        call(kManagerPath, kManagerIface, QStringLiteral("ActivateConnection"), args,
             [this](const QDBusMessage &reply) {
                 // The reply is the new active connection object, and that is what gets polled.
                 m_target = reply.arguments().value(0).value<QDBusObjectPath>().path();
                 pollActivation();
             });
    }

    void pollActivation()
    {
        getProperty(m_target, kActiveIface, QStringLiteral("State"), [this](const QVariant &v) {
            const uint state = v.toUInt();
            if (state == kActivated) {
                // This record is what hangUp takes down first and what dialledConnection reports.
                m_dialer->m_dialled = m_target;
                return finish(true);
            }
            if (state >= kDeactivated)
                return finish(false, QStringLiteral("The connection could not be made."));
            QTimer::singleShot(kPollMs, this, [this] { pollActivation(); });
        });
    }

    // Looks through the active connections for a modem or PPP link.
    void findActiveDialUp()
    {
        // Reaching the end of the active list without finding a modem or PPP type ends in failure.
        if (m_next >= m_candidates.size())
            return finish(false, QStringLiteral("There is no dial-up connection to hang up."));
        const QString path = m_candidates[m_next++];
        getProperty(path, kActiveIface, QStringLiteral("Type"), [this, path](const QVariant &type) {
            if (isDialUp(type.toString()))
                return deactivate(path);
            findActiveDialUp();
        });
    }

    void deactivate(const QString &active)
    {
        // m_target is set before the call, because pollDeactivation and hungUp both compare
        // against it.
        m_target = active;
        call(kManagerPath, kManagerIface, QStringLiteral("DeactivateConnection"),
             {QVariant::fromValue(QDBusObjectPath(active))}, [this](const QDBusMessage &) { pollDeactivation(); });
    }

    // Down means gone from the active list (or marked deactivated on its way out).
    void pollDeactivation()
    {
        getProperty(kManagerPath, kManagerIface, QStringLiteral("ActiveConnections"), [this](const QVariant &v) {
            if (!containsPath(objectPaths(v), m_target))
                return hungUp();
            // This is a raw call rather than getProperty, because call would turn an error reply
            // into a failure, while here an error means the object is gone and so down.
            QDBusMessage message = QDBusMessage::createMethodCall(kService, m_target, kPropertiesIface,
                                                                  QStringLiteral("Get"));
            message.setArguments({kActiveIface, QStringLiteral("State")});
            auto *watcher = new QDBusPendingCallWatcher(m_dialer->m_bus.asyncCall(message, m_dialer->timeout()), this);
            connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
                watcher->deleteLater();
                const QDBusMessage reply = watcher->reply();
                // The object may vanish between the two calls; that is down too.
                if (reply.type() == QDBusMessage::ErrorMessage
                    || reply.arguments().value(0).value<QDBusVariant>().variant().toUInt() == kDeactivated)
                    return hungUp();
                QTimer::singleShot(kPollMs, this, [this] { pollDeactivation(); });
            });
        });
    }

    void hungUp()
    {
        // Only the recorded connection clears the record; hanging up some other dial-up link
        // leaves it as it was.
        if (m_target == m_dialer->m_dialled)
            m_dialer->m_dialled.clear();
        finish(true);
    }

    struct Saved {
        QString path;
        QString type;
        bool autoconnect;
    };

    // Dialling fills m_candidates with saved connection paths and hanging up fills it with active
    // ones; m_next walks whichever list was filled.
    NetworkManagerDialer *m_dialer;
    QPointer<QObject> m_context;
    Dialer::Done m_done;
    bool m_finished = false;
    bool m_dialling = false;
    QStringList m_candidates;
    qsizetype m_next = 0;
    QList<Saved> m_saved;
    // The active connection object being activated or taken down.
    QString m_target;
};

NetworkManagerDialer::NetworkManagerDialer(const QString &busAddress, QObject *parent)
    : QObject(parent)
    , m_bus(QDBusConnection::systemBus())
{
    // Registering here is needed before readNextSettings can cast GetSettings replies.
    qDBusRegisterMetaType<ConnectionSettings>();
    if (!busAddress.isEmpty()) {
        // The serial gives each dialer built with an address its own connection name, so two such
        // dialers do not share one named connection.
        static int serial = 0;
        m_ownConnection = QStringLiteral("vantaro-dialer-%1").arg(++serial);
        m_bus = QDBusConnection::connectToBus(busAddress, m_ownConnection);
    }
}

NetworkManagerDialer::~NetworkManagerDialer()
{
    // Operations still running are children: they go first and answer nobody.
    const QObjectList operations = children();
    // Deleting operations directly skips finish, so their done callbacks never run.
    qDeleteAll(operations);
    if (!m_ownConnection.isEmpty()) {
        // The member's hold on the named connection is dropped before disconnectFromBus releases
        // that name.
        m_bus = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(m_ownConnection);
    }
}

void NetworkManagerDialer::dial(QObject *context, Done done)
{
    // The operation is owned by the dialer and deletes itself after answering, so nothing keeps
    // the pointer.
    auto *op = new NmOperation(this, context, std::move(done));
    op->dial();
}

void NetworkManagerDialer::hangUp(QObject *context, Done done)
{
    auto *op = new NmOperation(this, context, std::move(done));
    op->hangUp();
}
