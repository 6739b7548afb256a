#include "newspage.h"

#include "ui/picturebox.h"
#include "ui/prompts.h"
#include "ui/statusbar.h"
#include "ui/twips.h"
#include "data/content.h"
#include "dialer.h"
#include "newsbrowser.h"
#include "ui/formfont.h"

#include <QAction>
#include <QBitmap>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <algorithm>

namespace {

struct ToolButton {
    const char *key; // nullptr: separator
    const char *caption;
};
constexpr ToolButton kToolButtons[] = {
    {"open", "Open"},   {"save", "Save"},       {nullptr, nullptr},  {"back", "Back"},
    {"forward", "Forward"}, {"stop", "Stop"},   {"refresh", "Refresh"}, {"home", "Home"},
    {nullptr, nullptr}, {"connect", "Connect"}, {"disconnect", "Disconnect"},
};

const QColor kMaskColour(192, 192, 192);


// Controls inside the frame keep the classic 8-point dialog font, not the frame caption's.
// The pictures carry their own transparency; QIcon reads them when the toolbar is first painted.
QIcon toolbarIcon(const QString &key)
{
    return QIcon(QStringLiteral(":/builtin/toolbar/%1.gif").arg(key));
}

} // namespace

NewsPage::NewsPage(const PageContext &context, QObject *parent)
    : Page(context, parent)
{
    createFrame();
    createToolbar();
    createAddressBar();
    createBrowserArea();
    createStatusBar();
}

NewsPage::~NewsPage()
{
    // A web page must go before its profile.
    delete m_browser;
}

const QStringList &NewsPage::toolbarKeys()
{
    static const QStringList keys = [] {
        QStringList k;
        for (const ToolButton &b : kToolButtons)
            k << QString::fromLatin1(b.key);
        return k;
    }();
    return keys;
}

bool NewsPage::browserCreated() const
{
    return m_browser != nullptr;
}

NewsBrowser *NewsPage::browser() const
{
    return m_browser;
}

QString NewsPage::initialAddress()
{
    return content::startAddresses().value(2);
}

void NewsPage::createFrame()
{
    m_frame12 = addToGroup(new QGroupBox(QStringLiteral(" Latest News "), context().pageArea));
    m_frame12->setObjectName(QStringLiteral("Frame12"));
    m_frame12->setGeometry(twips::rect(120, 0, 10455, 6975));
    m_frame12->setFont(formfont::face("Simplified Arabic", 12));
}

void NewsPage::createToolbar()
{
    m_toolbar1 = new QToolBar(m_frame12);
    m_toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar1->setFont(formfont::sansSerif());
    m_toolbar1->setGeometry(twips::rect(600, 480, 8535, 555));
    m_toolbar1->setMovable(false);
    m_toolbar1->setFloatable(false);
    m_toolbar1->setIconSize(QSize(21, 17));
    m_toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Image and caption fill the designed height; the style's frame margins would cut the caption.
    m_toolbar1->setContentsMargins(0, 0, 0, 0);
    m_toolbar1->layout()->setContentsMargins(0, 0, 0, 0);
    for (const ToolButton &b : kToolButtons) {
        if (!b.key) {
            m_toolbar1->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        auto *action = new QAction(toolbarIcon(key), QString::fromLatin1(b.caption), m_toolbar1);
        action->setObjectName(key);
        action->setData(key);
        m_toolbar1->addAction(action);
        // A tool button takes its action's text as tooltip; these buttons have none.
        if (QWidget *button = m_toolbar1->widgetForAction(action))
            button->setToolTip(QString());
    }
    connect(m_toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction *action) { Toolbar1_ButtonClick(action->data().toString()); });
}

void NewsPage::createAddressBar()
{
    m_label54 = new QLabel(QStringLiteral("Address"), m_frame12);
    m_label54->setObjectName(QStringLiteral("Label54"));
    m_label54->setFont(formfont::face("Simplified Arabic", 9, true));
    // The stand-in face is wider than the designed one: the label keeps its right edge next to
    // the box and grows to the left rather than cutting its caption.
    QRect label = twips::rect(1560, 1240, 675, 300);
    label.setLeft(std::min(label.left(), label.right() + 1 - m_label54->sizeHint().width()));
    m_label54->setGeometry(label);

    m_combo2 = new QComboBox(m_frame12);
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    m_combo2->setGeometry(twips::rect(2280, 1200, 6015, 330));
    m_combo2->setFont(formfont::face("Simplified Arabic Fixed", 9.75));
    m_combo2->setEditable(true);
    // The list grows only by the browser's address history, and typing is never auto-completed:
    // what the user typed is what "GO" opens.
    m_combo2->setInsertPolicy(QComboBox::NoInsert);
    m_combo2->setCompleter(nullptr);
    m_combo2->setEditText(initialAddress());
    m_combo2->lineEdit()->installEventFilter(this);

    m_command4 = new QPushButton(QStringLiteral("GO"), m_frame12);
    m_command4->setObjectName(QStringLiteral("Command4"));
    m_command4->setFont(formfont::sansSerif());
    m_command4->setGeometry(twips::rect(8760, 1200, 495, 375));
    connect(m_command4, &QPushButton::clicked, this, &NewsPage::Command4_Click);
}

