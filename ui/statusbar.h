// A status bar of panels whose text, picture and width (in twips) the program sets.
#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QHBoxLayout;

class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(int panels, QWidget *parent = nullptr);

    int panelCount() const { return int(m_panels.size()); }
    // Panels are counted from 1, as the designer numbers them.
    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;
    void setPanelWidthTwips(int panel, int twips);
    int panelWidthTwips(int panel) const;
    void setPanelPicture(int panel, const QPixmap &picture);
    QPixmap panelPicture(int panel) const;
    QLabel *panel(int panel) const;

private:
    QList<QLabel *> m_panels;
    QList<int> m_widths;
};
