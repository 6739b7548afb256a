// What the Latest News page needs of a web browser engine. The page knows only this class; the
// engine behind it (browser/newsbrowser.*) lives in a plugin, the one part of the program that
// links Qt WebEngine. Both sides share this library, so there is one WebView class in the process.
#pragma once

#include <QByteArray>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class WebView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // A page or picture the program serves itself, under its own scheme (data/ownpages.h).
    struct OwnContent {
        QByteArray mimeType;
        QByteArray bytes;
    };
    // Answers the engine's requests for the program's own addresses; nothing: not found.
    using OwnContentSource = std::function<std::optional<OwnContent>(const QUrl &)>;
    void setOwnContentSource(OwnContentSource source) { m_ownContent = std::move(source); }
    std::optional<OwnContent> ownContent(const QUrl &url) const
    {
        return m_ownContent ? m_ownContent(url) : std::nullopt;
    }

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
    // What the view says, in one line, until the first page is asked for; empty: nothing.
    virtual void setEmptyNote(const QString &text) = 0;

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
    // A link of the program's own pages that opens one of its windows (a Match Summary, a team
    // page); the browser does not go there.
    void ownLinkActivated(const QUrl &url);

private:
    OwnContentSource m_ownContent;
};
