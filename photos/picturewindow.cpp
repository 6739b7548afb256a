#include "ui/windowsetup.h"
#include "picturewindow.h"

#include "ui/prompts.h"
#include "ui/statusbar.h"
#include "ui/twips.h"
#include "drawingarea.h"
#include "picturefile.h"
#include "wallpaper.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

namespace {

const QString kOpenFilter = QStringLiteral("Gif File|*.gif|Bitmap File|*.bmp|Jpg File|*.jpg|All Files|*.*|");
const QString kSaveFilter = QStringLiteral("Gif File|*.gif|Bitmap File|*.bmp|Jpg File|*.jpg");
const QString kMessageTitle = QStringLiteral("Vantaro 2002");
constexpr int kStatusBarHeight = 375;
constexpr int kCoordinatesPanelWidth = 2400;

// Numbers as single-precision values in their shortest form: 120, 45.5, -3.
QString numberText(qreal value)
{
    float f = float(value);
    if (f == 0.0f)
        f = 0.0f; // no "-0"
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
    resize(twips::px(8025), twips::px(7290));

    createButtons();
    createDrawingArea();
    createPenControls();
    createStatusBar();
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
    // Reaches past the right edge and under the status bar, as laid out.
    m_drawingArea = new DrawingArea(this);
    m_drawingArea->setObjectName(QStringLiteral("Picture1"));
    m_drawingArea->setGeometry(twips::rect(1320, 600, 9000, 6495));
    connect(m_drawingArea, &DrawingArea::pressed, this, &PictureWindow::penDown);
    connect(m_drawingArea, &DrawingArea::moved, this, &PictureWindow::penMove);
}

void PictureWindow::createPenControls()
{
    m_penWidthBox = new QComboBox(this);
    m_penWidthBox->setObjectName(QStringLiteral("Combo1"));
    m_penWidthBox->setEditable(false);
    m_penWidthBox->setGeometry(twips::rect(120, 1320, 975, 315));
    m_penWidthBox->installEventFilter(this);

    m_penWidthLabel = new QLabel(QStringLiteral("Pen Width"), this);
    m_penWidthLabel->setObjectName(QStringLiteral("Label1"));
    m_penWidthLabel->setGeometry(twips::rect(120, 1080, 975, 255));

    m_pickColorButton = new QPushButton(QStringLiteral("Pick Color"), this);
    m_pickColorButton->setObjectName(QStringLiteral("Command4"));
    m_pickColorButton->setGeometry(twips::rect(120, 1800, 975, 375));
    connect(m_pickColorButton, &QPushButton::clicked, this, &PictureWindow::pickColor);

    auto *separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Line1"));
    separator->setFrameStyle(QFrame::HLine | QFrame::Plain);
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
    m_statusBar->setPanelWidthTwips(1, kCoordinatesPanelWidth);
    m_statusBar->raise();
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
}

void PictureWindow::createShortcuts()
{
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this), &QShortcut::activated, this,
            &PictureWindow::openPicture);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            &PictureWindow::savePictureAs);
}

void PictureWindow::orderTabs()
{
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
    m_penWidthBox->setCurrentIndex(-1);
}

void PictureWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int height = twips::px(kStatusBarHeight);
    m_statusBar->setGeometry(0, this->height() - height, width(), height);
}

bool PictureWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Opening the list moves the focus to the pop-up and back; that is not leaving the box.
    if (watched == m_penWidthBox && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        applyPenWidth();
    return QWidget::eventFilter(watched, event);
}

void PictureWindow::reportError(const QString &message)
{
    Prompts::instance().message(this, message, kMessageTitle, Prompts::Icon::Warning);
}

bool PictureWindow::showPicture(const QString &path)
{
    QString error;
    const QImage picture = readPicture(path, &error);
    m_drawingArea->setPicture(picture);
    if (picture.isNull()) {
        m_picturePath.clear();
        m_drawingArea->setNote(error);
        reportError(error);
        return false;
    }
    m_picturePath = QFileInfo(path).absoluteFilePath();
    return true;
}

void PictureWindow::openPicture()
{
    const QString file = Prompts::instance().openFileName(this, QString(), kOpenFilter);
    if (file.isEmpty())
        return;
    // A file that cannot be read leaves the picture shown as it was.
    QString error;
    const QImage picture = readPicture(file, &error);
    if (picture.isNull()) {
        reportError(error);
        return;
    }
    m_drawingArea->setPicture(picture);
    m_picturePath = QFileInfo(file).absoluteFilePath();
    setWindowTitle(file);
}

void PictureWindow::savePictureAs()
{
    const QString file = Prompts::instance().saveFileName(this, QString(), kSaveFilter);
    if (file.isEmpty())
        return;
    // The picture as loaded: the drawing is not part of it.
    QString error;
    if (!writePicture(m_drawingArea->picture(), file, &error))
        reportError(error);
}

void PictureWindow::setAsBackground()
{
    if (m_picturePath.isEmpty()) {
        reportError(QStringLiteral("There is no picture file to set as background."));
        return;
    }
    const auto answer = Prompts::instance().message(
        this, QStringLiteral("Do you want to set this picture as background?") + QLatin1Char('\r')
                  + QStringLiteral("Picture should be with BMP extinsion"),
        QStringLiteral("Confirm.."), Prompts::Icon::Information, Prompts::Buttons::YesNo);
    if (answer != Prompts::Answer::Yes)
        return;
    Wallpaper::instance().set(m_picturePath);
}

void PictureWindow::pickColor()
{
    if (const auto colour = Prompts::instance().color(this, m_penColor))
        m_penColor = *colour;
}

void PictureWindow::clearDrawing()
{
    m_drawingArea->clearDrawing();
}

void PictureWindow::applyPenWidth()
{
    const QString text = m_penWidthBox->currentText();
    if (text.isEmpty())
        return;
    bool ok = false;
    const short width = text.trimmed().toShort(&ok);
    if (ok && width >= 1)
        m_drawingArea->setPenWidth(width);
}

void PictureWindow::penDown(Qt::MouseButton button, const QPointF &pos)
{
    if (button == Qt::RightButton) {
        const QPoint at = (pos + QPointF(m_drawingArea->contentsRect().topLeft())).toPoint();
        m_pictureMenu->popup(m_drawingArea->mapToGlobal(at));
    }
    if (button == Qt::LeftButton) {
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
    }
    m_statusBar->setPanelText(1, coordinatesText(pos));
}
