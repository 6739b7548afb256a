#include "wallpaper.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <string>
#else
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QVariantMap>
#endif

namespace {

#ifdef Q_OS_WIN

class DesktopWallpaper final : public Wallpaper {
public:
    void set(const QString &path) override
    {
        std::wstring file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
        SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, file.data(), SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    }
};

#else

// The portal answers within milliseconds when it runs; starting it on demand can take a while.
// The call is asynchronous either way, so the window never waits for it.
constexpr int kPortalTimeoutMs = 10000;

class DesktopWallpaper final : public Wallpaper {
public:
    void set(const QString &path) override
    {
        const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            setWithGSettings(uri);
            return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.Wallpaper"), QStringLiteral("SetWallpaperURI"));
        const QVariantMap options{{QStringLiteral("show-preview"), false},
                                  {QStringLiteral("set-on"), QStringLiteral("background")}};
        call << QString() << uri << options;
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kPortalTimeoutMs),
                                                    QCoreApplication::instance());
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [uri](QDBusPendingCallWatcher *w) {
            // No portal (or one without the wallpaper interface): GNOME's own setting.
            if (w->isError())
                setWithGSettings(uri);
            w->deleteLater();
        });
    }

private:
    static void setWithGSettings(const QString &uri)
    {
        const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
        if (gsettings.isEmpty())
            return;
        QProcess::startDetached(gsettings, {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.background"),
                                            QStringLiteral("picture-uri"), uri});
    }
};

#endif

Wallpaper *g_override = nullptr;

} // namespace

Wallpaper &Wallpaper::instance()
{
    static DesktopWallpaper desktop;
    return g_override ? *g_override : desktop;
}

void Wallpaper::setInstance(Wallpaper *wallpaper)
{
    g_override = wallpaper;
}
