// The picture window: pen, drawing, coordinates, Open, and the whole picture within reach.
#include "common/drawingtools.h"
#include "common/guitest.h"
#include "common/testsupport.h"
#include "common/userinput.h"
#include "photos/drawingarea.h"
#include "photos/picturefile.h"
#include "photos/picturewindow.h"
#include "ui/statusbar.h"

#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace drawing;

namespace {

// Computes the bitwise CRC-32 that PNG chunks carry. It starts from all ones, folds each byte into
// the low bits, runs eight shift steps per byte and inverts the result at the end.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // The expression 0u - (crc & 1u) is all ones when the bit about to be shifted out is 1,
        // and zero otherwise. So the polynomial is XORed in only for set bits, with no branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Lays a chunk out as a four-byte length of the data alone, then the type, the data, and a CRC
// over the type plus data but not the length. The empty IEND chunk, for example, comes to 4 + 4 +
// 0 + 4 = 12 bytes.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default, which is the byte order PNG lengths and CRCs use.
    out << quint32(data.size());
    chunk += type + data;
    QByteArray crc;
    QDataStream(&crc, QIODevice::WriteOnly) << crc32(type + data);
    return chunk + crc;
}

// A PNG file that says it is `width` x `height`, with next to no pixels after that.
QByteArray pngHeader(int width, int height)
{
    QByteArray header;
    // The IHDR fields in PNG order: width, height, bit depth 8, colour type 2 (RGB), then
    // compression, filter and interlace methods 0.
    QDataStream(&header, QIODevice::WriteOnly) << quint32(width) << quint32(height) << quint8(8) << quint8(2)
                                               << quint8(0) << quint8(0) << quint8(0);
    // A zlib stream is what qCompress writes after its four bytes of length.
    const QByteArray pixels = qCompress(QByteArray(64, '\0')).mid(4);
    // The signature comes first, then IHDR, IDAT and IEND. A reader learns the declared size from
    // IHDR before it looks at the scant IDAT data.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", pixels)
           + pngChunk("IEND", {});
}

} // namespace

// QTest runs each private slot as a test case. It calls init before each one and cleanup after
// each one, so every test starts with a freshly opened window on the same photo and a fresh
// FakePrompts that records the dialogs shown and supplies their answers.
class TestPictureWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadStepAndMenu();
    void penWidthAppliedOnLeavingTheBox_data();
    void penWidthAppliedOnLeavingTheBox();
    void leftClickLeavesOneDot_data();
    void leftClickLeavesOneDot();
    void dragDrawsConnectedLine();
    void onlyLeftAloneDraws_data();
    void onlyLeftAloneDraws();
    void rightClickShowsMenu();
    void strokeRepaintsOnlyItsRectangle();
    void coordinatesText_data();
    void coordinatesText();
    void clearKeepsPicture();
    void pickColorCancelledKeepsColour();
    void openPicture();
    void openUnreadableFile_data();
    void openUnreadableFile();
    void wholePictureInReach_data();
    void wholePictureInReach();
    void shortcuts();

private:
    PictureWindow *openWindow(const QString &picture);
    DrawingArea *area() const { return m_window->drawingArea(); }
    QComboBox *combo() const { return m_window->findChild<QComboBox *>(QStringLiteral("Combo1")); }
    // Returns an empty string when saving fails, which wholePictureInReach checks for.
    QString writeTestPicture(const QString &name, const QSize &size);

    // Lives for the whole run, so the files written into it are shared by all the tests.
    QTemporaryDir m_dir;
    // The 300 x 200 photo written once in initTestCase; openUnreadableFile expects the window to
    // keep exactly this path and size.
    QString m_picture;
    std::unique_ptr<FakePrompts> m_prompts;
    // A QPointer becomes null when the window is destroyed, so shortcuts can wait for a window
    // that closes itself. Cleanup's delete is then a no-op on null.
    QPointer<PictureWindow> m_window;
};

void TestPictureWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_picture = writeTestPicture(QStringLiteral("photo.bmp"), QSize(300, 200));
}

void TestPictureWindow::init()
{
    // New prompts for every test, so the counts of shown dialogs that the tests compare start from
    // zero.
    m_prompts = std::make_unique<FakePrompts>();
    QVERIFY(openWindow(m_picture));
}

