#include "newsbrowser.h"

#include "newsengine.h"

#include "data/ownpages.h"
#include "data/paths.h"
#include "data/userfolders.h"
#include "ui/designscale.h"
#include "ui/prompts.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <functional>

namespace {

class NewsWebPage : public QWebEnginePage {
public:
    using Navigation = std::function<void(const QUrl &)>;

    NewsWebPage(QWebEngineProfile *profile, QObject *parent, Navigation navigation, Navigation ownLink)
        : QWebEnginePage(profile, parent)
        , m_navigation(std::move(navigation))
        , m_ownLink(std::move(ownLink))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        // A link of the program's own page that opens one of its windows goes no further.
        if (ownpages::opensWindow(url)) {
            m_ownLink(url);
            return false;
        }
        // Frames inside a page (adverts, embedded players) are not where the user is going.
        if (isMainFrame)
            m_navigation(url);
        return true;
    }

    // A page's file field asks through the program's own dialog, one file at a time.
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override
    {
        const QString file = Prompts::instance().openFileName(qobject_cast<QWidget *>(parent()),
                                                              QStringLiteral("Choose File"),
                                                              QStringLiteral("All Files|*.*"));
        return file.isEmpty() ? QStringList() : QStringList{file};
    }

private:
    Navigation m_navigation;
    Navigation m_ownLink;
};

// Serves the program's own pages from memory: nothing is fetched and nothing is written.
class OwnPagesHandler : public QWebEngineUrlSchemeHandler {
public:
    explicit OwnPagesHandler(WebView *view)
        : QWebEngineUrlSchemeHandler(view)
        , m_view(view)
    {
    }

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        if (job->requestMethod() != "GET") {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        const std::optional<WebView::OwnContent> content = m_view->ownContent(job->requestUrl());
        if (!content) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto *body = new QBuffer(job);
        body->setData(content->bytes);
        body->open(QIODevice::ReadOnly);
        job->reply(content->mimeType, body);
    }

private:
    WebView *m_view;
};

// The engine knows a scheme only when it is registered before the engine starts: here, just
// before the first view is made.
void registerOwnScheme()
{
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    QWebEngineUrlScheme scheme(ownpages::scheme());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Local: web pages cannot load or link into it; the program's own page may load its pictures.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme
                    | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

// A saved complete page keeps its pictures and styles in "<name>_files" beside it. Where that
// folder is already there, what it holds (or where it leads) must be writable as well.
QString resourcesRefusal(const QString &pagePath)
{
    const QFileInfo page(pagePath);
    const QString folder = page.dir().filePath(page.completeBaseName() + QStringLiteral("_files"));
    if (!QFileInfo(folder).exists() && !QFileInfo(folder).isSymLink())
        return {};
    if (const paths::WriteTarget inside = paths::writeTarget(QDir(folder).filePath(QStringLiteral("new file")));
        !inside.allowed())
        return inside.refusal;
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (const paths::WriteTarget file = paths::writeTarget(dir.filePath(entry)); !file.allowed())
            return file.refusal;
    }
    return {};
}

} // namespace

WebView *NewsEngine::createView(QWidget *parent)
{
    registerOwnScheme();
    return new NewsBrowser(parent);
}

NewsBrowser::NewsBrowser(QWidget *parent)
    : WebView(parent)
{
    // Private to this run: nothing the news pages leave behind is written to disk.
    m_profile = new QWebEngineProfile(this);
    // A page opened from a file reads no other file of this computer.
    m_profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, &NewsBrowser::saveDownload);
    m_profile->installUrlSchemeHandler(ownpages::scheme(), new OwnPagesHandler(this));

    m_view = new QWebEngineView(this);
    m_view->setPage(new NewsWebPage(
        m_profile, m_view,
        [this](const QUrl &url) {
            if (m_emptyNote)
                m_emptyNote->hide();
            emit navigationRequested(url);
        },
        [this](const QUrl &url) { emit ownLinkActivated(url); }));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Over the top of the empty view, outside the layout: the view keeps its size when it goes.
    m_emptyNote = new QLabel(this);
    m_emptyNote->setObjectName(QStringLiteral("emptyNote"));
    m_emptyNote->setWordWrap(true);
    m_emptyNote->setTextFormat(Qt::PlainText);
    m_emptyNote->setBackgroundRole(QPalette::Base);
    m_emptyNote->setAutoFillBackground(true);
    m_emptyNote->hide();
    setFocusProxy(m_view);
    connectPage();
}

bool NewsBrowser::event(QEvent *event)
{
    if (event->type() == designscale::changedEvent())
        m_view->setZoomFactor(designscale::factor(this));
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
        placeEmptyNote();
    return WebView::event(event);
}

NewsBrowser::~NewsBrowser()
{
    // A web page must go before its profile.
    delete m_view;
}

QWebEnginePage *NewsBrowser::page() const
{
    return m_view->page();
}

