#include "grouptablesview.h"

#include "export/tablepainter.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>

namespace {

constexpr int kAcross = 2;
constexpr int kMargin = 4;
constexpr int kGap = 14;

} // namespace

GroupTablesView::GroupTablesView(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setMouseTracking(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void GroupTablesView::setGroups(const QList<tournament::GroupTable> &groups)
{
    m_tables.clear();
    for (const tournament::GroupTable &g : groups) {
        // Compact, so eight fit the page: "Group A" heads the team column in place of a title line.
        exporting::DocumentTable table = exporting::groupTable(g);
        table.columns[1].header = table.title;
        m_tables << table;
    }
    m_rows.clear();
    showLotButtons(groups);
    update();
}

QPushButton *GroupTablesView::lotButton(const QString &group) const
{
    for (int i = 0; i < m_lots.size(); ++i) {
        if (m_lots[i].group == group && !m_lots[i].teams.isEmpty())
            return m_lotButtons[i];
    }
    return nullptr;
}

void GroupTablesView::showLotButtons(const QList<tournament::GroupTable> &groups)
{
    m_lots.clear();
    for (int i = 0; i < groups.size(); ++i) {
        const tournament::GroupTable &g = groups[i];
        // Teams still to be drawn first; once all are drawn, the last lot can be undone.
        Lot lot{g.group, {}, false};
        if (!g.toDraw.isEmpty())
            lot.teams = g.toDraw.first();
        else if (!g.drawn.isEmpty())
            lot = Lot{g.group, g.drawn.last(), true};
        m_lots << lot;
        if (i == m_lotButtons.size()) {
            auto *button = new QPushButton(this);
            connect(button, &QPushButton::clicked, this, [this, i] { lotClicked(i); });
            m_lotButtons << button;
        }
        QPushButton *button = m_lotButtons[i];
        button->setObjectName(QStringLiteral("lotButton") + g.group);
        button->setText(lot.drawn ? QStringLiteral("Undo the lot") : QStringLiteral("Draw lots\u2026"));
        button->setToolTip(lot.drawn ? QStringLiteral("Group %1: forget the order drawn by lot for %2")
                                           .arg(g.group, lot.teams.join(QStringLiteral(", ")))
                                     : QStringLiteral("Group %1: %2 are level on everything; choose their order "
                                                      "as the lot gives it")
                                           .arg(g.group, lot.teams.join(QStringLiteral(", "))));
        button->setVisible(!lot.teams.isEmpty());
    }
    for (qsizetype i = groups.size(); i < m_lotButtons.size(); ++i)
        m_lotButtons[i]->hide();
    placeLotButtons();
}

void GroupTablesView::placeLotButtons()
{
    for (int i = 0; i < m_lotButtons.size() && i < m_tables.size(); ++i) {
        QPushButton *button = m_lotButtons[i];
        button->setFont(font());
        const QSize size = button->sizeHint();
        const QRect cell = cellRect(i).toAlignedRect();
        button->setGeometry(cell.right() - size.width(), cell.bottom() - size.height(), size.width(), size.height());
    }
}

void GroupTablesView::lotClicked(int index)
{
    if (index >= m_lots.size() || m_lots[index].teams.isEmpty())
        return;
    const Lot lot = m_lots[index]; // the signal may change the groups
    if (lot.drawn)
        emit undoLotRequested(lot.group, lot.teams);
    else
        emit drawLotRequested(lot.group, lot.teams);
}

void GroupTablesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLotButtons();
}

QRectF GroupTablesView::cellRect(int index) const
{
    const int down = (int(m_tables.size()) + kAcross - 1) / kAcross;
    const double cellWidth = (width() - 2.0 * kMargin - (kAcross - 1) * kGap) / kAcross;
    const double cellHeight = (height() - 2.0 * kMargin) / qMax(down, 1);
    return QRectF(kMargin + (index % kAcross) * (cellWidth + kGap), kMargin + (index / kAcross) * cellHeight,
                  cellWidth, cellHeight);
}

QFont GroupTablesView::tableFont() const
{
    QFont font = this->font();
    for (int i = 0; i < m_tables.size(); ++i)
        font = exporting::TablePainter::fitFont(m_tables[i], font, const_cast<GroupTablesView *>(this), cellRect(i).size(), false);
    return font;
}

const QHash<QString, QRect> &GroupTablesView::teamRows() const
{
    // Laid out again only when the tables or the size changed.
    if (m_rowsSize == size() && !m_rows.isEmpty())
        return m_rows;
    m_rows.clear();
    m_rowsSize = size();
    const QFont font = tableFont();
    for (int i = 0; i < m_tables.size(); ++i) {
        const QRectF cell = cellRect(i);
        const double rowHeight = exporting::TablePainter(m_tables[i], font, const_cast<GroupTablesView *>(this)).rowHeight();
        for (int r = 0; r < m_tables[i].rows.size(); ++r) {
            // Under the header row; the team column holds the team as its flag.
            const QString team = m_tables[i].rows[r].cells.value(1).flag;
            if (!team.isEmpty())
                m_rows.insert(team, QRectF(cell.left(), cell.top() + rowHeight * (r + 1), cell.width(), rowHeight).toAlignedRect());
        }
    }
    return m_rows;
}

QRect GroupTablesView::rowOf(const QString &team) const
{
    return teamRows().value(team);
}

QString GroupTablesView::teamAt(const QPoint &point) const
{
    const QHash<QString, QRect> &rows = teamRows();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        if (it.value().contains(point))
            return it.key();
    }
    return {};
}

bool GroupTablesView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString team = teamAt(help->pos());
        if (team.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QStringLiteral("Click to show the page of %1.").arg(team), this);
        return true;
    }
    return QWidget::event(event);
}

void GroupTablesView::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(teamAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QWidget::mouseMoveEvent(event);
}

void GroupTablesView::mouseReleaseEvent(QMouseEvent *event)
{
    const QString team = event->button() == Qt::LeftButton ? teamAt(event->position().toPoint()) : QString();
    if (!team.isEmpty())
        emit teamClicked(team);
    QWidget::mouseReleaseEvent(event);
}

void GroupTablesView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QFont font = tableFont();
    for (int i = 0; i < m_tables.size(); ++i) {
        const QRectF cell = cellRect(i);
        const exporting::TablePainter painter(m_tables[i], font, this);
        painter.draw(p, cell.topLeft(), cell.width(), 0, int(m_tables[i].rows.size()), false, true);
    }
}
