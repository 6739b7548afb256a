#include "bracketview.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

using namespace tournament;

BracketView::BracketView(QWidget *parent)
    : QWidget(parent)
    , m_picture(std::make_unique<exporting::BracketPicture>(m_bracket))
{
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void BracketView::setBracket(const Bracket &bracket)
{
    m_bracket = bracket;
    m_picture = std::make_unique<exporting::BracketPicture>(m_bracket);
    update();
}

QRect BracketView::boxOf(int match) const
{
    const QRectF box = m_picture->boxOf(match);
    if (box.isNull())
        return {};
    return exporting::BracketPicture::transformFor(rect()).mapRect(box).toAlignedRect();
}

int BracketView::matchAt(const QPoint &point) const
{
    bool invertible = false;
    const QTransform toPicture = exporting::BracketPicture::transformFor(rect()).inverted(&invertible);
    return invertible ? m_picture->matchAt(toPicture.map(QPointF(point))) : 0;
}

QString BracketView::teamAt(const QPoint &point) const
{
    bool invertible = false;
    const QTransform toPicture = exporting::BracketPicture::transformFor(rect()).inverted(&invertible);
    return invertible ? m_picture->teamAt(toPicture.map(QPointF(point))) : QString();
}

QString BracketView::toolTipOf(int match) const
{
    const KnockoutMatch *m = m_bracket.match(match);
    if (!m)
        return {};
    QStringList lines{QStringLiteral("Match %1: %2 v %3").arg(m->number).arg(m->first.shown(), m->second.shown())};
    if (m->score)
        lines << QStringLiteral("Result: %1").arg(m->score->text());
    for (const Slot *slot : {&m->first, &m->second}) {
        if (!slot->isKnown() && !slot->reason.isEmpty())
            lines << QStringLiteral("%1: %2").arg(slot->text, slot->reason);
    }
    if (m->winner.isEmpty() && !m->reason.isEmpty() && !isBlankResult(m->result))
        lines << m->reason;
    if (!m->mark.isEmpty())
        lines << m->mark << QStringLiteral("Right-click to keep or clear what was typed.");
    lines << QStringLiteral("Click a team for its page, elsewhere in the box for the Match Summary.");
    return lines.join(u'\n');
}

bool BracketView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString team = teamAt(help->pos());
        const QString tip = team.isEmpty() ? toolTipOf(matchAt(help->pos()))
                                           : QStringLiteral("Click to show the page of %1.").arg(team);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

void BracketView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    m_picture->paint(p, QRectF(rect()));
}

void BracketView::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(matchAt(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void BracketView::contextMenuEvent(QContextMenuEvent *event)
{
    const int match = matchAt(event->pos());
    if (match)
        emit matchMenuRequested(match, event->globalPos());
}

void BracketView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int match = event->button() == Qt::LeftButton ? matchAt(at) : 0;
    const QString team = match ? teamAt(at) : QString();
    if (!team.isEmpty())
        emit teamClicked(team);
    else if (match)
        emit matchClicked(match);
    QWidget::mouseReleaseEvent(event);
}
