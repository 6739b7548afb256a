// A label that acts as a link: a click, or Enter or Space while it has the focus, reports
// `activated`. It takes the focus by Tab and shows a focus frame then.
#pragma once

#include "picturelabel.h"

class ClickableLabel : public PictureLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void activated();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
};
