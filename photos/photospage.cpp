/*
 * Builds the Photos page: a group box that holds the thumbnails of every gallery page and, at one
 * spot on each side, three stacked Previous and Next buttons. showGalleryPage is the single place
 * that turns pages. It shows the thumbnails whose gallery page matches, sets the stacked buttons
 * from kPagingButtons and then moves focus that was in the gallery. An event filter on the frame
 * turns pages with Page Up and Page Down and moves between thumbnails with the arrow keys.
 * Activating a thumbnail opens the one shared picture window, which is made on first use.
 */
#include "photospage.h"

#include "data/content.h"
#include "data/paths.h"
#include "picturewindow.h"
#include "thumbnail.h"
#include "ui/cursors.h"
#include "ui/formfont.h"
#include "ui/picture.h"
#include "ui/picturebox.h"
#include "ui/twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace {

// Where each thumbnail sits in the gallery frame, in twips.
struct ThumbnailPlace {
    int image;
    int left;
    int top;
};

// Table order is the creation order of the thumbnails, and so their order in m_thumbnails.
// moveFocusAfterTurn gives the focus to a page's first thumbnail in that order, and Qt's default
// tab order follows creation. Each thumbnail's gallery page comes from its content row, not from
// its position here.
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
// Indexes are into m_previousButtons and m_nextButtons, 0 to 2. Page 2, for example, shows
// Previous button 0 and Next button 1, both enabled.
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

// Only a shown button takes the table's enabled flag; a hidden one is left enabled.
void showButton(QPushButton *button, bool shown, bool enabled)
{
    button->setVisible(shown);
    button->setEnabled(!shown || enabled);
}

} // namespace

PhotosPage::PhotosPage(const PageContext &context, QObject *parent)
    : Page(context, parent)
{
    // The frame comes first because thumbnails and buttons are made as its children. The filter is
    // installed once everything exists.
    createFrame();
    createThumbnails();
    createPagingButtons();
    showGalleryPage(1);
    m_frame->installEventFilter(this);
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
    // The flag is set before the loop, so the reading happens once however often the page is
    // shown.
    m_thumbnailsLoaded = true;
    for (const GalleryThumbnail &thumbnail : std::as_const(m_thumbnails)) {
        const Picture picture = Picture::read(thumbnailResource(thumbnail.image));
        thumbnail.widget->setPicture(picture);
        // The thumbnail box is sized from the picture, so a picture that fails to read also sets
        // the box's size.
        thumbnail.widget->resize(picture.size());
    }
}

void PhotosPage::createThumbnails()
{
    const QCursor pointer = handCursor();
    for (const ThumbnailPlace &place : kPlaces) {
        const content::PhotoRow *row = content::findPhoto(place.image);
        auto *thumbnail = new Thumbnail(m_frame);
        thumbnail->setObjectName(QStringLiteral("Image%1").arg(place.image));
        // Without a content row the thumbnail gets gallery page 0, which matches no page, so it is
        // never shown.
        if (row)
            thumbnail->setAccessibleName(QString::fromUtf8(row->caption));
        thumbnail->setAccessibleDescription(QStringLiteral("Opens the photo to look at and draw on"));
        // The picture is read, and the box takes its size, when the page is first shown.
        thumbnail->move(twips::px(place.left), twips::px(place.top));
        thumbnail->setCursor(pointer);
        const int image = place.image;
        // The number is captured by value; the lambda outlives the loop variable.
        connect(thumbnail, &Thumbnail::activated, this, [this, image] { showPhoto(image); });
        m_thumbnails.append({image, row ? row->galleryPage : 0, thumbnail});
    }
}

QPushButton *PhotosPage::createPagingButton(const char *name, const QString &caption, int left)
{
    auto *button = new QPushButton(caption, m_frame);
    button->setObjectName(QLatin1String(name));
    // Every button of a kind gets the same geometry, so the three lie exactly on top of one
    // another.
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
    // Array position is the index kPagingButtons uses, so the order here decides which button each
    // page shows.
    m_previousButtons = {createPagingButton("Command6", previous, kPreviousLeft),
                         createPagingButton("Command7", previous, kPreviousLeft),
                         createPagingButton("Command9", previous, kPreviousLeft)};
    m_nextButtons = {createPagingButton("Command3", next, kNextLeft),
                     createPagingButton("Command5", next, kNextLeft),
                     createPagingButton("Command8", next, kNextLeft)};
    for (QPushButton *button : m_previousButtons)
        button->setAccessibleName(QStringLiteral("Previous photos"));
    for (QPushButton *button : m_nextButtons)
        button->setAccessibleName(QStringLiteral("Next photos"));
    for (QPushButton *button : m_previousButtons)
        connect(button, &QPushButton::clicked, this, &PhotosPage::showPreviousPage);
    for (QPushButton *button : m_nextButtons)
        connect(button, &QPushButton::clicked, this, &PhotosPage::showNextPage);
}

void PhotosPage::showGalleryPage(int galleryPage)
{
    // Out-of-range pages are ignored, so Page Up on page 1 or Page Down on page 4 does nothing.
    if (galleryPage < 1 || galleryPage > kGalleryPages)
        return;
    // The focus is read before anything is hidden, because hiding the focused widget makes Qt move
    // the focus elsewhere.
    QWidget *focusBefore = QApplication::focusWidget();
    m_galleryPage = galleryPage;
    setPagingButtons(galleryPage);
    for (const GalleryThumbnail &thumbnail : std::as_const(m_thumbnails))
        thumbnail.widget->setVisible(thumbnail.galleryPage == galleryPage);
    moveFocusAfterTurn(focusBefore);
}

