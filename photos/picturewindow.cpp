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
    Form_Load();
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
    m_command1 = button("Command1", QStringLiteral("Open"), QStringLiteral("Open Picture"), 0, 0);
    m_command2 = button("Command2", QStringLiteral("Save As.."), QStringLiteral("Save Picture As.."), 1080, 0);
    m_command3 = button("Command3", QStringLiteral("Background"), QStringLiteral("Set this picture as background"), 2160, 0);
    connect(m_command1, &QPushButton::clicked, this, &PictureWindow::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &PictureWindow::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &PictureWindow::Command3_Click);
}

void PictureWindow::createDrawingArea()
{
    // Reaches past the right edge and under the status bar, as laid out.
    m_picture1 = new DrawingArea(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setGeometry(twips::rect(1320, 600, 9000, 6495));
    connect(m_picture1, &DrawingArea::mouseDown, this, &PictureWindow::Picture1_MouseDown);
    connect(m_picture1, &DrawingArea::mouseMove, this, &PictureWindow::Picture1_MouseMove);
}

void PictureWindow::createPenControls()
{
    m_combo1 = new QComboBox(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setEditable(false);
    m_combo1->setGeometry(twips::rect(120, 1320, 975, 315));
    m_combo1->installEventFilter(this);

    m_label1 = new QLabel(QStringLiteral("Pen Width"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(twips::rect(120, 1080, 975, 255));

    m_command4 = new QPushButton(QStringLiteral("Pick Color"), this);
    m_command4->setObjectName(QStringLiteral("Command4"));
    m_command4->setGeometry(twips::rect(120, 1800, 975, 375));
    connect(m_command4, &QPushButton::clicked, this, &PictureWindow::Command4_Click);

    auto *line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameStyle(QFrame::HLine | QFrame::Plain);
    line1->setGeometry(twips::px(0), twips::px(2400), twips::px(1200), 1);

    m_command5 = new QPushButton(QStringLiteral("Clear"), this);
    m_command5->setObjectName(QStringLiteral("Command5"));
    m_command5->setGeometry(twips::rect(120, 2640, 975, 375));
    connect(m_command5, &QPushButton::clicked, this, &PictureWindow::Command5_Click);
}

void PictureWindow::createStatusBar()
{
    m_statusBar1 = new StatusBar(1, this);
    m_statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar1->setPanelWidthTwips(1, kCoordinatesPanelWidth);
    m_statusBar1->raise();
}

void PictureWindow::createMenu()
{
    // Never on a menu bar: shown only as a pop-up over the drawing area.
    m_edit = new QMenu(QStringLiteral("Edit"), this);
    m_edit->setObjectName(QStringLiteral("edit"));
    QAction *open = m_edit->addAction(QStringLiteral("Open"), this, &PictureWindow::Command1_Click);
    open->setObjectName(QStringLiteral("open"));
    QAction *save = m_edit->addAction(QStringLiteral("Save As.."), this, &PictureWindow::Command2_Click);
    save->setObjectName(QStringLiteral("save"));
    QAction *border = m_edit->addSeparator();
    border->setObjectName(QStringLiteral("border"));
    QAction *wall = m_edit->addAction(QStringLiteral("Set As Wallpaper"), this, &PictureWindow::Command3_Click);
    wall->setObjectName(QStringLiteral("wall"));
}

void PictureWindow::createShortcuts()
{
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this), &QShortcut::activated, this,
            &PictureWindow::Command1_Click);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            &PictureWindow::Command2_Click);
}

void PictureWindow::orderTabs()
{
    QWidget::setTabOrder(m_command1, m_command2);
    QWidget::setTabOrder(m_command2, m_command3);
    QWidget::setTabOrder(m_command3, m_picture1);
    QWidget::setTabOrder(m_picture1, m_combo1);
    QWidget::setTabOrder(m_combo1, m_command4);
    QWidget::setTabOrder(m_command4, m_command5);
}

void PictureWindow::Form_Load()
{
    for (int width = 1; width <= 7; ++width)
        m_combo1->addItem(QString::number(width));
    m_combo1->setCurrentIndex(-1);
}

void PictureWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int height = twips::px(kStatusBarHeight);
    m_statusBar1->setGeometry(0, this->height() - height, width(), height);
}

bool PictureWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Opening the list moves the focus to the pop-up and back; that is not leaving the box.
    if (watched == m_combo1 && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        Combo1_LostFocus();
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
    m_picture1->setPicture(picture);
    if (picture.isNull()) {
        m_picturePath.clear();
        m_picture1->setNote(error);
        reportError(error);
        return false;
    }
    m_picturePath = QFileInfo(path).absoluteFilePath();
    return true;
}

void PictureWindow::Command1_Click()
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
    m_picture1->setPicture(picture);
    m_picturePath = QFileInfo(file).absoluteFilePath();
    setWindowTitle(file);
}

void PictureWindow::Command2_Click()
{
    const QString file = Prompts::instance().saveFileName(this, QString(), kSaveFilter);
    if (file.isEmpty())
        return;
    // The picture as loaded: the drawing is not part of it.
    QString error;
    if (!writePicture(m_picture1->picture(), file, &error))
        reportError(error);
}

void PictureWindow::Command3_Click()
{
    if (m_picturePath.isEmpty()) {
        reportError(QStringLiteral("There is no picture file to set as background."));
        return;
    }
    const auto answer = Prompts::instance().message(
        this, QStringLiteral("Do you want to set this picture as background?") + QLatin1Char('\r')
                  + QStringLiteral("Pictures in BMP, JPEG or GIF format can be used"),
        QStringLiteral("Confirm.."), Prompts::Icon::Information, Prompts::Buttons::YesNo);
    if (answer != Prompts::Answer::Yes)
        return;
    Wallpaper::instance().set(m_picturePath);
}

void PictureWindow::Command4_Click()
{
    if (const auto colour = Prompts::instance().color(this, m_penColor))
        m_penColor = *colour;
}

void PictureWindow::Command5_Click()
{
    m_picture1->cls();
}

void PictureWindow::Combo1_LostFocus()
{
    const QString text = m_combo1->currentText();
    if (text.isEmpty())
        return;
    bool ok = false;
    const short width = text.trimmed().toShort(&ok);
    if (ok && width >= 1)
        m_picture1->setDrawWidth(width);
}

void PictureWindow::Picture1_MouseDown(Qt::MouseButton button, const QPointF &pos)
{
    if (button == Qt::RightButton) {
        const QPoint at = (pos + QPointF(m_picture1->contentsRect().topLeft())).toPoint();
        m_edit->popup(m_picture1->mapToGlobal(at));
    }
    if (button == Qt::LeftButton) {
        m_picture1->setForeColor(m_penColor);
        m_picture1->pset(pos);
    }
}

void PictureWindow::Picture1_MouseMove(Qt::MouseButtons buttons, const QPointF &pos)
{
    // Exactly the left button: left together with another one does not draw.
    if (buttons == Qt::LeftButton) {
        m_picture1->setForeColor(m_penColor);
        m_picture1->lineTo(pos);
    }
    m_statusBar1->setPanelText(1, coordinatesText(pos));
}
