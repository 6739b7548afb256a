// The Latest News page: lazy browser, address box and its history, status panel, toolbar.
// Pages come from file:// and from a server on 127.0.0.1 that the test runs; every other
// address is blocked before it leaves the process.
#include "app/application.h"
#include "app/mainwindow.h"
#include "browser/dialer.h"
#include "browser/engineenvironment.h"
#include "ui/webview.h"
#include "browser/newspage.h"
#include "common/databasefile.h"
#include "common/fixedclock.h"
#include "common/guitest.h"
#include "common/newsfixture.h"
#include "common/testsupport.h"
#include "common/userinput.h"
#include "data/content.h"
#include "data/database.h"
#include "data/ownpages.h"
#include "export/newshome.h"
#include "matches/fixturespage.h"
#include "teams/teamwindow.h"
#include "tournament/resultsservice.h"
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

// Each test builds its own Fixture around a fresh main window, so pages, histories and prompt
// counts never carry over from one test to the next; only the local server and the temporary
// directory are shared across the run.
class TestNews : public QObject {
    Q_OBJECT
public:
    // Before the application is made, as the program does: the news engine comes from its plugin.
    static void initMain() { vantaro::setupBeforeApplication(); }

private slots:
    // Runs once for the whole class: the server and the temporary directory that every test uses.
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
    void homeShowsTheGuidesOwnPage();
    void ownPageOnAnyDay_data();
    void ownPageOnAnyDay();
    void ownLinksOpenTheProgramsWindows();
    void ownPageEscapesWhatItShows();
    void engineRefusal_data();
    void engineRefusal();
    void refusalShownAsRoot();

private:
    // The real results of 2002 filled in, as "Fill in the 2002 results" does.
    static void fill2002(Fixture &f);
    // The text of the elements a CSS selector finds in the page shown.
    static QStringList texts(Fixture &f, const QString &selector);

    // Serves the test pages, can hold a slow request until release() is called, and provides the
    // port and addresses the tests type.
    std::unique_ptr<LocalServer> m_server;
    // Holds the files written by openFile; it is removed at the end of the run.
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
    // Every tab except the news tab is visited, which shows that merely passing through the window
    // builds nothing.
    Fixture f;
    // Visiting other tabs neither builds the page nor creates the engine.
    for (int tab = 0; tab < f.window.tabStrip()->count(); ++tab)
        if (tab != kNewsTab)
            f.window.selectTab(tab);
    // A null entry for the news tab means its page has not been built yet.
    QVERIFY(!f.window.pages().at(kNewsTab));
    QVERIFY(!f.window.findChild<QGroupBox *>(QStringLiteral("Frame12")));
    // None of the web engine's view, page or profile objects exist until the news tab is shown.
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
    // Showing the tab requests no page; the view stays on an empty URL.
    QVERIFY(f.browser()->url().isEmpty());
    QCOMPARE(f.entries(), content::startAddresses());
    // The box lists the start addresses and shows the third one, at index 2.
    QCOMPARE(f.combo->currentText(), content::startAddresses().at(2));
    QVERIFY(f.combo->isEditable());
    // Status panel 1 stays empty until a load begins.
    QCOMPARE(f.status->panelText(1), QString());
}

