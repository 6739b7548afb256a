// The Latest News page: lazy browser, address box and its history, status panel, toolbar.
// Pages come from file:// and from a server on 127.0.0.1 that the test runs; every other
// address is blocked before it leaves the process.
#include "app/application.h"
#include "app/mainwindow.h"
#include "browser/dialer.h"
#include "browser/engineenvironment.h"
#include "ui/webview.h"
#include "browser/newspage.h"
#include "common/guitest.h"
#include "common/newsfixture.h"
#include "common/testsupport.h"
#include "common/userinput.h"
#include "data/content.h"
#include "ui/statusbar.h"

#include <memory>

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolTip>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QtTest>

using namespace news;

class TestNews : public QObject {
    Q_OBJECT
public:
    // Before the application is made, as the program does: the news engine comes from its plugin.
    static void initMain() { vantaro::setupBeforeApplication(); }

private slots:
    void initTestCase();
    void startUp();
    void toolbarButtons();
    void commandsBeforeAnyPage();
    void goAndEnter_data();
    void goAndEnter();
    void sameAddressTwiceAddedOnce();
    void addressInAnotherFormAddedAgain();
    void linkClickShowsItsAddress_data();
    void linkClickShowsItsAddress();
    void backAndForward();
    void statusWhileLoading();
    void tabSwitchKeepsPage();
    void openFile();
    void save_data();
    void save();
    void homeOpensInitialAddress();
    void engineRefusal_data();
    void engineRefusal();
    void refusalShownAsRoot();

private:
    std::unique_ptr<LocalServer> m_server;
    QTemporaryDir m_files;
};

void TestNews::initTestCase()
{
    m_server = std::make_unique<LocalServer>();
    QVERIFY(m_server->isListening());
    QVERIFY(m_files.isValid());
}

void TestNews::startUp()
{
    Fixture f;
    // Visiting other tabs neither builds the page nor creates the engine.
    for (int tab = 0; tab < f.window.tabStrip()->count(); ++tab)
        if (tab != kNewsTab)
            f.window.selectTab(tab);
    QVERIFY(!f.window.pages().at(kNewsTab));
    QVERIFY(!f.window.findChild<QGroupBox *>(QStringLiteral("Frame12")));
    QVERIFY(f.window.findChildren<QWebEngineView *>().isEmpty());
    QVERIFY(f.window.findChildren<QWebEnginePage *>().isEmpty());
    QVERIFY(f.window.findChildren<QWebEngineProfile *>().isEmpty());

    // Shown: the engine comes up, but no page is requested.
    QVERIFY(f.showNews());
    auto *frame = f.window.findChild<QGroupBox *>(QStringLiteral("Frame12"));
    QVERIFY(frame && frame->isVisible());
    QCOMPARE(frame->title(), QStringLiteral(" Latest News "));
    QCOMPARE(f.window.findChild<QWidget *>(QStringLiteral("WebBrowser1")), f.browser());
    QVERIFY(f.browser()->isVisible());
    QVERIFY(f.browser()->url().isEmpty());
    QCOMPARE(f.entries(), content::startAddresses());
    QCOMPARE(f.combo->currentText(), content::startAddresses().at(2));
    QVERIFY(f.combo->isEditable());
    QCOMPARE(f.status->panelText(1), QString());
}

void TestNews::toolbarButtons()
{
    Fixture f;
    f.openNewsTab();
    auto *toolbar = f.window.findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    QVERIFY(toolbar);
    QCOMPARE(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(toolbar->iconSize(), QSize(21, 17));

    const QStringList keys{"open", "save", "", "back", "forward", "stop", "refresh", "home", "", "connect",
                           "disconnect"};
    const QStringList captions{"Open", "Save", "", "Back", "Forward", "Stop", "Refresh", "Home", "", "Connect",
                               "Disconnect"};
    const QList<QAction *> actions = toolbar->actions();
    QCOMPARE(actions.size(), keys.size());
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions[i]->isSeparator(), keys[i].isEmpty());
        if (!keys[i].isEmpty())
            QCOMPARE(actions[i]->objectName(), keys[i]);
        QCOMPARE(actions[i]->text(), captions[i]);
        // No tooltip shows when the mouse rests on a button.
        if (!keys[i].isEmpty()) {
            QWidget *button = toolbar->widgetForAction(actions[i]);
            QHelpEvent rest(QEvent::ToolTip, button->rect().center(), button->mapToGlobal(button->rect().center()));
            QApplication::sendEvent(button, &rest);
            QVERIFY2(!QToolTip::isVisible(), qPrintable(keys[i]));
        }
    }
}