void NewsPage::createBrowserArea()
{
    auto *placeholder = new QFrame(m_frame12);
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
    m_statusBar2 = new StatusBar(1, m_frame12);
    m_statusBar2->setObjectName(QStringLiteral("StatusBar2"));
    m_statusBar2->setFont(formfont::sansSerif());
    m_statusBar2->setGeometry(twips::rect(360, 6480, 9735, 375));
}

void NewsPage::fillAddressBox()
{
    // Adding the first items would replace the box's text with the first one; the text stays.
    const QString text = m_combo2->currentText();
    m_combo2->addItems(content::startAddresses());
    m_combo2->setEditText(text);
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
        return;
    }

    // Private to this run: nothing the news pages leave behind is written to disk.
    m_profile = new QWebEngineProfile(this);
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, &NewsPage::savePageTo);

    m_browser = new NewsBrowser(m_profile, m_frame12);
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    m_browser->setGeometry(m_placeholder->geometry());
    connect(m_browser, &NewsBrowser::beforeNavigate, this, &NewsPage::WebBrowser1_BeforeNavigate2);
    connect(m_browser, &NewsBrowser::downloadBegin, this, &NewsPage::WebBrowser1_DownloadBegin);
    connect(m_browser, &NewsBrowser::downloadComplete, this, &NewsPage::WebBrowser1_DownloadComplete);
    delete m_placeholder;
    m_browser->show();
}

bool NewsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Type first: the line edit still gets events while the half-destroyed combo box deletes it.
    if (event->type() == QEvent::KeyPress && watched == m_combo2->lineEdit()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        int keyAscii = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                           ? 13
                           : (key->text().isEmpty() ? 0 : key->text().at(0).unicode());
        Combo2_KeyPress(keyAscii);
    }
    return Page::eventFilter(watched, event);
}

void NewsPage::Command4_Click()
{
    if (m_browser)
        m_browser->navigate(m_combo2->currentText());
}

void NewsPage::Combo2_KeyPress(int &keyAscii)
{
    if (keyAscii == 13)
        Command4_Click();
}

void NewsPage::WebBrowser1_BeforeNavigate2(const QString &address)
{
    bool listed = false;
    for (int i = 0; i < m_combo2->count() && !listed; ++i)
        listed = m_combo2->itemText(i) == address;
    if (!listed)
        m_combo2->addItem(address);
    m_combo2->setEditText(address);
}

void NewsPage::WebBrowser1_DownloadBegin()
{
    m_statusBar2->setPanelWidthTwips(1, 5000);
    m_statusBar2->setPanelText(1, QStringLiteral("Downloading from ") + m_combo2->currentText());
}

void NewsPage::WebBrowser1_DownloadComplete()
{
    m_statusBar2->setPanelWidthTwips(1, 1000);
    m_statusBar2->setPanelText(1, QStringLiteral("Done"));
}

void NewsPage::Toolbar1_ButtonClick(const QString &key)
{
    // Browser commands with nothing to act on do nothing and say nothing.
    if (key == QLatin1String("open")) {
        openPageFile();
    } else if (key == QLatin1String("save")) {
        if (m_browser)
            m_browser->saveAs();
    } else if (key == QLatin1String("back")) {
        if (m_browser)
            m_browser->back();
    } else if (key == QLatin1String("forward")) {
        if (m_browser)
            m_browser->forward();
    } else if (key == QLatin1String("stop")) {
        if (m_browser)
            m_browser->stop();
    } else if (key == QLatin1String("refresh")) {
        if (m_browser && m_browser->hasDocument())
            m_browser->reload();
    } else if (key == QLatin1String("home")) {
        if (m_browser)
            m_browser->navigate(initialAddress());
    } else if (key == QLatin1String("connect")) {
        dial();
    } else if (key == QLatin1String("disconnect")) {
        hangUp();
    }
}

void NewsPage::openPageFile()
{
    const QString file = Prompts::instance().openFileName(
        context().window, QStringLiteral("Open File.."), QStringLiteral("Web page, Complete (*.html,*.htm)|*.htm"));
    if (file.isEmpty() || !m_browser)
        return;
    m_browser->navigate(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

void NewsPage::savePageTo(QWebEngineDownloadRequest *download)
{
    // The save command and any file a page offers for download both ask where to put it.
    const bool page = download->isSavePageDownload();
    QString name = Prompts::instance().saveFileName(
        context().window, page ? QStringLiteral("Save Web Page") : QStringLiteral("Save As"),
        page ? QStringLiteral("Web Page, complete|*.htm;*.html|Web Archive, single file|*.mht")
             : QStringLiteral("All Files|*.*"));
    if (name.isEmpty()) {
        download->cancel();
        return;
    }
    if (page) {
        if (QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".htm");
        const QString suffix = QFileInfo(name).suffix().toLower();
        // A complete page is the .htm file and a "<name>_files" folder beside it.
        download->setSavePageFormat(suffix == QLatin1String("mht") || suffix == QLatin1String("mhtml")
                                        ? QWebEngineDownloadRequest::MimeHtmlSaveFormat
                                        : QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
    }
    const QFileInfo target(name);
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    download->accept();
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
