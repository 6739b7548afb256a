/*
 * Builds the Latest News page in the main window's page area: a captioned frame holding a toolbar,
 * an address box with a GO button, a sunken placeholder in the browser's place and a status bar.
 * The constructor only lays out these widgets at fixed twip positions. The first afterShow either
 * replaces the placeholder with the engine's WebView and wires its signals to the address box,
 * toolbar buttons and status panel, or writes the refusal text into the placeholder. The view asks
 * ownContent for the program's own addresses, and openOwnLink turns their links into
 * matchSummaryRequested or teamPageRequested.
 */
#include "newspage.h"

#include "browserengine.h"
#include "data/content.h"
#include "data/ownpages.h"
#include "data/paths.h"
#include "data/userfolders.h"
#include "dialer.h"
#include "engineenvironment.h"
#include "engineloader.h"
#include "export/newshome.h"
#include "tournament/resultsservice.h"
#include "tournament/scorerstracker.h"
#include "ui/formfont.h"
#include "ui/picturebox.h"
#include "ui/prompts.h"
#include "ui/statusbar.h"
#include "ui/twips.h"
#include "ui/webview.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The spaces belong to the caption. showTitle puts back exactly this text when a page has no
// title, and puts the page's title after it otherwise.
const QString kFrameCaption = QStringLiteral(" Latest News ");
// Status panel widths in twips. The panel is wide while a load runs, a link is hovered or the
// dialler is busy, and narrow once a load has finished and reads Done.
constexpr int kWidePanel = 5000;
constexpr int kNarrowPanel = 1000;
// Shared by the placeholder and the created browser, so the view takes exactly the area the
// placeholder held.
const QRect kBrowserPlace = twips::rect(370, 1670, 9735, 4815);

// The pictures carry their own transparency. The twin with twice the pixels is drawn when the
// toolbar is scaled or the screen has display scale 2.
QIcon toolbarIcon(const char *key)
{
    QIcon icon;
    // The 1x picture is looked up by key: the key "back" gives :/builtin/toolbar/back.gif.
    icon.addPixmap(QPixmap(QStringLiteral(":/builtin/toolbar/%1.gif").arg(QLatin1String(key))));
    // Its name would make the twin a 1x picture for a screen of scale 2 only; the toolbar also
    // takes it when the window is enlarged.
    QPixmap twin(QStringLiteral(":/builtin/toolbar/%1@2x.gif").arg(QLatin1String(key)));
    twin.setDevicePixelRatio(1);
    icon.addPixmap(twin);
    return icon;
}

} // namespace

// The order matters. The frame must exist first because every other widget is its child. The
// toolbar must fill m_toolbarActions before connectToolbar and createShortcuts look actions up
// through toolbarAction, which returns null entries until then.
NewsPage::NewsPage(const PageContext &context, QObject *parent)
    : Page(context, parent)
{
    createFrame();
    createToolbar();
    connectToolbar();
    createShortcuts();
    createAddressBar();
    createBrowserArea();
    createStatusBar();
}

NewsPage::~NewsPage() = default;

// m_browser is a QPointer, so this also turns false if the view is destroyed.
bool NewsPage::browserCreated() const
{
    return m_browser != nullptr;
}

WebView *NewsPage::browser() const
{
    return m_browser;
}

// Linear search of the button table. m_toolbarActions[i] was built from kButtons[i], so the table
// index is the action index. Returns null for a command missing from the table, or before
// createToolbar has filled the array.
QAction *NewsPage::toolbarAction(newstoolbar::Command command) const
{
    for (size_t i = 0; i < m_toolbarActions.size(); ++i) {
        if (newstoolbar::kButtons[i].command == command)
            return m_toolbarActions[i];
    }
    return nullptr;
}

QString NewsPage::initialAddress()
{
    // The third start address (index 2). QStringList::value returns an empty string when fewer
    // than three are listed, so the box then starts empty.
    return content::startAddresses().value(2);
}

