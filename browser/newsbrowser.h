// The news browser on Qt WebEngine: a view with a page that reports every address it is about to
// open, in a private profile of its own. Built into the engine plugin (newsengine.h) only.
#pragma once

#include "ui/webview.h"

class QLabel;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

class NewsBrowser : public WebView {
    Q_OBJECT
public:
    explicit NewsBrowser(QWidget *parent = nullptr);
    ~NewsBrowser() override;

    void open(const QUrl &url) override;
    QUrl url() const override;
    bool hasDocument() const override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void back() override;
    void forward() override;
    void stop() override;
    void reload() override;
    void savePage() override;
    void setEmptyNote(const QString &text) override;

    QWebEngineView *view() const { return m_view; }
    QWebEnginePage *page() const;
    QWebEngineProfile *profile() const { return m_profile; }

protected:
    // The page's text and pictures grow with the window, as the rest of it does.
    bool event(QEvent *event) override;

private:
    void connectPage();
    void placeEmptyNote();
    // The save command and any file a page offers for download both ask where to put it.
    void saveDownload(QWebEngineDownloadRequest *download);

    QWebEngineProfile *m_profile = nullptr;
    QWebEngineView *m_view = nullptr;
    QLabel *m_emptyNote = nullptr; // until the first page is asked for
};