void TestPictureWindow::cleanup()
{
    delete m_window;
    m_prompts.reset();
}

QString TestPictureWindow::writeTestPicture(const QString &name, const QSize &size)
{
    const QString path = m_dir.filePath(name);
    if (!testPicture(size).save(path))
        return {};
    return path;
}

PictureWindow *TestPictureWindow::openWindow(const QString &picture)
{
    m_window = openPictureWindow(picture);
    return m_window;
}

void TestPictureWindow::loadStepAndMenu()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("Form3"));
    QComboBox *box = combo();
    QVERIFY(!box->isEditable());
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    QCOMPARE(items, QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    // Index -1 means no entry is selected, which is the "nothing chosen" case where the pen keeps
    // width 1.
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->currentText(), QString());
    QCOMPARE(area()->penWidth(), 1);
    QCOMPARE(m_window->penColor(), QColor(Qt::black));

    // Focus moves through the controls in the designed order.
    QVERIFY(user::clickButton(m_window, QStringLiteral("Command1")));
    // Starting from Command1, six Tabs visit the remaining six controls, so the list ends up
    // holding all seven names in focus order.
    QStringList order{user::focusName()};
    for (int i = 0; i < 6; ++i) {
        guitest::pressKey(Qt::Key_Tab);
        order << user::focusName();
    }
    QCOMPARE(order, QStringList({"Command1", "Command2", "Command3", "Picture1", "Combo1", "Command4", "Command5"}));

    // The designed entries, then undo and redo of the drawing.
    QMenu *edit = m_window->pictureMenu();
    QCOMPARE(edit->objectName(), QStringLiteral("edit"));
    QCOMPARE(edit->title(), QStringLiteral("Edit"));
    QStringList entries;
    // Each entry is written as objectName=text, with "-" standing in for a separator. The unnamed
    // separator therefore reads "=-".
    for (const QAction *a : edit->actions())
        entries << a->objectName() + u'=' + (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(entries, QStringList({"open=Open", "save=Save As..", "border=-", "wall=Set As Wallpaper", "=-",
                                   "undo=Undo", "redo=Redo"}));
}

void TestPictureWindow::penWidthAppliedOnLeavingTheBox_data()
{
    // The rows that end at width 1 (nothing chosen, text that is not a number, zero, 40000) expect
    // the pen to be left at its starting width of 1.
    QTest::addColumn<QString>("choice"); // empty: nothing chosen
    QTest::addColumn<int>("width");
    QTest::newRow("nothing chosen") << QString() << 1;
    QTest::newRow("5") << QStringLiteral("5") << 5;
    QTest::newRow("7") << QStringLiteral("7") << 7;
    QTest::newRow("not a number") << QStringLiteral("wide") << 1;
    QTest::newRow("zero") << QStringLiteral("0") << 1;
    QTest::newRow("beyond 16 bits") << QStringLiteral("40000") << 1;
}

void TestPictureWindow::penWidthAppliedOnLeavingTheBox()
{
    QFETCH(QString, choice);
    QFETCH(int, width);
    QComboBox *box = combo();
    // With no choice, the box gets the focus only by tabbing. From Command3, the designed order
    // takes two Tabs to reach Combo1, passing through Picture1.
    if (choice.isEmpty()) {
        // Tabbed through without a choice.
        QVERIFY(user::clickButton(m_window, QStringLiteral("Command3")));
        // Clears whatever Command3's click recorded, leaving the prompts empty for the rest of the
        // row.
        m_prompts->clear();
        guitest::pressKey(Qt::Key_Tab);
        guitest::pressKey(Qt::Key_Tab);
        QCOMPARE(user::focusName(), QStringLiteral("Combo1"));
    } else {
        // The list offers 1 to 7 only; other texts stand for whatever else might get into it.
        if (box->findText(choice) < 0)
            box->addItem(choice);
        guitest::chooseComboItem(box, choice);
        QVERIFY(box->hasFocus());
    }
    QCOMPARE(area()->penWidth(), 1); // not before the box loses the focus

    // Clicking into the drawing area takes the focus; the click's own dot has the new width.
    click(area(), QPoint(60, 60));
    QVERIFY(area()->hasFocus());
    QCOMPARE(area()->penWidth(), width);
    const QRect dot = drawnBounds(area()->drawing());
    // The dot may be one pixel off either way; for width 7, any extent from 6 to 8 passes.
    QVERIFY2(qAbs(dot.width() - width) <= 1 && qAbs(dot.height() - width) <= 1,
             qPrintable(QStringLiteral("dot %1x%2").arg(dot.width()).arg(dot.height())));
}

