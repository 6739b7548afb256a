// The picture window: pen, drawing, coordinates, Open, Save As.., Background.
#include "common/testsupport.h"
#include "ui/statusbar.h"
#include "photos/drawingarea.h"
#include "photos/picturefile.h"
#include "photos/picturewindow.h"
#include "photos/wallpaper.h"

#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class FakeWallpaper : public Wallpaper {
public:
    FakeWallpaper() { Wallpaper::setInstance(this); }
    ~FakeWallpaper() override { Wallpaper::setInstance(nullptr); }
    void set(const QString &path) override { paths << path; }
    QStringList paths;
};

const QColor kBlue(0, 0, 200);
const QColor kYellow(240, 220, 0);
const QColor kRed(220, 0, 0);

// Two flat halves, so that a lossy format still tells them apart from the pen's red.
QImage testPicture()
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(kBlue);
    QPainter(&image).fillRect(150, 0, 150, 200, kYellow);
    return image;
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Sends a mouse event to the drawing area at a position inside its border.
void mouse(DrawingArea *area, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF local = at + area->contentsRect().topLeft();
    QMouseEvent event(type, local, area->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(area, &event);
}

// A click as the user makes it: it also moves the focus into the area.
void click(DrawingArea *area, QPoint at)
{
    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, at + area->contentsRect().topLeft());
}

// Bounding box of the drawn (non-transparent) pixels.
QRect drawnBounds(const QImage &layer)
{
    QRect bounds;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if (qAlpha(layer.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A session bus of the test's own, without service activation, so that no real portal answers.
class PrivateBus {
public:
    ~PrivateBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }
    bool start(const QString &folder)
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return false;
        const QString config = QDir(folder).filePath(QStringLiteral("bus.conf"));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write("<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                "</busconfig>");
        f.close();
        m_daemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--print-address=1"),
                                QStringLiteral("--nofork")});
        if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(5000))
            return false;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        return !m_address.isEmpty();
    }
    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

QByteArray header(const QString &path, int n)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

} // namespace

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
    void saveAsWritesPictureWithoutDrawing_data();
    void saveAsWritesPictureWithoutDrawing();
    void saveAsFailuresAreReported_data();
    void saveAsFailuresAreReported();
    void background_data();
    void background();
    void shortcuts();
    void desktopWallpaper_data();
    void desktopWallpaper();

private:
    PictureWindow *openWindow(const QString &picture);
    DrawingArea *area() const { return m_window->drawingArea(); }
    QComboBox *combo() const { return m_window->findChild<QComboBox *>(QStringLiteral("Combo1")); }

    QTemporaryDir m_dir;
    QString m_picture;
    PrivateBus m_bus;
    bool m_busStarted = false;
    std::unique_ptr<FakePrompts> m_prompts;
    std::unique_ptr<FakeWallpaper> m_wallpaper;
    QPointer<PictureWindow> m_window;
};

void TestPictureWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_picture = m_dir.filePath(QStringLiteral("photo.bmp"));
    QVERIFY(testPicture().save(m_picture));
    // Before anything here opens the session bus: the desktop wallpaper test talks to this one.
    m_busStarted = m_bus.start(m_dir.path());
    if (m_busStarted)
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
}

void TestPictureWindow::init()
{
    m_prompts = std::make_unique<FakePrompts>();
    m_wallpaper = std::make_unique<FakeWallpaper>();
    QVERIFY(openWindow(m_picture));
}

void TestPictureWindow::cleanup()
{
    delete m_window;
    m_wallpaper.reset();
    m_prompts.reset();
}

PictureWindow *TestPictureWindow::openWindow(const QString &picture)
{
    m_window = new PictureWindow(nullptr);
    m_window->show();
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window))
        return nullptr;
    if (!picture.isEmpty())
        m_window->showPicture(picture);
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
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->currentText(), QString());
    QCOMPARE(area()->drawWidth(), 1);
    QCOMPARE(m_window->penColor(), QColor(Qt::black));

    // Focus moves through the controls in the designed order.
    QStringList order;
    QWidget *w = m_window->findChild<QWidget *>(QStringLiteral("Command1"));
    for (int i = 0; i < 7; ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty())
            w = w->nextInFocusChain();
        order << w->objectName();
    }
    QCOMPARE(order, QStringList({"Command1", "Command2", "Command3", "Picture1", "Combo1", "Command4", "Command5"}));

    QMenu *edit = m_window->pictureMenu();
    QCOMPARE(edit->objectName(), QStringLiteral("edit"));
    QCOMPARE(edit->title(), QStringLiteral("Edit"));
    QStringList entries;
    for (const QAction *a : edit->actions())
        entries << a->objectName() + u'=' + (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(entries, QStringList({"open=Open", "save=Save As..", "border=-", "wall=Set As Wallpaper"}));
}