void PhotosPage::setPagingButtons(int galleryPage)
{
    const PagingButtons &buttons = kPagingButtons[galleryPage - 1];
    for (int i = 0; i < int(m_previousButtons.size()); ++i)
        showButton(m_previousButtons[size_t(i)], i == buttons.previous, buttons.previousEnabled);
    for (int i = 0; i < int(m_nextButtons.size()); ++i)
        showButton(m_nextButtons[size_t(i)], i == buttons.next, buttons.nextEnabled);
}

void PhotosPage::moveFocusAfterTurn(QWidget *focusBefore)
{
    // Focus that was outside the gallery frame is left where it is.
    if (!focusBefore || !m_frame->isAncestorOf(focusBefore))
        return;
    const PagingButtons &buttons = kPagingButtons[m_galleryPage - 1];
    QPushButton *previous = m_previousButtons[size_t(buttons.previous)];
    QPushButton *next = m_nextButtons[size_t(buttons.next)];
    QWidget *target = nullptr;
    // A Previous button keeps the focus on the new Previous, or moves to Next when that one is
    // disabled. Going back to page 1, for example, lands on Next because page 1's Previous is
    // disabled. Next works the same way the other way round.
    if (std::find(m_previousButtons.begin(), m_previousButtons.end(), focusBefore) != m_previousButtons.end())
        target = previous->isEnabled() ? previous : next;
    else if (std::find(m_nextButtons.begin(), m_nextButtons.end(), focusBefore) != m_nextButtons.end())
        target = next->isEnabled() ? next : previous;
    else if (isThumbnail(focusBefore)) {
        for (const GalleryThumbnail &thumbnail : std::as_const(m_thumbnails)) {
            if (thumbnail.galleryPage == m_galleryPage) {
                target = thumbnail.widget;
                break;
            }
        }
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

bool PhotosPage::isThumbnail(const QObject *object) const
{
    return std::any_of(m_thumbnails.cbegin(), m_thumbnails.cend(),
                       [object](const GalleryThumbnail &t) { return t.widget == object; });
}

Thumbnail *PhotosPage::neighbour(const Thumbnail *from, int key) const
{
    const QRect origin = from->geometry();
    const bool sideways = key == Qt::Key_Left || key == Qt::Key_Right;
    Thumbnail *best = nullptr;
    int bestDistance = 0;
    for (const GalleryThumbnail &thumbnail : std::as_const(m_thumbnails)) {
        const QRect place = thumbnail.widget->geometry();
        if (thumbnail.galleryPage != m_galleryPage || thumbnail.widget == from)
            continue;
        // Sideways within the row; up and down to the other row.
        const bool sameRow = place.top() <= origin.bottom() && origin.top() <= place.bottom();
        if (sameRow != sideways)
            continue;
        const int dx = place.center().x() - origin.center().x();
        const int dy = place.center().y() - origin.center().y();
        const bool ahead = (key == Qt::Key_Left && dx < 0) || (key == Qt::Key_Right && dx > 0)
                           || (key == Qt::Key_Up && dy < 0) || (key == Qt::Key_Down && dy > 0);
        // Up and Down add the sideways offset, so the nearest box in the other row wins rather
        // than any box that is merely lower. On a tie the earlier thumbnail in the list stays.
        const int distance = sideways ? qAbs(dx) : qAbs(dx) + qAbs(dy);
        if (ahead && (!best || distance < bestDistance)) {
            best = thumbnail.widget;
            bestDistance = distance;
        }
    }
    return best;
}

bool PhotosPage::eventFilter(QObject *watched, QEvent *event)
{
    // Keys the focused control leaves alone come to the gallery's frame.
    if (watched != m_frame || event->type() != QEvent::KeyPress)
        return Page::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Any modifier other than the keypad's, such as Ctrl+Page Down, leaves the key unhandled.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_PageUp:
        showPreviousPage();
        return true;
    case Qt::Key_PageDown:
        showNextPage();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (QWidget *focus = QApplication::focusWidget(); isThumbnail(focus)) {
            if (Thumbnail *next = neighbour(static_cast<Thumbnail *>(focus), key->key()))
                next->setFocus(Qt::TabFocusReason);
            // An arrow key on a thumbnail is consumed even when no neighbour lies that way, so the
            // focus stays at the edge.
            return true;
        }
        return false;
    default:
        return false;
    }
}

void PhotosPage::showPhoto(int image)
{
    const content::PhotoRow *row = content::findPhoto(image);
    if (!row)
        return;
    // The window has no parent and is made on the first photo; later photos reuse it.
    if (!m_pictureWindow)
        m_pictureWindow = new PictureWindow(nullptr);
    m_pictureWindow->show();
    m_pictureWindow->raise();
    m_pictureWindow->activateWindow();
    // A drawing the user chose to keep keeps its picture and caption.
    if (m_pictureWindow->showPicture(paths::image(QString::fromUtf8(row->file))) != PictureWindow::Shown::Kept)
        m_pictureWindow->setWindowTitle(QString::fromUtf8(row->caption));
}
