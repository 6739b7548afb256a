/*
 * Builds and runs the picture window: buttons, a scroll area holding the DrawingArea, pen
 * controls, a status bar, undo and redo actions and a pop-up menu, each placed from twips
 * constants. Mouse signals from the drawing area come back to penDown and penMove, which apply the
 * window's pen colour to each stroke and keep the coordinates panel current. Showing, saving and
 * closing pass through mayDiscardDrawing, and openPicture does too once the file has been read, so
 * a drawing not yet saved is offered for saving before it can be lost. m_picturePath holds the
 * file that matches what is shown, and setAsBackground hands it to Wallpaper.
 */
#include "picturewindow.h"

#include "data/content.h"
#include "data/userfolders.h"
#include "drawingarea.h"
#include "picturefile.h"
#include "picturesave.h"
#include "ui/prompts.h"
#include "ui/statusbar.h"
#include "ui/twips.h"
#include "ui/windowsetup.h"
#include "wallpaper.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>

namespace {

// The designed client area, and where the drawing area starts in it (twips).
constexpr int kWindowWidth = 8025;
constexpr int kWindowHeight = 7290;
// resizeEvent and fitToPicture both use this offset, so changing it moves the area and changes the
// window size fitToPicture asks for.
constexpr int kAreaLeft = 1320;
constexpr int kAreaTop = 600;
// The drawing area's size while it has no picture; it is wider than the window, since 1320 + 9000
// exceeds 8025 twips, so its right part is reached by scrolling.
constexpr int kAreaWidth = 9000;
constexpr int kAreaHeight = 6495;
constexpr int kStatusBarHeight = 375;
// Width of status panel 1, the panel that shows coordinatesText.
constexpr int kCoordinatesPanelWidth = 2400;

// Numbers as single-precision values in their shortest form: 120, 45.5, -3.
QString numberText(qreal value)
{
    float f = float(value);
    // Negative zero compares equal to zero, so this assignment keeps the value and drops only the
    // sign.
    if (f == 0.0f)
        f = 0.0f; // no "-0"
    // 'g' with seven significant digits drops trailing zeros, so 120.0 shows as 120 and 45.5 as
    // 45.5; toUpper turns an exponent's e into E.
    return QString::number(f, 'g', 7).toUpper();
}

} // namespace

QString coordinatesText(const QPointF &pos)
{
    return QStringLiteral("X: %1    Y: %2").arg(numberText(pos.x()), numberText(pos.y()));
}

PictureWindow::PictureWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Form3"));
    setUpSecondaryWindow(this);
    resize(twips::px(kWindowWidth), twips::px(kWindowHeight));

    // The order matters: the undo actions connect to the drawing area and the menu reuses those
    // actions, so both must come after it, and orderTabs needs every focusable widget to exist.
    createButtons();
    createDrawingArea();
    createPenControls();
    createStatusBar();
    createUndoActions();
    createMenu();
    createShortcuts();
    orderTabs();
    fillPenWidthBox();
}

void PictureWindow::createButtons()
{
    auto button = [this](const char *name, const QString &caption, const QString &tip, int left, int top) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        // All three buttons are 1095 × 375 twips and start 1080 twips apart, so neighbouring
        // buttons overlap by 15 twips.
        b->setGeometry(twips::rect(left, top, 1095, 375));
        return b;
    };
    m_openButton = button("Command1", QStringLiteral("Open"), QStringLiteral("Open Picture"), 0, 0);
    m_saveAsButton = button("Command2", QStringLiteral("Save As.."), QStringLiteral("Save Picture As.."), 1080, 0);
    m_backgroundButton = button("Command3", QStringLiteral("Background"), QStringLiteral("Set this picture as background"), 2160, 0);
    connect(m_openButton, &QPushButton::clicked, this, &PictureWindow::openPicture);
    connect(m_saveAsButton, &QPushButton::clicked, this, &PictureWindow::savePictureAs);
    connect(m_backgroundButton, &QPushButton::clicked, this, &PictureWindow::setAsBackground);
}