// Only stored here; homePage reads them each time the own page is served. A null results service
// makes the page report the results as unavailable, and an empty now falls back to the system
// clock.
void NewsPage::setNewsSources(tournament::ResultsService *results, ScorersTracker *scorers,
                              std::function<QDateTime()> now)
{
    m_results = results;
    m_scorers = scorers;
    m_now = std::move(now);
}

QByteArray NewsPage::homePage() const
{
    // Built afresh on every call, so the page reflects the results at the moment it is requested.
    exporting::NewsHomeInput input;
    input.now = m_now ? m_now() : QDateTime::currentDateTime();
    // The photo is chosen by the date of input.now, so a clock given through setNewsSources also
    // decides the day's photo. photoMissing records whether its file is absent from the image
    // folder.
    input.photo = &exporting::photoOfTheDay(input.now.date());
    input.photoMissing = !QFileInfo::exists(paths::image(QString::fromLatin1(input.photo->file)));
    // Exactly one of two things is filled: problem (no service, a read still pending, or a failed
    // read) or the matches and standings.
    if (!m_results) {
        input.problem = tr("The results are not available here.");
    } else if (!m_results->ensureRead()) {
        // ensureRead returning false while isWaiting is true means a read is under way, so the
        // user is told to try again. Otherwise the service's own error text is shown.
        input.problem = m_results->isWaiting() ? tr("The results are being read: press Home again in a moment.")
                                               : m_results->readError();
    } else {
        input.matches = m_results->matches();
        input.standings = m_results->standings();
    }
    // Scorers are added only when the results were read, so the page never shows scorers next to a
    // problem note.
    if (m_scorers && input.problem.isEmpty())
        input.scorers = m_scorers->scorers().rows;
    return exporting::newsHomePage(input);
}

