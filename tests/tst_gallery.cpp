// The Photos page: thumbnails, the four gallery pages and opening a photo in the picture window.
#include "app/mainwindow.h"
#include "common/guitest.h"
#include "common/testsupport.h"
#include "common/userinput.h"
#include "data/content.h"
#include "data/paths.h"
#include "photos/drawingarea.h"
#include "photos/photospage.h"
#include "photos/picturewindow.h"
#include "ui/picturebox.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

namespace {

// Looked up once, at static initialisation before any test runs, from the captions MainWindow
// reports; QStringList::indexOf gives -1 when no caption reads "Photos".
const int kPhotosTab = MainWindow::tabCaptions().indexOf("Photos");

// Which paging buttons each gallery page shows, and whether they are enabled.
struct PageButtons {
    const char *previous;
    bool previousEnabled;
    const char *next;
    bool nextEnabled;
};
// Indexed directly by gallery page number, so the empty entry 0 lets pages 1 to 4 be used without
// subtracting one. For example, page 4 shows Command9 enabled as Previous and Command8 disabled as
// Next.
const PageButtons kPageButtons[] = {
    {},
    {"Command6", false, "Command3", true},
    {"Command6", true, "Command5", true},
    {"Command7", true, "Command8", true},
    {"Command9", true, "Command8", false},
};
// Every paging button across all pages: verifyGalleryPage expects each to be visible only when it
// is the current page's Previous or Next.
const QStringList kPagingButtons{"Command3", "Command5", "Command6", "Command7", "Command8", "Command9"};

// Thumbnail places inside Frame13 in twips: image, left, top.
struct Place {
    // The image number is the suffix of the label's object name "ImageN"; left and top are divided
    // by 15 to give pixels.
    int image, left, top;
};
// Ten places for each of the first two pages and eight for each of the last two, 36 in all,
// matching the label count startState checks. The images 11, 29 and 31 that open the later groups
// are where the keyboard test expects the focus after paging.
const Place kPlaces[] = {
    {1, 480, 360},   {2, 2400, 360},  {3, 4560, 360},  {4, 6360, 360},  {5, 8400, 360},
    {6, 480, 3000},  {7, 2400, 3000}, {8, 4440, 3000}, {9, 6360, 3000}, {10, 8280, 3000},
    {11, 480, 360},  {12, 2400, 360}, {13, 4440, 360}, {14, 6240, 360}, {15, 8400, 360},
    {16, 480, 3000}, {17, 2520, 3000}, {18, 4320, 3000}, {19, 6480, 3000}, {20, 8280, 3000},
    {29, 480, 960},  {30, 2880, 960}, {21, 5280, 960}, {28, 7920, 960},
    {22, 480, 3000}, {24, 2880, 3000}, {27, 5280, 3000}, {26, 7920, 3000},
    {31, 480, 960},  {32, 2880, 960}, {33, 5280, 960}, {34, 7920, 960},
    {35, 600, 3000}, {36, 2880, 3000}, {37, 5400, 3120}, {39, 8040, 3000},
};

// True only when every pixel has zero alpha; an image with no pixels counts as blank.
bool blank(const QImage &layer)
{
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if (qAlpha(layer.pixel(x, y)))
                return false;
    return true;
}

// Records, for the picture window, when it is shown and when its picture and caption change.
class ShowPhotoLog : public QObject {
public:
    // Appended in the order the signals and Show events arrive; tests compare the whole list or a
    // slice of it.
    QStringList events;

    // Installed on the application, so it sees the Show event of a picture window created after
    // installation.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<PictureWindow *>(watched);
        if (window && event->type() == QEvent::Show) {
            // Connects once per window, so a window shown again only adds "shown". QPointer
            // entries turn null when their window is destroyed, so a new window at a reused
            // address still counts as unseen.
            if (!m_watched.contains(window)) {
                m_watched << window;
                connect(window->drawingArea(), &DrawingArea::pictureChanged, this, [this] { events << "picture"; });
                connect(window, &QWidget::windowTitleChanged, this, [this] { events << "caption"; });
            }
            events << "shown";
        }
        // Returning false lets every event reach its receiver unchanged.
        return false;
    }

private:
    QList<QPointer<PictureWindow>> m_watched;
};

} // namespace