void TestPictureWindow::penWidthAppliedOnLeavingTheBox_data()
{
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
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    if (!choice.isEmpty()) {
        if (box->findText(choice) < 0)
            box->addItem(choice);
        box->setCurrentIndex(box->findText(choice));
    }
    QCOMPARE(area()->drawWidth(), 1); // not before the box loses the focus

    // Clicking into the drawing area takes the focus; the click's own dot has the new width.
    click(area(), QPoint(60, 60));
    QVERIFY(area()->hasFocus());
    QCOMPARE(area()->drawWidth(), width);
    const QRect dot = drawnBounds(area()->drawing());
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
    combo()->setCurrentIndex(width - 1);
    m_window->Combo1_LostFocus();
    m_prompts->setNextColor(colour);
    m_window->Command4_Click();

    const QPoint at(40, 50);
    click(area(), at);
    const QImage shown = area()->composed();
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
    m_window->Command4_Click();
    mouse(area(), QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    mouse(area(), QEvent::MouseMove, {80, 20}, Qt::NoButton, Qt::LeftButton);
    mouse(area(), QEvent::MouseMove, {80, 60}, Qt::NoButton, Qt::LeftButton);
    mouse(area(), QEvent::MouseButtonRelease, {80, 60}, Qt::LeftButton, Qt::NoButton);

    const QImage shown = area()->composed();
    for (int x = 20; x <= 80; ++x)
        QVERIFY2(shown.pixelColor(x, 20) == kRed, qPrintable(QStringLiteral("gap at %1,20").arg(x)));
    for (int y = 20; y <= 60; ++y)
        QVERIFY2(shown.pixelColor(80, y) == kRed, qPrintable(QStringLiteral("gap at 80,%1").arg(y)));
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
    QCOMPARE(area()->currentPosition(), QPointF(40, 20));
    // The coordinates follow the mouse whatever the buttons.
    auto *status = m_window->findChild<StatusBar *>(QStringLiteral("StatusBar1"));
    QCOMPARE(status->panelText(1), QStringLiteral("X: 90    Y: 70"));
}

void TestPictureWindow::rightClickShowsMenu()
{
    mouse(area(), QEvent::MouseButtonPress, {30, 30}, Qt::RightButton, Qt::RightButton);
    QMenu *edit = m_window->pictureMenu();
    QTRY_VERIFY(edit->isVisible());
    edit->close();
    mouse(area(), QEvent::MouseButtonRelease, {30, 30}, Qt::RightButton, Qt::NoButton);
    QVERIFY(drawnBounds(area()->drawing()).isNull());

    // A menu entry runs its button's action.
    m_prompts->setNextFileName(QString());
    edit->actions().at(0)->trigger();
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown.at(0).kind, FakePrompts::Shown::OpenFile);
}

void TestPictureWindow::strokeRepaintsOnlyItsRectangle()
{
    struct PaintLog : QObject {
        QRegion painted;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent *>(e)->region();
            return false;
        }
    } log;
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCoreApplication::processEvents();
    area()->installEventFilter(&log);
    combo()->setCurrentIndex(2); // 3 pixels
    m_window->Combo1_LostFocus();

    mouse(area(), QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    mouse(area(), QEvent::MouseMove, {110, 104}, Qt::NoButton, Qt::LeftButton);
    QTRY_VERIFY(!log.painted.isEmpty());
    const QRect stroke = QRect(QPoint(100, 100), QPoint(110, 104)).translated(area()->contentsRect().topLeft());
    QVERIFY2(stroke.adjusted(-4, -4, 4, 4).contains(log.painted.boundingRect()),
             qPrintable(QStringLiteral("repainted %1,%2 %3x%4")
                            .arg(log.painted.boundingRect().x())
                            .arg(log.painted.boundingRect().y())
                            .arg(log.painted.boundingRect().width())
                            .arg(log.painted.boundingRect().height())));
    QVERIFY(log.painted.boundingRect().contains(stroke));
}

void TestPictureWindow::coordinatesText_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << QPointF(120, 45) << QStringLiteral("X: 120    Y: 45");
    QTest::newRow("origin") << QPointF(0, 0) << QStringLiteral("X: 0    Y: 0");
    QTest::newRow("fractions") << QPointF(12.5, 3.25) << QStringLiteral("X: 12.5    Y: 3.25");
    QTest::newRow("outside, dragged") << QPointF(-4, 700) << QStringLiteral("X: -4    Y: 700");
    QTest::newRow("negative zero") << QPointF(-0.0, 1) << QStringLiteral("X: 0    Y: 1");
}

