#pragma once

#include "toolbarbuttons.h"
#include "ui/page.h"
#include "ui/webview.h"

#include <QDateTime>
#include <QPointer>
#include <array>
#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolBar;
class ScorersTracker;
class StatusBar;

namespace tournament {
class ResultsService;
}

// Latest News: the news browser with its address box and toolbar. Its home is the guide's own news
// page, made from the results and served by the program itself; the page's links ask the main
// window for a Match Summary or a team page.
// The web engine is heavy: its plugin is loaded and the engine created the first time the page is
// shown, not at start-up. Without the plugin the page says what is missing in the browser's place.
// Keys, where the focus is on the page: Alt+Left / Alt+Right back and forward, F5 or Ctrl+R
// reload, Escape stops, Ctrl+L goes to the address box.
class NewsPage : public Page {
    Q_OBJECT
public:
    explicit NewsPage(const PageContext &context, QObject *parent = nullptr);
    ~NewsPage() override;

    void fillAddressBox();
    void afterShow() override;
    QWidget *initialFocus() const override;

    // The address the box starts with.
    static QString initialAddress();

    // What the own news page is made of: the results, the top scorers and the user's clock.
    void setNewsSources(tournament::ResultsService *results, ScorersTracker *scorers,
                        std::function<QDateTime()> now);
    // The own news page as it is served now (HTML).
    QByteArray homePage() const;

    // False until the page has been shown for the first time (and always when the engine may not
    // run here or its plugin cannot be loaded); before that no part of the web engine is loaded.
    bool browserCreated() const;
    WebView *browser() const;
    // What the page shows in the browser's place when the engine may not start, or empty.
    QString refusal() const { return m_refusal; }
    QAction *toolbarAction(newstoolbar::Command command) const;

signals:
    // A link of the own news page: the main window opens the window, as from any other page.
    void matchSummaryRequested(int match);
    void teamPageRequested(const QString &team);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createFrame();
    void createToolbar();
    void connectToolbar();
    void createShortcuts();
    void connectBrowserCommands();
    void createAddressBar();
    void createBrowserArea();
    void createStatusBar();
    void createBrowser();
    void showRefusal();

    // GO, and Enter in the address box: opens the box's text, or says why it is not an address.
    void go();
    void focusAddressBox();
    // Before each navigation: the address joins the box's list (once) and becomes its text.
    void rememberAddress(const QUrl &url);
    void showLoadStarted();
    void showLoadProgress(int percent);
    void showLoadFinished();
    void showLinkAddress(const QString &url);
    void showTitle(const QString &title);
    void updateHistoryButtons();
    // The status panel shows a hovered link's address, else what the dialler is doing, else the load.
    void showStatus();
    void warn(const QString &text);

    void openPageFile();
    void stopLoading();
    void goHome();
    void dial();
    void hangUp();
    void runDialer(bool dial);
    // The program's own addresses: the news page and its pictures.
    std::optional<WebView::OwnContent> ownContent(const QUrl &url) const;
    // A Match Summary or team page link: asked of the main window, or said why not.
    void openOwnLink(const QUrl &url);

    QGroupBox *m_frame = nullptr;
    QToolBar *m_toolbar = nullptr;
    std::array<QAction *, std::size(newstoolbar::kButtons)> m_toolbarActions{};
    QLabel *m_addressLabel = nullptr;
    QComboBox *m_addressBox = nullptr;
    QPushButton *m_goButton = nullptr;
    QPointer<QWidget> m_placeholder; // holds the browser's place until the engine is created
    StatusBar *m_statusBar = nullptr;

    QPointer<WebView> m_browser;
    bool m_browserTried = false;
    QString m_refusal;

    QString m_loadingFrom; // the address box's text when the load began
    QString m_loadText;
    bool m_loadPanelWide = false;
    QString m_hoveredLink;
    QString m_dialText;

    tournament::ResultsService *m_results = nullptr;
    ScorersTracker *m_scorers = nullptr;
    std::function<QDateTime()> m_now;
};