void PictureWindow::createDrawingArea()
{
    // The area takes its picture's size; the part the window cannot show is scrolled to.
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("PictureScroller"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    // Not resizable, so the drawing area keeps its own size and the scroll bars appear once that
    // size exceeds the visible part.
    m_scrollArea->setWidgetResizable(false);
    m_scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_drawingArea = new DrawingArea;
    m_drawingArea->setObjectName(QStringLiteral("Picture1"));
    m_drawingArea->setAccessibleName(QStringLiteral("Picture"));
    m_drawingArea->setAccessibleDescription(
        QStringLiteral("Draw with the left mouse button; the right button opens the picture menu"));
    // The frame on both sides is subtracted, so the widget including its frame spans exactly
    // kAreaWidth × kAreaHeight twips.
    m_drawingArea->setEmptySize(twips::rect(0, 0, kAreaWidth, kAreaHeight).size()
                                - QSize(2 * m_drawingArea->frameWidth(), 2 * m_drawingArea->frameWidth()));
    m_scrollArea->setWidget(m_drawingArea);
    connect(m_drawingArea, &DrawingArea::pressed, this, &PictureWindow::penDown);
    connect(m_drawingArea, &DrawingArea::moved, this, &PictureWindow::penMove);
}

void PictureWindow::createPenControls()
{
    m_penWidthBox = new QComboBox(this);
    m_penWidthBox->setObjectName(QStringLiteral("Combo1"));
    m_penWidthBox->setEditable(false);
    m_penWidthBox->setGeometry(twips::rect(120, 1320, 975, 315));
    // Filtered so that eventFilter can apply the width when the focus leaves the box.
    m_penWidthBox->installEventFilter(this);

    m_penWidthLabel = new QLabel(QStringLiteral("Pen Width"), this);
    m_penWidthLabel->setObjectName(QStringLiteral("Label1"));
    m_penWidthLabel->setBuddy(m_penWidthBox);
    m_penWidthBox->setAccessibleName(QStringLiteral("Pen Width"));
    m_penWidthLabel->setGeometry(twips::rect(120, 1080, 975, 255));

    m_pickColorButton = new QPushButton(QStringLiteral("Pick Color"), this);
    m_pickColorButton->setObjectName(QStringLiteral("Command4"));
    m_pickColorButton->setGeometry(twips::rect(120, 1800, 975, 375));
    connect(m_pickColorButton, &QPushButton::clicked, this, &PictureWindow::pickColor);

    auto *separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Line1"));
    separator->setFrameStyle(QFrame::HLine | QFrame::Plain);
    // A one-pixel rule across the left column; only its height is given in pixels, so it stays one
    // pixel at any scale.
    separator->setGeometry(twips::px(0), twips::px(2400), twips::px(1200), 1);

    m_clearButton = new QPushButton(QStringLiteral("Clear"), this);
    m_clearButton->setObjectName(QStringLiteral("Command5"));
    m_clearButton->setGeometry(twips::rect(120, 2640, 975, 375));
    connect(m_clearButton, &QPushButton::clicked, this, &PictureWindow::clearDrawing);
}

void PictureWindow::createStatusBar()
{
    m_statusBar = new StatusBar(1, this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 1 is the panel penMove writes the coordinates into.
    m_statusBar->setPanelWidthTwips(1, kCoordinatesPanelWidth);
    m_statusBar->raise();
}

void PictureWindow::createUndoActions()
{
    m_undoAction = new QAction(QStringLiteral("Undo"), this);
    m_undoAction->setObjectName(QStringLiteral("undo"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_redoAction = new QAction(QStringLiteral("Redo"), this);
    m_redoAction->setObjectName(QStringLiteral("redo"));
    // Both usual keys, each once: the platform's Redo is one of them, and a key listed twice is
    // ambiguous and does nothing.
    m_redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Added to the window so their shortcuts work whenever the window is active, not only while
    // the menu is open.
    addAction(m_undoAction);
    addAction(m_redoAction);
    connect(m_undoAction, &QAction::triggered, m_drawingArea, &DrawingArea::undo);
    connect(m_redoAction, &QAction::triggered, m_drawingArea, &DrawingArea::redo);
    connect(m_drawingArea, &DrawingArea::historyChanged, this, &PictureWindow::updateUndoActions);
    // Called once here so both actions start out matching the drawing area's history before any
    // historyChanged arrives.
    updateUndoActions();
}

void PictureWindow::createMenu()
{
    // Never on a menu bar: shown only as a pop-up over the drawing area.
    m_pictureMenu = new QMenu(QStringLiteral("Edit"), this);
    m_pictureMenu->setObjectName(QStringLiteral("edit"));
    QAction *open = m_pictureMenu->addAction(QStringLiteral("Open"), this, &PictureWindow::openPicture);
    open->setObjectName(QStringLiteral("open"));
    QAction *save = m_pictureMenu->addAction(QStringLiteral("Save As.."), this, &PictureWindow::savePictureAs);
    save->setObjectName(QStringLiteral("save"));
    QAction *border = m_pictureMenu->addSeparator();
    border->setObjectName(QStringLiteral("border"));
    QAction *wall = m_pictureMenu->addAction(QStringLiteral("Set As Wallpaper"), this, &PictureWindow::setAsBackground);
    wall->setObjectName(QStringLiteral("wall"));
    m_pictureMenu->addSeparator();
    // The same action objects that carry the shortcuts, so their enabled state in the menu follows
    // updateUndoActions.
    m_pictureMenu->addAction(m_undoAction);
    m_pictureMenu->addAction(m_redoAction);
}

void PictureWindow::createShortcuts()
{
    // Standalone shortcuts, because these commands have buttons but no action that could carry a
    // key.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this), &QShortcut::activated, this,
            &PictureWindow::openPicture);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            &PictureWindow::savePictureAs);
}

void PictureWindow::orderTabs()
{
    // The scroll area takes no focus, so tabbing from the buttons goes straight to the drawing
    // area.
    QWidget::setTabOrder(m_openButton, m_saveAsButton);
    QWidget::setTabOrder(m_saveAsButton, m_backgroundButton);
    QWidget::setTabOrder(m_backgroundButton, m_drawingArea);
    QWidget::setTabOrder(m_drawingArea, m_penWidthBox);
    QWidget::setTabOrder(m_penWidthBox, m_pickColorButton);
    QWidget::setTabOrder(m_pickColorButton, m_clearButton);
}

void PictureWindow::fillPenWidthBox()
{
    for (int width = 1; width <= 7; ++width)
        m_penWidthBox->addItem(QString::number(width));
    // No item is selected, so the box starts blank; applyPenWidth ignores empty text, so the
    // drawing area's pen width stays as it is until the user picks one.
    m_penWidthBox->setCurrentIndex(-1);
}

void PictureWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int statusHeight = twips::px(kStatusBarHeight);
    // The status bar spans the full width along the bottom.
    m_statusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
    const QPoint areaTopLeft(twips::px(kAreaLeft), twips::px(kAreaTop));
    // A QRect built from two corners includes both, hence the - 1 that ends the scroll area at the
    // right edge and one pixel above the status bar.
    m_scrollArea->setGeometry(QRect(areaTopLeft, QPoint(width() - 1, height() - statusHeight - 1)));
}

void PictureWindow::fitToPicture()
{
    // A maximized or full-screen window keeps its size and the picture scrolls instead.
    if (isMaximized() || isFullScreen())
        return;
    const QSize area = m_drawingArea->size();
    // The window size that would show the whole area: with offsets of 88 and 40 px and a 25 px
    // status bar, a 1000 × 800 area asks for 1088 × 865.
    QSize wanted(twips::px(kAreaLeft) + area.width(), twips::px(kAreaTop) + area.height() + twips::px(kStatusBarHeight));
    // Never smaller than the designed window, so a small picture keeps the usual layout.
    wanted = wanted.expandedTo(QSize(twips::px(kWindowWidth), twips::px(kWindowHeight)));
    const QScreen *shownOn = screen();
    if (!shownOn) {
        resize(wanted);
        return;
    }
    // Within the screen, frame included; scroll bars show the rest, and take room of their own.
    const QRect available = shownOn->availableGeometry();
    // Subtracting the frame's extra size gives the largest client size whose frame still fits on
    // the screen.
    const QSize limit = available.size() - (frameGeometry().size() - geometry().size());
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollArea);
    // A height that does not fit brings a vertical scroll bar, which takes width; the width check
    // comes after, so that added width can itself call for the horizontal bar.
    if (wanted.height() > limit.height())
        wanted.rwidth() += bar;
    if (wanted.width() > limit.width())
        wanted.rheight() += bar;
    // Shrunk to the limit in each direction; the scroll bars show the rest.
    resize(wanted.boundedTo(limit));
    // The frame is then moved back onto the screen, right and bottom first and then left and top,
    // so a window as large as the screen keeps its top-left corner visible.
    QRect placed = frameGeometry();
    placed.moveRight(qMin(placed.right(), available.right()));
    placed.moveBottom(qMin(placed.bottom(), available.bottom()));
    placed.moveLeft(qMax(placed.left(), available.left()));
    placed.moveTop(qMax(placed.top(), available.top()));
    if (placed.topLeft() != frameGeometry().topLeft())
        move(placed.topLeft());
}