// Checks the toolbar's order, captions and names, and that its buttons show no tooltips.
void TestNews::toolbarButtons()
{
    Fixture f;
    f.openNewsTab();
    auto *toolbar = f.window.findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    QVERIFY(toolbar);
    QCOMPARE(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(toolbar->iconSize(), QSize(21, 17));

    // keys and captions are parallel lists; an empty entry marks a separator, so the 11 entries
    // are 9 buttons and 2 separators.
    const QStringList keys{"open", "save", "", "back", "forward", "stop", "refresh", "home", "", "connect",
                           "disconnect"};
    const QStringList captions{"Open", "Save", "", "Back", "Forward", "Stop", "Refresh", "Home", "", "Connect",
                               "Disconnect"};
    const QList<QAction *> actions = toolbar->actions();
    // The number of actions must equal the number of keys, so an extra or dropped button fails
    // here before the loop indexes past either list.
    QCOMPARE(actions.size(), keys.size());
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions[i]->isSeparator(), keys[i].isEmpty());
        if (!keys[i].isEmpty())
            QCOMPARE(actions[i]->objectName(), keys[i]);
        QCOMPARE(actions[i]->text(), captions[i]);
        // No tooltip shows when the mouse rests on a button.
        if (!keys[i].isEmpty()) {
            QWidget *button = toolbar->widgetForAction(actions[i]);
            // Sends the ToolTip help event that a resting mouse would cause, at the button's
            // centre in both local and global coordinates.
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
    // Each click on a button that has nothing to act on must still go through.
    for (const QString &key : {"stop", "refresh", "save"})
        QVERIFY(f.click(key));
    // Separators are clicked too; they must do nothing.
    for (QAction *a : f.toolbar()->actions())
        if (a->isSeparator())
            QTest::mouseClick(f.toolbar()->widgetForAction(a), Qt::LeftButton);
    // After all those clicks: no prompt, no dialing or hanging up, an unchanged address list and
    // an empty view.
    QCOMPARE(f.promptsShown(), 0);
    QCOMPARE(f.dialer.dialCount + f.dialer.hangUpCount, 0);
    QCOMPARE(f.entries(), content::startAddresses());
    QCOMPARE(f.combo->currentText(), content::startAddresses().at(2));
    QVERIFY(f.browser()->url().isEmpty());
    QCOMPARE(f.status->panelText(1), QString());
}

void TestNews::goAndEnter_data()
{
    // A key of 0 means clicking GO; otherwise it is the key pressed after typing.
    QTest::addColumn<int>("key"); // 0: GO
    // %1 is filled in with the server's port at run time.
    QTest::addColumn<QString>("typed"); // %1: the server's port
    QTest::addColumn<QString>("reported");

    const QString story = QStringLiteral("http://127.0.0.1:%1/story.html");
    QTest::newRow("GO") << 0 << story << story;
    QTest::newRow("Enter") << int(Qt::Key_Return) << story << story;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << story << story;
    // An address typed without a scheme must be reported by the browser as its full http address.
    QTest::newRow("GO, no scheme") << 0 << "127.0.0.1:%1/story.html" << story;
    QTest::newRow("Enter, no scheme") << int(Qt::Key_Return) << "127.0.0.1:%1/story.html" << story;
}

void TestNews::goAndEnter()
{
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, reported);
    // With a port of 8080, for example, both strings get 8080 in place of %1, so the expected
    // address is exact.
    typed = typed.arg(m_server->port());
    reported = reported.arg(m_server->port());

    Fixture f;
    QVERIFY(f.showNews());
    QVERIFY(f.loads([&] {
        if (key) {
            // The keys go to the widget the click gave the focus to.
            QVERIFY(f.type(typed));
            // Keypad Enter is the same key code only when it carries KeypadModifier, so that row
            // sends the modifier as well.
            guitest::pressKey(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        } else {
            f.go(typed);
        }
    }));
    QCOMPARE(f.browser()->url().toString(), reported);
    // A successful load adds the reported address once, after the three start addresses.
    QCOMPARE(f.entries(), content::startAddresses() + QStringList{reported});
    QCOMPARE(f.combo->currentText(), reported);
    QCOMPARE(f.status->panelText(1), QStringLiteral("Done"));
    // The status panel narrows to 1000 twips once the page is Done; during a load it is 5000, as
    // statusWhileLoading checks.
    QCOMPARE(f.status->panelWidthTwips(1), 1000);
}

// Loading the same address twice adds it to the list only once.
void TestNews::sameAddressTwiceAddedOnce()
{
    Fixture f;
    QVERIFY(f.showNews());
    const QString story = m_server->url(QStringLiteral("/story.html"));
    QVERIFY(f.loads([&] { f.go(story); }));
    QVERIFY(f.loads([&] { f.go(story); }));
    QCOMPARE(f.entries(), content::startAddresses() + QStringList{story});
}

// The comparison with entries already in the list is exact: the address without its trailing slash
// is in the list, but the browser reports it with one, so the slashed form is added as a second
// entry.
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

// Either way the page opens in the same view and the list gets both addresses.
void TestNews::linkClickShowsItsAddress_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("link") << "next";
    // The page has one browser: a link to a new window (target="_blank") opens there, as a new step.
    QTest::newRow("link to a new window") << "popup";
}

