/*
 * Shows a knockout bracket scaled to the widget, leaving drawing and hit testing to a
 * BracketPicture built from m_bracket. Points from mouse and tooltip events go into picture
 * coordinates through the inverse of transformFor(rect()), and boxes come back the other way. Both
 * directions therefore depend only on the widget's current size. Keyboard focus walks boxOrder,
 * the drawn boxes sorted left to right and then top to bottom. Each focus change refreshes the
 * accessible description. Clicks, keys and right clicks leave the view as matchClicked,
 * teamClicked and matchMenuRequested.
 */
#include "bracketview.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

using namespace tournament;

BracketView::BracketView(QWidget *parent)
    : QWidget(parent)
    , m_picture(std::make_unique<exporting::BracketPicture>(m_bracket))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Knockout bracket"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void BracketView::setBracket(const Bracket &bracket)
{
    m_bracket = bracket;
    // The picture is rebuilt after m_bracket is assigned, so it is made from the new bracket.
    m_picture = std::make_unique<exporting::BracketPicture>(m_bracket);
    // The focus stays on the same match if that match still has a box; otherwise it goes to the
    // first box, or to 0 when no box is drawn.
    focusMatch(m_focused);
    update();
}

QList<int> BracketView::boxOrder() const
{
    QList<int> order;
    for (const KnockoutMatch &m : m_bracket.matches) {
        // Matches without a box in the picture are left out, so the keys never focus an undrawn
        // match.
        if (!m_picture->boxOf(m.number).isNull())
            order << m.number;
    }
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        const QRectF ra = m_picture->boxOf(a);
        const QRectF rb = m_picture->boxOf(b);
        // Boxes with equal left edges sort by top, so one column reads top to bottom; otherwise
        // the leftmost box comes first.
        return qFuzzyCompare(ra.left(), rb.left()) ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    return order;
}

void BracketView::focusMatch(int match)
{
    const QList<int> order = boxOrder();
    m_focused = order.contains(match) ? match : order.value(0);
    // What a screen reader says of the box in the focus.
    setAccessibleDescription(toolTipOf(m_focused));
    update();
}

void BracketView::keyPressEvent(QKeyEvent *event)
{
    const QList<int> order = boxOrder();
    // at is -1 when nothing has the focus or the focused match is no longer drawn. Then the arrow
    // keys do nothing.
    const qsizetype at = order.indexOf(m_focused);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (at > 0)
            focusMatch(order[at - 1]);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (at >= 0 && at + 1 < order.size())
            focusMatch(order[at + 1]);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // 0 means no match has the focus, for example before any bracket is set or when no box is
        // drawn.
        if (m_focused)
            emit matchClicked(m_focused);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void BracketView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Repaints so that the focus frame drawn in paintEvent appears or disappears.
    update();
}

void BracketView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

QRect BracketView::boxOf(int match) const
{
    const QRectF box = m_picture->boxOf(match);
    if (box.isNull())
        return {};
    // Maps the picture's box through the same transform used to paint, then rounds outward to
    // whole pixels.
    return exporting::BracketPicture::transformFor(rect()).mapRect(box).toAlignedRect();
}

int BracketView::matchAt(const QPoint &point) const
{
    bool invertible = false;
    // If the fit transform cannot be inverted, no match is hit and 0 is returned.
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
        // Only a slot whose team is not yet known and which carries a reason adds a line, as the
        // slot's text followed by the reason.
        if (!slot->isKnown() && !slot->reason.isEmpty())
            lines << QStringLiteral("%1: %2").arg(slot->text, slot->reason);
    }
    // The match's own reason is shown only while there is no winner and the result is not blank.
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
        // Over a team name, the tip offers that team's page. Elsewhere it shows the match tip,
        // which is empty when no box is under the point, and that hides any tip.
        const QString tip = team.isEmpty() ? toolTipOf(matchAt(help->pos()))
                                           : QStringLiteral("Click to show the page of %1.").arg(team);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // Returning true consumes the event, so the base class shows no tooltip of its own.
        return true;
    }
    return QWidget::event(event);
}

void BracketView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    m_picture->paint(p, QRectF(rect()));
    if (hasFocus() && m_focused) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        // The frame is drawn 3 pixels beyond each side of the focused box.
        frame.rect = boxOf(m_focused).adjusted(-3, -3, 3, 3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &p, this);
    }
}

void BracketView::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(matchAt(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void BracketView::contextMenuEvent(QContextMenuEvent *event)
{
    const int match = matchAt(event->pos());
    // A right click outside every box is ignored and opens no menu.
    if (match)
        emit matchMenuRequested(match, event->globalPos());
}

void BracketView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Only the left button picks. A team name inside the box takes priority over the match.
    const int match = event->button() == Qt::LeftButton ? matchAt(at) : 0;
    const QString team = match ? teamAt(at) : QString();
    if (!team.isEmpty())
        emit teamClicked(team);
    else if (match)
        emit matchClicked(match);
    QWidget::mouseReleaseEvent(event);
}