void TestNews::commandsBeforeAnyPage()
{
    // Shown, no page yet: the browser commands have nothing to act on, and the separators do
    // nothing either.
    Fixture f;
    QVERIFY(f.showNews());
    // Nowhere to go back or forward to.
    QVERIFY(!f.toolbar()->findChild<QAction *>(QStringLiteral("back"))->isEnabled());
    QVERIFY(!f.toolbar()->findChild<QAction *>(QStringLiteral("forward"))->isEnabled());
    for (const QString &key : {"stop", "refresh", "save"})
        QVERIFY(f.click(key));
    for (QAction *a : f.toolbar()->actions())
        if (a->isSeparator())
            QTest::mouseClick(f.toolbar()->widgetForAction(a), Qt::LeftButton);
    QCOMPARE(f.promptsShown(), 0);
    QCOMPARE(f.dialer.dialCount + f.dialer.hangUpCount, 0);
    QCOMPARE(f.entries(), content::startAddresses());
    QCOMPARE(f.combo->currentText(), content::startAddresses().at(2));
    QVERIFY(f.browser()->url().isEmpty());
    QCOMPARE(f.status->panelText(1), QString());
}

void TestNews::goAndEnter_data()
{
    QTest::addColumn<int>("key"); // 0: GO
    QTest::addColumn<QString>("typed"); // %1: the server's port
    QTest::addColumn<QString>("reported");

    const QString story = QStringLiteral("http://127.0.0.1:%1/story.html");
    QTest::newRow("GO") << 0 << story << story;
    QTest::newRow("Enter") << int(Qt::Key_Return) << story << story;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << story << story;
    QTest::newRow("GO, no scheme") << 0 << "127.0.0.1:%1/story.html" << story;
    QTest::newRow("Enter, no scheme") << int(Qt::Key_Return) << "127.0.0.1:%1/story.html" << story;
}

void TestNews::goAndEnter()
{
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, reported);
    typed = typed.arg(m_server->port());
    reported = reported.arg(m_server->port());

    Fixture f;
    QVERIFY(f.showNews());
    QVERIFY(f.loads([&] {
        if (key) {
            // The keys go to the widget the click gave the focus to.
            QVERIFY(f.type(typed));
            guitest::pressKey(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        } else {
            f.go(typed);
        }
    }));
    QCOMPARE(f.browser()->url().toString(), reported);
    QCOMPARE(f.entries(), content::startAddresses() + QStringList{reported});
    QCOMPARE(f.combo->currentText(), reported);
    QCOMPARE(f.status->panelText(1), QStringLiteral("Done"));
    QCOMPARE(f.status->panelWidthTwips(1), 1000);
}

void TestNews::sameAddressTwiceAddedOnce()
{
    Fixture f;
    QVERIFY(f.showNews());
    const QString story = m_server->url(QStringLiteral("/story.html"));
    QVERIFY(f.loads([&] { f.go(story); }));
    QVERIFY(f.loads([&] { f.go(story); }));
    QCOMPARE(f.entries(), content::startAddresses() + QStringList{story});
}

void TestNews::addressInAnotherFormAddedAgain()
{
    // Like a start address without a trailing slash: the browser reports it with one.
    Fixture f;
    QVERIFY(f.showNews());
    f.combo->addItem(m_server->root());
    QVERIFY(f.loads([&] { f.go(m_server->root()); }));
    const QStringList expected = content::startAddresses() + QStringList{m_server->root(), m_server->root() + "/"};
    QCOMPARE(f.entries(), expected);
    QCOMPARE(f.combo->currentText(), m_server->root() + "/");
}

