// A container that draws a picture from its top-left corner over its background colour: unscaled
// at the designed size, and growing with the window when the window is scaled.
#pragma once

#include "picture.h"

#include <QPixmap>
#include <QWidget>

// A built-in picture stored as raw 32-bit pixels in the program's resources: no decoding at all.
// A null image when the resource is missing or of another size.
QImage builtinRawImage(const QString &resource, const QSize &size);
QPixmap builtinRawPicture(const QString &resource, const QSize &size);

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const Picture &picture);
    void clearPicture() { setPicture(Picture()); }
    const Picture &picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Picture m_picture;
};