void TestPictureWindow::coordinatesText()
{
    QFETCH(QPointF, pos);
    QFETCH(QString, text);
    QCOMPARE(::coordinatesText(pos), text);
}

void TestPictureWindow::clearKeepsPicture()
{
    mouse(area(), QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    mouse(area(), QEvent::MouseMove, {200, 150}, Qt::NoButton, Qt::LeftButton);
    QVERIFY(!drawnBounds(area()->drawing()).isNull());
    QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
    QVERIFY(drawnBounds(area()->drawing()).isNull());
    QCOMPARE(area()->currentPosition(), QPointF(0, 0));
    QVERIFY(area()->hasPicture());
    const QImage picture = testPicture();
    QCOMPARE(area()->composed().copy(picture.rect()), picture);
}

void TestPictureWindow::pickColorCancelledKeepsColour()
{
    m_prompts->setNextColor(kRed);
    m_window->Command4_Click();
    m_prompts->setNextColor(std::nullopt);
    m_window->Command4_Click();
    QCOMPARE(m_window->penColor(), kRed);
    click(area(), {30, 30});
    QCOMPARE(area()->composed().pixelColor(30, 30), kRed);
}

void TestPictureWindow::openPicture()
{
    const QString other = m_dir.filePath(QStringLiteral("other picture.gif"));
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::green);
    QVERIFY(writePicture(small, other, nullptr));
    click(area(), {10, 10});

    m_prompts->setNextFileName(other);
    QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown.at(0).kind, FakePrompts::Shown::OpenFile);
    QCOMPARE(m_prompts->shown.at(0).title, QString());
    QCOMPARE(m_prompts->shown.at(0).filter, QStringLiteral("Gif File|*.gif|Bitmap File|*.bmp|Jpg File|*.jpg|All Files|*.*|"));
    QCOMPARE(area()->picture().size(), QSize(40, 30));
    QVERIFY(drawnBounds(area()->drawing()).isNull()); // a new picture replaces the drawing
    QCOMPARE(m_window->windowTitle(), other);
    QCOMPARE(m_window->picturePath(), other);

    // Cancelled: nothing changes.
    m_window->Command1_Click();
    QCOMPARE(m_window->windowTitle(), other);
    QCOMPARE(area()->picture().size(), QSize(40, 30));
}

void TestPictureWindow::openUnreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents"); // null: no such file
    QTest::newRow("missing") << QStringLiteral("gone.jpg") << QByteArray();
    QTest::newRow("not a picture") << QStringLiteral("notes.jpg") << QByteArray("just some text\n");
    QTest::newRow("empty") << QStringLiteral("empty.bmp") << QByteArray("");
}

void TestPictureWindow::openUnreadableFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    if (!contents.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    m_prompts->setNextFileName(path);
    m_window->Command1_Click();

    const QList<FakePrompts::Shown> messages = m_prompts->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).icon, Prompts::Icon::Warning);
    QVERIFY2(messages.at(0).text.contains(QDir::toNativeSeparators(path)), qPrintable(messages.at(0).text));
    // The window goes on with the picture it had.
    QCOMPARE(area()->picture().size(), QSize(300, 200));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Form3"));
    QCOMPARE(m_window->picturePath(), m_picture);
}

void TestPictureWindow::saveAsWritesPictureWithoutDrawing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("tolerance"); // JPEG is lossy
    QTest::newRow("gif") << QStringLiteral("out.gif") << QByteArray("GIF8") << QByteArray("gif") << 0;
    QTest::newRow("bmp") << QStringLiteral("out.bmp") << QByteArray("BM") << QByteArray("bmp") << 0;
    QTest::newRow("jpg") << QStringLiteral("out.jpg") << QByteArray("\xFF\xD8\xFF") << QByteArray("jpeg") << 24;
    QTest::newRow("JPG, upper case") << QStringLiteral("OUT.JPG") << QByteArray("\xFF\xD8\xFF") << QByteArray("jpeg") << 24;
    // Any other or no extension: BMP.
    QTest::newRow("no extension") << QStringLiteral("out") << QByteArray("BM") << QByteArray("bmp") << 0;
    QTest::newRow("other extension") << QStringLiteral("out.png") << QByteArray("BM") << QByteArray("bmp") << 0;
}