// Returns std::nullopt for any link that is neither Home nor Photo, for an unknown photo number,
// and for a picture file that cannot be opened.
std::optional<WebView::OwnContent> NewsPage::ownContent(const QUrl &url) const
{
    const ownpages::Link link = ownpages::linkOf(url);
    if (link.kind == ownpages::Link::Kind::Home)
        return WebView::OwnContent{QByteArrayLiteral("text/html"), homePage()};
    if (link.kind != ownpages::Link::Kind::Photo)
        return std::nullopt;
    const content::PhotoRow *photo = content::findPhoto(link.number);
    if (!photo)
        return std::nullopt;
    QFile file(paths::image(QString::fromLatin1(photo->file)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The MIME type comes from the suffix alone, lowercased so PNG and png agree. Only gif and png
    // are named; any other suffix, or none, is sent as image/jpeg, so photo.JPG becomes
    // image/jpeg.
    const QString suffix = QFileInfo(file.fileName()).suffix().toLower();
    const QByteArray type = suffix == QLatin1String("gif") ? QByteArrayLiteral("image/gif")
                            : suffix == QLatin1String("png") ? QByteArrayLiteral("image/png")
                                                             : QByteArrayLiteral("image/jpeg");
    return WebView::OwnContent{type, file.readAll()};
}

void NewsPage::openOwnLink(const QUrl &url)
{
    const ownpages::Link link = ownpages::linkOf(url);
    // Team links are checked against the tournament's squads before the main window is asked.
    // Every other link is treated as a match link.
    if (link.kind == ownpages::Link::Kind::Team) {
        if (content::squadTableName(link.team))
            emit teamPageRequested(link.team);
        else
            warn(tr("\"%1\" is not a team of the tournament, so there is no team page to open.").arg(link.team));
        return;
    }
    // The checks short-circuit. A number of 0 or less, no results service, or results that cannot
    // be read all make the link unknown without a lookup. Without a usable number, the warning
    // quotes the URL's path minus its leading slash, so /abc shows as abc.
    const bool known = link.number > 0 && m_results && m_results->ensureRead() && m_results->match(link.number);
    if (known)
        emit matchSummaryRequested(link.number);
    else
        warn(tr("There is no match %1 in the fixtures, so there is no Match Summary to open.")
                 .arg(link.number > 0 ? QString::number(link.number) : url.path().mid(1)));
}

void NewsPage::createFrame()
{
    // The frame is the parent of every widget the page creates, including the browser made later.
    m_frame = addToGroup(new QGroupBox(kFrameCaption, context().pageArea));
    m_frame->setObjectName(QStringLiteral("Frame12"));
    // Geometry on this page is written in twips and converted through twips::rect.
    m_frame->setGeometry(twips::rect(120, 0, 10455, 6975));
    m_frame->setFont(formfont::face("Simplified Arabic", 12));
}

// Builds one action per kButtons entry in table order, with a separator before each flagged entry.
// Each action is stored at the same index as its table entry, which toolbarAction relies on.
void NewsPage::createToolbar()
{
    m_toolbar = new QToolBar(m_frame);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setFont(formfont::sansSerif());
    m_toolbar->setGeometry(twips::rect(600, 480, 8535, 555));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(newstoolbar::kImageWidth, newstoolbar::kImageHeight));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Image and caption fill the designed height; the style's frame margins would cut the caption.
    m_toolbar->setContentsMargins(0, 0, 0, 0);
    m_toolbar->layout()->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < m_toolbarActions.size(); ++i) {
        const newstoolbar::Button &button = newstoolbar::kButtons[i];
        if (button.separatorBefore)
            m_toolbar->addSeparator();
        auto *action = new QAction(toolbarIcon(button.key), QString::fromLatin1(button.caption), m_toolbar);
        action->setObjectName(QLatin1String(button.key));
        m_toolbar->addAction(action);
        // A tool button takes its action's text as tooltip; these buttons show none.
        if (QWidget *toolButton = m_toolbar->widgetForAction(action)) {
            toolButton->setToolTip(QString());
            toolButton->installEventFilter(this);
        }
        m_toolbarActions[i] = action;
    }
    // Nowhere to go until the browser has a history.
    toolbarAction(newstoolbar::Command::Back)->setEnabled(false);
    toolbarAction(newstoolbar::Command::Forward)->setEnabled(false);
}

bool NewsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Swallows tooltip events only for widgets whose parent is the toolbar, that is, the buttons
    // filtered in createToolbar. Every other event goes on to Page's own filter.
    if (event->type() == QEvent::ToolTip && watched->parent() == m_toolbar)
        return true;
    return Page::eventFilter(watched, event);
}

void NewsPage::connectToolbar()
{
    using newstoolbar::Command;
    // The browser's own commands are connected when it is created; before that they do nothing.
    const std::pair<Command, void (NewsPage::*)()> handlers[] = {
        {Command::Open, &NewsPage::openPageFile}, {Command::Stop, &NewsPage::stopLoading},
        {Command::Home, &NewsPage::goHome},       {Command::Connect, &NewsPage::dial},
        {Command::Disconnect, &NewsPage::hangUp},
    };
    // Each command listed has a kButtons entry, so toolbarAction finds its action here.
    for (const auto &[command, handler] : handlers)
        connect(toolbarAction(command), &QAction::triggered, this, handler);
}

// The shortcuts sit on the toolbar's own actions, so a key runs exactly what the button runs,
// including the browser connections made later.
void NewsPage::createShortcuts()
{
    using newstoolbar::Command;
    const std::pair<Command, QList<QKeySequence>> keys[] = {
        {Command::Back, {QKeySequence(Qt::ALT | Qt::Key_Left)}},
        {Command::Forward, {QKeySequence(Qt::ALT | Qt::Key_Right)}},
        {Command::Refresh, {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}},
        {Command::Stop, {QKeySequence(Qt::Key_Escape)}},
    };
    // Only while the focus is somewhere on this page.
    for (const auto &[command, sequences] : keys) {
        QAction *action = toolbarAction(command);
        action->setShortcuts(sequences);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Adding the action to the frame makes WidgetWithChildrenShortcut fire while the focus is
        // anywhere inside the frame, not only on the toolbar.
        m_frame->addAction(action);
    }
    // Ctrl+L has no toolbar button, so it gets its own action on the frame.
    auto *address = new QAction(QStringLiteral("Address"), m_frame);
    address->setObjectName(QStringLiteral("focusAddress"));
    address->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    address->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_frame->addAction(address);
    connect(address, &QAction::triggered, this, &NewsPage::focusAddressBox);
}