bool PictureWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Opening the list moves the focus to the pop-up and back; that is not leaving the box.
    if (watched == m_penWidthBox && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        applyPenWidth();
    // The event is never consumed here, so the box still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

void PictureWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open when the user cancels or the save fails.
    if (mayDiscardDrawing())
        event->accept();
    else
        event->ignore();
}

bool PictureWindow::mayDiscardDrawing()
{
    if (!m_drawingArea->hasUnsavedDrawing())
        return true;
    const auto answer = Prompts::instance().message(
        this, QStringLiteral("The drawing on this picture has not been saved.\rDo you want to save it?"),
        content::displayName(), Prompts::Icon::Question, Prompts::Buttons::SaveDiscardCancel);
    // A save that is cancelled or fails returns false, so the caller keeps the drawing.
    if (answer == Prompts::Answer::Save)
        return savePictureAs();
    return answer == Prompts::Answer::Discard;
}

void PictureWindow::reportError(const QString &message)
{
    Prompts::instance().message(this, message, content::displayName(), Prompts::Icon::Warning);
}

PictureWindow::Shown PictureWindow::showPicture(const QString &path)
{
    // Asked before reading, so a cancel keeps both the picture and the drawing even when the file
    // is fine.
    if (!mayDiscardDrawing())
        return Shown::Kept;
    QString error;
    const QImage picture = readPicture(path, &error);
    // Set even when reading failed, so a null picture empties the area and the note below says
    // why.
    m_drawingArea->setPicture(picture);
    if (picture.isNull()) {
        m_picturePath.clear();
        m_drawingArea->setNote(error);
        reportError(error);
        return Shown::Unreadable;
    }
    // Stored absolute, so Background still finds the file if the working folder changes.
    m_picturePath = QFileInfo(path).absoluteFilePath();
    fitToPicture();
    return Shown::Picture;
}

