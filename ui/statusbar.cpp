/*
 * A row of sunken label panels, each with a width in twips, an optional picture and text. Setting
 * text, a width or a picture, a scale change and a font change all end in fitPanel or showPicture.
 * These turn the twips width and the picture size into pixels through the design-scale factor, and
 * widen a panel to fit its text. Callers number panels from 1, while m_panels, m_widths and
 * m_pictures are parallel lists indexed from 0 and grown together in the constructor.
 */
#include "statusbar.h"

#include "designscale.h"
#include "formfont.h"
#include "twips.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QtMath>

StatusBar::StatusBar(int panels, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    for (int i = 0; i < panels; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setIndent(3);
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
        m_panels << label;
        m_widths << 1440; // one inch, until the window sets the panel's width
        m_pictures << Picture();
        // This first width ignores the design scale; fitPanel applies the scale once a text, a
        // width or a scale change arrives.
        label->setFixedWidth(twips::px(1440));
    }
    layout->addStretch(1);
    setAutoFillBackground(true);
    // The dialog face, as the panel widths were designed for, whatever the window's own font.
    setFont(formfont::sansSerif());
}

QLabel *StatusBar::panel(int panel) const
{
    // QList::value gives nullptr for an index out of range, so panel 0 or a number past the last
    // one yields nullptr, which each setter checks.
    return m_panels.value(panel - 1);
}

void StatusBar::setPanelText(int panel, const QString &text)
{
    if (QLabel *l = this->panel(panel)) {
        l->setText(text);
        fitPanel(panel - 1);
    }
}

QString StatusBar::panelText(int panel) const
{
    const QLabel *l = this->panel(panel);
    return l ? l->text() : QString();
}

void StatusBar::setPanelWidthTwips(int panel, int tw)
{
    if (this->panel(panel)) {
        m_widths[panel - 1] = tw;
        fitPanel(panel - 1);
    }
}

int StatusBar::panelWidthTwips(int panel) const
{
    return panel >= 1 && panel <= m_widths.size() ? m_widths[panel - 1] : 0;
}

void StatusBar::setPanelPicture(int panel, const Picture &picture)
{
    if (QLabel *l = this->panel(panel)) {
        m_pictures[panel - 1] = picture;
        l->setAlignment(Qt::AlignCenter);
        showPicture(panel - 1);
    }
}

void StatusBar::showPicture(int index)
{
    const Picture &picture = m_pictures.at(index);
    QLabel *label = m_panels.at(index);
    // An empty picture clears the label only when it holds a pixmap, because clear() would also
    // erase any text shown in the panel.
    if (picture.isNull()) {
        if (!label->pixmap().isNull())
            label->clear();
        return;
    }
    // For example, a 16×16 picture at factor 1.5 is drawn at 24×24, rendered for the label's
    // device pixel ratio.
    const QSize size = (QSizeF(picture.size()) * designscale::factor(this)).toSize();
    label->setPixmap(picture.pixmap(size, label->devicePixelRatioF()));
}

QPixmap StatusBar::panelPicture(int panel) const
{
    const int index = panel - 1;
    if (index < 0 || index >= m_pictures.size() || m_pictures[index].isNull())
        return {};
    // The picture's own image is returned unscaled, whatever size the panel shows it at.
    return QPixmap::fromImage(m_pictures[index].image());
}

bool StatusBar::event(QEvent *event)
{
    // The window's scale changed: widths in twips and pictures follow it.
    if (event->type() == designscale::changedEvent()) {
        for (int i = 0; i < m_panels.size(); ++i) {
            showPicture(i);
            fitPanel(i);
        }
    }
    return QWidget::event(event);
}

void StatusBar::changeEvent(QEvent *event)
{
    // The panels take the bar's font: a new font measures the texts anew.
    if (event->type() == QEvent::FontChange) {
        for (int i = 0; i < m_panels.size(); ++i)
            fitPanel(i);
    }
    QWidget::changeEvent(event);
}

void StatusBar::fitPanel(int index)
{
    QLabel *label = m_panels.at(index);
    // For example, 1440 twips is 96 px, and at factor 1.25 that gives 120 px; if the text plus its
    // surroundings needs 130 px, the panel gets 130.
    int width = qRound(twips::px(m_widths.at(index)) * designscale::factor(this));
    const QString text = label->text();
    if (!text.isEmpty()) {
        // Frame and margins around the text, and the indent before it (see QLabel's painting).
        const int around = label->width() - label->contentsRect().width() + 2 * label->margin()
                           + qMax(label->indent(), 0);
        const qreal textWidth = QFontMetricsF(label->font(), label).horizontalAdvance(text);
        // The fractional text advance is rounded up so the text is never cut short by a fraction
        // of a pixel.
        width = qMax(width, qCeil(textWidth) + around);
    }
    label->setFixedWidth(width);
}