// Called once, from createBrowser, after m_browser exists, so each command is connected once. The
// receiver is the view itself, so these four buttons act on the engine directly.
void NewsPage::connectBrowserCommands()
{
    using newstoolbar::Command;
    const std::pair<Command, void (WebView::*)()> commands[] = {
        {Command::Save, &WebView::savePage},
        {Command::Back, &WebView::back},
        {Command::Forward, &WebView::forward},
        {Command::Refresh, &WebView::reload},
    };
    for (const auto &[command, run] : commands)
        connect(toolbarAction(command), &QAction::triggered, m_browser, run);
}

void NewsPage::createAddressBar()
{
    m_addressLabel = new QLabel(QStringLiteral("Address"), m_frame);
    m_addressLabel->setObjectName(QStringLiteral("Label54"));
    m_addressLabel->setFont(formfont::face("Simplified Arabic", 9, true));
    // The stand-in face is wider than the designed one: the label keeps its right edge next to
    // the box and grows to the left rather than cutting its caption.
    QRect label = twips::rect(1560, 1240, 675, 300);
    // For example, if the designed box spans x 104 to 148 and the caption needs 60 pixels, left
    // becomes 148 + 1 - 60 = 89. The label widens leftwards and keeps 148 as its right edge. A
    // caption narrower than the box leaves it unchanged.
    label.setLeft(std::min(label.left(), label.right() + 1 - m_addressLabel->sizeHint().width()));
    m_addressLabel->setGeometry(label);

    m_addressBox = new QComboBox(m_frame);
    m_addressBox->setObjectName(QStringLiteral("Combo2"));
    m_addressBox->setGeometry(twips::rect(2280, 1200, 6015, 330));
    m_addressBox->setFont(formfont::face("Simplified Arabic Fixed", 9.75));
    m_addressBox->setEditable(true);
    // The list grows only by the browser's address history, and typing is never auto-completed:
    // what the user typed is what "GO" opens.
    m_addressBox->setInsertPolicy(QComboBox::NoInsert);
    m_addressBox->setCompleter(nullptr);
    m_addressBox->setEditText(initialAddress());
    m_addressLabel->setBuddy(m_addressBox);
    m_addressBox->setAccessibleName(QStringLiteral("Address"));
    m_addressBox->lineEdit()->setAccessibleName(QStringLiteral("Address"));
    m_addressBox->setAccessibleDescription(QStringLiteral("Enter opens the address; Ctrl+L comes back here"));
    // Enter in the line edit and the GO button both run go, so both check the address the same
    // way.
    connect(m_addressBox->lineEdit(), &QLineEdit::returnPressed, this, &NewsPage::go);

    m_goButton = new QPushButton(QStringLiteral("GO"), m_frame);
    m_goButton->setObjectName(QStringLiteral("Command4"));
    m_goButton->setFont(formfont::sansSerif());
    m_goButton->setGeometry(twips::rect(8760, 1200, 495, 375));
    connect(m_goButton, &QPushButton::clicked, this, &NewsPage::go);
}

