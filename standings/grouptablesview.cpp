#include "grouptablesview.h"

#include "export/tablepainter.h"

#include <QPainter>

namespace {

constexpr int kAcross = 2;
constexpr int kMargin = 4;
constexpr int kGap = 14;

} // namespace

GroupTablesView::GroupTablesView(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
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
    update();
}

QRectF GroupTablesView::cellRect(int index) const
{
    const int down = (int(m_tables.size()) + kAcross - 1) / kAcross;
    const double cellWidth = (width() - 2.0 * kMargin - (kAcross - 1) * kGap) / kAcross;
    const double cellHeight = (height() - 2.0 * kMargin) / qMax(down, 1);
    return QRectF(kMargin + (index % kAcross) * (cellWidth + kGap), kMargin + (index / kAcross) * cellHeight,
                  cellWidth, cellHeight);
}

void GroupTablesView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // One size for every table: the largest that lets the fullest one fit its cell.
    QFont font = this->font();
    for (int i = 0; i < m_tables.size(); ++i)
        font = exporting::TablePainter::fitFont(m_tables[i], font, this, cellRect(i).size(), false);
    for (int i = 0; i < m_tables.size(); ++i) {
        const QRectF cell = cellRect(i);
        const exporting::TablePainter painter(m_tables[i], font, this);
        painter.draw(p, cell.topLeft(), cell.width(), 0, int(m_tables[i].rows.size()), false, true);
    }
}
