// The news browser: a web view whose page reports every address it is about to open.
#pragma once

#include <QByteArray>
#include <QWebEnginePage>
#include <QWebEngineView>

class NewsWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    NewsWebPage(QWebEngineProfile *profile, QObject *parent);

signals:
    // A navigation of the page itself (typed, link, back/forward, reload, redirect); never cancelled.
    void navigationRequested(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};

class NewsBrowser : public QWebEngineView {
    Q_OBJECT
public:
    // The profile must outlive the browser.
    NewsBrowser(QWebEngineProfile *profile, QWidget *parent = nullptr);

    // Opens the address as typed; one without a scheme is completed as an address bar does.
    void navigate(const QString &address);
    void navigate(const QUrl &url);
    // Something is shown that the browser's save command can write.
    bool hasDocument() const;
    // The browser's own save-as; the profile's download request asks where to.
    void saveAs();

signals:
    void beforeNavigate(const QString &address);
    void downloadBegin();
    void downloadComplete();

protected:
    // Links that want a new window open here: the page has one browser.
    QWebEngineView *createWindow(QWebEnginePage::WebWindowType type) override;
};

// The engine aborts when started as root with its sandbox on; that is checked before creating it.
struct EngineEnvironment {
    bool root = false;
    bool sandboxDisabledVariable = false; // QTWEBENGINE_DISABLE_SANDBOX is set
    QByteArray chromiumFlags;             // QTWEBENGINE_CHROMIUM_FLAGS and the program's arguments

    static EngineEnvironment current();
};

// Why the engine must not be started here (shown in the browser's place), or empty.
QString engineRefusal(const EngineEnvironment &environment);