void TestNews::linkClickShowsItsAddress_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("link") << "next";
    // The page has one browser: a link to a new window (target="_blank") opens there, as a new step.
    QTest::newRow("link to a new window") << "popup";
}

void TestNews::linkClickShowsItsAddress()
{
    QFETCH(QString, link);
    Fixture f;
    QVERIFY(f.showNews());
    QVERIFY(f.loads([&] { f.go(m_server->url()); }));
    // Clicked with the mouse, as a user does (a click from a script is no user's gesture, and the
    // engine leaves such steps out of the history).
    const QVariantList box = f.evaluate(QStringLiteral("(function(){ const r = document.getElementById('%1')"
                                                       ".getBoundingClientRect(); return [r.x + r.width / 2, "
                                                       "r.y + r.height / 2]; })()").arg(link)).toList();
    QCOMPARE(box.size(), 2);
    const QPoint at(qRound(box[0].toDouble()), qRound(box[1].toDouble()));
    QVERIFY(f.loads([&] { QVERIFY(user::clickInto(f.view(), at)); }));
    const QString story = m_server->url(QStringLiteral("/story.html"));
    QCOMPARE(f.browser()->url().toString(), story);
    const QStringList expected = content::startAddresses() + QStringList{m_server->url(), story};
    QCOMPARE(f.entries(), expected);
    QCOMPARE(f.combo->currentText(), story);
    QCOMPARE(f.status->panelText(1), QStringLiteral("Done"));
    QCOMPARE(f.window.findChildren<QWebEngineView *>().size(), 1);

    // The history is kept: Back, and Alt+Left with the focus in the page, return to the list.
    QAction *back = f.toolbar()->findChild<QAction *>(QStringLiteral("back"));
    QTRY_VERIFY(back->isEnabled());
    QVERIFY(user::clickInto(f.view()));
    QVERIFY(f.loads([&] { guitest::pressKey(Qt::Key_Left, Qt::AltModifier); }));
    QCOMPARE(f.browser()->url().toString(), m_server->url());
    QCOMPARE(f.combo->currentText(), m_server->url());
    QVERIFY(f.loads([&] { QVERIFY(f.click(QStringLiteral("forward"))); }));
    QVERIFY(f.loads([&] { QVERIFY(f.click(QStringLiteral("back"))); }));
    QCOMPARE(f.browser()->url().toString(), m_server->url());
}

void TestNews::backAndForward()
{
    Fixture f;
    QVERIFY(f.showNews());
    QVERIFY(f.loads([&] { f.go(m_server->url()); }));
    QVERIFY(f.loads([&] { f.go(m_server->url(QStringLiteral("/story.html"))); }));
    QVERIFY(f.loads([&] { QVERIFY(f.click(QStringLiteral("back"))); }));
    QCOMPARE(f.combo->currentText(), m_server->url());
    QVERIFY(f.loads([&] { QVERIFY(f.click(QStringLiteral("forward"))); }));
    QCOMPARE(f.combo->currentText(), m_server->url(QStringLiteral("/story.html")));
    QVERIFY(f.loads([&] { QVERIFY(f.click(QStringLiteral("refresh"))); }));
    QCOMPARE(f.entries().size(), 5);
    QCOMPARE(f.promptsShown(), 0);
}

void TestNews::statusWhileLoading()
{
    Fixture f;
    QVERIFY(f.showNews());
    QSignalSpy done(f.browser(), &WebView::loadFinished);
    f.go(m_server->url(QStringLiteral("/slow.html")));
    QTRY_VERIFY_WITH_TIMEOUT(m_server->heldCount() > 0, kWaitMs);
    // The address, and how far the load has got once the engine says.
    const QString downloading = QStringLiteral("Downloading from ") + m_server->url(QStringLiteral("/slow.html"));
    QTRY_VERIFY_WITH_TIMEOUT(f.status->panelText(1).startsWith(downloading), kWaitMs);
    const QString rest = f.status->panelText(1).mid(downloading.size());
    QVERIFY2(QRegularExpression(QStringLiteral("^( \\(\\d{1,2}%\\))?$")).match(rest).hasMatch(), qPrintable(rest));
    QCOMPARE(f.status->panelWidthTwips(1), 5000);
    QCOMPARE(done.count(), 0);

    m_server->release();
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(f.status->panelText(1), QStringLiteral("Done"));
    QCOMPARE(f.status->panelWidthTwips(1), 1000);
}

