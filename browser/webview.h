// What the Latest News page needs of a web browser engine. The page knows only this class; the
// engine behind it (browser/newsbrowser.*) is the one part of the program that links Qt WebEngine.
#pragma once

#include <QUrl>
#include <QWidget>

class WebView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Opens an address; navigationRequested reports it (and every later one) before it loads.
    virtual void open(const QUrl &url) = 0;
    // The address of the page shown; empty before the first page.
    virtual QUrl url() const = 0;
    // Something is shown that reload and save can act on.
    virtual bool hasDocument() const = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;
    // The engine's save command: asks where, then writes the page shown.
    virtual void savePage() = 0;

signals:
    // A navigation of the page itself (typed, link, back/forward, reload, redirect); never cancelled.
    void navigationRequested(const QUrl &url);
    void loadStarted();
    void loadProgress(int percent);
    void loadFinished(bool ok);
    // The address of the link under the mouse; empty when the mouse leaves it.
    void linkHovered(const QString &url);
    void titleChanged(const QString &title);
    // canGoBack() or canGoForward() may have changed.
    void historyChanged();
};

// The engine's view, created the first time the page is shown.
WebView *createWebView(QWidget *parent);
