// A gallery thumbnail: a picture at its natural size that opens its photo when clicked, or when
// Enter or Space is pressed while it has the focus (shown by a frame around it).
#pragma once

#include <QLabel>

class Thumbnail : public QLabel {
    Q_OBJECT
public:
    explicit Thumbnail(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
};