// Each test builds its own MainWindow, opened on the Photos tab, with fake prompts that record
// each message and return preset answers.
class TestGallery : public QObject {
    Q_OBJECT

private slots:
    // Fresh fakes before every test, so the message counts that tests compare start at zero.
    void init();
    void cleanup();

    void startState();
    void paging_data();
    void paging();
    void tabSwitchKeepsGalleryPage();
    void showPhoto();
    void drawingKeptOnAnotherThumbnail();
    void quittingAsksForTheDrawing_data();
    void quittingAsksForTheDrawing();
    void missingPhoto();
    void keyboard();
    void pagingKeepsTheFocus_data();
    void pagingKeepsTheFocus();

private:
    void openMainWindow();
    QGroupBox *frame() const { return m_window->findChild<QGroupBox *>(QStringLiteral("Frame13")); }
    QPushButton *button(const QString &name) const { return frame()->findChild<QPushButton *>(name); }
    QLabel *thumbnail(int image) const { return frame()->findChild<QLabel *>(QStringLiteral("Image%1").arg(image)); }
    PictureWindow *pictureWindow() const;
    void click(const QString &buttonName);
    void verifyGalleryPage(int page);

    std::unique_ptr<FakePrompts> m_prompts;
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<MainWindow> m_window;
};

void TestGallery::init()
{
    m_prompts = std::make_unique<FakePrompts>();
}

// Reset in reverse order of creation: the window goes before the folder and the fakes it was built
// over.
void TestGallery::cleanup()
{
    m_window.reset();
    m_folder.reset();
    m_prompts.reset();
}

// Reuses a folder the test has already set, which lets missingPhoto supply one without an Images
// folder; otherwise a default one is made.
void TestGallery::openMainWindow()
{
    if (!m_folder)
        m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->isValid());
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    // The window must be exposed before the tab switch and the frame visibility checks mean
    // anything.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->selectTab(kPhotosTab);
    QVERIFY(frame());
    QVERIFY(frame()->isVisible());
}

// Returns the first top-level PictureWindow, hidden ones included, or null. Tests therefore wait
// with QTRY_* for a closed window to be destroyed before expecting null.
PictureWindow *TestGallery::pictureWindow() const
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<PictureWindow *>(w))
            return p;
    return nullptr;
}

// Refuses hidden buttons but not disabled ones; QPushButton ignores clicks while disabled, which
// the "Next disabled" paging row relies on.
void TestGallery::click(const QString &buttonName)
{
    QPushButton *b = button(buttonName);
    QVERIFY2(b && b->isVisible(), qPrintable(buttonName + " is not shown"));
    QTest::mouseClick(b, Qt::LeftButton);
}

// isVisibleTo(frame()) checks only the widget's own shown state inside the frame. The enabled
// state is checked only for the page's two buttons. For page 2, Command6 and Command5 must be
// shown and enabled, and Command3, Command7, Command8 and Command9 hidden.
void TestGallery::verifyGalleryPage(int page)
{
    const PageButtons &expected = kPageButtons[page];
    for (const QString &name : kPagingButtons) {
        const bool previous = name == QLatin1String(expected.previous);
        const bool next = name == QLatin1String(expected.next);
        QVERIFY2(button(name)->isVisibleTo(frame()) == (previous || next), qPrintable(name));
        if (previous)
            QVERIFY2(button(name)->isEnabled() == expected.previousEnabled, qPrintable(name));
        if (next)
            QVERIFY2(button(name)->isEnabled() == expected.nextEnabled, qPrintable(name));
    }
    // Every photo row must have an ImageN label, since thumbnail() is dereferenced without a
    // check; a label is visible exactly when its row's galleryPage is this page.
    for (const content::PhotoRow &row : content::photos())
        QVERIFY2(thumbnail(row.image)->isVisibleTo(frame()) == (row.galleryPage == page),
                 qPrintable(QStringLiteral("Image%1").arg(row.image)));
}