void TestPictureWindow::saveAsWritesPictureWithoutDrawing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, magic);
    QFETCH(QByteArray, format);
    QFETCH(int, tolerance);
    const QString target = m_dir.filePath(name);
    QFile::remove(target);

    combo()->setCurrentIndex(6);
    m_window->Combo1_LostFocus();
    m_prompts->setNextColor(kRed);
    m_window->Command4_Click();
    mouse(area(), QEvent::MouseButtonPress, {20, 100}, Qt::LeftButton, Qt::LeftButton);
    mouse(area(), QEvent::MouseMove, {280, 100}, Qt::NoButton, Qt::LeftButton);

    m_prompts->setNextFileName(target);
    QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    QCOMPARE(m_prompts->shown.last().kind, FakePrompts::Shown::SaveFile);
    QCOMPARE(m_prompts->shown.last().filter, QStringLiteral("Gif File|*.gif|Bitmap File|*.bmp|Jpg File|*.jpg"));
    QVERIFY(m_prompts->messages().isEmpty());

    QCOMPARE(header(target, magic.size()), magic);
    QImageReader reader(target);
    QCOMPARE(reader.format(), format);
    const QImage saved = reader.read();
    QCOMPARE(saved.size(), QSize(300, 200));
    for (const QPoint at : {QPoint(60, 100), QPoint(240, 100), QPoint(60, 20)}) {
        const QColor expected = at.x() < 150 ? kBlue : kYellow;
        QVERIFY2(near(saved.pixelColor(at), expected, tolerance),
                 qPrintable(QStringLiteral("%1,%2 is %3").arg(at.x()).arg(at.y()).arg(saved.pixelColor(at).name())));
    }
    // The window still shows the drawing.
    QCOMPARE(area()->composed().pixelColor(60, 100), kRed);
}

void TestPictureWindow::saveAsFailuresAreReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<bool>("message");
    QTest::newRow("missing folder, gif") << QStringLiteral("missing/out.gif") << true << true;
    QTest::newRow("missing folder, bmp") << QStringLiteral("missing/out.bmp") << true << true;
    QTest::newRow("missing folder, jpg") << QStringLiteral("missing/out.jpg") << true << true;
    QTest::newRow("no picture") << QStringLiteral("out.bmp") << false << true;
    QTest::newRow("cancelled") << QString() << true << false;
}

void TestPictureWindow::saveAsFailuresAreReported()
{
    QFETCH(QString, name);
    QFETCH(bool, withPicture);
    QFETCH(bool, message);
    QTemporaryDir target;
    if (!withPicture) {
        m_window->showPicture(target.filePath(QStringLiteral("nothing.jpg")));
        QVERIFY(!area()->hasPicture());
        m_prompts->clear();
    }
    const QString path = name.isEmpty() ? QString() : target.filePath(name);
    m_prompts->setNextFileName(path);
    m_window->Command2_Click();

    const QList<FakePrompts::Shown> messages = m_prompts->messages();
    QCOMPARE(messages.size(), message ? 1 : 0);
    if (message) {
        QCOMPARE(messages.at(0).icon, Prompts::Icon::Warning);
        QVERIFY2(messages.at(0).text.contains(QDir::toNativeSeparators(path)), qPrintable(messages.at(0).text));
    }
    QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TestPictureWindow::background_data()
{
    QTest::addColumn<QString>("source"); // shown, opened, none
    QTest::addColumn<Prompts::Answer>("answer");
    QTest::addColumn<bool>("called");
    QTest::newRow("yes") << QStringLiteral("shown") << Prompts::Answer::Yes << true;
    QTest::newRow("no") << QStringLiteral("shown") << Prompts::Answer::No << false;
    QTest::newRow("yes, opened file") << QStringLiteral("opened") << Prompts::Answer::Yes << true;
    QTest::newRow("no picture") << QStringLiteral("none") << Prompts::Answer::Yes << false;
}

void TestPictureWindow::background()
{
    QFETCH(QString, source);
    QFETCH(Prompts::Answer, answer);
    QFETCH(bool, called);
    QString expected = m_picture;
    if (source == QLatin1String("opened")) {
        expected = m_dir.filePath(QStringLiteral("opened.bmp"));
        QVERIFY(testPicture().save(expected));
        m_prompts->setNextFileName(expected);
        m_window->Command1_Click();
    } else if (source == QLatin1String("none")) {
        m_window->showPicture(m_dir.filePath(QStringLiteral("missing.jpg")));
    }
    m_prompts->clear();
    m_prompts->setNextAnswer(answer);
    QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);

    QCOMPARE(m_prompts->messages().size(), 1);
    const FakePrompts::Shown box = m_prompts->messages().at(0);
    if (source == QLatin1String("none")) {
        QCOMPARE(box.icon, Prompts::Icon::Warning);
    } else {
        QCOMPARE(box.text, QStringLiteral("Do you want to set this picture as background?\rPictures in BMP, JPEG or GIF format can be used"));
        QCOMPARE(box.title, QStringLiteral("Confirm.."));
        QCOMPARE(box.icon, Prompts::Icon::Information);
        QCOMPARE(box.buttons, Prompts::Buttons::YesNo);
    }
    QCOMPARE(m_wallpaper->paths, called ? QStringList{expected} : QStringList());
}

