/*
 * Builds the web side of the news-page tests: an HTTP server on the loopback address, an
 * interceptor that blocks every URL that is not local, and a fixture that drives the main window's
 * news tab as a user would. browser(), view() and page() rely on the pointers that openNewsTab
 * fills, and showNews installs the interceptor on the page's profile.
 */
#include "newsfixture.h"

#include "browser/newspage.h"
#include "common/guitest.h"
#include "common/userinput.h"
#include "data/ownpages.h"
#include "ui/statusbar.h"
#include "ui/webview.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace news {

LocalServer::LocalServer()
{
    // A 16×16 picture, made in memory and encoded as PNG once, is served as /picture.png.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QBuffer png(&m_picture);
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    connect(&m_server, &QTcpServer::newConnection, this, &LocalServer::accept);
    // Port 0 lets the system pick a free port; url() and root() read it back through serverPort().
    m_server.listen(QHostAddress::LocalHost, 0);
}

QString LocalServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

QString LocalServer::root() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void LocalServer::release()
{
    // std::exchange empties m_held before answering, and the QPointer check skips sockets that
    // were already deleted after their client disconnected.
    for (const QPointer<QTcpSocket> &s : std::exchange(m_held, {}))
        if (s)
            answer(s, "/slow.html");
}

void LocalServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // The request builds up in a socket property across readyRead signals until the blank
            // line that ends the headers arrives. The path is the second space-separated word, so
            // "GET /story.html HTTP/1.1" gives /story.html.
            QByteArray request = socket->property("request").toByteArray() + socket->readAll();
            socket->setProperty("request", request);
            if (!request.contains("\r\n\r\n"))
                return;
            const QByteArray path = request.split(' ').value(1);
            if (path == "/slow.html")
                m_held << socket;
            else
                answer(socket, path);
        });
    }
}

void LocalServer::answer(QTcpSocket *socket, const QByteArray &path)
{
    QByteArray type = "text/html";
    QByteArray body;
    QByteArray status = "200 OK";
    QByteArray extra;
    if (path == "/")
        body = "<html><head><title>Index</title></head><body><h1>Latest news</h1>"
               "<p><a id=\"next\" href=\"/story.html\">Read the story</a></p>"
               "<p><a id=\"popup\" target=\"_blank\" href=\"/story.html\">In a new window</a></p>"
               "<p><a id=\"report\" href=\"/match.pdf\">Match report</a></p></body></html>";
    else if (path == "/story.html")
        body = "<html><head><title>Story</title></head><body><h1>Story</h1>"
               "<p>Kick-off in Seoul.</p><img src=\"/picture.png\"></body></html>";
    else if (path == "/slow.html")
        body = "<html><body><h1>Slow</h1></body></html>";
    else if (path == "/picture.png")
        type = "image/png", body = m_picture;
    else if (path == "/match.pdf")
        type = "application/pdf", body = downloadBody(), extra = "Content-Disposition: attachment; filename=\"DB1.mdb\"\r\n";
    else
        status = "404 Not Found", body = "<html><body>Not found</body></html>";
    // Connection: close together with disconnectFromHost means one response per connection, so
    // each further request comes in on a new socket.
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\n" + extra + "Content-Length: "
                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

void LocalOnly::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    const QString scheme = url.scheme();
    // The program's own pages are served from memory.
    if (scheme == QLatin1String("file") || scheme == QLatin1String("data") || scheme == QLatin1String("about")
        || scheme == QLatin1String(ownpages::scheme()) || url.host() == QLatin1String("127.0.0.1"))
        return;
    blocked << url;
    info.block(true);
}

Fixture::Fixture()
{
    Dialer::setInstance(&dialer);
    window.show();
    window.activateWindow();
    // Key presses go to the focus widget, which needs an active window. A failure only warns, so
    // tests that do not type can still run.
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("the window did not become active: keys may go nowhere");
}

Fixture::~Fixture()
{
    Dialer::setInstance(nullptr);
}

void Fixture::openNewsTab()
{
    window.selectTab(kNewsTab);
    news = qobject_cast<NewsPage *>(window.pages().at(kNewsTab));
    combo = window.findChild<QComboBox *>(QStringLiteral("Combo2"));
    status = window.findChild<StatusBar *>(QStringLiteral("StatusBar2"));
}

bool Fixture::showNews()
{
    openNewsTab();
    // When the page reports no browser, no interceptor is installed and the caller gets false.
    if (!news->browserCreated())
        return false;
    profile()->setUrlRequestInterceptor(&localOnly);
    return true;
}

WebView *Fixture::browser() const
{
    return news->browser();
}

QWebEngineView *Fixture::view() const
{
    return browser() ? browser()->findChild<QWebEngineView *>() : nullptr;
}

QWebEnginePage *Fixture::page() const
{
    return view()->page();
}

QWebEngineProfile *Fixture::profile() const
{
    return page()->profile();
}

QToolBar *Fixture::toolbar() const
{
    return window.findChild<QToolBar *>(QStringLiteral("Toolbar1"));
}

bool Fixture::click(const QString &toolButton)
{
    return user::clickToolButton(toolbar(), toolButton);
}

QStringList Fixture::entries() const
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

int Fixture::promptsShown() const
{
    int n = 0;
    for (const FakePrompts::Shown &s : prompts.shown)
        if (s.kind != FakePrompts::Shown::Message || s.title != QLatin1String("Vantaro 2002"))
            ++n;
    return n;
}

bool Fixture::type(const QString &text)
{
    if (!user::clickInto(combo))
        return false;
    // Ctrl+A selects the box's old text, so the typed text or the Delete key replaces it.
    guitest::pressKey(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        guitest::pressKey(Qt::Key_Delete);
    else
        guitest::typeText(text);
    return true;
}

void Fixture::go(const QString &text)
{
    type(text);
    user::clickButton(&window, QStringLiteral("Command4"));
}

bool Fixture::loads(const std::function<void()> &action)
{
    QSignalSpy done(browser(), &WebView::loadFinished);
    action();
    // The spy exists before the action, so a load that finishes during action() is still caught.
    // wait returns false after kWaitMs.
    return done.wait(kWaitMs);
}

QVariant Fixture::evaluate(const QString &script)
{
    std::optional<QVariant> result;
    // runJavaScript answers asynchronously. qWaitFor spins the event loop until the callback fills
    // result, and a script with no answer yields an empty QVariant.
    page()->runJavaScript(script, [&result](const QVariant &value) { result = value; });
    if (!QTest::qWaitFor([&result] { return result.has_value(); }, kWaitMs))
        qWarning("the page did not answer: %s", qPrintable(script));
    return result.value_or(QVariant());
}

bool Fixture::clickElement(const QString &selector)
{
    // The script scrolls the element into view and returns the middle of its bounding box, or an
    // empty list when the selector finds nothing. The selector is pasted between single quotes, so
    // it must not contain one.
    const QVariantList box = evaluate(QStringLiteral("(function(){ const e = document.querySelector('%1'); if (!e) "
                                                     "return []; e.scrollIntoView(); const r = e.getBoundingClientRect(); "
                                                     "return [r.x + r.width / 2, r.y + r.height / 2]; })()")
                                          .arg(selector))
                                 .toList();
    if (box.size() != 2)
        return false;
    return user::clickInto(view(), QPoint(qRound(box[0].toDouble()), qRound(box[1].toDouble())));
}

} // namespace news