// Loads the server's root page, then clicks a link on it with a real mouse click, so the engine
// records the step in its history.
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
    // The script returns the element's centre as an x and y pair; anything else means the element
    // was not found.
    QCOMPARE(box.size(), 2);
    // Rounds the fractional centre to the nearest pixel, so the click lands inside the link.
    const QPoint at(qRound(box[0].toDouble()), qRound(box[1].toDouble()));
    QVERIFY(f.loads([&] { QVERIFY(user::clickInto(f.view(), at)); }));
    const QString story = m_server->url(QStringLiteral("/story.html"));
    QCOMPARE(f.browser()->url().toString(), story);
    // Expected list: the start addresses, then the root page, then the story the link led to.
    const QStringList expected = content::startAddresses() + QStringList{m_server->url(), story};
    QCOMPARE(f.entries(), expected);
    QCOMPARE(f.combo->currentText(), story);
    QCOMPARE(f.status->panelText(1), QStringLiteral("Done"));
    // The new-window link must not have made a second view.
    QCOMPARE(f.window.findChildren<QWebEngineView *>().size(), 1);

    // The history is kept: Back, and Alt+Left with the focus in the page, return to the list.
    QAction *back = f.toolbar()->findChild<QAction *>(QStringLiteral("back"));
    // Back becomes enabled only after the engine has updated its history, so this waits for it.
    QTRY_VERIFY(back->isEnabled());
    // Clicking into the page gives it the focus, so Alt+Left goes to the engine rather than to the
    // address box.
    QVERIFY(user::clickInto(f.view()));
    QVERIFY(f.loads([&] { guitest::pressKey(Qt::Key_Left, Qt::AltModifier); }));
    QCOMPARE(f.browser()->url().toString(), m_server->url());
    QCOMPARE(f.combo->currentText(), m_server->url());
    QVERIFY(f.loads([&] { QVERIFY(f.click(QStringLiteral("forward"))); }));
    QVERIFY(f.loads([&] { QVERIFY(f.click(QStringLiteral("back"))); }));
    QCOMPARE(f.browser()->url().toString(), m_server->url());
}

// Two loads, then Back, Forward and Refresh; moving through the history and refreshing add nothing
// new, so the list stays at 3 start addresses plus 2 loaded pages, 5 in all.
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

// The server holds slow.html until release(), which leaves time to read the status panel mid-load.
void TestNews::statusWhileLoading()
{
    Fixture f;
    QVERIFY(f.showNews());
    QSignalSpy done(f.browser(), &WebView::loadFinished);
    f.go(m_server->url(QStringLiteral("/slow.html")));
    // A held count above zero shows that the request has reached the server.
    QTRY_VERIFY_WITH_TIMEOUT(m_server->heldCount() > 0, kWaitMs);
    // The address, and how far the load has got once the engine says.
    const QString downloading = QStringLiteral("Downloading from ") + m_server->url(QStringLiteral("/slow.html"));
    QTRY_VERIFY_WITH_TIMEOUT(f.status->panelText(1).startsWith(downloading), kWaitMs);
    // Whatever follows the address in the panel.
    const QString rest = f.status->panelText(1).mid(downloading.size());
    // The remainder is either empty or a progress figure of one or two digits, for example "
    // (40%)".
    QVERIFY2(QRegularExpression(QStringLiteral("^( \\(\\d{1,2}%\\))?$")).match(rest).hasMatch(), qPrintable(rest));
    QCOMPARE(f.status->panelWidthTwips(1), 5000);
    QCOMPARE(done.count(), 0);

    // Releasing the held reply lets the load finish, after which the panel must read Done at its
    // narrower width.
    m_server->release();
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(f.status->panelText(1), QStringLiteral("Done"));
    QCOMPARE(f.status->panelWidthTwips(1), 1000);
}

// Switches away from the news tab and back; the same view must return with its page, list,
// half-typed text and status unchanged.
void TestNews::tabSwitchKeepsPage()
{
    Fixture f;
    QVERIFY(f.showNews());
    WebView *browser = f.browser();
    QVERIFY(f.loads([&] { f.go(m_server->url(QStringLiteral("/story.html"))); }));
    // Leaves unsent text in the box, which must survive the tab switch.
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
    // Writes a small page into the temporary directory for the Open dialog to return.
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

    // The next file dialog returns this path, so the second click opens the file.
    f.prompts.setNextFileName(file);
    QVERIFY(f.loads([&] { QVERIFY(f.click(QStringLiteral("open"))); }));
    // The file opens as its file URL, which is what the box and the list show.
    const QString address = QUrl::fromLocalFile(file).toString();
    QCOMPARE(f.combo->currentText(), address);
    QCOMPARE(f.entries().last(), address);
    QCOMPARE(f.prompts.messages().size(), 0);
}

