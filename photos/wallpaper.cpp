/*
 * Sets the desktop wallpaper behind the Wallpaper interface, whose instance can be replaced so
 * that callers need not touch the real desktop. On Windows one system call sets the wallpaper and
 * answers at once. Elsewhere each request is a WallpaperRequest that first asks the freedesktop
 * portal over the session D-Bus and falls back to GNOME's gsettings key. It answers through the
 * done callback at most once, skipping the callback when the context object is gone, and a
 * ten-second timer ends any request still waiting.
 */
#include "wallpaper.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <string>
#else
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#endif

namespace {

#ifdef Q_OS_WIN

class DesktopWallpaper final : public Wallpaper {
public:
    void set(const QString &path, QObject *context, Done done) override
    {
        // The system call needs an absolute path with native separators in a writable wide buffer,
        // and file stays in scope while the call uses it.
        std::wstring file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
        // SPIF_UPDATEINIFILE keeps the choice in the user profile and SPIF_SENDCHANGE tells
        // running programs about the change.
        const bool ok = SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, file.data(),
                                              SPIF_UPDATEINIFILE | SPIF_SENDCHANGE) != FALSE;
        // The answer comes before set returns, unlike on the portal path.
        if (context && done)
            done({ok, ok ? QString() : QStringLiteral("Windows did not accept the picture as the wallpaper.")});
    }
};

#endif

// Null unless setInstance installs one; instance() returns it instead of the desktop object.
Wallpaper *g_override = nullptr;

} // namespace

#ifndef Q_OS_WIN

// One request: the desktop portal first, then GNOME's own setting; ends in exactly one answer.
// The portal answers through a Response signal on a request object whose path follows from the
// caller's bus name and a token of ours, so the signal is subscribed before the call is made.
class WallpaperRequest : public QObject {
    Q_OBJECT
public:
    // Parented to the application object, so the request outlives the caller's stack frame; finish
    // frees it through deleteLater.
    WallpaperRequest(const QString &path, QObject *context, Wallpaper::Done done)
        : QObject(QCoreApplication::instance())
        , m_uri(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded))
        , m_context(context)
        , m_done(std::move(done))
    {
        // Started with the object; whichever comes first, this timer or a real answer, decides,
        // because finish ignores every later call.
        QTimer::singleShot(kGiveUpMs, this, [this] {
            finish(false, QStringLiteral("The desktop did not answer within %1 seconds.").arg(kGiveUpMs / 1000));
        });
    }

    void start()
    {
        // Without a session bus the portal cannot be reached, so the request goes straight to
        // gsettings.
        if (!m_bus.isConnected())
            return useGnomeSetting();
        static int serial = 0;
        // Unique within the process, so two requests never watch the same request path.
        const QString token = QStringLiteral("vantaro%1").arg(++serial);
        // The predicted path uses the unique bus name without its leading ':' and with dots as
        // underscores: ":1.42" becomes "1_42".
        QString sender = m_bus.baseService().mid(1);
        sender.replace(u'.', u'_');
        // Subscribed before the call so that a Response sent at once is not missed.
        subscribe(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));

        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.Wallpaper"), QStringLiteral("SetWallpaperURI"));
        const QVariantMap options{{QStringLiteral("handle_token"), token},
                                  {QStringLiteral("show-preview"), false},
                                  {QStringLiteral("set-on"), QStringLiteral("background")}};
        // The empty first argument is the parent window identifier, which the portal interface
        // takes first; none is given.
        call << QString() << m_uri << options;
        // kPortalMs bounds only the method call; the result itself arrives later through the
        // Response signal.
        auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kPortalMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            const QDBusMessage reply = w->reply();
            if (reply.type() == QDBusMessage::ErrorMessage) {
                // No portal, or one without the wallpaper interface: GNOME's own setting.
                unsubscribe();
                return useGnomeSetting();
            }
            // Older portals choose the request's path themselves.
            const QString handle = reply.arguments().value(0).value<QDBusObjectPath>().path();
            // When the reply names a different request path, the subscription moves there; an
            // empty handle keeps the predicted one.
            if (!handle.isEmpty() && handle != m_handle) {
                unsubscribe();
                subscribe(handle);
            }
        });
    }

private slots:
    void portalResponse(uint response, const QVariantMap &)
    {
        unsubscribe();
        // The portal reports 0 for success, and any other code counts as failure.
        finish(response == 0, QStringLiteral("The desktop did not set the picture as the wallpaper."));
    }

