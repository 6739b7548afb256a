#include "statusbar.h"

#include "twips.h"

#include <QHBoxLayout>
#include <QLabel>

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
        m_widths << 1440; // the designer's default panel width
        label->setFixedWidth(twips::px(1440));
    }
    layout->addStretch(1);
    setAutoFillBackground(true);
}

QLabel *StatusBar::panel(int panel) const
{
    return m_panels.value(panel - 1);
}

void StatusBar::setPanelText(int panel, const QString &text)
{
    if (QLabel *l = this->panel(panel))
        l->setText(text);
}

QString StatusBar::panelText(int panel) const
{
    const QLabel *l = this->panel(panel);
    return l ? l->text() : QString();
}

void StatusBar::setPanelWidthTwips(int panel, int tw)
{
    if (QLabel *l = this->panel(panel)) {
        m_widths[panel - 1] = tw;
        l->setFixedWidth(twips::px(tw));
    }
}

int StatusBar::panelWidthTwips(int panel) const
{
    return panel >= 1 && panel <= m_widths.size() ? m_widths[panel - 1] : 0;
}

void StatusBar::setPanelPicture(int panel, const QPixmap &picture)
{
    if (QLabel *l = this->panel(panel)) {
        l->setPixmap(picture);
        l->setAlignment(Qt::AlignCenter);
    }
}

QPixmap StatusBar::panelPicture(int panel) const
{
    const QLabel *l = this->panel(panel);
    return l ? l->pixmap() : QPixmap();
}
