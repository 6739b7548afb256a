// Undo and redo of strokes and of Clear, and the question before a drawing not yet saved is lost.
#include "common/drawingtools.h"
#include "common/guitest.h"
#include "common/testsupport.h"
#include "common/userinput.h"
#include "photos/drawingarea.h"
#include "photos/picturewindow.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace drawing;

// Each slot gets a fresh PictureWindow on the same saved picture. init creates the FakePrompts and
// then opens the window, and cleanup deletes them in the opposite order, so no undo history and no
// queued answer carries over to the next slot or data row.
class TestDrawingHistory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void undoAndRedo();
    void undoFromTheMenu();
    void discardAsks_data();
    void discardAsks();
    void nothingToAsk_data();
    void nothingToAsk();

private:
    // Looked up through m_window on every call, so it is only usable while the window still
    // exists.
    DrawingArea *area() const { return m_window->drawingArea(); }

    QTemporaryDir m_dir;
    QString m_picture;
    std::unique_ptr<FakePrompts> m_prompts;
    // QPointer turns null when the window goes away, which the isNull() checks rely on; deleting a
    // null pointer in cleanup does nothing.
    QPointer<PictureWindow> m_window;
};

void TestDrawingHistory::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Written once and reopened by every test. Saves go to other names ("kept drawing.bmp",
    // "saved.png"), so every test starts from the same picture.
    m_picture = m_dir.filePath(QStringLiteral("photo.bmp"));
    QVERIFY(testPicture().save(m_picture));
}

void TestDrawingHistory::init()
{
    m_prompts = std::make_unique<FakePrompts>();
    m_window = openPictureWindow(m_picture);
    QVERIFY(m_window);
}

void TestDrawingHistory::cleanup()
{
    delete m_window;
    m_prompts.reset();
}

void TestDrawingHistory::undoAndRedo()
{
    const QImage untouched = shownInArea(area());
    stroke(area(), {{20, 20}, {120, 20}});
    const QImage oneStroke = shownInArea(area());
    stroke(area(), {{20, 80}, {120, 150}, {200, 60}});
    const QImage twoStrokes = shownInArea(area());
    // Each stroke must change what is shown; otherwise the comparisons below could not tell the
    // states apart.
    QVERIFY(oneStroke != untouched && twoStrokes != oneStroke);
    // The shortcuts that follow are key presses with no target widget given.
    QVERIFY(area()->hasFocus());

    guitest::pressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shownInArea(area()), oneStroke);
    // Undo also restores the pen position to the last point of the first stroke.
    QCOMPARE(area()->currentPosition(), QPointF(120, 20));
    guitest::pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shownInArea(area()), twoStrokes);

    // Clear is undone like a stroke; a new stroke after an undo drops what could be redone.
    QVERIFY(user::clickButton(m_window, QStringLiteral("Command5")));
    QCOMPARE(shownInArea(area()), untouched);
    // The history now holds stroke, stroke, Clear. The first undo reverts the Clear, and the next
    // two undo the strokes.
    guitest::pressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shownInArea(area()), twoStrokes);
    guitest::pressKey(Qt::Key_Z, Qt::ControlModifier);
    guitest::pressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shownInArea(area()), untouched);
    guitest::pressKey(Qt::Key_Z, Qt::ControlModifier); // nothing more to undo
    QCOMPARE(shownInArea(area()), untouched);
    guitest::pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shownInArea(area()), oneStroke);
    // A single click counts as a new stroke. It drops the redoable second stroke.
    click(area(), {250, 180});
    QVERIFY(!area()->canRedo());
    // Only the click is undone, so it formed one history entry of its own.
    guitest::pressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shownInArea(area()), oneStroke);
}

void TestDrawingHistory::undoFromTheMenu()
{
    QMenu *edit = m_window->pictureMenu();
    // Opens the context menu with a right press and release inside the area, clicks the centre of
    // the action, and waits for the menu to close. It returns false if the menu never shows or
    // never closes.
    auto choose = [this, edit](QAction *action) {
        mouse(area(), QEvent::MouseButtonPress, {290, 190}, Qt::RightButton, Qt::RightButton);
        mouse(area(), QEvent::MouseButtonRelease, {290, 190}, Qt::RightButton, Qt::NoButton);
        if (!QTest::qWaitFor([edit] { return edit->isVisible(); }))
            return false;
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->actionGeometry(action).center());
        return QTest::qWaitFor([edit] { return !edit->isVisible(); });
    };
    QAction *undo = m_window->findChild<QAction *>(QStringLiteral("undo"));
    QAction *redo = m_window->findChild<QAction *>(QStringLiteral("redo"));
    QVERIFY(undo && redo && edit->actions().contains(undo) && edit->actions().contains(redo));
    // With an empty history, both actions start disabled.
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());

    const QImage untouched = shownInArea(area());
    stroke(area(), {{10, 10}, {100, 100}});
    QVERIFY(undo->isEnabled() && !redo->isEnabled());
    QVERIFY(choose(undo));
    QCOMPARE(shownInArea(area()), untouched);
    QVERIFY(!undo->isEnabled() && redo->isEnabled());
    QVERIFY(choose(redo));
    QVERIFY(shownInArea(area()) != untouched);
    // The stroke from (10,10) to (100,100) covers x and y from 10 through 100 inclusive, which is
    // 91 pixels each way.
    QVERIFY(drawnBounds(area()->drawing()).contains(QRect(10, 10, 91, 91)));
}