// An empty written column means the dialog is cancelled and nothing must be saved.
void TestNews::save_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written"); // empty: cancelled
    QTest::addColumn<QByteArray>("contains");

    QTest::newRow("complete page") << "story.htm" << "story.htm" << QByteArray("Kick-off in Seoul.");
    // A name without a suffix is saved with .htm added.
    QTest::newRow("no suffix") << "plain" << "plain.htm" << QByteArray("Kick-off in Seoul.");
    // A .mht name saves a MIME archive, which is why its content is checked for a MIME header
    // rather than for page text.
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
    // Records the download that the Save click starts on the profile, if any.
    connect(f.profile(), &QWebEngineProfile::downloadRequested, this,
            [&download](QWebEngineDownloadRequest *d) { download = d; });
    if (!name.isEmpty())
        f.prompts.setNextFileName(QDir(dir.path()).filePath(name));
    QVERIFY(f.click(QStringLiteral("save")));
    // The save dialog is shown asynchronously, after the engine asks, so this waits for exactly
    // one prompt.
    QTRY_VERIFY_WITH_TIMEOUT(f.prompts.shown.size() == 1, kWaitMs);
    QCOMPARE(f.prompts.shown[0].kind, FakePrompts::Shown::SaveFile);

    if (written.isEmpty()) {
        // Passes if no download was made at all, or if it ended in the cancelled state; in either
        // case the directory stays empty.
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

// Asks the window's results service to fill in the results and reports its error text if that
// fails.
void TestNews::fill2002(Fixture &f)
{
    tournament::FillReport report;
    QString error;
    QVERIFY2(f.window.results()->fill2002Results(&report, &error), qPrintable(error));
}

// Runs querySelectorAll in the page and returns each element's innerText in document order; the
// selector is pasted into the script as it is.
QStringList TestNews::texts(Fixture &f, const QString &selector)
{
    return f.evaluate(QStringLiteral("Array.from(document.querySelectorAll('%1')).map(e => e.innerText)").arg(selector))
        .toStringList();
}

void TestNews::homeShowsTheGuidesOwnPage()
{
    Fixture f;
    fill2002(f);
    QVERIFY(f.showNews());
    // Nothing opens by itself; the empty view says where to go.
    auto *note = f.window.findChild<QLabel *>(QStringLiteral("emptyNote"));
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("Home shows the guide's own news page; GO opens the address in the box."));
    QVERIFY(f.browser()->url().isEmpty());

    // Home loads the guide's own page, after which the note disappears.
    QVERIFY(f.loads([&] { QVERIFY(f.click(QStringLiteral("home"))); }));
    QVERIFY(!note->isVisible());
    // The three addresses stay; the page's own joins them.
    const QString home = QStringLiteral("vantaro://home/");
    QCOMPARE(f.entries(), content::startAddresses() + QStringList{home});
    QCOMPARE(f.combo->currentText(), home);
    QCOMPARE(f.browser()->url(), QUrl(home));
    // Served by the program: nothing asked of any network.
    QCOMPARE(f.localOnly.blocked, QList<QUrl>());

    // After the tournament: the final and the champions, the latest results, the eight group
    // tables, the top scorers and the photo of the day.
    const QString final = texts(f, QStringLiteral("#final")).value(0);
    QVERIFY2(final.contains(QStringLiteral("Germany 0-2 Brazil")), qPrintable(final));
    QVERIFY2(final.contains(QStringLiteral("Champions: Brazil")), qPrintable(final));
    const QStringList results = texts(f, QStringLiteral("#results li"));
    // Eight latest results, newest first, which puts the final first.
    QCOMPARE(results.size(), 8);
    QVERIFY2(results[0].startsWith(QStringLiteral("Germany 0-2 Brazil")), qPrintable(results[0]));
    QVERIFY2(results[1].startsWith(QStringLiteral("South Korea 2-3 Turkey")), qPrintable(results[1]));
    QCOMPARE(texts(f, QStringLiteral("#groups caption")).size(), 8);
    // Only rows marked as going through count, so the first group table's list names exactly two
    // teams.
    QCOMPARE(texts(f, QStringLiteral("#groups table:first-of-type tr.through td.team")),
             (QStringList{"Denmark", "Senegal"}));
    const QStringList scorers = texts(f, QStringLiteral("#scorers li"));
    QCOMPARE(scorers.size(), 10);
    QVERIFY2(scorers[0].contains(QStringLiteral("(Brazil): 8 goals")), qPrintable(scorers[0]));
    // The photo changes with the date, so the expected caption comes from the same function, given
    // today's date.
    const content::PhotoRow &photo = exporting::photoOfTheDay(QDate::currentDate());
    QCOMPARE(texts(f, QStringLiteral("#photo figcaption")), QStringList{QString::fromUtf8(photo.caption)});
    // naturalWidth stays 0 until the image has loaded, so this waits until it is above 0.
    QTRY_VERIFY_WITH_TIMEOUT(f.evaluate(QStringLiteral("document.querySelector('#photo img').naturalWidth")).toInt() > 0,
                             kWaitMs);
    QCOMPARE(f.promptsShown(), 0);
}

