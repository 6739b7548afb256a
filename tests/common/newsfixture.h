// The Latest News page under test: a web server on 127.0.0.1, a guard that keeps every other
// address from leaving the process, and a main window with its own program folder and dialogs.
#pragma once

#include "app/mainwindow.h"
#include "common/fakedialer.h"
#include "common/fakeprompts.h"
#include "common/programfolder.h"

#include <QPointer>
#include <QTcpServer>
#include <QWebEngineUrlRequestInterceptor>
#include <functional>

class NewsPage;
class QComboBox;
class QTcpSocket;
class QToolBar;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class StatusBar;
class WebView;

namespace news {

constexpr int kWaitMs = 30000;
const int kNewsTab = int(MainWindow::tabCaptions().indexOf(QStringLiteral("Latest News")));

// Pages: "/" (links to the story, one of them to a new window), "/story.html" (with a picture),
// "/slow.html" (answered only on release()), "/match.pdf" (a file to download); others are 404.
class LocalServer : public QObject {
public:
    LocalServer();

    QString url(const QString &path = QStringLiteral("/")) const;
    quint16 port() const { return m_server.serverPort(); }
    QString root() const;
    bool isListening() const { return m_server.isListening(); }
    int heldCount() const { return int(m_held.size()); }
    void release();
    static QByteArray downloadBody() { return "%PDF-1.4 the match report\n"; }

private:
    void accept();
    void answer(QTcpSocket *socket, const QByteArray &path);

    QTcpServer m_server;
    QByteArray m_picture;
    QList<QPointer<QTcpSocket>> m_held;
};

// Lets file pages and the test's own server through and stops everything else.
class LocalOnly : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
    QList<QUrl> blocked;
};

// A main window with its own program folder and dialogs; the News tab is shown (and so its page
// built) only on request.
struct Fixture {
    ProgramFolder folder;
    FakePrompts prompts;
    FakeDialer dialer;
    LocalOnly localOnly; // outlives the window's browser profile
    MainWindow window;
    // Set once the tab has been shown.
    NewsPage *news = nullptr;
    QComboBox *combo = nullptr;
    StatusBar *status = nullptr;

    Fixture();
    ~Fixture();

    // Shows the tab, whose page is built the first time.
    void openNewsTab();
    // Shows the tab; true when the engine (from its plugin) is up and kept to local addresses.
    bool showNews();
    WebView *browser() const;
    // The engine's own objects inside the browser.
    QWebEngineView *view() const;
    QWebEnginePage *page() const;
    QWebEngineProfile *profile() const;
    QToolBar *toolbar() const;
    bool click(const QString &toolButton);
    QStringList entries() const;
    // Dialogs and message boxes only; the start-up may report a missing fixtures table.
    int promptsShown() const;
    // Types into the address box as a user does (click, select all, type).
    bool type(const QString &text);
    // Types an address and clicks GO.
    void go(const QString &text);
    // Runs an action and waits until the page it started has finished loading.
    bool loads(const std::function<void()> &action);
    // Runs a script in the page shown and returns its result.
    QVariant evaluate(const QString &script);
    // Clicks with the mouse, as a user does, the middle of the first element the CSS selector finds.
    bool clickElement(const QString &selector);
};

} // namespace news
