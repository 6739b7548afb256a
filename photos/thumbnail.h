// A gallery thumbnail: a picture at its natural size that opens its photo when clicked, or when
// Enter or Space is pressed while it has the focus (shown by a frame around the picture).
#pragma once

#include "ui/clickablelabel.h"

class Thumbnail : public ClickableLabel {
    Q_OBJECT
public:
    explicit Thumbnail(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