// Each row sets the user's clock at a different stage of the tournament and gives the heading and
// matches the page should list then.
void TestNews::ownPageOnAnyDay_data()
{
    // The user's clock; the tests' time zone is UTC, the kick-offs are in GMT.
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("matches"); // the day's matches, as listed
    QTest::newRow("before") << QDateTime(QDate(2002, 5, 1), QTime(12, 0)) << "Coming up"
                            << QStringList{QStringLiteral("France \u2013 Senegal")};
    QTest::newRow("a day of two matches") << QDateTime(QDate(2002, 6, 15), QTime(7, 0)) << "Today's matches"
                                          << QStringList{QStringLiteral("Germany \u2013 Paraguay"),
                                                         QStringLiteral("Denmark \u2013 England")};
    QTest::newRow("a rest day") << QDateTime(QDate(2002, 6, 19), QTime(7, 0)) << "Today's matches"
                                << QStringList{QStringLiteral("England \u2013 Brazil"),
                                               QStringLiteral("Germany \u2013 U.S.A")};
    QTest::newRow("the final's day") << QDateTime(QDate(2002, 6, 30), QTime(7, 0)) << "Today's matches"
                                     << QStringList{QStringLiteral("Germany \u2013 Brazil")};
    QTest::newRow("after") << QDateTime(QDate(2002, 7, 1), QTime(7, 0)) << "The final"
                           << QStringList{QStringLiteral("Germany 0-2 Brazil")};
}

void TestNews::ownPageOnAnyDay()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, heading);
    QFETCH(QStringList, matches);
    // The fixed clock is installed before the Fixture is built, so the page the window makes reads
    // this time.
    FixedClock clock(now);
    Clock::setInstance(&clock);
    // Resets the clock to none when the test ends, even when a QVERIFY returns early.
    auto restore = qScopeGuard([] { Clock::setInstance(nullptr); });
    Fixture f;
    fill2002(f);
    QVERIFY(f.showNews());
    QVERIFY(f.loads([&] { QVERIFY(f.click(QStringLiteral("home"))); }));
    // The selector covers both the day's section and the final's, and exactly one heading must
    // appear.
    QCOMPARE(texts(f, QStringLiteral("#today h2, #final h2")), QStringList{heading});
    const QStringList listed = texts(f, QStringLiteral("#today li, #final p.final a"));
    QCOMPARE(listed.size(), matches.size());
    // Each listed item must contain the expected pairing, in the expected order, whatever else it
    // shows.
    for (int i = 0; i < matches.size(); ++i)
        QVERIFY2(listed[i].contains(matches[i]), qPrintable(listed[i]));
}

void TestNews::ownLinksOpenTheProgramsWindows()
{
    Fixture f;
    fill2002(f);
    QVERIFY(f.showNews());
    QVERIFY(f.loads([&] { QVERIFY(f.click(QStringLiteral("home"))); }));
    // The final's result opens its Match Summary, the champions their team page, as from any page.
    QVERIFY(f.clickElement(QStringLiteral("#final p.final a")));
    QTRY_VERIFY_WITH_TIMEOUT(f.window.fixturesPage() && f.window.fixturesPage()->matchSummaryWindow()
                                 && f.window.fixturesPage()->matchSummaryWindow()->isVisible(),
                             kWaitMs);
    QCOMPARE(f.window.fixturesPage()->matchSummaryWindow()->matchNumber(), QStringLiteral("64"));
    // The summary window took the focus, so the main window is activated again before its page is
    // clicked.
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QVERIFY(f.clickElement(QStringLiteral("#final p.champions a")));
    QTRY_VERIFY_WITH_TIMEOUT(f.window.teamWindow() && f.window.teamWindow()->isVisible(), kWaitMs);
    QCOMPARE(f.window.teamWindow()->team(), QStringLiteral("Brazil"));
    // The news page stays as it was.
    QCOMPARE(f.browser()->url(), ownpages::homeUrl());
    QCOMPARE(f.promptsShown(), 0);

    // A link to a match or a team that does not exist: a clear message, nothing opened.
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // Addresses naming a match or team that does not exist each produce one message and open
    // nothing.
    f.go(QStringLiteral("vantaro://match/99"));
    QTRY_COMPARE_WITH_TIMEOUT(f.promptsShown(), 1, kWaitMs);
    QVERIFY2(f.prompts.shown.last().text.contains(QStringLiteral("no match 99")), qPrintable(f.prompts.shown.last().text));
    f.go(QStringLiteral("vantaro://team/Atlantis"));
    QTRY_COMPARE_WITH_TIMEOUT(f.promptsShown(), 2, kWaitMs);
    QVERIFY2(f.prompts.shown.last().text.contains(QStringLiteral("\"Atlantis\" is not a team")),
             qPrintable(f.prompts.shown.last().text));
    // The summary window opened earlier still shows match 64; the bad links did not reuse it.
    QCOMPARE(f.window.fixturesPage()->matchSummaryWindow()->matchNumber(), QStringLiteral("64"));
    QCOMPARE(f.browser()->url(), ownpages::homeUrl());
}

