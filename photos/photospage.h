#pragma once

#include "ui/page.h"

#include <QLabel>
#include <QPointer>

class PictureWindow;
class QGroupBox;
class QPushButton;

// A thumbnail of the gallery: a picture at its natural size that reports a click.
class Thumbnail : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

// Photos: the gallery of 36 thumbnails over four gallery pages. Which gallery page is shown is
// held only by which thumbnails and paging buttons are visible and enabled.
class PhotosPage : public Page {
    Q_OBJECT
public:
    explicit PhotosPage(const PageContext &context, QObject *parent = nullptr);
    ~PhotosPage() override;

    // The picture window, while it is open.
    PictureWindow *pictureWindow() const;

    // Reads the thumbnails the first time the page is shown, keeping start-up light.
    void beforeShow() override;

    // Paging buttons: "Next..>>" are Command3, Command5, Command8; "<<..Previous" Command6, Command7, Command9.
    void Command3_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();

    // Thumbnails: each opens its photo in the picture window.
    void Image1_Click() { showPhoto(1); }
    void Image2_Click() { showPhoto(2); }
    void Image3_Click() { showPhoto(3); }
    void Image4_Click() { showPhoto(4); }
    void Image5_Click() { showPhoto(5); }
    void Image6_Click() { showPhoto(6); }
    void Image7_Click() { showPhoto(7); }
    void Image8_Click() { showPhoto(8); }
    void Image9_Click() { showPhoto(9); }
    void Image10_Click() { showPhoto(10); }
    void Image11_Click() { showPhoto(11); }
    void Image12_Click() { showPhoto(12); }
    void Image13_Click() { showPhoto(13); }
    void Image14_Click() { showPhoto(14); }
    void Image15_Click() { showPhoto(15); }
    void Image16_Click() { showPhoto(16); }
    void Image17_Click() { showPhoto(17); }
    void Image18_Click() { showPhoto(18); }
    void Image19_Click() { showPhoto(19); }
    void Image20_Click() { showPhoto(20); }
    void Image21_Click() { showPhoto(21); }
    void Image22_Click() { showPhoto(22); }
    void Image24_Click() { showPhoto(24); }
    void Image26_Click() { showPhoto(26); }
    void Image27_Click() { showPhoto(27); }
    void Image28_Click() { showPhoto(28); }
    void Image29_Click() { showPhoto(29); }
    void Image30_Click() { showPhoto(30); }
    void Image31_Click() { showPhoto(31); }
    void Image32_Click() { showPhoto(32); }
    void Image33_Click() { showPhoto(33); }
    void Image34_Click() { showPhoto(34); }
    void Image35_Click() { showPhoto(35); }
    void Image36_Click() { showPhoto(36); }
    void Image37_Click() { showPhoto(37); }
    void Image39_Click() { showPhoto(39); }

private:
    void createFrame();
    void createThumbnails();
    void createPagingButtons();
    QPushButton *pagingButton(const char *name, const QString &caption, int left);
    // Shows or hides the thumbnails of one gallery page.
    void setGalleryPageVisible(int galleryPage, bool visible);
    // Show photo: the picture window, then its picture, then its caption.
    void showPhoto(int imageNumber);

    QGroupBox *m_frame13 = nullptr;
    QList<QPair<int, Thumbnail *>> m_thumbnails; // gallery page, thumbnail
    bool m_thumbnailsLoaded = false;
    static QString thumbnailPath(int image);
    QPushButton *m_command3 = nullptr;
    QPushButton *m_command5 = nullptr;
    QPushButton *m_command6 = nullptr;
    QPushButton *m_command7 = nullptr;
    QPushButton *m_command8 = nullptr;
    QPushButton *m_command9 = nullptr;
    QPointer<PictureWindow> m_form3;
};
