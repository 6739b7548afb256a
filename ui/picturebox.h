// A container that draws a picture unscaled from its top-left corner over its background colour.
#pragma once

#include <QPixmap>
#include <QWidget>

// A built-in picture stored as raw 32-bit pixels in the program's resources: no decoding at all.
// A null pixmap when the resource is missing or of another size.
QPixmap builtinRawPicture(const QString &resource, const QSize &size);

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    void clearPicture() { setPicture(QPixmap()); }
    const QPixmap &picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