void TestPictureWindow::leftClickLeavesOneDot_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("black, 1") << 1 << QColor(Qt::black);
    QTest::newRow("red, 4") << 4 << kRed;
    QTest::newRow("green, 7") << 7 << QColor(0, 160, 0);
}

void TestPictureWindow::leftClickLeavesOneDot()
{
    QFETCH(int, width);
    QFETCH(QColor, colour);
    guitest::chooseComboItem(combo(), QString::number(width));
    m_prompts->setNextColor(colour);
    // Command4 takes the colour from the prompt. Clicking it also takes the focus from the box, so
    // the chosen width applies before the click below.
    QVERIFY(user::clickButton(m_window, QStringLiteral("Command4")));

    const QPoint at(40, 50);
    click(area(), at);
    const QImage shown = shownInArea(area());
    QCOMPARE(shown.pixelColor(at), colour);
    const QRect dot = drawnBounds(area()->drawing());
    QVERIFY(dot.contains(at));
    QVERIFY2(qAbs(dot.width() - width) <= 1 && qAbs(dot.height() - width) <= 1,
             qPrintable(QStringLiteral("dot %1x%2").arg(dot.width()).arg(dot.height())));
    // Around the dot the photo shows as before.
    QCOMPARE(shown.pixelColor(at + QPoint(width + 2, 0)), kBlue);
    QCOMPARE(area()->currentPosition(), QPointF(at));
}

void TestPictureWindow::dragDrawsConnectedLine()
{
    m_prompts->setNextColor(kRed);
    QVERIFY(user::clickButton(m_window, QStringLiteral("Command4")));
    // Two segments: 60 pixels along y = 20, then 40 down x = 80. Every pixel is checked below, so
    // the moves must be joined by lines, not left as separate dots.
    stroke(area(), {{20, 20}, {80, 20}, {80, 60}});

    const QImage shown = shownInArea(area());
    for (int x = 20; x <= 80; ++x)
        QVERIFY2(shown.pixelColor(x, 20) == kRed, qPrintable(QStringLiteral("gap at %1,20").arg(x)));
    for (int y = 20; y <= 60; ++y)
        QVERIFY2(shown.pixelColor(80, y) == kRed, qPrintable(QStringLiteral("gap at 80,%1").arg(y)));
    // The points are inclusive, so the bounds are 61 x 41 pixels for a one-pixel pen.
    QCOMPARE(drawnBounds(area()->drawing()), QRect(QPoint(20, 20), QPoint(80, 60)));
    QCOMPARE(area()->currentPosition(), QPointF(80, 60));
}

void TestPictureWindow::onlyLeftAloneDraws_data()
{
    QTest::addColumn<Qt::MouseButtons>("held");
    QTest::newRow("no button") << Qt::MouseButtons(Qt::NoButton);
    QTest::newRow("right") << Qt::MouseButtons(Qt::RightButton);
    QTest::newRow("left and right") << (Qt::LeftButton | Qt::RightButton);
    QTest::newRow("left and middle") << (Qt::LeftButton | Qt::MiddleButton);
}