void TestNews::ownPageEscapesWhatItShows()
{
    // A team name typed into Table1 with markup in it is shown as the text typed.
    Fixture f;
    // The name holds markup with an id; if the page rendered it as markup, that element would
    // exist.
    const QString typed = QStringLiteral("<img src=x id=typed>France & \"Les Bleus\"");
    QVERIFY(Database::open(f.folder.db1()).db->exec(QStringLiteral("update Table1 set Team = ?, Result = '0-1' where Nu = 1"),
                                                   {typed}));
    // The name was written straight into db1, so the results are read again before the page is
    // built.
    QVERIFY(f.window.results()->read());
    QVERIFY(f.showNews());
    QVERIFY(f.loads([&] { QVERIFY(f.click(QStringLiteral("home"))); }));
    // No element with that id exists, so the markup was not interpreted.
    QCOMPARE(f.evaluate(QStringLiteral("document.getElementById('typed') === null")).toBool(), true);
    // The first result begins with exactly the typed characters, shown as text.
    QCOMPARE(texts(f, QStringLiteral("#results li")).value(0).left(typed.size()), typed);
}

// The engine is refused only when running as root with the sandbox variable unset and with no
// exact --no-sandbox flag; --no-sandboxes does not count, and an extra space between flags does
// not matter.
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
    // Returns an explanation when the engine would be refused and an empty string when it would
    // not.
    const QString text = ::engineRefusal({root, variable, flags});
    QCOMPARE(!text.isEmpty(), refused);
    if (refused) {
        // The explanation must name both ways round it: running as a normal user, or setting the
        // variable.
        QVERIFY(text.contains(QStringLiteral("normal user")));
        QVERIFY(text.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX=1")));
    }
}

void TestNews::refusalShownAsRoot()
{
    // Needs a real root account; elsewhere the test is skipped.
    if (!EngineEnvironment::current().root)
        QSKIP("only as root");
    const QByteArray variable = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const bool variableSet = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Puts back both environment variables when the test ends, however it ends.
    auto restore = qScopeGuard([&] {
        if (variableSet)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", variable);
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    });
    // Unsets the variable and leaves flags without --no-sandbox, so the refusal case applies.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");

    Fixture f;
    f.openNewsTab();
    // The browser is refused, so no view is created; a label shows the same refusal text in its
    // place.
    QVERIFY(!f.news->browserCreated());
    QVERIFY(f.window.findChildren<QWebEngineView *>().isEmpty());
    auto *explanation = f.window.findChild<QLabel *>(QStringLiteral("WebBrowser1Refusal"));
    QVERIFY(explanation && explanation->isVisible());
    QCOMPARE(explanation->text(), f.news->refusal());
    // GO says why once more; the toolbar's buttons have nothing to act on and stay silent.
    f.go(m_server->url());
    QCOMPARE(f.promptsShown(), 1);
    // Only buttons that are enabled are clicked, and none of them may add a prompt.
    for (const QString &key : {"back", "save", "refresh"}) {
        if (f.toolbar()->findChild<QAction *>(key)->isEnabled())
            QVERIFY(f.click(key));
    }
    // Leaving the tab and coming back must not retry creating the browser or show the refusal
    // again.
    f.window.selectTab(0);
    f.window.selectTab(kNewsTab);
    QVERIFY(!f.news->browserCreated());
    QCOMPARE(f.promptsShown(), 1);
}

QTEST_MAIN(TestNews)
#include "tst_news.moc"