void TestGallery::startState()
{
    openMainWindow();
    QGroupBox *frame13 = frame();
    QCOMPARE(frame13->title(), QStringLiteral("Photos"));
    QCOMPARE(frame13->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(frame13->font().pointSize(), 12);
    QCOMPARE(frame13->parentWidget(), m_window->pageArea());
    QCOMPARE(frame13->geometry(), QRect(8, 0, 689, 465));

    for (const Place &place : kPlaces) {
        const QString name = QStringLiteral("Image%1").arg(place.image);
        QLabel *image = thumbnail(place.image);
        QVERIFY2(image, qPrintable(name));
        const QPixmap picture = image->pixmap();
        QVERIFY2(!picture.isNull(), qPrintable(name));
        // The longest side is 130 pixels whatever the photo's proportions.
        QCOMPARE(qMax(picture.width(), picture.height()), 130);
        // Twips to pixels by integer division by 15: Image2 at (2400, 360) lands at (160, 24), and
        // Image8's 4440 gives 296.
        QCOMPARE(image->geometry(), QRect(QPoint(place.left / 15, place.top / 15), picture.size()));
        QCOMPARE(image->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(image->cursor().hotSpot(), QPoint(5, 0));
    }
    // Exactly as many ImageN labels as kPlaces entries, so there is no extra label on any page.
    QCOMPARE(frame13->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^Image\\d+$"))).size(), 36);
    for (const QString &name : kPagingButtons)
        QCOMPARE(button(name)->size(), QSize(97, 41));
    QCOMPARE(button("Command6")->text(), QStringLiteral("<<..Previous"));
    QCOMPARE(button("Command3")->text(), QStringLiteral("Next..>>"));
    verifyGalleryPage(1);
}

// Each row starts on page 1 and clicks by name. The buttons differ per page: Next is Command3,
// Command5 and Command8 on pages 1 to 3, and Previous is Command6, Command7 and Command9 on pages
// 2 to 4.
void TestGallery::paging_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("page");
    QTest::newRow("1 -> 2") << QStringList{"Command3"} << 2;
    QTest::newRow("1 -> 2 -> 1") << QStringList{"Command3", "Command6"} << 1;
    QTest::newRow("1 -> 2 -> 1 -> 2") << QStringList{"Command3", "Command6", "Command3"} << 2;
    QTest::newRow("1 -> 2 -> 3") << QStringList{"Command3", "Command5"} << 3;
    QTest::newRow("1 -> 2 -> 3 -> 2") << QStringList{"Command3", "Command5", "Command7"} << 2;
    QTest::newRow("1 -> 2 -> 3 -> 2 -> 1") << QStringList{"Command3", "Command5", "Command7", "Command6"} << 1;
    QTest::newRow("1 -> 2 -> 3 -> 2 -> 3") << QStringList{"Command3", "Command5", "Command7", "Command5"} << 3;
    QTest::newRow("1 -> 4") << QStringList{"Command3", "Command5", "Command8"} << 4;
    QTest::newRow("4 -> 3") << QStringList{"Command3", "Command5", "Command8", "Command9"} << 3;
    QTest::newRow("4 -> 3 -> 4") << QStringList{"Command3", "Command5", "Command8", "Command9", "Command8"} << 4;
    QTest::newRow("4 -> 3 -> 2") << QStringList{"Command3", "Command5", "Command8", "Command9", "Command7"} << 2;
    QTest::newRow("4 -> 1") << QStringList{"Command3", "Command5", "Command8", "Command9", "Command7", "Command6"} << 1;
    // Next is shown but disabled on the last page: clicking it changes nothing.
    QTest::newRow("4, Next disabled") << QStringList{"Command3", "Command5", "Command8", "Command8"} << 4;
}

void TestGallery::paging()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, page);
    openMainWindow();
    // std::as_const keeps the range-for from detaching the implicitly shared QStringList.
    for (const QString &name : std::as_const(clicks))
        click(name);
    verifyGalleryPage(page);
}

// The gallery page survives leaving the Photos tab: page 3 is still shown after visiting tab 0 and
// coming back.
void TestGallery::tabSwitchKeepsGalleryPage()
{
    openMainWindow();
    click("Command3");
    click("Command5");
    m_window->selectTab(0);
    QVERIFY(!frame()->isVisible());
    m_window->selectTab(kPhotosTab);
    QVERIFY(frame()->isVisible());
    verifyGalleryPage(3);
}

