// Browsing as people expect it: history buttons and keys, Stop, the status panel and the page's
// title, and what the address box refuses.
#include "app/application.h"
#include "browser/newspage.h"
#include "common/guitest.h"
#include "common/newsfixture.h"
#include "common/testsupport.h"
#include "common/userinput.h"
#include "ui/statusbar.h"
#include "ui/webview.h"

#include <memory>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

using namespace news;

namespace {

QByteArray header(const QString &path, qint64 bytes)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
}

} // namespace

class TestNewsBrowsing : public QObject {
    Q_OBJECT
public:
    // Before the application is made, as the program does: the news engine comes from its plugin.
    static void initMain() { vantaro::setupBeforeApplication(); }

private slots:
    void initTestCase();
    void historyButtonsAndKeys();
    void stopPutsBackTheAddress();
    void notAnAddress_data();
    void notAnAddress();
    void scriptAddressNotRun();
    void linkAddressOnHoverAndTitle();
    void localPageReadsNoOtherFile();
    void fileFieldUsesTheProgramDialog();
    void downloadAsksInDownloads_data();
    void downloadAsksInDownloads();
    void downloadFolderRemembered();
    void savedPageNeverReplacesProgramFiles_data();
    void savedPageNeverReplacesProgramFiles();

private:
    std::unique_ptr<LocalServer> m_server;
    QTemporaryDir m_home;
    QString m_downloads;
};

void TestNewsBrowsing::initTestCase()
{
    m_server = std::make_unique<LocalServer>();
    QVERIFY(m_server->isListening());
    // The user's Downloads folder, as the desktop names it, is one of the test's own.
    QVERIFY(m_home.isValid());
    m_downloads = m_home.filePath(QStringLiteral("Downloads here"));
    QVERIFY(QDir().mkpath(m_downloads));
    QFile dirs(m_home.filePath(QStringLiteral("user-dirs.dirs")));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOWNLOAD_DIR=\"" + QFile::encodeName(m_downloads) + "\"\n");
    dirs.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path()));
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), m_downloads);
}

void TestNewsBrowsing::historyButtonsAndKeys()
{
    Fixture f;
    QVERIFY(f.showNews());
    QAction *back = f.toolbar()->findChild<QAction *>(QStringLiteral("back"));
    QAction *forward = f.toolbar()->findChild<QAction *>(QStringLiteral("forward"));
    QVERIFY(!back->isEnabled() && !forward->isEnabled());
    const QString index = m_server->url();
    const QString story = m_server->url(QStringLiteral("/story.html"));
    QVERIFY(f.loads([&] { f.go(index); }));
    QTRY_VERIFY(!back->isEnabled() && !forward->isEnabled());
    QVERIFY(f.loads([&] { f.go(story); }));
    QTRY_VERIFY(back->isEnabled() && !forward->isEnabled());

    // The keys work with the focus in the page.
    QVERIFY(user::clickInto(f.view()));
    QVERIFY(f.loads([&] { guitest::pressKey(Qt::Key_Left, Qt::AltModifier); }));
    QCOMPARE(f.combo->currentText(), index);
    QTRY_VERIFY(!back->isEnabled() && forward->isEnabled());
    QVERIFY(f.loads([&] { guitest::pressKey(Qt::Key_Right, Qt::AltModifier); }));
    QCOMPARE(f.combo->currentText(), story);
    QTRY_VERIFY(back->isEnabled() && !forward->isEnabled());
    QVERIFY(f.loads([&] { guitest::pressKey(Qt::Key_F5); }));
    QVERIFY(f.loads([&] { guitest::pressKey(Qt::Key_R, Qt::ControlModifier); }));
    QCOMPARE(f.browser()->url().toString(), story);

    // Ctrl+L: the address box, its text selected, ready to be typed over.
    guitest::pressKey(Qt::Key_L, Qt::ControlModifier);
    QVERIFY(f.combo->hasFocus());
    QCOMPARE(f.combo->lineEdit()->selectedText(), story);
    QVERIFY(f.loads([&] {
        guitest::typeText(index);
        guitest::pressKey(Qt::Key_Return);
    }));
    QCOMPARE(f.browser()->url().toString(), index);
    QCOMPARE(f.promptsShown(), 0);
}