void TestPictureWindow::onlyLeftAloneDraws()
{
    QFETCH(Qt::MouseButtons, held);
    // A drag with the left button, then the move with the buttons of this row.
    mouse(area(), QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    mouse(area(), QEvent::MouseMove, {40, 20}, Qt::NoButton, Qt::LeftButton);
    const QImage before = area()->drawing();
    mouse(area(), QEvent::MouseMove, {90, 70}, Qt::NoButton, held);
    QCOMPARE(area()->drawing(), before);
    // Without drawing, the current position also stays at the last drawn point.
    QCOMPARE(area()->currentPosition(), QPointF(40, 20));
    // The coordinates follow the mouse whatever the buttons.
    auto *status = m_window->findChild<StatusBar *>(QStringLiteral("StatusBar1"));
    QCOMPARE(status->panelText(1), QStringLiteral("X: 90    Y: 70"));
}

void TestPictureWindow::rightClickShowsMenu()
{
    mouse(area(), QEvent::MouseButtonPress, {30, 30}, Qt::RightButton, Qt::RightButton);
    QMenu *edit = m_window->pictureMenu();
    // The menu may open through the event loop, so the check retries until it is visible.
    QTRY_VERIFY(edit->isVisible());
    edit->close();
    mouse(area(), QEvent::MouseButtonRelease, {30, 30}, Qt::RightButton, Qt::NoButton);
    // Neither the press nor the release with the right button puts anything on the drawing.
    QVERIFY(drawnBounds(area()->drawing()).isNull());

    // A menu entry runs its button's action.
    mouse(area(), QEvent::MouseButtonPress, {30, 30}, Qt::RightButton, Qt::RightButton);
    QTRY_VERIFY(edit->isVisible());
    // The first action is "open" (see loadStepAndMenu), so clicking it shows exactly one Open
    // prompt.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->actionGeometry(edit->actions().at(0)).center());
    QTRY_VERIFY(!edit->isVisible());
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown.at(0).kind, FakePrompts::Shown::OpenFile);
}

void TestPictureWindow::strokeRepaintsOnlyItsRectangle()
{
    // Collects the region of every paint event that reaches the area. It returns false so that
    // painting still happens.
    struct PaintLog : QObject {
        QRegion painted;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent *>(e)->region();
            return false;
        }
    } log;
    // Waits for the window to be exposed so that its first full paints happen before the log is
    // installed.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    guitest::chooseComboItem(combo(), QStringLiteral("3"));
    // Command5 also clears the drawing, which is harmless here since nothing has been drawn yet.
    QVERIFY(user::clickButton(m_window, QStringLiteral("Command5"))); // the focus leaves the box
    QCOMPARE(area()->penWidth(), 3);
    // Flushes pending paints from the width change and the click, so the log holds only what the
    // stroke causes.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    area()->installEventFilter(&log);

    mouse(area(), QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    mouse(area(), QEvent::MouseMove, {110, 104}, Qt::NoButton, Qt::LeftButton);
    QTRY_VERIFY(!log.painted.isEmpty());
    // The stroke is given in picture coordinates; adding contentsRect's top-left converts it to
    // the widget coordinates of paint regions.
    const QRect stroke = QRect(QPoint(100, 100), QPoint(110, 104)).translated(area()->contentsRect().topLeft());
    const QRect painted = log.painted.boundingRect();
    // A margin of 4 covers half of the 3-pixel pen plus rounding. A stroke from 100,100 to 110,104
    // allows repaints within 96..114 x 96..108 before the offset.
    QVERIFY2(stroke.adjusted(-4, -4, 4, 4).contains(painted),
             qPrintable(QStringLiteral("repainted %1,%2 %3x%4").arg(painted.x()).arg(painted.y()).arg(painted.width()).arg(painted.height())));
    QVERIFY(painted.contains(stroke));
}

void TestPictureWindow::coordinatesText_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << QPointF(120, 45) << QStringLiteral("X: 120    Y: 45");
    QTest::newRow("origin") << QPointF(0, 0) << QStringLiteral("X: 0    Y: 0");
    QTest::newRow("fractions") << QPointF(12.5, 3.25) << QStringLiteral("X: 12.5    Y: 3.25");
    QTest::newRow("outside, dragged") << QPointF(-4, 700) << QStringLiteral("X: -4    Y: 700");
    // Negative zero must print as plain "0", not "-0".
    QTest::newRow("negative zero") << QPointF(-0.0, 1) << QStringLiteral("X: 0    Y: 1");
}

void TestPictureWindow::coordinatesText()
{
    QFETCH(QPointF, pos);
    QFETCH(QString, text);
    // The :: reaches the free function, which the test slot of the same name would otherwise hide.
    QCOMPARE(::coordinatesText(pos), text);
}

void TestPictureWindow::clearKeepsPicture()
{
    stroke(area(), {{20, 20}, {200, 150}});
    QVERIFY(!drawnBounds(area()->drawing()).isNull());
    QVERIFY(user::clickButton(m_window, QStringLiteral("Command5")));
    QVERIFY(drawnBounds(area()->drawing()).isNull());
    // Clearing resets the current position to the origin as well as wiping the drawing.
    QCOMPARE(area()->currentPosition(), QPointF(0, 0));
    QVERIFY(area()->hasPicture());
    // A difference of 0 means the photo underneath shows exactly as it was before the stroke.
    QCOMPARE(largestDifference(shownInArea(area()), testPicture()), 0);
}