void TestGallery::showPhoto()
{
    openMainWindow();
    ShowPhotoLog log;
    // Installed before the first click, so the Show of the window that click creates is recorded.
    qApp->installEventFilter(&log);
    QVERIFY(!pictureWindow());

    // First use creates the window: shown first, then its picture, then its caption.
    QTest::mouseClick(thumbnail(1), Qt::LeftButton);
    QPointer<PictureWindow> first = pictureWindow();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(log.events, QStringList({"shown", "picture", "caption"}));
    const content::PhotoRow *row1 = content::findPhoto(1);
    QCOMPARE(first->windowTitle(), QString::fromUtf8(row1->caption));
    QCOMPARE(first->picturePath(), QFileInfo(paths::image(QString::fromUtf8(row1->file))).absoluteFilePath());
    QVERIFY(first->drawingArea()->hasPicture());
    // Opening a photo with nothing drawn asks nothing.
    QVERIFY(m_prompts->messages().isEmpty());

    // Drawn on, then another thumbnail: asked first, then the same window, new picture and
    // caption, no drawing.
    QTest::mouseClick(first->drawingArea(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    // The answer is set before the click because the question comes while the click is handled;
    // Discard lets the new photo replace the drawing.
    m_prompts->setNextAnswer(Prompts::Answer::Discard);
    QTest::mouseClick(thumbnail(5), Qt::LeftButton);
    QCOMPARE(m_prompts->messages().size(), 1);
    QCOMPARE(m_prompts->messages().at(0).buttons, Prompts::Buttons::SaveDiscardCancel);
    QCOMPARE(pictureWindow(), first.data());
    // Only picture and caption follow: the window was already visible, so no second "shown".
    QCOMPARE(log.events.mid(3), QStringList({"picture", "caption"}));
    QCOMPARE(first->windowTitle(), QString::fromUtf8(content::findPhoto(5)->caption));
    QVERIFY(blank(first->drawingArea()->drawing()));
    // Kept to show that Image20 loads a different picture under the same caption.
    const QImage image5 = first->drawingArea()->picture();

    // Image20: another photo of the same player under the same caption.
    click("Command3");
    QTest::mouseClick(thumbnail(20), Qt::LeftButton);
    QCOMPARE(first->windowTitle(), QString::fromUtf8(content::findPhoto(5)->caption));
    QVERIFY(first->picturePath().endsWith(QStringLiteral("b2.jpg")));
    QVERIFY(first->drawingArea()->picture() != image5);

    // A changed pen goes with the window; closing it and clicking again makes a new one.
    first->activateWindow();
    // The combo choice and the user:: clicks below act on the picture window only once it is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(first));
    guitest::chooseComboItem(first->findChild<QComboBox *>(QStringLiteral("Combo1")), QStringLiteral("5"));
    QVERIFY(user::clickInto(first->drawingArea(), QPoint(60, 60)));
    QCOMPARE(first->drawingArea()->penWidth(), 5);
    // The fake colour prompt answers the colour button Command4 with red.
    m_prompts->setNextColor(QColor(Qt::red));
    QVERIFY(user::clickButton(first, QStringLiteral("Command4")));
    QCOMPARE(first->penColor(), QColor(Qt::red));
    // Closing with the drawing made at (60, 60) asks first; Discard lets the close go through.
    m_prompts->setNextAnswer(Prompts::Answer::Discard);
    first->close();
    // The window is destroyed after close returns, so this polls until the QPointer is null.
    QTRY_VERIFY(first.isNull());
    // Cleared so the new window's events are compared from the start.
    log.events.clear();
    QTest::mouseClick(thumbnail(11), Qt::LeftButton);
    PictureWindow *second = pictureWindow();
    QVERIFY(second);
    QCOMPARE(log.events, QStringList({"shown", "picture", "caption"}));
    // A new window starts with pen width 1, black, and an empty width combo; nothing carries over
    // from the closed one.
    QCOMPARE(second->drawingArea()->penWidth(), 1);
    QCOMPARE(second->penColor(), QColor(Qt::black));
    QCOMPARE(second->findChild<QComboBox *>(QStringLiteral("Combo1"))->currentText(), QString());
    // Removed before the log goes out of scope at the end of the test.
    qApp->removeEventFilter(&log);
}

void TestGallery::drawingKeptOnAnotherThumbnail()
{
    openMainWindow();
    QTest::mouseClick(thumbnail(3), Qt::LeftButton);
    PictureWindow *window = pictureWindow();
    QVERIFY(window);
    const QString caption = window->windowTitle();
    const QString path = window->picturePath();
    QTest::mouseClick(window->drawingArea(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));

    // Cancel keeps the drawing: the window keeps photo 3's caption and path and still holds the
    // unsaved drawing.
    m_prompts->setNextAnswer(Prompts::Answer::Cancel);
    QTest::mouseClick(thumbnail(4), Qt::LeftButton);
    QCOMPARE(pictureWindow(), window);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->picturePath(), path);
    QVERIFY(window->drawingArea()->hasUnsavedDrawing());
}

void TestGallery::quittingAsksForTheDrawing_data()
{
    QTest::addColumn<Prompts::Answer>("answer");
    QTest::newRow("Cancel") << Prompts::Answer::Cancel;
    QTest::newRow("Discard") << Prompts::Answer::Discard;
}

void TestGallery::quittingAsksForTheDrawing()
{
    QFETCH(Prompts::Answer, answer);
    openMainWindow();
    QTest::mouseClick(thumbnail(6), Qt::LeftButton);
    QPointer<PictureWindow> window = pictureWindow();
    QVERIFY(window);
    QTest::mouseClick(window->drawingArea(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    m_prompts->setNextAnswer(answer);
    // QWidget::close returns true only when the window really closed; Discard lets it close,
    // Cancel keeps it.
    const bool closed = m_window->close();
    QCOMPARE(m_prompts->messages().size(), 1);
    QCOMPARE(m_prompts->messages().at(0).buttons, Prompts::Buttons::SaveDiscardCancel);
    // Kept: both windows stay, with the drawing. Discarded: the program ends.
    QCOMPARE(closed, answer == Prompts::Answer::Discard);
    QCOMPARE(m_window->isVisible(), answer == Prompts::Answer::Cancel);
    if (answer == Prompts::Answer::Cancel)
        QVERIFY(window && window->isVisible() && window->drawingArea()->hasUnsavedDrawing());
    else
        QTRY_VERIFY(window.isNull());
}

void TestGallery::keyboard()
{
    openMainWindow();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // A click gives a thumbnail the focus, and it shows.
    QTest::mouseClick(thumbnail(1), Qt::LeftButton);
    PictureWindow *window = pictureWindow();
    QVERIFY(window);
    // The picture window is closed and the main window reactivated, so the focus left on Image1 by
    // the click can be read.
    window->close();
    QTRY_VERIFY(!pictureWindow());
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_COMPARE(user::focusName(), QStringLiteral("Image1"));
    // Image2 is captured while the focus is on Image1 and later compared with itself while
    // focused, so a difference means the focus frame is drawn.
    const QImage unfocused = thumbnail(2)->grab().toImage();

    // Arrows move along a row and between the rows; they stop at the edges.
    const QList<QPair<Qt::Key, QString>> moves{
        {Qt::Key_Right, "Image2"}, {Qt::Key_Right, "Image3"}, {Qt::Key_Down, "Image8"}, {Qt::Key_Left, "Image7"},
        {Qt::Key_Up, "Image2"},    {Qt::Key_Up, "Image2"},    {Qt::Key_Left, "Image1"}, {Qt::Key_Left, "Image1"},
        {Qt::Key_Down, "Image6"},  {Qt::Key_Down, "Image6"},  {Qt::Key_Right, "Image7"},
    };
    // Rows are five wide: Down from Image3 reaches Image8. Up from the top row, Left from the
    // first column and Down from the bottom row leave the focus where it is.
    for (const auto &[key, to] : moves) {
        guitest::pressKey(key);
        QCOMPARE(user::focusName(), to);
        if (to == QLatin1String("Image2"))
            QVERIFY(thumbnail(2)->grab().toImage() != unfocused); // the focus frame
    }

    // Page Down and Page Up turn the pages; the focus goes to the first thumbnail of the new one.
    guitest::pressKey(Qt::Key_PageDown);
    // Assumes the page at the Photos tab index is a PhotosPage.
    QCOMPARE(static_cast<PhotosPage *>(m_window->pages().at(kPhotosTab))->galleryPage(), 2);
    verifyGalleryPage(2);
    QCOMPARE(user::focusName(), QStringLiteral("Image11"));
    guitest::pressKey(Qt::Key_PageDown);
    guitest::pressKey(Qt::Key_PageDown);
    guitest::pressKey(Qt::Key_PageDown); // no page 5
    verifyGalleryPage(4);
    QCOMPARE(user::focusName(), QStringLiteral("Image31"));
    guitest::pressKey(Qt::Key_PageUp);
    verifyGalleryPage(3);
    // Image29 opens page 3, being first in its kPlaces group.
    QCOMPARE(user::focusName(), QStringLiteral("Image29"));

    // Enter and Space open the picture window on the focused thumbnail.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        guitest::pressKey(Qt::Key_Right);
        QCOMPARE(user::focusName(), QStringLiteral("Image30"));
        guitest::pressKey(key);
        QPointer<PictureWindow> opened = pictureWindow();
        QVERIFY(opened);
        QCOMPARE(opened->windowTitle(), QString::fromUtf8(content::findPhoto(30)->caption));
        opened->close();
        QTRY_VERIFY(opened.isNull());
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        guitest::pressKey(Qt::Key_Left);
    }
}

// On "Next to page 4", Space on Command3 goes to page 2 with focus on its Next, Command5, then to
// page 3's Command8. On page 4 Next is disabled, so the focus ends on Previous, Command9.
void TestGallery::pagingKeepsTheFocus_data()
{
    QTest::addColumn<QString>("start");  // the paging button tabbed to on page 1 or 2
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<int>("presses");    // of Space
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("page");
    QTest::newRow("Next to page 2") << "Command3" << 1 << 1 << "Command5" << 2;
    QTest::newRow("Next to page 4") << "Command3" << 1 << 3 << "Command9" << 4; // Next is disabled there
    QTest::newRow("Previous to page 1") << "Command6" << 2 << 1 << "Command3" << 1;
}

void TestGallery::pagingKeepsTheFocus()
{
    QFETCH(QString, start);
    QFETCH(int, fromPage);
    QFETCH(int, presses);
    QFETCH(QString, focused);
    QFETCH(int, page);
    openMainWindow();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    if (fromPage == 2)
        click("Command3");
    // TabFocusReason gives the button the focus as if reached by Tab.
    button(start)->setFocus(Qt::TabFocusReason);
    QCOMPARE(user::focusName(), start);
    for (int i = 0; i < presses; ++i)
        guitest::pressKey(Qt::Key_Space);
    verifyGalleryPage(page);
    QCOMPARE(user::focusName(), focused);
}

void TestGallery::missingPhoto()
{
    // The window opens and is captioned anyway; the warning and the drawing area's note both carry
    // the native path of the missing file, and picturePath stays empty.
    m_folder = std::make_unique<ProgramFolder>(0); // no Images folder
    openMainWindow();
    QTest::mouseClick(thumbnail(2), Qt::LeftButton);
    PictureWindow *window = pictureWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());

    const content::PhotoRow *row = content::findPhoto(2);
    const QString path = QDir::toNativeSeparators(paths::image(QString::fromUtf8(row->file)));
    const QList<FakePrompts::Shown> messages = m_prompts->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).icon, Prompts::Icon::Warning);
    QVERIFY2(messages.at(0).text.contains(path), qPrintable(messages.at(0).text));
    QCOMPARE(window->windowTitle(), QString::fromUtf8(row->caption));
    QVERIFY(!window->drawingArea()->hasPicture());
    QVERIFY(window->drawingArea()->note().contains(path));
    QVERIFY(window->picturePath().isEmpty());

    // The window stays usable.
    QTest::mouseClick(window->drawingArea(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    // A click at (30, 30) inks (28, 28) black on the composed image, so drawing works with no
    // picture loaded.
    QCOMPARE(window->drawingArea()->composed().pixelColor(28, 28), QColor(Qt::black));
}

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
