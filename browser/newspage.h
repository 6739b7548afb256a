#pragma once

#include "ui/page.h"

#include <QPointer>

class NewsBrowser;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolBar;
class QWebEngineDownloadRequest;
class QWebEngineProfile;
class StatusBar;

// Latest News: the news browser with its address box and toolbar.
// The web engine is heavy, so it is created the first time the page is shown, not at start-up.
class NewsPage : public Page {
    Q_OBJECT
public:
    explicit NewsPage(const PageContext &context, QObject *parent = nullptr);
    ~NewsPage() override;

    void fillAddressBox();
    void afterShow() override;

    // Toolbar button keys, left to right; separators have an empty key.
    static const QStringList &toolbarKeys();
    // The address the box starts with and the Home button opens.
    static QString initialAddress();

    // False until the page has been shown for the first time (and always when the engine may not
    // run here); before that no part of the web engine exists.
    bool browserCreated() const;
    NewsBrowser *browser() const;
    // What the page shows in the browser's place when the engine may not start, or empty.
    QString refusal() const { return m_refusal; }

    void Toolbar1_ButtonClick(const QString &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createFrame();
    void createToolbar();
    void createAddressBar();
    void createBrowserArea();
    void createStatusBar();
    void createBrowser();

    void Command4_Click();
    void Combo2_KeyPress(int &keyAscii);
    void WebBrowser1_BeforeNavigate2(const QString &address);
    void WebBrowser1_DownloadBegin();
    void WebBrowser1_DownloadComplete();
    void savePageTo(QWebEngineDownloadRequest *download);

    void openPageFile();
    void dial();
    void hangUp();

    QGroupBox *m_frame12 = nullptr;
    QToolBar *m_toolbar1 = nullptr;
    QLabel *m_label54 = nullptr;
    QComboBox *m_combo2 = nullptr;
    QPushButton *m_command4 = nullptr;
    QPointer<QWidget> m_placeholder; // holds WebBrowser1's place until the engine is created
    StatusBar *m_statusBar2 = nullptr;

    QWebEngineProfile *m_profile = nullptr;
    QPointer<NewsBrowser> m_browser;
    bool m_browserTried = false;
    QString m_refusal;
};