// Only a plain frame is made here, so building the page loads nothing of the web engine.
// createBrowser deletes the frame once a view exists; otherwise showRefusal writes into it.
void NewsPage::createBrowserArea()
{
    auto *placeholder = new QFrame(m_frame);
    placeholder->setObjectName(QStringLiteral("WebBrowser1"));
    placeholder->setFont(formfont::sansSerif());
    placeholder->setGeometry(kBrowserPlace);
    placeholder->setFrameShape(QFrame::StyledPanel);
    placeholder->setFrameShadow(QFrame::Sunken);
    placeholder->setBackgroundRole(QPalette::Base);
    placeholder->setAutoFillBackground(true);
    m_placeholder = placeholder;
}

void NewsPage::createStatusBar()
{
    m_statusBar = new StatusBar(1, m_frame);
    m_statusBar->setObjectName(QStringLiteral("StatusBar2"));
    m_statusBar->setFont(formfont::sansSerif());
    // showStatus writes only to panel 1 of this bar.
    m_statusBar->setGeometry(twips::rect(360, 6480, 9735, 375));
}

void NewsPage::fillAddressBox()
{
    // Adding the first items would replace the box's text with the first one; the text stays.
    const QString text = m_addressBox->currentText();
    m_addressBox->addItems(content::startAddresses());
    m_addressBox->setEditText(text);
}

QWidget *NewsPage::initialFocus() const
{
    return m_addressBox;
}

void NewsPage::afterShow()
{
    // Runs after every showing, but m_browserTried limits the engine load to the first one. A
    // refusal is therefore not retried on later showings.
    if (!m_browserTried)
        createBrowser();
}

void NewsPage::createBrowser()
{
    // Set first, so a refused or failed attempt also counts as made.
    m_browserTried = true;
    // Starting the engine as root with its sandbox on would abort the program; say how to allow it.
    m_refusal = engineRefusal(EngineEnvironment::current());
    BrowserEngine *engine = nullptr;
    // The plugin is loaded only when the environment allows it; otherwise m_refusal already holds
    // the reason. A failed load leaves engine null, and its problem becomes the refusal.
    if (m_refusal.isEmpty()) {
        const newsengine::Loaded loaded = newsengine::load();
        engine = loaded.engine;
        m_refusal = loaded.problem;
    }
    if (!engine) {
        showRefusal();
        return;
    }
    m_browser = engine->createView(m_frame);
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    m_browser->setAccessibleName(QStringLiteral("News page"));
    // The view is a child of the frame and sits where the placeholder was.
    m_browser->setGeometry(kBrowserPlace); // designed place: the window scales it
    connect(m_browser, &WebView::navigationRequested, this, &NewsPage::rememberAddress);
    connect(m_browser, &WebView::loadStarted, this, &NewsPage::showLoadStarted);
    connect(m_browser, &WebView::loadProgress, this, &NewsPage::showLoadProgress);
    connect(m_browser, &WebView::loadFinished, this, &NewsPage::showLoadFinished);
    connect(m_browser, &WebView::linkHovered, this, &NewsPage::showLinkAddress);
    connect(m_browser, &WebView::titleChanged, this, &NewsPage::showTitle);
    connect(m_browser, &WebView::historyChanged, this, &NewsPage::updateHistoryButtons);
    connect(m_browser, &WebView::ownLinkActivated, this, &NewsPage::openOwnLink);
    // The view asks the page for its own addresses through this callback. This is how Home and the
    // photos are served from the program rather than from the network.
    m_browser->setOwnContentSource([this](const QUrl &url) { return ownContent(url); });
    // Nothing opens by itself; the empty view says where to go.
    m_browser->setEmptyNote(tr("Home shows the guide's own news page; GO opens the address in the box."));
    connectBrowserCommands();
    // Done after everything is wired. Deleting the placeholder nulls m_placeholder, being a
    // QPointer.
    delete m_placeholder;
    m_browser->show();
}

