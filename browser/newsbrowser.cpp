#include "newsbrowser.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

NewsWebPage::NewsWebPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
}

bool NewsWebPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame)
{
    // Frames inside a page (adverts, embedded players) are not where the user is going.
    if (isMainFrame)
        emit navigationRequested(url);
    return true;
}

NewsBrowser::NewsBrowser(QWebEngineProfile *profile, QWidget *parent)
    : QWebEngineView(parent)
{
    auto *page = new NewsWebPage(profile, this);
    setPage(page);
    connect(page, &NewsWebPage::navigationRequested, this,
            [this](const QUrl &url) { emit beforeNavigate(url.toString()); });
    connect(page, &QWebEnginePage::loadStarted, this, &NewsBrowser::downloadBegin);
    connect(page, &QWebEnginePage::loadFinished, this, &NewsBrowser::downloadComplete);
}

void NewsBrowser::navigate(const QString &address)
{
    navigate(QUrl::fromUserInput(address));
}

void NewsBrowser::navigate(const QUrl &url)
{
    // An empty or unparsable address would only blank the page without a navigation to report.
    if (url.isValid() && !url.isEmpty())
        load(url);
}

bool NewsBrowser::hasDocument() const
{
    const QUrl shown = url();
    return !shown.isEmpty() && shown != QUrl(QStringLiteral("about:blank"));
}

void NewsBrowser::saveAs()
{
    if (hasDocument())
        page()->triggerAction(QWebEnginePage::SavePage);
}

QWebEngineView *NewsBrowser::createWindow(QWebEnginePage::WebWindowType)
{
    return this;
}

EngineEnvironment EngineEnvironment::current()
{
    EngineEnvironment env;
#ifdef Q_OS_UNIX
    env.root = ::geteuid() == 0 || ::getuid() == 0;
#endif
    env.sandboxDisabledVariable = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    env.chromiumFlags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const QString &arg : QCoreApplication::arguments())
        env.chromiumFlags += ' ' + arg.toLocal8Bit();
    return env;
}

QString engineRefusal(const EngineEnvironment &environment)
{
    if (!environment.root || environment.sandboxDisabledVariable)
        return {};
    if (environment.chromiumFlags.simplified().split(' ').contains("--no-sandbox"))
        return {};
    return QStringLiteral(
        "The news browser cannot start: this program is running as the administrator (root), "
        "and the browser engine refuses to run as root with its security sandbox switched on.\n\n"
        "To read the news, start the program again as a normal user.\n\n"
        "If you accept the risk of browsing without the sandbox, you can instead start it with "
        "the environment variable QTWEBENGINE_DISABLE_SANDBOX=1 set, for example:\n"
        "QTWEBENGINE_DISABLE_SANDBOX=1 ./vantaro2002");
}
