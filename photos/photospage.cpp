#include "photospage.h"

#include "data/content.h"
#include "data/paths.h"
#include "picturewindow.h"
#include "thumbnail.h"
#include "ui/formfont.h"
#include "ui/picturebox.h"
#include "ui/twips.h"

#include <QGroupBox>
#include <QPixmap>
#include <QPushButton>

namespace {

// Where each thumbnail sits in the gallery frame, in twips.
struct ThumbnailPlace {
    int image;
    int left;
    int top;
};

constexpr ThumbnailPlace kPlaces[] = {
    // gallery page 1
    {1, 480, 360}, {2, 2400, 360}, {3, 4560, 360}, {4, 6360, 360}, {5, 8400, 360},
    {6, 480, 3000}, {7, 2400, 3000}, {8, 4440, 3000}, {9, 6360, 3000}, {10, 8280, 3000},
    // gallery page 2
    {11, 480, 360}, {12, 2400, 360}, {13, 4440, 360}, {14, 6240, 360}, {15, 8400, 360},
    {16, 480, 3000}, {17, 2520, 3000}, {18, 4320, 3000}, {19, 6480, 3000}, {20, 8280, 3000},
    // gallery page 3
    {29, 480, 960}, {30, 2880, 960}, {21, 5280, 960}, {28, 7920, 960},
    {22, 480, 3000}, {24, 2880, 3000}, {27, 5280, 3000}, {26, 7920, 3000},
    // gallery page 4
    {31, 480, 960}, {32, 2880, 960}, {33, 5280, 960}, {34, 7920, 960},
    {35, 600, 3000}, {36, 2880, 3000}, {37, 5400, 3120}, {39, 8040, 3000},
};

// Which of the three stacked buttons of each kind a gallery page shows, and whether it is
// enabled. The buttons not shown are hidden and enabled.
struct PagingButtons {
    int previous;
    bool previousEnabled;
    int next;
    bool nextEnabled;
};
constexpr PagingButtons kPagingButtons[PhotosPage::kGalleryPages] = {
    {0, false, 0, true}, // page 1: the first Previous, disabled
    {0, true, 1, true},
    {1, true, 2, true},
    {2, true, 2, false}, // page 4: the last Next, disabled
};

constexpr int kPagingButtonTop = 5760;
constexpr int kPreviousLeft = 480;
constexpr int kNextLeft = 8280;

QString thumbnailResource(int image)
{
    return QStringLiteral(":/builtin/thumbs/Image%1.jpg").arg(image);
}

void showButton(QPushButton *button, bool shown, bool enabled)
{
    button->setVisible(shown);
    button->setEnabled(!shown || enabled);
}

} // namespace

PhotosPage::PhotosPage(const PageContext &context, QObject *parent)
    : Page(context, parent)
{
    createFrame();
    createThumbnails();
    createPagingButtons();
    showGalleryPage(1);
}

PhotosPage::~PhotosPage()
{
    // The picture window has no owner; it does not outlive the main window.
    delete m_pictureWindow;
}

PictureWindow *PhotosPage::pictureWindow() const
{
    return m_pictureWindow;
}

void PhotosPage::createFrame()
{
    m_frame = addToGroup(new QGroupBox(QStringLiteral("Photos"), context().pageArea));
    m_frame->setObjectName(QStringLiteral("Frame13"));
    m_frame->setGeometry(twips::rect(120, 0, 10335, 6975));
    QFont font = formfont::sansSerif(12);
    // The bundled face is a bitmap font that offers one small size only; a 12-point caption
    // takes its outline substitute instead.
    font.setStyleStrategy(QFont::ForceOutline);
    m_frame->setFont(font);
}

void PhotosPage::beforeShow()
{
    if (m_thumbnailsLoaded)
        return;
    m_thumbnailsLoaded = true;
    for (const GalleryThumbnail &thumbnail : std::as_const(m_thumbnails)) {
        const QPixmap picture(thumbnailResource(thumbnail.image));
        thumbnail.widget->setPixmap(picture);
        thumbnail.widget->resize(picture.size());
    }
}

void PhotosPage::createThumbnails()
{
    const QPixmap hand(QStringLiteral(":/builtin/hand.png"));
    const QCursor pointer = hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 5, 0);
    for (const ThumbnailPlace &place : kPlaces) {
        const content::PhotoRow *row = content::findPhoto(place.image);
        auto *thumbnail = new Thumbnail(m_frame);
        thumbnail->setObjectName(QStringLiteral("Image%1").arg(place.image));
        // The picture is read, and the box takes its size, when the page is first shown.
        thumbnail->move(twips::px(place.left), twips::px(place.top));
        thumbnail->setCursor(pointer);
        const int image = place.image;
        connect(thumbnail, &Thumbnail::clicked, this, [this, image] { showPhoto(image); });
        m_thumbnails.append({image, row ? row->galleryPage : 0, thumbnail});
    }
}

QPushButton *PhotosPage::createPagingButton(const char *name, const QString &caption, int left)
{
    auto *button = new QPushButton(caption, m_frame);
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
    const QString previous = QStringLiteral("<<..Previous");
    const QString next = QStringLiteral("Next..>>");
    m_previousButtons = {createPagingButton("Command6", previous, kPreviousLeft),
                         createPagingButton("Command7", previous, kPreviousLeft),
                         createPagingButton("Command9", previous, kPreviousLeft)};
    m_nextButtons = {createPagingButton("Command3", next, kNextLeft),
                     createPagingButton("Command5", next, kNextLeft),
                     createPagingButton("Command8", next, kNextLeft)};
    for (QPushButton *button : m_previousButtons)
        connect(button, &QPushButton::clicked, this, &PhotosPage::showPreviousPage);
    for (QPushButton *button : m_nextButtons)
        connect(button, &QPushButton::clicked, this, &PhotosPage::showNextPage);
}

void PhotosPage::showGalleryPage(int galleryPage)
{
    if (galleryPage < 1 || galleryPage > kGalleryPages)
        return;
    m_galleryPage = galleryPage;
    const PagingButtons &buttons = kPagingButtons[galleryPage - 1];
    for (int i = 0; i < int(m_previousButtons.size()); ++i)
        showButton(m_previousButtons[size_t(i)], i == buttons.previous, buttons.previousEnabled);
    for (int i = 0; i < int(m_nextButtons.size()); ++i)
        showButton(m_nextButtons[size_t(i)], i == buttons.next, buttons.nextEnabled);
    for (const GalleryThumbnail &thumbnail : std::as_const(m_thumbnails))
        thumbnail.widget->setVisible(thumbnail.galleryPage == galleryPage);
}

void PhotosPage::showPhoto(int image)
{
    const content::PhotoRow *row = content::findPhoto(image);
    if (!row)
        return;
    if (!m_pictureWindow)
        m_pictureWindow = new PictureWindow(nullptr);
    m_pictureWindow->show();
    m_pictureWindow->raise();
    m_pictureWindow->activateWindow();
    m_pictureWindow->showPicture(paths::image(QString::fromUtf8(row->file)));
    m_pictureWindow->setWindowTitle(QString::fromUtf8(row->caption));
}
