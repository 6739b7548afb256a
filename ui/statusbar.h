// A status bar of panels whose text, picture and width (in twips) the program sets. In a scaled
// window the widths, texts and pictures grow with it.
// A panel is never narrower than its text in the panel's font: the width set is the least it gets.
#pragma once

#include "picture.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
class QHBoxLayout;

class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(int panels, QWidget *parent = nullptr);

    // Panels are counted from 1, left to right.
    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;
    void setPanelWidthTwips(int panel, int twips);
    int panelWidthTwips(int panel) const; // the width set, whatever the text widened it to
    // Drawn at the panel's centre from the pixels the screen needs.
    void setPanelPicture(int panel, const Picture &picture);
    QPixmap panelPicture(int panel) const; // at its own size

    QLabel *panel(int panel) const;

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void fitPanel(int index);
    void showPicture(int index);

    QList<QLabel *> m_panels;
    QList<int> m_widths;
    QList<Picture> m_pictures;
};