void TestNews::tabSwitchKeepsPage()
{
    Fixture f;
    QVERIFY(f.showNews());
    WebView *browser = f.browser();
    QVERIFY(f.loads([&] { f.go(m_server->url(QStringLiteral("/story.html"))); }));
    f.combo->setEditText(QStringLiteral("half-typed"));
    const QUrl url = browser->url();
    const QStringList entries = f.entries();

    f.window.selectTab(1);
    QVERIFY(!browser->isVisible());
    f.window.selectTab(kNewsTab);
    QCOMPARE(f.browser(), browser);
    QVERIFY(browser->isVisible());
    QCOMPARE(browser->url(), url);
    QCOMPARE(f.entries(), entries);
    QCOMPARE(f.combo->currentText(), QStringLiteral("half-typed"));
    QCOMPARE(f.status->panelText(1), QStringLiteral("Done"));
    QCOMPARE(f.status->panelWidthTwips(1), 1000);
}

void TestNews::openFile()
{
    const QString file = QDir(m_files.path()).filePath(QStringLiteral("index.html"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("<html><body><h1>Saved news</h1></body></html>");
    out.close();

    Fixture f;
    QVERIFY(f.showNews());
    // Cancelled: the dialog was offered, nothing else happens.
    QVERIFY(f.click(QStringLiteral("open")));
    QCOMPARE(f.prompts.shown.size(), 1);
    QCOMPARE(f.prompts.shown[0].kind, FakePrompts::Shown::OpenFile);
    QCOMPARE(f.prompts.shown[0].title, QStringLiteral("Open File.."));
    // Every page the browser saves can be opened again, and any other file too.
    QCOMPARE(qtFileFilter(f.prompts.shown[0].filter),
             QStringLiteral("Web pages (*.html *.htm *.mhtml *.mht);;All files (*)"));
    QCOMPARE(f.combo->currentText(), content::startAddresses().at(2));

    f.prompts.setNextFileName(file);
    QVERIFY(f.loads([&] { QVERIFY(f.click(QStringLiteral("open"))); }));
    const QString address = QUrl::fromLocalFile(file).toString();
    QCOMPARE(f.combo->currentText(), address);
    QCOMPARE(f.entries().last(), address);
    QCOMPARE(f.prompts.messages().size(), 0);
}

void TestNews::save_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written"); // empty: cancelled
    QTest::addColumn<QByteArray>("contains");

    QTest::newRow("complete page") << "story.htm" << "story.htm" << QByteArray("Kick-off in Seoul.");
    QTest::newRow("no suffix") << "plain" << "plain.htm" << QByteArray("Kick-off in Seoul.");
    QTest::newRow("web archive") << "story.mht" << "story.mht" << QByteArray("MIME-Version");
    QTest::newRow("cancelled") << "" << "" << QByteArray();
}

void TestNews::save()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QByteArray, contains);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    Fixture f;
    QVERIFY(f.showNews());
    QVERIFY(f.loads([&] { f.go(m_server->url(QStringLiteral("/story.html"))); }));

    QPointer<QWebEngineDownloadRequest> download;
    connect(f.profile(), &QWebEngineProfile::downloadRequested, this,
            [&download](QWebEngineDownloadRequest *d) { download = d; });
    if (!name.isEmpty())
        f.prompts.setNextFileName(QDir(dir.path()).filePath(name));
    QVERIFY(f.click(QStringLiteral("save")));
    QTRY_VERIFY_WITH_TIMEOUT(f.prompts.shown.size() == 1, kWaitMs);
    QCOMPARE(f.prompts.shown[0].kind, FakePrompts::Shown::SaveFile);

    if (written.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(!download || download->state() == QWebEngineDownloadRequest::DownloadCancelled, kWaitMs);
        QVERIFY(QDir(dir.path()).isEmpty());
        return;
    }
    QVERIFY(download);
    QTRY_VERIFY_WITH_TIMEOUT(download->isFinished(), kWaitMs);
    QCOMPARE(download->state(), QWebEngineDownloadRequest::DownloadCompleted);
    QFile saved(QDir(dir.path()).filePath(written));
    QVERIFY2(saved.open(QIODevice::ReadOnly), qPrintable(saved.fileName()));
    QVERIFY(saved.readAll().contains(contains));
    if (written.endsWith(QLatin1String(".htm")))
        QVERIFY(QFileInfo(QDir(dir.path()).filePath(QFileInfo(written).completeBaseName() + "_files")).isDir());
    QCOMPARE(f.prompts.messages().size(), 0);
}