void TestNewsBrowsing::stopPutsBackTheAddress()
{
    Fixture f;
    QVERIFY(f.showNews());
    const QString story = m_server->url(QStringLiteral("/story.html"));
    QVERIFY(f.loads([&] { f.go(story); }));

    const QString slow = m_server->url(QStringLiteral("/slow.html"));
    QVERIFY(f.type(slow));
    guitest::pressKey(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->heldCount() > 0, kWaitMs);
    QCOMPARE(f.combo->currentText(), slow);
    QVERIFY(f.status->panelText(1).startsWith(QStringLiteral("Downloading from ") + slow));

    // Escape, with the focus still in the address box.
    QSignalSpy finished(f.browser(), &WebView::loadFinished);
    guitest::pressKey(Qt::Key_Escape);
    QVERIFY(finished.count() > 0 || finished.wait(kWaitMs));
    QCOMPARE(f.combo->currentText(), story);
    QCOMPARE(f.browser()->url().toString(), story);
    QCOMPARE(f.status->panelText(1), QStringLiteral("Done"));
    m_server->release();
}

void TestNewsBrowsing::notAnAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("words") << "hello world";
    QTest::newRow("broken scheme") << "ht!tp://%%%";
    QTest::newRow("no host") << "http://";
    QTest::newRow("nothing") << "";
}

void TestNewsBrowsing::notAnAddress()
{
    QFETCH(QString, typed);
    Fixture f;
    QVERIFY(f.showNews());
    QSignalSpy navigations(f.browser(), &WebView::navigationRequested);
    QVERIFY(f.type(typed));
    guitest::pressKey(Qt::Key_Return);
    QCOMPARE(f.prompts.messages().size(), 1);
    const FakePrompts::Shown said = f.prompts.messages().constFirst();
    QCOMPARE(said.icon, Prompts::Icon::Warning);
    const QString first = typed.isEmpty() ? QStringLiteral("There is no address to open.")
                                          : QStringLiteral("\"%1\" is not a web address.").arg(typed);
    QVERIFY2(said.text.startsWith(first + u'\r'), qPrintable(said.text));
    // The text stays for mending; nothing was opened.
    QCOMPARE(f.combo->currentText(), typed);
    QTest::qWait(200);
    QCOMPARE(navigations.count(), 0);
    QVERIFY(f.browser()->url().isEmpty());
}

void TestNewsBrowsing::scriptAddressNotRun()
{
    Fixture f;
    QVERIFY(f.showNews());
    QVERIFY(f.loads([&] { f.go(m_server->url(QStringLiteral("/story.html"))); }));
    for (const QString &typed : {QStringLiteral("javascript:document.title='ran'"),
                                 QStringLiteral(" JavaScript:document.title='ran'")}) {
        f.prompts.clear();
        QVERIFY(f.type(typed));
        guitest::pressKey(Qt::Key_Return);
        QCOMPARE(f.prompts.messages().size(), 1);
        QVERIFY(f.prompts.messages().constFirst().text.contains(QStringLiteral("javascript:")));
    }
    QTest::qWait(200);
    QCOMPARE(f.evaluate(QStringLiteral("document.title")).toString(), QStringLiteral("Story"));
}

void TestNewsBrowsing::linkAddressOnHoverAndTitle()
{
    Fixture f;
    QVERIFY(f.showNews());
    QVERIFY(f.loads([&] { f.go(m_server->url()); }));
    auto *frame = f.window.findChild<QGroupBox *>(QStringLiteral("Frame12"));
    QTRY_COMPARE(frame->title(), QStringLiteral(" Latest News - Index "));

    // The mouse over the link: its address; away from it: the load's state again.
    const QJsonObject box = QJsonDocument::fromJson(
        f.evaluate(QStringLiteral("JSON.stringify(document.getElementById('next').getBoundingClientRect())"))
            .toString().toUtf8()).object();
    const QPoint link(int(box.value(QStringLiteral("x")).toDouble() + 5), int(box.value(QStringLiteral("y")).toDouble() + 5));
    QWidget *surface = f.view()->focusProxy();
    QVERIFY(surface);
    QTest::mouseMove(surface, link);
    QTRY_COMPARE_WITH_TIMEOUT(f.status->panelText(1), m_server->url(QStringLiteral("/story.html")), 5000);
    QCOMPARE(f.status->panelWidthTwips(1), 5000);
    QTest::mouseMove(surface, QPoint(surface->width() - 5, surface->height() - 5));
    QTRY_COMPARE_WITH_TIMEOUT(f.status->panelText(1), QStringLiteral("Done"), 5000);
    QCOMPARE(f.status->panelWidthTwips(1), 1000);

    QVERIFY(f.loads([&] { f.go(m_server->url(QStringLiteral("/story.html"))); }));
    QTRY_COMPARE(frame->title(), QStringLiteral(" Latest News - Story "));
}

