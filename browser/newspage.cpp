#include "newspage.h"

#include "data/content.h"
#include "dialer.h"
#include "engineenvironment.h"
#include "ui/formfont.h"
#include "ui/picturebox.h"
#include "ui/prompts.h"
#include "ui/statusbar.h"
#include "ui/twips.h"
#include "webview.h"

#include <QAction>
#include <QComboBox>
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

// The pictures carry their own transparency; QIcon reads them when the toolbar is first painted.
QIcon toolbarIcon(const char *key)
{
    return QIcon(QStringLiteral(":/builtin/toolbar/%1.gif").arg(QLatin1String(key)));
}

} // namespace

NewsPage::NewsPage(const PageContext &context, QObject *parent)
    : Page(context, parent)
{
    createFrame();
    createToolbar();
    connectToolbar();
    createAddressBar();
    createBrowserArea();
    createStatusBar();
}

NewsPage::~NewsPage() = default;

bool NewsPage::browserCreated() const
{
    return m_browser != nullptr;
}

WebView *NewsPage::browser() const
{
    return m_browser;
}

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
    return content::startAddresses().value(2);
}

void NewsPage::createFrame()
{
    m_frame = addToGroup(new QGroupBox(QStringLiteral(" Latest News "), context().pageArea));
    m_frame->setObjectName(QStringLiteral("Frame12"));
    m_frame->setGeometry(twips::rect(120, 0, 10455, 6975));
    m_frame->setFont(formfont::face("Simplified Arabic", 12));
}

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
        // A tool button takes its action's text as tooltip; these buttons have none.
        if (QWidget *toolButton = m_toolbar->widgetForAction(action))
            toolButton->setToolTip(QString());
        m_toolbarActions[i] = action;
    }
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
    for (const auto &[command, handler] : handlers)
        connect(toolbarAction(command), &QAction::triggered, this, handler);
}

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
    connect(m_addressBox->lineEdit(), &QLineEdit::returnPressed, this, &NewsPage::go);

    m_goButton = new QPushButton(QStringLiteral("GO"), m_frame);
    m_goButton->setObjectName(QStringLiteral("Command4"));
    m_goButton->setFont(formfont::sansSerif());
    m_goButton->setGeometry(twips::rect(8760, 1200, 495, 375));
    connect(m_goButton, &QPushButton::clicked, this, &NewsPage::go);
}

void NewsPage::createBrowserArea()
{
    auto *placeholder = new QFrame(m_frame);
    placeholder->setObjectName(QStringLiteral("WebBrowser1"));
    placeholder->setFont(formfont::sansSerif());
    placeholder->setGeometry(twips::rect(370, 1670, 9735, 4815));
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
    m_statusBar->setGeometry(twips::rect(360, 6480, 9735, 375));
}

void NewsPage::fillAddressBox()
{
    // Adding the first items would replace the box's text with the first one; the text stays.
    const QString text = m_addressBox->currentText();
    m_addressBox->addItems(content::startAddresses());
    m_addressBox->setEditText(text);
}

void NewsPage::afterShow()
{
    if (!m_browserTried)
        createBrowser();
}

void NewsPage::createBrowser()
{
    m_browserTried = true;
    m_refusal = engineRefusal(EngineEnvironment::current());
    if (!m_refusal.isEmpty()) {
        // Starting the engine here would abort the program; say how to allow it instead.
        showRefusal();
        return;
    }
    m_browser = createWebView(m_frame);
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    m_browser->setGeometry(m_placeholder->geometry());
    connect(m_browser, &WebView::navigationRequested, this, &NewsPage::rememberAddress);
    connect(m_browser, &WebView::loadStarted, this, &NewsPage::showLoadStarted);
    connect(m_browser, &WebView::loadFinished, this, &NewsPage::showLoadFinished);
    connectBrowserCommands();
    delete m_placeholder;
    m_browser->show();
}

void NewsPage::showRefusal()
{
    auto *explanation = new QLabel(m_refusal, m_placeholder);
    explanation->setObjectName(QStringLiteral("WebBrowser1Refusal"));
    explanation->setWordWrap(true);
    explanation->setTextFormat(Qt::PlainText);
    explanation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    explanation->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(m_placeholder);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(explanation);
    explanation->show();
}

void NewsPage::go()
{
    if (!m_browser)
        return;
    // An empty or unparsable address would only blank the page without a navigation to report.
    const QUrl url = QUrl::fromUserInput(m_addressBox->currentText());
    if (url.isValid() && !url.isEmpty())
        m_browser->open(url);
}

void NewsPage::rememberAddress(const QUrl &url)
{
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
    m_statusBar->setPanelWidthTwips(1, 5000);
    m_statusBar->setPanelText(1, QStringLiteral("Downloading from ") + m_addressBox->currentText());
}

void NewsPage::showLoadFinished()
{
    m_statusBar->setPanelWidthTwips(1, 1000);
    m_statusBar->setPanelText(1, QStringLiteral("Done"));
}

// Browser commands with nothing to act on do nothing and say nothing.

void NewsPage::openPageFile()
{
    const QString file = Prompts::instance().openFileName(
        context().window, QStringLiteral("Open File.."), QStringLiteral("Web page, Complete (*.html,*.htm)|*.htm"));
    if (file.isEmpty() || !m_browser)
        return;
    m_browser->open(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

void NewsPage::stopLoading()
{
    if (m_browser)
        m_browser->stop();
}

void NewsPage::goHome()
{
    if (m_browser)
        m_browser->open(QUrl::fromUserInput(initialAddress()));
}

void NewsPage::dial()
{
    Dialer::instance().dial(this, [this](bool ok) {
        if (ok)
            Prompts::instance().message(context().window, QStringLiteral("You're Connected!"),
                                        QStringLiteral("Connection Status"), Prompts::Icon::Information);
    });
}

void NewsPage::hangUp()
{
    Dialer::instance().hangUp(this, [this](bool ok) {
        if (ok)
            Prompts::instance().message(context().window, QStringLiteral("You're Disconnected!"),
                                        QStringLiteral("Connection Status"), Prompts::Icon::Information);
    });
}
