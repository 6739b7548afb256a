#include "dialer.h"

#include <QCoreApplication>
#include <QPointer>

#ifdef Q_OS_WIN
#include <windows.h>
#include <wininet.h>
#else
#include "networkmanagerdialer.h"
#endif

namespace {

#ifdef Q_OS_WIN
// wininet dials with its own dialog and blocks until it is done; the answer comes at once.
class WinInetDialer final : public Dialer {
public:
    void dial(QObject *context, Done done) override
    {
        const bool ok = InternetAutodial(INTERNET_AUTODIAL_FORCE_ONLINE, nullptr) != FALSE;
        if (context)
            done({ok, ok ? QString() : QStringLiteral("The connection could not be made.")});
    }
    void hangUp(QObject *context, Done done) override
    {
        const bool ok = InternetAutodialHangup(0) != FALSE;
        if (context)
            done({ok, ok ? QString() : QStringLiteral("There is no dial-up connection to hang up.")});
    }
};
#endif

Dialer *g_override = nullptr;

} // namespace

Dialer &Dialer::instance()
{
    if (g_override)
        return *g_override;
#ifdef Q_OS_WIN
    static WinInetDialer real;
    return real;
#else
    // Lives with the application, so its bus connection closes before the application does.
    static QPointer<NetworkManagerDialer> real;
    if (!real)
        real = new NetworkManagerDialer(QString(), QCoreApplication::instance());
    return *real;
#endif
}

QString noNetworkManagerText()
{
    return QStringLiteral("No network manager is running on this computer");
}

void Dialer::setInstance(Dialer *dialer)
{
    g_override = dialer;
}