private:
    static constexpr int kPortalMs = 5000;
    static constexpr int kGiveUpMs = 10000;
    inline static const QString kNotTaken = QStringLiteral("The desktop did not take the picture as the wallpaper.");

    void subscribe(const QString &handle)
    {
        // Remembered so that unsubscribe removes exactly this connection.
        m_handle = handle;
        // D-Bus signals connect by the slot's signature only.
        m_bus.connect(QString(), m_handle, QStringLiteral("org.freedesktop.portal.Request"),
                      QStringLiteral("Response"), this, SLOT(portalResponse(uint, QVariantMap)));
    }

    void unsubscribe()
    {
        m_bus.disconnect(QString(), m_handle, QStringLiteral("org.freedesktop.portal.Request"),
                         QStringLiteral("Response"), this, SLOT(portalResponse(uint, QVariantMap)));
    }

    // GNOME's own setting, only where GNOME is the desktop that is running: another desktop with
    // gsettings installed reads nothing from that key, so nothing is written there. Success is
    // reported once the key reads back as the picture's address.
    void useGnomeSetting()
    {
        const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
        // A missing gsettings and a desktop other than GNOME both get the same unsupported
        // message.
        if (!Wallpaper::gnomeIsRunning() || gsettings.isEmpty())
            return finish(false, Wallpaper::unsupportedText());
        const QString schema = QStringLiteral("org.gnome.desktop.background");
        const QString key = QStringLiteral("picture-uri");
        run(gsettings, {QStringLiteral("writable"), schema, key}, [=, this](bool ok, const QByteArray &output) {
            // writable prints true or false; anything else, or a failed run, counts as
            // unsupported.
            if (!ok || output.trimmed() != "true")
                return finish(false, Wallpaper::unsupportedText());
            run(gsettings, {QStringLiteral("set"), schema, key, m_uri}, [=, this](bool set, const QByteArray &) {
                if (!set)
                    return finish(false, kNotTaken);
                // The dark style's picture, where the desktop has one; it may not.
                run(gsettings, {QStringLiteral("set"), schema, QStringLiteral("picture-uri-dark"), m_uri},
                    [=, this](bool, const QByteArray &) {
                        // The dark key's result is ignored; success depends only on reading
                        // picture-uri back.
                        run(gsettings, {QStringLiteral("get"), schema, key}, [this](bool read, const QByteArray &value) {
                            // gsettings prints a string value quoted: 'file:///...'
                            const QByteArray expected = '\'' + m_uri.toUtf8() + '\'';
                            // The value printed must equal the quoted address exactly, so a key
                            // that the desktop rewrote or rejected reports failure.
                            finish(read && value.trimmed() == expected, kNotTaken);
                        });
                    });
            });
        });
    }

    void run(const QString &program, const QStringList &arguments, std::function<void(bool, const QByteArray &)> then)
    {
        auto *process = new QProcess(this);
        // Standard input comes from the null device, so the program cannot wait on input.
        process->setStandardInputFile(QProcess::nullDevice());
        connect(process, &QProcess::finished, this, [process, then](int code, QProcess::ExitStatus status) {
            process->deleteLater();
            // Success needs a normal exit with code 0; the output is read here, after the process
            // has ended.
            then(status == QProcess::NormalExit && code == 0, process->readAllStandardOutput());
        });
        connect(process, &QProcess::errorOccurred, this, [process, then](QProcess::ProcessError error) {
            // Only a failed start is handled here, because no finished signal follows it; other
            // errors still end in finished, which already calls then.
            if (error != QProcess::FailedToStart)
                return;
            process->deleteLater();
            then(false, {});
        });
        process->start(program, arguments);
    }

    void finish(bool ok, const QString &problem)
    {
        // Guards against the timer and a real answer both finishing the request.
        if (m_finished)
            return;
        m_finished = true;
        // A destroyed context turns m_context null, and the callback is then skipped, though the
        // request is still deleted.
        if (m_context && m_done)
            m_done({ok, ok ? QString() : problem});
        // Deleted later, because finish runs inside this object's own slots and lambdas.
        deleteLater();
    }

    // Taken once at construction; the call and every subscription use this connection.
    QDBusConnection m_bus = QDBusConnection::sessionBus();
    QString m_uri;
    QString m_handle;
    QPointer<QObject> m_context;
    Wallpaper::Done m_done;
    bool m_finished = false;
};

namespace {

class DesktopWallpaper final : public Wallpaper {
public:
    void set(const QString &path, QObject *context, Done done) override
    {
        (new WallpaperRequest(path, context, std::move(done)))->start();
    }
};

} // namespace

#include "wallpaper.moc"

#endif

Wallpaper &Wallpaper::instance()
{
    static DesktopWallpaper desktop;
    // The desktop object is built on first use even when an override is installed.
    return g_override ? *g_override : desktop;
}

void Wallpaper::setInstance(Wallpaper *wallpaper)
{
    // The pointer is not owned; passing null restores the desktop instance.
    g_override = wallpaper;
}

QString Wallpaper::unsupportedText()
{
    return QStringLiteral("This desktop does not let programs set the wallpaper");
}

bool Wallpaper::gnomeIsRunning()
{
    // A list such as "ubuntu:GNOME" or "GNOME-Flashback:GNOME".
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    // Matches any entry case-insensitively after trimming: "ubuntu:GNOME" matches and "KDE" does
    // not, while an unset variable gives an empty list and false.
    return std::any_of(desktops.cbegin(), desktops.cend(), [](const QString &desktop) {
        return desktop.trimmed().compare(QLatin1String("GNOME"), Qt::CaseInsensitive) == 0;
    });
}