void NewsPage::showRefusal()
{
    // The text goes inside the placeholder, which stays in the browser's place. It is set as plain
    // text so any markup-like characters show literally, and it is selectable so it can be copied.
    auto *explanation = new QLabel(m_refusal, m_placeholder);
    explanation->setObjectName(QStringLiteral("WebBrowser1Refusal"));
    explanation->setWordWrap(true);
    explanation->setTextFormat(Qt::PlainText);
    explanation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    explanation->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(m_placeholder);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(explanation);
    // The placeholder is already on screen when this runs, so a child added now needs an explicit
    // show.
    explanation->show();
}

void NewsPage::go()
{
    if (!m_browser) {
        warn(m_refusal); // the page already says why; GO must not look as if it did nothing
        return;
    }
    const QString text = m_addressBox->currentText();
    const QUrl url = QUrl::fromUserInput(text);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    const QString example = QStringLiteral("Type an address such as www.example.com or https://www.example.com/news.");
    if (text.trimmed().isEmpty()) {
        warn(QStringLiteral("There is no address to open.\r") + example);
        return;
    }
    if (!url.isValid() || url.isEmpty() || (web && url.host().isEmpty())) {
        warn(QStringLiteral("\"%1\" is not a web address.\r").arg(text.trimmed()) + example);
        return;
    }
    // A script typed as an address would run in the page shown.
    if (url.scheme() == QLatin1String("javascript")) {
        warn(QStringLiteral("Addresses that run a script (javascript:) are not opened from the address box."));
        return;
    }
    // The view then reports this address through navigationRequested, and rememberAddress updates
    // the box.
    m_browser->open(url);
}

void NewsPage::focusAddressBox()
{
    m_addressBox->setFocus(Qt::ShortcutFocusReason);
    m_addressBox->lineEdit()->selectAll();
}

void NewsPage::warn(const QString &text)
{
    // Every warning on the page goes through the shared prompt, over the main window and titled
    // Latest News.
    Prompts::instance().message(context().window, text, QStringLiteral("Latest News"), Prompts::Icon::Warning);
}

void NewsPage::rememberAddress(const QUrl &url)
{
    // The linear scan keeps each address in the list only once. The edit text then follows the
    // browser, also for link clicks, back and forward, and redirects.
    const QString address = url.toString();
    bool listed = false;
    for (int i = 0; i < m_addressBox->count() && !listed; ++i)
        listed = m_addressBox->itemText(i) == address;
    if (!listed)
        m_addressBox->addItem(address);
    m_addressBox->setEditText(address);
}

void NewsPage::showLoadStarted()
{
    // Copied when the load starts, so progress messages keep naming the same address even if the
    // user edits the box meanwhile.
    m_loadingFrom = m_addressBox->currentText();
    m_loadText = QStringLiteral("Downloading from ") + m_loadingFrom;
    m_loadPanelWide = true;
    showStatus();
}

void NewsPage::showLoadProgress(int percent)
{
    if (!m_loadPanelWide || percent <= 0 || percent >= 100)
        return;
    m_loadText = QStringLiteral("Downloading from %1 (%2%)").arg(m_loadingFrom).arg(percent);
    showStatus();
}

void NewsPage::showLoadFinished()
{
    m_loadText = QStringLiteral("Done");
    m_loadPanelWide = false;
    showStatus();
}

// url is empty when the mouse leaves a link, which hands the panel back to the dialler or load
// text.
void NewsPage::showLinkAddress(const QString &url)
{
    m_hoveredLink = url;
    showStatus();
}

void NewsPage::showStatus()
{
    QString text = m_loadText;
    bool wide = m_loadPanelWide;
    if (!m_hoveredLink.isEmpty() || !m_dialText.isEmpty()) {
        text = !m_hoveredLink.isEmpty() ? m_hoveredLink : m_dialText;
        wide = true;
    }
    // When both are empty, nothing has been shown yet, so the panel is left as it is. Once the
    // panel has shown text, an empty text is still written, which clears it.
    if (text.isEmpty() && m_statusBar->panelText(1).isEmpty())
        return; // empty until the first load
    m_statusBar->setPanelWidthTwips(1, wide ? kWidePanel : kNarrowPanel);
    m_statusBar->setPanelText(1, text);
}