void TestPictureWindow::pickColorCancelledKeepsColour()
{
    m_prompts->setNextColor(kRed);
    QVERIFY(user::clickButton(m_window, QStringLiteral("Command4")));
    // nullopt makes the colour prompt answer as cancelled.
    m_prompts->setNextColor(std::nullopt);
    QVERIFY(user::clickButton(m_window, QStringLiteral("Command4")));
    QCOMPARE(m_window->penColor(), kRed);
    click(area(), {30, 30});
    QCOMPARE(shownInArea(area()).pixelColor(30, 30), kRed);
}

void TestPictureWindow::openPicture()
{
    const QString other = m_dir.filePath(QStringLiteral("other picture.gif"));
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::green);
    QVERIFY(writePicture(small, other, nullptr));

    m_prompts->setNextFileName(other);
    QVERIFY(user::clickButton(m_window, QStringLiteral("Command1")));
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown.at(0).kind, FakePrompts::Shown::OpenFile);
    QCOMPARE(m_prompts->shown.at(0).title, QString());
    // Pairs of description and pattern separated by "|", with a trailing "|".
    QCOMPARE(m_prompts->shown.at(0).filter, QStringLiteral("Gif File|*.gif|Bitmap File|*.bmp|Jpg File|*.jpg|All Files|*.*|"));
    QCOMPARE(area()->picture().size(), QSize(40, 30));
    QCOMPARE(m_window->windowTitle(), other);
    QCOMPARE(m_window->picturePath(), other);

    // Cancelled: nothing changes.
    QVERIFY(user::clickButton(m_window, QStringLiteral("Command1")));
    QCOMPARE(m_window->windowTitle(), other);
    QCOMPARE(area()->picture().size(), QSize(40, 30));
}

void TestPictureWindow::openUnreadableFile_data()
{
    QTest::addColumn<QString>("name");
    // A null QByteArray creates no file, while QByteArray("") is not null and creates a zero-byte
    // file for the "empty" row.
    QTest::addColumn<QByteArray>("contents"); // null: no such file
    QTest::addColumn<QString>("says");
    QTest::newRow("missing") << QStringLiteral("gone.jpg") << QByteArray() << QStringLiteral("does not exist");
    QTest::newRow("not a picture") << QStringLiteral("notes.jpg") << QByteArray("just some text\n") << QString();
    QTest::newRow("empty") << QStringLiteral("empty.bmp") << QByteArray("") << QString();
    // Qt would refuse to hold it and only say it could not read it.
    QTest::newRow("too large") << QStringLiteral("huge.png") << pngHeader(30000, 30000)
                               << QStringLiteral("too large, 30000 × 30000 pixels");
}

void TestPictureWindow::openUnreadableFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, says);
    const QString path = m_dir.filePath(name);
    // Removes any file left by an earlier run, so the "missing" row really has no file.
    QFile::remove(path);
    if (!contents.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    m_prompts->setNextFileName(path);
    QVERIFY(user::clickButton(m_window, QStringLiteral("Command1")));

    const QList<FakePrompts::Shown> messages = m_prompts->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).icon, Prompts::Icon::Warning);
    // The message names the file in the platform's native separators.
    QVERIFY2(messages.at(0).text.contains(QDir::toNativeSeparators(path)), qPrintable(messages.at(0).text));
    QVERIFY2(messages.at(0).text.contains(says), qPrintable(messages.at(0).text));
    // The window goes on with the picture it had.
    QCOMPARE(area()->picture().size(), QSize(300, 200));
    // The title is left as it was when the window opened; openPicture shows that a successful open
    // puts the file path there.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Form3"));
    QCOMPARE(m_window->picturePath(), m_picture);
}

void TestPictureWindow::wholePictureInReach_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(480, 640);
    QTest::newRow("landscape") << QSize(640, 480);
    QTest::newRow("larger than the screen") << QSize(2400, 1800);
    QTest::newRow("smaller than the window") << QSize(120, 90);
    QTest::newRow("taller than the screen") << QSize(600, 1200);
}