void TestDrawingHistory::discardAsks_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<Prompts::Answer>("answer");
    QTest::addColumn<bool>("gone"); // the drawing (or the window) went

    // Four ways to leave times three answers gives 12 rows. Only Cancel keeps the drawing.
    for (const char *how : {"close box", "Escape", "Ctrl+W", "Open"}) {
        QTest::addRow("%s, Cancel", how) << QString::fromLatin1(how) << Prompts::Answer::Cancel << false;
        QTest::addRow("%s, Discard", how) << QString::fromLatin1(how) << Prompts::Answer::Discard << true;
        QTest::addRow("%s, Save", how) << QString::fromLatin1(how) << Prompts::Answer::Save << true;
    }
}

void TestDrawingHistory::discardAsks()
{
    QFETCH(QString, how);
    QFETCH(Prompts::Answer, answer);
    QFETCH(bool, gone);
    const QString other = m_dir.filePath(QStringLiteral("other.bmp"));
    // At 50×40 it differs from the 300×200 test picture, so the Open rows can tell which picture
    // is shown.
    QVERIFY(testPicture(QSize(50, 40)).save(other));
    const QString saved = m_dir.filePath(QStringLiteral("kept drawing.bmp"));
    // Earlier Save rows write the same name, so the existence check below proves that this row
    // saved it.
    QFile::remove(saved);

    stroke(area(), {{20, 100}, {280, 100}});
    // Captured before anything is asked. It is compared with the saved file and with a drawing
    // that is kept.
    const QImage drawn = area()->pictureWithDrawing();
    m_prompts->clear();
    // In the Open, Save rows, both file names are set, with the file to open set first.
    if (how == QLatin1String("Open"))
        m_prompts->setNextFileName(other);
    m_prompts->setNextAnswer(answer);
    if (answer == Prompts::Answer::Save)
        m_prompts->setNextFileName(saved);

    if (how == QLatin1String("close box"))
        m_window->close();
    else if (how == QLatin1String("Escape"))
        guitest::pressKey(Qt::Key_Escape);
    else if (how == QLatin1String("Ctrl+W"))
        guitest::pressKey(Qt::Key_W, Qt::ControlModifier);
    else
        QVERIFY(user::clickButton(m_window, QStringLiteral("Command1")));

    const QList<FakePrompts::Shown> messages = m_prompts->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).text, QStringLiteral("The drawing on this picture has not been saved.\rDo you want to save it?"));
    QCOMPARE(messages.at(0).buttons, Prompts::Buttons::SaveDiscardCancel);
    QCOMPARE(QFileInfo::exists(saved), answer == Prompts::Answer::Save);
    if (answer == Prompts::Answer::Save)
        QCOMPARE(largestDifference(QImage(saved), drawn), 0);
    if (how == QLatin1String("Open")) {
        QVERIFY(m_window);
        // Open keeps the window. Discard and Save show the other picture with no drawing, while
        // Cancel keeps the original picture and its drawing.
        QCOMPARE(area()->picture().size(), gone ? QSize(50, 40) : QSize(300, 200));
        QCOMPARE(area()->hasDrawing(), !gone);
    } else {
        // QTRY_ retries while events run, so a window that goes away a little later still counts.
        QTRY_COMPARE(m_window.isNull(), gone);
        if (!gone)
            QCOMPARE(area()->pictureWithDrawing(), drawn);
    }
}

void TestDrawingHistory::nothingToAsk_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("nothing drawn") << QString();
    QTest::newRow("cleared") << QStringLiteral("clear");
    QTest::newRow("undone") << QStringLiteral("undo");
    QTest::newRow("saved") << QStringLiteral("save");
}

void TestDrawingHistory::nothingToAsk()
{
    QFETCH(QString, before);
    // Every row except "nothing drawn" draws a stroke first.
    if (!before.isEmpty())
        stroke(area(), {{20, 20}, {60, 60}});
    if (before == QLatin1String("clear"))
        QVERIFY(user::clickButton(m_window, QStringLiteral("Command5")));
    if (before == QLatin1String("undo"))
        guitest::pressKey(Qt::Key_Z, Qt::ControlModifier);
    if (before == QLatin1String("save")) {
        m_prompts->setNextFileName(m_dir.filePath(QStringLiteral("saved.png")));
        guitest::pressKey(Qt::Key_S, Qt::ControlModifier);
    }
    // Cleared here so that only what Escape brings up is counted, not anything shown while saving.
    m_prompts->clear();
    guitest::pressKey(Qt::Key_Escape);
    QTRY_VERIFY(m_window.isNull());
    QCOMPARE(m_prompts->messages().size(), 0);
}

QTEST_MAIN(TestDrawingHistory)
#include "tst_drawinghistory.moc"