void NewsPage::showTitle(const QString &title)
{
    if (title.isEmpty()) {
        m_frame->setTitle(kFrameCaption);
        return;
    }
    // The page's title after the frame's caption, shortened to what the frame's width holds.
    const QString lead = kFrameCaption + QStringLiteral("- ");
    const QFontMetrics metrics(m_frame->font());
    // room is the frame's width, minus the lead with its trailing space, minus four average
    // character widths. elidedText then cuts the title with an ellipsis to fit that room.
    const int room = m_frame->width() - metrics.horizontalAdvance(lead + u' ') - 2 * metrics.averageCharWidth() * 2;
    m_frame->setTitle(lead + metrics.elidedText(title.simplified(), Qt::ElideRight, room) + u' ');
}

void NewsPage::updateHistoryButtons()
{
    // m_browser is checked, so both buttons turn disabled if the view is gone.
    toolbarAction(newstoolbar::Command::Back)->setEnabled(m_browser && m_browser->canGoBack());
    toolbarAction(newstoolbar::Command::Forward)->setEnabled(m_browser && m_browser->canGoForward());
}

// Browser commands with nothing to act on do nothing and say nothing.

void NewsPage::openPageFile()
{
    // Every page this browser saves (.htm, .html, .mhtml) can be opened again.
    const QString file = Prompts::instance().openFileName(
        context().window, QStringLiteral("Open File.."),
        QStringLiteral("Web pages|*.html;*.htm;*.mhtml;*.mht|All files|*"),
        userfolders::startFolder(userfolders::Kind::Downloads));
    // A cancelled dialog gives an empty name. Without a browser, the chosen folder is not
    // remembered either.
    if (file.isEmpty() || !m_browser)
        return;
    userfolders::remember(userfolders::Kind::Downloads, file);
    // The path is made absolute first so that fromLocalFile builds a complete file URL.
    m_browser->open(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

void NewsPage::stopLoading()
{
    if (!m_browser)
        return;
    m_browser->stop();
    // The box goes back to the page still shown.
    const QUrl shown = m_browser->url();
    if (!shown.isEmpty())
        m_addressBox->setEditText(shown.toString());
}

void NewsPage::goHome()
{
    // The guide's own page, made now from the results: no network needed.
    if (m_browser)
        m_browser->open(ownpages::homeUrl());
}

void NewsPage::dial()
{
    runDialer(true);
}

void NewsPage::hangUp()
{
    runDialer(false);
}

void NewsPage::runDialer(bool dial)
{
    // One at a time; the panel says what is going on until the answer comes.
    QAction *connectAction = toolbarAction(newstoolbar::Command::Connect);
    QAction *disconnectAction = toolbarAction(newstoolbar::Command::Disconnect);
    // Both buttons stay disabled until the answer, so a second dial or hang-up cannot start while
    // one is running.
    connectAction->setEnabled(false);
    disconnectAction->setEnabled(false);
    m_dialText = dial ? QStringLiteral("Connecting...") : QStringLiteral("Disconnecting...");
    showStatus();
    // The callback re-enables both buttons and clears the dialler text, which hands the panel back
    // to the hovered link or the load text. It then reports the result with a message that depends
    // on the direction.
    auto done = [this, dial, connectAction, disconnectAction](const Dialer::Result &result) {
        connectAction->setEnabled(true);
        disconnectAction->setEnabled(true);
        m_dialText.clear();
        showStatus();
        const QString success = dial ? QStringLiteral("You're Connected!") : QStringLiteral("You're Disconnected!");
        Prompts::instance().message(context().window, result.ok ? success : result.problem,
                                    QStringLiteral("Connection Status"),
                                    result.ok ? Prompts::Icon::Information : Prompts::Icon::Warning);
    };
    if (dial)
        Dialer::instance().dial(this, done);
    else
        Dialer::instance().hangUp(this, done);
}