void NewsBrowser::connectPage()
{
    QWebEnginePage *page = m_view->page();
    // The page has one browser: a link that asks for a new window (target="_blank", a script's
    // window.open) opens here as a new step of the history, so Back returns to where it was.
    connect(page, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
        const QUrl url = request.requestedUrl();
        if (url.isEmpty() || url == QUrl(QStringLiteral("about:blank")) || url.scheme() == QLatin1String("javascript"))
            return;
        m_view->load(url);
    });
    connect(page, &QWebEnginePage::loadStarted, this, &WebView::loadStarted);
    connect(page, &QWebEnginePage::loadProgress, this, &WebView::loadProgress);
    connect(page, &QWebEnginePage::loadFinished, this, &WebView::loadFinished);
    connect(page, &QWebEnginePage::linkHovered, this, &WebView::linkHovered);
    connect(page, &QWebEnginePage::titleChanged, this, &WebView::titleChanged);
    for (QWebEnginePage::WebAction action : {QWebEnginePage::Back, QWebEnginePage::Forward})
        connect(page->action(action), &QAction::changed, this, &WebView::historyChanged);
}

void NewsBrowser::open(const QUrl &url)
{
    m_view->load(url);
}

QUrl NewsBrowser::url() const
{
    // The page that loaded last; the view's own address runs ahead to one still on its way.
    const QWebEngineHistoryItem shown = page()->history()->currentItem();
    return shown.isValid() ? shown.url() : QUrl();
}

bool NewsBrowser::hasDocument() const
{
    const QUrl shown = url();
    return !shown.isEmpty() && shown != QUrl(QStringLiteral("about:blank"));
}

bool NewsBrowser::canGoBack() const
{
    return page()->action(QWebEnginePage::Back)->isEnabled();
}

bool NewsBrowser::canGoForward() const
{
    return page()->action(QWebEnginePage::Forward)->isEnabled();
}

void NewsBrowser::back()
{
    m_view->back();
}

void NewsBrowser::forward()
{
    m_view->forward();
}

void NewsBrowser::stop()
{
    m_view->stop();
}

void NewsBrowser::reload()
{
    if (hasDocument())
        m_view->reload();
}

void NewsBrowser::savePage()
{
    if (hasDocument())
        page()->triggerAction(QWebEnginePage::SavePage);
}

void NewsBrowser::setEmptyNote(const QString &text)
{
    // Only while no page has been asked for.
    if (!hasDocument() && !m_view->url().isValid()) {
        m_emptyNote->setText(text);
        m_emptyNote->setVisible(!text.isEmpty());
        placeEmptyNote();
    }
}

void NewsBrowser::placeEmptyNote()
{
    if (!m_emptyNote || m_emptyNote->isHidden())
        return;
    const int margin = m_emptyNote->fontMetrics().height() / 2;
    m_emptyNote->setContentsMargins(margin, margin, margin, margin);
    m_emptyNote->setGeometry(0, 0, width(), m_emptyNote->heightForWidth(width()));
    m_emptyNote->raise();
}

void NewsBrowser::saveDownload(QWebEngineDownloadRequest *download)
{
    // Asked in the Downloads folder (or the one last saved in), under the name the page or the
    // server gave.
    const bool wholePage = download->isSavePageDownload();
    const QString suggested =
        QDir(userfolders::startFolder(userfolders::Kind::Downloads)).filePath(download->downloadFileName());
    QString name = Prompts::instance().saveFileName(
        window(), wholePage ? QStringLiteral("Save Web Page") : QStringLiteral("Save As"),
        wholePage ? QStringLiteral("Web Page, complete|*.htm;*.html|Web Archive, single file|*.mht")
                  : QStringLiteral("All Files|*.*"),
        suggested);
    if (name.isEmpty()) {
        download->cancel();
        return;
    }
    if (wholePage && QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".htm");
    const QString suffix = QFileInfo(name).suffix().toLower();
    const bool archive = suffix == QLatin1String("mht") || suffix == QLatin1String("mhtml");
    // The engine writes where the name leads (a link's target), never over the link itself.
    const paths::WriteTarget target = paths::writeTarget(name);
    QString refusal = target.refusal;
    if (refusal.isEmpty() && wholePage && !archive)
        refusal = resourcesRefusal(target.path);
    if (!refusal.isEmpty()) {
        download->cancel();
        Prompts::instance().message(window(), refusal, QStringLiteral("Latest News"), Prompts::Icon::Warning);
        return;
    }
    if (wholePage) {
        // A complete page is the .htm file and a "<name>_files" folder beside it.
        download->setSavePageFormat(archive ? QWebEngineDownloadRequest::MimeHtmlSaveFormat
                                            : QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
    }
    const QFileInfo file(target.path);
    download->setDownloadDirectory(file.absolutePath());
    download->setDownloadFileName(file.fileName());
    download->accept();
    userfolders::remember(userfolders::Kind::Downloads, name);
}
