#pragma once

#include "ui/page.h"

#include <QPointer>
#include <array>

class PictureWindow;
class QGroupBox;
class QPushButton;
class Thumbnail;

// Photos: the gallery of 36 thumbnails over four gallery pages, with a "<<..Previous" and a
// "Next..>>" button. Each kind of paging button is three buttons stacked on one spot; which of
// them shows, and whether it is enabled, follows from the gallery page shown.
// By keyboard: the thumbnails take the focus, arrow keys move between them, Enter or Space opens
// one, Page Up and Page Down turn the gallery's pages.
class PhotosPage : public Page {
    Q_OBJECT
public:
    static constexpr int kGalleryPages = 4;

    explicit PhotosPage(const PageContext &context, QObject *parent = nullptr);
    ~PhotosPage() override;

    // The picture window, while it is open.
    PictureWindow *pictureWindow() const;
    int galleryPage() const { return m_galleryPage; }

    // Reads the thumbnails the first time the page is shown, keeping start-up light.
    void beforeShow() override;

    // Shows the thumbnails and paging buttons of one gallery page (1 to 4). The focus, when it
    // was in the gallery, goes to the same kind of control on the new page.
    void showGalleryPage(int galleryPage);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct GalleryThumbnail {
        int image; // the N of its object name, Image<N>
        int galleryPage;
        Thumbnail *widget;
    };

    void createFrame();
    void createThumbnails();
    void createPagingButtons();
    QPushButton *createPagingButton(const char *name, const QString &caption, int left);
    void showPreviousPage() { showGalleryPage(m_galleryPage - 1); }
    void showNextPage() { showGalleryPage(m_galleryPage + 1); }
    void setPagingButtons(int galleryPage);
    // Where the focus goes after the page turned, by what had it before.
    void moveFocusAfterTurn(QWidget *focusBefore);
    // The thumbnail an arrow key leads to from `from` on the page shown; null at the edge.
    Thumbnail *neighbour(const Thumbnail *from, int key) const;
    bool isThumbnail(const QObject *object) const;
    // Show photo: the picture window, then its picture, then its caption.
    void showPhoto(int image);

    QGroupBox *m_frame = nullptr;
    QList<GalleryThumbnail> m_thumbnails;
    bool m_thumbnailsLoaded = false;
    std::array<QPushButton *, 3> m_previousButtons{};
    std::array<QPushButton *, 3> m_nextButtons{};
    int m_galleryPage = 1;
    QPointer<PictureWindow> m_pictureWindow;
};