void TestPictureWindow::wholePictureInReach()
{
    QFETCH(QSize, size);
    const QString path = writeTestPicture(QStringLiteral("picture %1x%2.png").arg(size.width()).arg(size.height()), size);
    QVERIFY(!path.isEmpty());
    QCOMPARE(m_window->showPicture(path), PictureWindow::Shown::Picture);
    QCOMPARE(area()->contentsRect().size(), size);

    // The window takes the picture's size as far as the screen allows; scroll bars reach the rest.
    QScrollArea *scroller = m_window->scrollArea();
    // availableGeometry excludes areas such as taskbars, and the window frame must lie within it.
    const QRect screen = m_window->screen()->availableGeometry();
    QVERIFY(screen.contains(m_window->frameGeometry()));
    // A 100-pixel margin leaves room for frame and controls. On a 1920 x 1040 area, 640 x 480 fits
    // and 2400 x 1800 does not.
    const bool fits = size.width() + 100 < screen.width() && size.height() + 100 < screen.height();
    auto wholeAreaShown = [&] {
        return scroller->viewport()->width() >= area()->width() && scroller->viewport()->height() >= area()->height();
    };
    // Layout settles through events, so the check retries until the viewport reaches its final
    // size.
    QTRY_COMPARE(wholeAreaShown(), fits);
    const QSize visible = scroller->viewport()->size();
    QVERIFY(scroller->horizontalScrollBar()->maximum() >= area()->width() - visible.width());
    QVERIFY(scroller->verticalScrollBar()->maximum() >= area()->height() - visible.height());
    // A scroll bar for the direction that does not fit, none for the one that does.
    if (size.width() + 150 < screen.width())
        QCOMPARE(scroller->horizontalScrollBar()->maximum(), 0);
    if (size.height() + 150 < screen.height())
        QCOMPARE(scroller->verticalScrollBar()->maximum(), 0);

    // Scrolled to the far corner, a click draws on the picture's last pixel.
    scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
    scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
    const QPoint last(size.width() - 1, size.height() - 1);
    // Maps the last pixel into viewport coordinates, including the area's frame offset, so the
    // check sees whether scrolling really brought it into view.
    const QPoint inViewport = area()->mapTo(scroller->viewport(), last + area()->contentsRect().topLeft());
    QVERIFY(scroller->viewport()->rect().contains(inViewport));
    click(area(), last);
    QVERIFY(drawnBounds(area()->drawing()).contains(last));
    // A move with no buttons does not draw, but it updates the coordinates panel.
    mouse(area(), QEvent::MouseMove, last, Qt::NoButton, Qt::NoButton);
    auto *status = m_window->findChild<StatusBar *>(QStringLiteral("StatusBar1"));
    QCOMPARE(status->panelText(1), ::coordinatesText(last));

    // A larger window shows more of the picture, not more grey.
    if (!fits) {
        const QSize before = scroller->viewport()->size();
        m_window->resize(m_window->size() - QSize(100, 100));
        QTRY_COMPARE(scroller->viewport()->size(), before - QSize(100, 100));
        m_window->resize(m_window->size() + QSize(100, 100));
        QTRY_COMPARE(scroller->viewport()->size(), before);
    }
}

void TestPictureWindow::shortcuts()
{
    guitest::pressKey(Qt::Key_O, Qt::ControlModifier);
    guitest::pressKey(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_prompts->shown.size(), 2);
    // The prompts are recorded in the order the keys were pressed.
    QCOMPARE(m_prompts->shown.at(0).kind, FakePrompts::Shown::OpenFile);
    QCOMPARE(m_prompts->shown.at(1).kind, FakePrompts::Shown::SaveFile);

    guitest::pressKey(Qt::Key_Escape);
    // Escape closes the window; the QPointer only becomes null once the window has been destroyed.
    QTRY_VERIFY(m_window.isNull());
    // Opens a window with no picture path, checking that Ctrl+W closes such a window too.
    QVERIFY(openWindow(QString()));
    guitest::pressKey(Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(m_window.isNull());
}

// QTEST_MAIN creates the application object that the widgets need. The .moc include supplies the
// meta-object code for the Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(TestPictureWindow)
#include "tst_picturewindow.moc"
