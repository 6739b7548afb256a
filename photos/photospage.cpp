#include "photospage.h"

#include "data/paths.h"
#include "ui/picturebox.h"
#include "ui/twips.h"
#include "data/content.h"
#include "picturewindow.h"
#include "ui/formfont.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

namespace {

// Where each thumbnail sits in Frame13 (twips) and which handler its click runs.
struct ThumbnailPlace {
    int image;
    int left;
    int top;
    void (PhotosPage::*click)();
};

constexpr ThumbnailPlace kPlaces[] = {
    // gallery page 1
    {1, 480, 360, &PhotosPage::Image1_Click},
    {2, 2400, 360, &PhotosPage::Image2_Click},
    {3, 4560, 360, &PhotosPage::Image3_Click},
    {4, 6360, 360, &PhotosPage::Image4_Click},
    {5, 8400, 360, &PhotosPage::Image5_Click},
    {6, 480, 3000, &PhotosPage::Image6_Click},
    {7, 2400, 3000, &PhotosPage::Image7_Click},
    {8, 4440, 3000, &PhotosPage::Image8_Click},
    {9, 6360, 3000, &PhotosPage::Image9_Click},
    {10, 8280, 3000, &PhotosPage::Image10_Click},
    // gallery page 2
    {11, 480, 360, &PhotosPage::Image11_Click},
    {12, 2400, 360, &PhotosPage::Image12_Click},
    {13, 4440, 360, &PhotosPage::Image13_Click},
    {14, 6240, 360, &PhotosPage::Image14_Click},
    {15, 8400, 360, &PhotosPage::Image15_Click},
    {16, 480, 3000, &PhotosPage::Image16_Click},
    {17, 2520, 3000, &PhotosPage::Image17_Click},
    {18, 4320, 3000, &PhotosPage::Image18_Click},
    {19, 6480, 3000, &PhotosPage::Image19_Click},
    {20, 8280, 3000, &PhotosPage::Image20_Click},
    // gallery page 3
    {29, 480, 960, &PhotosPage::Image29_Click},
    {30, 2880, 960, &PhotosPage::Image30_Click},
    {21, 5280, 960, &PhotosPage::Image21_Click},
    {28, 7920, 960, &PhotosPage::Image28_Click},
    {22, 480, 3000, &PhotosPage::Image22_Click},
    {24, 2880, 3000, &PhotosPage::Image24_Click},
    {27, 5280, 3000, &PhotosPage::Image27_Click},
    {26, 7920, 3000, &PhotosPage::Image26_Click},
    // gallery page 4
    {31, 480, 960, &PhotosPage::Image31_Click},
    {32, 2880, 960, &PhotosPage::Image32_Click},
    {33, 5280, 960, &PhotosPage::Image33_Click},
    {34, 7920, 960, &PhotosPage::Image34_Click},
    {35, 600, 3000, &PhotosPage::Image35_Click},
    {36, 2880, 3000, &PhotosPage::Image36_Click},
    {37, 5400, 3120, &PhotosPage::Image37_Click},
    {39, 8040, 3000, &PhotosPage::Image39_Click},
};

constexpr int kPagingButtonTop = 5760;
constexpr int kPreviousLeft = 480;
constexpr int kNextLeft = 8280;

const QString kPrevious = QStringLiteral("<<..Previous");
const QString kNext = QStringLiteral("Next..>>");

} // namespace

void Thumbnail::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void Thumbnail::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a left press and release over the picture.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

PhotosPage::PhotosPage(const PageContext &context, QObject *parent)
    : Page(context, parent)
{
    createFrame();
    createThumbnails();
    createPagingButtons();
}

PhotosPage::~PhotosPage()
{
    // The picture window has no owner; it does not outlive the main window.
    delete m_form3;
}

PictureWindow *PhotosPage::pictureWindow() const
{
    return m_form3;
}

void PhotosPage::createFrame()
{
    m_frame13 = addToGroup(new QGroupBox(QStringLiteral("Photos"), context().pageArea));
    m_frame13->setObjectName(QStringLiteral("Frame13"));
    m_frame13->setGeometry(twips::rect(120, 0, 10335, 6975));
    QFont font = formfont::sansSerif(12);
    // The bundled face is a bitmap font that offers one small size only; a 12-point caption
    // takes its outline substitute instead.
    font.setStyleStrategy(QFont::ForceOutline);
    m_frame13->setFont(font);
}

QString PhotosPage::thumbnailPath(int image)
{
    return QStringLiteral(":/builtin/thumbs/Image%1.jpg").arg(image);
}

void PhotosPage::beforeShow()
{
    if (m_thumbnailsLoaded)
        return;
    m_thumbnailsLoaded = true;
    for (const auto &[galleryPage, image] : m_thumbnails) {
        const QPixmap picture(thumbnailPath(image->objectName().mid(5).toInt()));
        image->setPixmap(picture);
        image->resize(picture.size());
    }
}