void TestNews::homeOpensInitialAddress()
{
    Fixture f;
    QVERIFY(f.showNews());
    QVERIFY(f.loads([&] { f.go(m_server->url()); }));
    // The browser reports the address with the root path's slash, so it is a new entry.
    const QString home = NewsPage::initialAddress() + "/";
    QVERIFY(f.loads([&] { QVERIFY(f.click(QStringLiteral("home"))); }));
    const QStringList expected = content::startAddresses() + QStringList{m_server->url(), home};
    QCOMPARE(f.entries(), expected);
    QCOMPARE(f.combo->currentText(), home);
    // It went no further than the door.
    QVERIFY(!f.localOnly.blocked.isEmpty());
    QCOMPARE(f.localOnly.blocked.first(), QUrl(home));
    QCOMPARE(f.promptsShown(), 0);
}

void TestNews::engineRefusal_data()
{
    QTest::addColumn<bool>("root");
    QTest::addColumn<bool>("variable");
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<bool>("refused");

    QTest::newRow("normal user") << false << false << QByteArray() << false;
    QTest::newRow("root") << true << false << QByteArray() << true;
    QTest::newRow("root, other flags") << true << false << QByteArray("--disable-gpu --no-sandboxes") << true;
    QTest::newRow("root, variable set") << true << true << QByteArray() << false;
    QTest::newRow("root, --no-sandbox") << true << false << QByteArray("--disable-gpu  --no-sandbox") << false;
}

void TestNews::engineRefusal()
{
    QFETCH(bool, root);
    QFETCH(bool, variable);
    QFETCH(QByteArray, flags);
    QFETCH(bool, refused);
    const QString text = ::engineRefusal({root, variable, flags});
    QCOMPARE(!text.isEmpty(), refused);
    if (refused) {
        QVERIFY(text.contains(QStringLiteral("normal user")));
        QVERIFY(text.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX=1")));
    }
}

void TestNews::refusalShownAsRoot()
{
    if (!EngineEnvironment::current().root)
        QSKIP("only as root");
    const QByteArray variable = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const bool variableSet = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    auto restore = qScopeGuard([&] {
        if (variableSet)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", variable);
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    });
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");

    Fixture f;
    f.openNewsTab();
    QVERIFY(!f.news->browserCreated());
    QVERIFY(f.window.findChildren<QWebEngineView *>().isEmpty());
    auto *explanation = f.window.findChild<QLabel *>(QStringLiteral("WebBrowser1Refusal"));
    QVERIFY(explanation && explanation->isVisible());
    QCOMPARE(explanation->text(), f.news->refusal());
    // GO says why once more; the toolbar's buttons have nothing to act on and stay silent.
    f.go(m_server->url());
    QCOMPARE(f.promptsShown(), 1);
    for (const QString &key : {"back", "save", "refresh"}) {
        if (f.toolbar()->findChild<QAction *>(key)->isEnabled())
            QVERIFY(f.click(key));
    }
    f.window.selectTab(0);
    f.window.selectTab(kNewsTab);
    QVERIFY(!f.news->browserCreated());
    QCOMPARE(f.promptsShown(), 1);
}

QTEST_MAIN(TestNews)
#include "tst_news.moc"