void PictureWindow::openPicture()
{
    const QString file = Prompts::instance().openFileName(this, QString(), pictureOpenFilter(),
                                                          userfolders::startFolder(userfolders::Kind::Pictures));
    if (file.isEmpty())
        return;
    // The folder is remembered even when the file then proves unreadable or the user keeps the
    // drawing.
    userfolders::remember(userfolders::Kind::Pictures, file);
    // A file that cannot be read leaves the picture shown as it was.
    QString error;
    // Read before asking about the drawing, so an unreadable file never costs the user a prompt or
    // the drawing.
    const QImage picture = readPicture(file, &error);
    if (picture.isNull()) {
        reportError(error);
        return;
    }
    if (!mayDiscardDrawing())
        return;
    m_drawingArea->setPicture(picture);
    m_picturePath = QFileInfo(file).absoluteFilePath();
    // Only this path sets the title to the file; showPicture leaves the title as it was.
    setWindowTitle(file);
    fitToPicture();
}

bool PictureWindow::savePictureAs()
{
    // What the window shows: the picture with the drawing on it.
    const QString saved = ::savePictureAs(this, m_drawingArea->pictureWithDrawing());
    if (saved.isEmpty())
        return false;
    // The file now holds exactly what is shown, so Background uses it.
    m_picturePath = saved;
    // Marked saved only after the write succeeded, so a failed save still leaves the drawing
    // protected by the close and open prompts.
    m_drawingArea->markSaved();
    return true;
}

