// A label that shows a Picture: at its own size it looks as a label with that pixmap, and in a
// scaled window it is drawn from the pixels the screen needs (the picture's twin at display scale
// 2), never an enlarged copy of the small image.
#pragma once

#include "picture.h"

#include <QLabel>

class PictureLabel : public QLabel {
    Q_OBJECT
public:
    explicit PictureLabel(const QString &text = QString(), QWidget *parent = nullptr);

    // Shows the picture; pixmap() holds its own image, as for any label. setText() or clear()
    // replaces it.
    void setPicture(const Picture &picture);
    const Picture &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // Where the picture lies in the label, as a label places its pixmap.
    QRect pictureRect() const;

private:
    Picture m_picture;
};
