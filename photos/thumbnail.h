// A gallery thumbnail: a picture at its natural size that opens its photo when clicked.
#pragma once

#include <QLabel>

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