void PictureWindow::setAsBackground()
{
    // Empty before any picture is shown and after showPicture fails, since a file is what the
    // desktop receives.
    if (m_picturePath.isEmpty()) {
        reportError(QStringLiteral("There is no picture file to set as background."));
        return;
    }
    QString text = QStringLiteral("Do you want to set this picture as background?\r"
                                  "BMP, GIF, JPEG and PNG pictures can be used.");
    if (m_drawingArea->hasUnsavedDrawing())
        text += QStringLiteral("\rWhat you drew is not part of the picture file until you save it with Save As..");
    const auto answer = Prompts::instance().message(this, text, QStringLiteral("Confirm.."),
                                                    Prompts::Icon::Information, Prompts::Buttons::YesNo);
    if (answer != Prompts::Answer::Yes)
        return;
    // Re-enabled in the callback once the request has an answer.
    m_backgroundButton->setEnabled(false);
    // The window is passed as the context, and on the non-Windows path the answer is dropped if
    // the context has been destroyed; the callback itself uses this.
    Wallpaper::instance().set(m_picturePath, this, [this](const Wallpaper::Result &result) {
        m_backgroundButton->setEnabled(true);
        if (result.ok)
            Prompts::instance().message(this, QStringLiteral("The picture is now the desktop background."),
                                        QStringLiteral("Confirm.."), Prompts::Icon::Information);
        else
            reportError(result.problem);
    });
}

void PictureWindow::pickColor()
{
    // A cancelled dialog gives no value, so the colour stays as it was.
    if (const auto colour = Prompts::instance().color(this, m_penColor))
        m_penColor = *colour;
}

void PictureWindow::clearDrawing()
{
    m_drawingArea->clearDrawing();
}

void PictureWindow::updateUndoActions()
{
    m_undoAction->setEnabled(m_drawingArea->canUndo());
    m_redoAction->setEnabled(m_drawingArea->canRedo());
}

void PictureWindow::applyPenWidth()
{
    const QString text = m_penWidthBox->currentText();
    if (text.isEmpty())
        return;
    bool ok = false;
    // toShort accepts only a whole number in short's range; together with the lower bound of 1,
    // each of the items 1 to 7 passes.
    const short width = text.trimmed().toShort(&ok);
    if (ok && width >= 1)
        m_drawingArea->setPenWidth(width);
}

void PictureWindow::penDown(Qt::MouseButton button, const QPointF &pos)
{
    if (button == Qt::RightButton) {
        // pos is relative to the contents inside the frame, so the frame offset is added before
        // mapping to screen coordinates for the pop-up.
        const QPoint at = (pos + QPointF(m_drawingArea->contentsRect().topLeft())).toPoint();
        m_pictureMenu->popup(m_drawingArea->mapToGlobal(at));
    }
    if (button == Qt::LeftButton) {
        // The colour is set on each press, so a colour picked since the last stroke takes effect
        // here.
        m_drawingArea->setPenColor(m_penColor);
        m_drawingArea->drawDot(pos);
    }
}

void PictureWindow::penMove(Qt::MouseButtons buttons, const QPointF &pos)
{
    // Exactly the left button: left together with another one does not draw.
    if (buttons == Qt::LeftButton) {
        m_drawingArea->setPenColor(m_penColor);
        m_drawingArea->drawLineTo(pos);
    } else {
        // Any other button state, including none, ends the stroke, so the next left drag starts a
        // new line instead of joining the last point.
        m_drawingArea->endStroke();
    }
    // Updated on every move, whether or not anything is drawn.
    m_statusBar->setPanelText(1, coordinatesText(pos));
}