void PhotosPage::createThumbnails()
{
    const QPixmap hand(QStringLiteral(":/builtin/hand.png"));
    const QCursor pointer = hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 5, 0);
    for (const ThumbnailPlace &place : kPlaces) {
        const content::PhotoRow *row = content::findPhoto(place.image);
        auto *image = new Thumbnail(m_frame13);
        image->setObjectName(QStringLiteral("Image%1").arg(place.image));
        // The picture is read, and the box takes its size, when the page is first shown.
        image->move(twips::px(place.left), twips::px(place.top));
        image->setCursor(pointer);
        const int galleryPage = row ? row->galleryPage : 0;
        image->setVisible(galleryPage == 1);
        connect(image, &Thumbnail::clicked, this, place.click);
        m_thumbnails.append({galleryPage, image});
    }
}

QPushButton *PhotosPage::pagingButton(const char *name, const QString &caption, int left)
{
    auto *button = new QPushButton(caption, m_frame13);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(twips::rect(left, kPagingButtonTop, 1455, 615));
    // The frame's large font is for its caption only; buttons keep the usual one.
    QFont font = formfont::sansSerif();
    font.setStyleStrategy(QFont::PreferDefault);
    button->setFont(font);
    return button;
}

void PhotosPage::createPagingButtons()
{
    m_command6 = pagingButton("Command6", kPrevious, kPreviousLeft);
    m_command7 = pagingButton("Command7", kPrevious, kPreviousLeft);
    m_command9 = pagingButton("Command9", kPrevious, kPreviousLeft);
    m_command3 = pagingButton("Command3", kNext, kNextLeft);
    m_command5 = pagingButton("Command5", kNext, kNextLeft);
    m_command8 = pagingButton("Command8", kNext, kNextLeft);
    m_command6->setEnabled(false);
    m_command7->setVisible(false);
    m_command9->setVisible(false);
    m_command5->setVisible(false);
    m_command8->setVisible(false);
    connect(m_command3, &QPushButton::clicked, this, &PhotosPage::Command3_Click);
    connect(m_command5, &QPushButton::clicked, this, &PhotosPage::Command5_Click);
    connect(m_command6, &QPushButton::clicked, this, &PhotosPage::Command6_Click);
    connect(m_command7, &QPushButton::clicked, this, &PhotosPage::Command7_Click);
    connect(m_command8, &QPushButton::clicked, this, &PhotosPage::Command8_Click);
    connect(m_command9, &QPushButton::clicked, this, &PhotosPage::Command9_Click);
}

void PhotosPage::setGalleryPageVisible(int galleryPage, bool visible)
{
    for (const auto &[page, thumbnail] : std::as_const(m_thumbnails)) {
        if (page == galleryPage)
            thumbnail->setVisible(visible);
    }
}

// Next, gallery page 1 -> 2.
void PhotosPage::Command3_Click()
{
    m_command6->setEnabled(true);
    m_command3->setVisible(false);
    m_command5->setVisible(true);
    setGalleryPageVisible(1, false);
    setGalleryPageVisible(2, true);
}

// Previous, gallery page 2 -> 1.
void PhotosPage::Command6_Click()
{
    m_command5->setVisible(false);
    m_command3->setVisible(true);
    m_command3->setEnabled(true);
    m_command6->setEnabled(false);
    setGalleryPageVisible(1, true);
    setGalleryPageVisible(2, false);
}

// Next, gallery page 2 -> 3.
void PhotosPage::Command5_Click()
{
    m_command6->setVisible(false);
    m_command7->setVisible(true);
    m_command5->setVisible(false);
    m_command8->setVisible(true);
    setGalleryPageVisible(2, false);
    setGalleryPageVisible(3, true);
}

// Previous, gallery page 3 -> 2.
void PhotosPage::Command7_Click()
{
    m_command8->setVisible(false);
    m_command3->setVisible(false);
    m_command5->setVisible(true);
    m_command5->setEnabled(true);
    m_command7->setVisible(false);
    m_command6->setVisible(true);
    setGalleryPageVisible(2, true);
    setGalleryPageVisible(3, false);
}

// Next, gallery page 3 -> 4; Next stays visible but disabled on the last page.
void PhotosPage::Command8_Click()
{
    m_command5->setVisible(false);
    m_command7->setVisible(false);
    m_command9->setVisible(true);
    m_command8->setEnabled(false);
    setGalleryPageVisible(4, true);
    setGalleryPageVisible(3, false);
}

// Previous, gallery page 4 -> 3.
void PhotosPage::Command9_Click()
{
    m_command3->setVisible(false);
    m_command5->setVisible(false);
    m_command8->setVisible(true);
    m_command8->setEnabled(true);
    m_command9->setVisible(false);
    m_command7->setVisible(true);
    setGalleryPageVisible(3, true);
    setGalleryPageVisible(4, false);
}

void PhotosPage::showPhoto(int imageNumber)
{
    const content::PhotoRow *row = content::findPhoto(imageNumber);
    if (!row)
        return;
    if (!m_form3)
        m_form3 = new PictureWindow(nullptr);
    m_form3->show();
    m_form3->raise();
    m_form3->activateWindow();
    m_form3->showPicture(paths::image(QString::fromUtf8(row->file)));
    m_form3->setWindowTitle(QString::fromUtf8(row->caption));
}