void TestPictureWindow::shortcuts()
{
    QTest::keyClick(m_window, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_prompts->shown.size(), 2);
    QCOMPARE(m_prompts->shown.at(0).kind, FakePrompts::Shown::OpenFile);
    QCOMPARE(m_prompts->shown.at(1).kind, FakePrompts::Shown::SaveFile);

    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(m_window.isNull());
    QVERIFY(openWindow(QString()));
    QTest::keyClick(m_window, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(m_window.isNull());
}

void TestPictureWindow::desktopWallpaper_data()
{
    QTest::addColumn<bool>("portal");
    QTest::newRow("portal") << true;
    QTest::newRow("no portal: GNOME setting") << false;
}

// The real wallpaper layer: the portal's SetWallpaperURI on the session bus, else gsettings.
void TestPictureWindow::desktopWallpaper()
{
    QFETCH(bool, portal);
    if (!m_busStarted)
        QSKIP("dbus-daemon is not available");
    const QString python = QStringLiteral("/usr/bin/python3");
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    QTemporaryDir work;
    const QString picture = work.filePath(QStringLiteral("my picture.bmp"));
    QVERIFY(testPicture().save(picture, "bmp"));
    const QString uri = QStringLiteral("file://") + work.path() + QStringLiteral("/my%20picture.bmp");
    m_wallpaper.reset(); // the desktop's own layer

    QProcess mock;
    const QString log = work.filePath(QStringLiteral("portal.log"));
    if (portal) {
        if (QProcess::execute(python, {"-c", "import dbusmock"}) != 0)
            QSKIP("python3-dbusmock is not available");
        mock.start(python, {"-m", "dbusmock", "--session", "-l", log, "org.freedesktop.portal.Desktop",
                            "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Wallpaper"});
        QVERIFY(mock.waitForStarted());
        QDBusConnection bus = QDBusConnection::sessionBus();
        QTRY_VERIFY2(bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop")),
                     mock.readAllStandardError().constData());
        QDBusMessage add = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddMethod"));
        add << QStringLiteral("org.freedesktop.portal.Wallpaper") << QStringLiteral("SetWallpaperURI")
            << QStringLiteral("ssa{sv}") << QStringLiteral("o")
            << QStringLiteral("ret = dbus.ObjectPath('/org/freedesktop/portal/desktop/request/1_1/t')");
        QCOMPARE(bus.call(add).type(), QDBusMessage::ReplyMessage);
    } else if (gsettings.isEmpty()) {
        QSKIP("gsettings is not available");
    }
    // gsettings writes to a key file of the test's own.
    qputenv("GSETTINGS_BACKEND", "keyfile");
    qputenv("XDG_CONFIG_HOME", work.path().toUtf8());
    const QString keyfile = work.filePath(QStringLiteral("glib-2.0/settings/keyfile"));

    Wallpaper::instance().set(picture);

    auto readAll = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    if (portal) {
        // One call: no parent window, the file's URI, no preview, the desktop background.
        const QString call = QStringLiteral(" SetWallpaperURI \"\" \"%1\" {").arg(uri);
        QTRY_VERIFY2(readAll(log).contains(call), qPrintable(readAll(log)));
        const QString options = readAll(log).section(call, 1).section(u'}', 0, 0);
        QCOMPARE(options.split(QStringLiteral(", ")).size(), 2);
        QVERIFY2(options.contains(QStringLiteral("\"show-preview\": False")), qPrintable(options));
        QVERIFY2(options.contains(QStringLiteral("\"set-on\": \"background\"")), qPrintable(options));
        QVERIFY(!QFile::exists(keyfile));
    } else {
        QTRY_VERIFY2(readAll(keyfile).contains(QStringLiteral("picture-uri='%1'").arg(uri)), qPrintable(readAll(keyfile)));
    }
    qunsetenv("GSETTINGS_BACKEND");
    qunsetenv("XDG_CONFIG_HOME");
    mock.terminate();
    mock.waitForFinished();
}

QTEST_MAIN(TestPictureWindow)
#include "tst_picturewindow.moc"