void TestNewsBrowsing::localPageReadsNoOtherFile()
{
    QTemporaryDir saved;
    const QDir folder(saved.path());
    QFile secret(folder.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("the user's own notes");
    secret.close();
    // A saved page that tries to read a file beside it.
    QFile page(folder.filePath(QStringLiteral("page.htm")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>waiting</title></head><body>"
               "<script>var r = new XMLHttpRequest();"
               "r.onload = function () { document.title = 'read: ' + r.responseText; };"
               "r.onerror = function () { document.title = 'refused'; };"
               "try { r.open('GET', 'secret.txt'); r.send(); } catch (e) { document.title = 'refused'; }"
               "</script></body></html>");
    page.close();

    Fixture f;
    QVERIFY(f.showNews());
    f.prompts.setNextFileName(page.fileName());
    QVERIFY(f.loads([&] { QVERIFY(f.click(QStringLiteral("open"))); }));
    QTRY_VERIFY_WITH_TIMEOUT(f.evaluate(QStringLiteral("document.title")).toString() != QLatin1String("waiting"), kWaitMs);
    QCOMPARE(f.evaluate(QStringLiteral("document.title")).toString(), QStringLiteral("refused"));
}

void TestNewsBrowsing::fileFieldUsesTheProgramDialog()
{
    QTemporaryDir saved;
    QFile page(QDir(saved.path()).filePath(QStringLiteral("form.htm")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body style=\"margin:0\"><input id=\"file\" type=\"file\" "
               "style=\"position:absolute;left:0;top:0;width:200px;height:40px\"></body></html>");
    page.close();
    Fixture f;
    QVERIFY(f.showNews());
    QVERIFY(f.loads([&] { f.go(QUrl::fromLocalFile(page.fileName()).toString()); }));
    f.prompts.clear();
    f.prompts.setNextFileName(page.fileName());
    QVERIFY(user::clickInto(f.view(), QPoint(20, 20)));
    QTRY_COMPARE_WITH_TIMEOUT(f.prompts.shown.size(), 1, kWaitMs);
    QCOMPARE(f.prompts.shown.at(0).kind, FakePrompts::Shown::OpenFile);
    QTRY_COMPARE(f.evaluate(QStringLiteral("document.getElementById('file').files.length")).toInt(), 1);
}

void TestNewsBrowsing::downloadAsksInDownloads_data()
{
    // downloads, program database, program, link to database, link to own file, cancel
    QTest::addColumn<QString>("answer");
    QTest::newRow("into Downloads") << "downloads";
    QTest::newRow("over DB1.mdb") << "program database";
    QTest::newRow("over the program") << "program";
    QTest::newRow("through a link to DB1.mdb") << "link to database";
    QTest::newRow("through a link to a file of the user's") << "link to own file";
    QTest::newRow("cancelled") << "cancel";
}

void TestNewsBrowsing::downloadAsksInDownloads()
{
    QFETCH(QString, answer);
    forgetLastFolders();
    Fixture f;
    QVERIFY(f.showNews());
    QVERIFY(f.loads([&] { f.go(m_server->url()); }));
    // The server names the file DB1.mdb: asked first in Downloads, not beside the program.
    const QString suggested = QDir(m_downloads).filePath(QStringLiteral("DB1.mdb"));
    QFile::remove(suggested);
    const QByteArray database = header(f.folder.db1(), 1 << 24);
    QTemporaryDir mine;
    const QString link = mine.filePath(QStringLiteral("report.pdf"));
    const QString own = mine.filePath(QStringLiteral("kept/report.pdf"));
    QVERIFY(QDir().mkpath(mine.filePath(QStringLiteral("kept"))));
    QString target = suggested;
    if (answer == QLatin1String("program database"))
        target = f.folder.db1();
    else if (answer == QLatin1String("program"))
        target = QCoreApplication::applicationFilePath();
    else if (answer.startsWith(QLatin1String("link to")))
        target = link;
    else if (answer == QLatin1String("cancel"))
        target.clear();
    if (answer == QLatin1String("link to database"))
        QVERIFY(QFile::link(f.folder.db1(), link));
    if (answer == QLatin1String("link to own file"))
        QVERIFY(QFile::link(own, link));
    QPointer<QWebEngineDownloadRequest> download;
    connect(f.profile(), &QWebEngineProfile::downloadRequested, this,
            [&download](QWebEngineDownloadRequest *d) { download = d; });
    f.prompts.clear();
    f.prompts.setNextFileName(target);
    f.evaluate(QStringLiteral("document.getElementById('report').click()"));
    QTRY_VERIFY_WITH_TIMEOUT(!f.prompts.shown.isEmpty(), kWaitMs);
    QCOMPARE(f.prompts.shown.at(0).kind, FakePrompts::Shown::SaveFile);
    QCOMPARE(f.prompts.shown.at(0).suggested, suggested);

    if (answer == QLatin1String("downloads")) {
        QTRY_COMPARE_WITH_TIMEOUT(header(suggested, 1 << 16), LocalServer::downloadBody(), kWaitMs);
        QCOMPARE(f.prompts.messages().size(), 0);
    } else if (answer == QLatin1String("link to own file")) {
        // The file the link names takes the download; the link stays a link.
        QTRY_COMPARE_WITH_TIMEOUT(header(own, 1 << 16), LocalServer::downloadBody(), kWaitMs);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(f.prompts.messages().size(), 0);
    } else {
        // Refused before the engine wrote anything.
        QTRY_VERIFY_WITH_TIMEOUT(!download || download->state() == QWebEngineDownloadRequest::DownloadCancelled, kWaitMs);
        QVERIFY(!QFileInfo::exists(suggested));
        QCOMPARE(f.prompts.messages().size(), answer == QLatin1String("cancel") ? 0 : 1);
        if (answer != QLatin1String("cancel")) {
            const QString said = f.prompts.messages().at(0).text;
            QVERIFY2(said.contains(QStringLiteral("one of this program's own files")), qPrintable(said));
            QVERIFY2(said.contains(QDir::toNativeSeparators(target)), qPrintable(said));
        }
    }
    QCOMPARE(header(f.folder.db1(), 1 << 24), database);
}

// The next download is asked in the folder the last one went to.
void TestNewsBrowsing::downloadFolderRemembered()
{
    forgetLastFolders();
    QTemporaryDir chosen;
    Fixture f;
    QVERIFY(f.showNews());
    QVERIFY(f.loads([&] { f.go(m_server->url()); }));
    f.prompts.setNextFileName(chosen.filePath(QStringLiteral("first.pdf")));
    f.evaluate(QStringLiteral("document.getElementById('report').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(header(chosen.filePath(QStringLiteral("first.pdf")), 1 << 16),
                              LocalServer::downloadBody(), kWaitMs);
    f.prompts.clear();
    f.evaluate(QStringLiteral("document.getElementById('report').click()"));
    QTRY_VERIFY_WITH_TIMEOUT(!f.prompts.shown.isEmpty(), kWaitMs);
    QCOMPARE(f.prompts.shown.at(0).suggested, chosen.filePath(QStringLiteral("DB1.mdb")));
    forgetLastFolders();
}

void TestNewsBrowsing::savedPageNeverReplacesProgramFiles_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("DB2.mdb") << false;
    QTest::newRow("a link to DB2.mdb") << true;
}

void TestNewsBrowsing::savedPageNeverReplacesProgramFiles()
{
    QFETCH(bool, throughLink);
    forgetLastFolders();
    Fixture f;
    QVERIFY(f.showNews());
    QVERIFY(f.loads([&] { f.go(m_server->url(QStringLiteral("/story.html"))); }));
    const QByteArray database = header(f.folder.db2(), 1 << 24);
    QTemporaryDir mine;
    QString typed = f.folder.db2();
    if (throughLink) {
        typed = mine.filePath(QStringLiteral("story.htm"));
        QVERIFY(QFile::link(f.folder.db2(), typed));
    }
    QPointer<QWebEngineDownloadRequest> download;
    connect(f.profile(), &QWebEngineProfile::downloadRequested, this,
            [&download](QWebEngineDownloadRequest *d) { download = d; });
    f.prompts.clear();
    f.prompts.setNextFileName(typed);
    QVERIFY(f.click(QStringLiteral("save")));
    QTRY_COMPARE_WITH_TIMEOUT(f.prompts.messages().size(), 1, kWaitMs);
    QCOMPARE(f.prompts.shown.at(0).suggested, QDir(m_downloads).filePath(QStringLiteral("Story.mhtml")));
    QVERIFY(f.prompts.messages().at(0).text.contains(QStringLiteral("one of this program's own files")));
    QTRY_VERIFY_WITH_TIMEOUT(!download || download->state() == QWebEngineDownloadRequest::DownloadCancelled, kWaitMs);
    QCOMPARE(header(f.folder.db2(), 1 << 24), database);
    QVERIFY(!QFileInfo::exists(f.folder.db2() + QStringLiteral("_files")));
    QVERIFY(!QFileInfo::exists(mine.filePath(QStringLiteral("story_files"))));
    QVERIFY(!throughLink || QFileInfo(typed).isSymLink());
}

QTEST_MAIN(TestNewsBrowsing)
#include "tst_newsbrowsing.moc"
