/*
 * Shows the group tables two across in a scroll area. They are sized to fill the view like a page
 * and scroll only when they are too tall. setGroups turns each group into a compact DocumentTable,
 * rebuilds the screen-reader description and the lot buttons, and resizes the canvas. cells() is
 * the single layout rule used by painting, button placement, team hit testing and canvas sizing,
 * so all of them agree for a given size. The inner Canvas paints and handles the mouse by calling
 * back into the view. Team row rectangles are cached per canvas size in m_rows, which setGroups
 * clears.
 */
#include "grouptablesview.h"

#include "export/tablepainter.h"
#include "ui/designscale.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

namespace {

// Number of tables per row of the layout; kMargin surrounds the canvas and kGap separates tables,
// both in pixels.
constexpr int kAcross = 2;
constexpr int kMargin = 4;
constexpr int kGap = 14;
// The position column takes the mark beside the number.
constexpr double kPositionWidth = 0.55;
// Width given to the team column, in the same units as kPositionWidth.
constexpr double kTeamWidth = 2.85;

} // namespace

class GroupTablesView::Canvas : public QWidget {
public:
    // Canvas only forwards to the view; setWidget later moves it under the scroll area's viewport.
    explicit Canvas(GroupTablesView *view)
        : QWidget(view)
        , m_view(view)
    {
        setAutoFillBackground(true);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_view->paintTables(p, rect());
    }
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto *help = static_cast<QHelpEvent *>(event);
            const QString team = m_view->teamAtCanvas(help->pos());
            // Away from a team row, the tip falls back to the view's own tooltip, the
            // qualified-mark legend.
            QToolTip::showText(help->globalPos(),
                               team.isEmpty() ? m_view->toolTip()
                                              : QStringLiteral("Click to show the page of %1.").arg(team),
                               this);
            return true;
        }
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Lot buttons sit in cell corners, and the cells move with the canvas size.
        m_view->placeLotButtons();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        setCursor(m_view->teamAtCanvas(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor
                                                                                : Qt::PointingHandCursor);
        QWidget::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const QString team =
            event->button() == Qt::LeftButton ? m_view->teamAtCanvas(event->position().toPoint()) : QString();
        if (!team.isEmpty())
            emit m_view->teamClicked(team);
        QWidget::mouseReleaseEvent(event);
    }

private:
    GroupTablesView *m_view;
};

GroupTablesView::GroupTablesView(QWidget *parent)
    : QScrollArea(parent)
    , m_canvas(new Canvas(this))
{
    setFrameShape(QFrame::NoFrame);
    // The canvas follows the viewport's width. fitCanvas sets only a minimum height, so tall
    // tables scroll vertically and never horizontally.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::TabFocus);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    viewport()->setAutoFillBackground(true);
    setWidget(m_canvas);
    setAccessibleName(QStringLiteral("Group tables"));
    setToolTip(qualifiedMarkMeaning() + QStringLiteral(" (shaded, in bold)"));
}

QString GroupTablesView::qualifiedMark()
{
    return QStringLiteral("Q");
}

QString GroupTablesView::qualifiedMarkMeaning()
{
    return QStringLiteral("Q: through to the round of 16");
}

QFont GroupTablesView::shownFont() const
{
    return font();
}

void GroupTablesView::setGroups(const QList<tournament::GroupTable> &groups)
{
    m_tables.clear();
    for (const tournament::GroupTable &g : groups) {
        // Compact, so eight fit the page: "Group A" heads the team column in place of a title line.
        exporting::DocumentTable table = exporting::groupTable(g);
        table.columns[1].header = table.title;
        // Only the first two columns are changed, so every table must have at least two.
        table.columns[0].width = kPositionWidth;
        table.columns[1].width = kTeamWidth;
        for (exporting::TableRow &row : table.rows) {
            if (row.marked)
                row.cells[0].text += u' ' + qualifiedMark();
        }
        m_tables << table;
    }
    // Clearing the cache makes teamRows recompute even when the canvas size has not changed.
    m_rows.clear();
    describe();
    showLotButtons(groups);
    fitCanvas();
    m_canvas->update();
}

QPushButton *GroupTablesView::lotButton(const QString &group) const
{
    for (int i = 0; i < m_lots.size(); ++i) {
        // A button is returned only while its lot has teams, that is, only while the button is
        // shown.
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
        // Teams still to be drawn come first. After that the lot offers to undo the last drawn
        // set. With neither, teams stays empty and the button is hidden.
        if (!g.toDraw.isEmpty())
            lot.teams = g.toDraw.first();
        else if (!g.drawn.isEmpty())
            lot = Lot{g.group, g.drawn.last(), true};
        m_lots << lot;
        // Buttons are created only when there are more groups than before, and are reused
        // afterwards. The captured index i keeps pointing at the matching entry because m_lots is
        // rebuilt in group order.
        if (i == m_lotButtons.size()) {
            auto *button = new QPushButton(m_canvas);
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
    // Buttons beyond the current number of groups are hidden, not deleted.
    for (qsizetype i = groups.size(); i < m_lotButtons.size(); ++i)
        m_lotButtons[i]->hide();
    placeLotButtons();
}

void GroupTablesView::placeLotButtons()
{
    // Each button goes in the bottom-right corner of its table's cell, at the canvas's current
    // size.
    const QList<QRectF> places = cells(m_canvas->width(), m_canvas->height(), nullptr);
    for (int i = 0; i < m_lotButtons.size() && i < m_tables.size(); ++i) {
        QPushButton *button = m_lotButtons[i];
        button->setFont(font());
        const QSize size = button->sizeHint();
        const QRect cell = places.value(i).toAlignedRect();
        button->setGeometry(cell.right() - size.width(), cell.bottom() - size.height(), size.width(), size.height());
    }
}

void GroupTablesView::lotClicked(int index)
{
    // An index beyond the current lots, or a lot with no teams, is ignored.
    if (index >= m_lots.size() || m_lots[index].teams.isEmpty())
        return;
    const Lot lot = m_lots[index]; // the signal may change the groups
    if (lot.drawn)
        emit undoLotRequested(lot.group, lot.teams);
    else
        emit drawLotRequested(lot.group, lot.teams);
}

const QHash<QString, QRect> &GroupTablesView::teamRows() const
{
    // The cache is reused only while the canvas keeps its size and the cache holds rows. A view
    // with no team rows recomputes on every call.
    if (m_rowsSize == m_canvas->size() && !m_rows.isEmpty())
        return m_rows;
    m_rows.clear();
    m_rowsSize = m_canvas->size();
    const QList<QRectF> places = cells(m_canvas->width(), m_canvas->height(), nullptr);
    for (int i = 0; i < m_tables.size() && i < places.size(); ++i) {
        const QRectF cell = places[i];
        const double rowHeight = exporting::TablePainter(m_tables[i], font(), m_canvas).rowHeight();
        for (int r = 0; r < m_tables[i].rows.size(); ++r) {
            // Under the header row; the team column holds the team as its flag.
            const QString team = m_tables[i].rows[r].cells.value(1).flag;
            if (!team.isEmpty())
                m_rows.insert(team, QRectF(cell.left(), cell.top() + rowHeight * (r + 1), cell.width(), rowHeight)
                                        .toAlignedRect());
        }
    }
    return m_rows;
}

QString GroupTablesView::teamAtCanvas(const QPoint &point) const
{
    const QHash<QString, QRect> &rows = teamRows();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        if (it.value().contains(point))
            return it.key();
    }
    return {};
}

QString GroupTablesView::teamAt(const QPoint &point) const
{
    // A point in the view's coordinates is mapped into the canvas, which shifts as the view
    // scrolls.
    return teamAtCanvas(m_canvas->mapFrom(this, point));
}

QRect GroupTablesView::rowOf(const QString &team) const
{
    const QRect row = teamRows().value(team);
    // The row is moved back into the view's coordinates; a team with no row gives a null
    // rectangle.
    return row.isNull() ? row : row.translated(m_canvas->mapTo(this, QPoint(0, 0)));
}

QList<QRectF> GroupTablesView::cells(double width, double height, double *needed) const
{
    // As on a page of the designed size: equal rows filling the height, while the tables fit them;
    // else each row as tall as its tables, and the view scrolls.
    const int down = (int(m_tables.size()) + kAcross - 1) / kAcross;
    // With a width of 600: (600 - 8 - 14) / 2 = 289 per cell.
    const double cellWidth = (width - 2.0 * kMargin - (kAcross - 1) * kGap) / kAcross;
    // Each row's equal share of the height; qMax avoids dividing by zero when there are no tables.
    const double equal = (height - 2.0 * kMargin) / qMax(down, 1);
    QList<double> rowHeights(down, 0.0);
    for (int i = 0; i < m_tables.size(); ++i) {
        const exporting::TablePainter painter(m_tables[i], font(), m_canvas);
        // Each row is as tall as its tallest table at the cell width.
        rowHeights[i / kAcross] = qMax(rowHeights[i / kAcross], painter.wholeHeight(cellWidth, false));
    }
    // The page-like layout is used only if every row fits its equal share. One row that is too
    // tall switches all rows to their natural height plus half a gap.
    const bool fits = std::all_of(rowHeights.cbegin(), rowHeights.cend(), [equal](double h) { return h <= equal; });
    QList<QRectF> result;
    double y = kMargin;
    for (int row = 0; row < down; ++row) {
        const double h = fits ? equal : rowHeights[row] + kGap / 2.0;
        for (int col = 0; col < kAcross && row * kAcross + col < m_tables.size(); ++col)
            result << QRectF(kMargin + col * (cellWidth + kGap), y, cellWidth, h);
        y += h;
    }
    // needed is the full canvas height, bottom margin included.
    if (needed)
        *needed = y + kMargin;
    return result;
}

void GroupTablesView::fitCanvas()
{
    double needed = 0;
    // The layout is measured against the viewport to decide whether the canvas must grow past it.
    cells(viewport()->width(), viewport()->height(), &needed);
    // A minimum height of 0 lets the canvas shrink back to the viewport once the tables fit.
    m_canvas->setMinimumHeight(int(std::ceil(needed)) > viewport()->height() ? int(std::ceil(needed)) : 0);
    placeLotButtons();
}

void GroupTablesView::paintTables(QPainter &p, const QRect &area) const
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QList<QRectF> places = cells(area.width(), area.height(), nullptr);
    for (int i = 0; i < m_tables.size() && i < places.size(); ++i) {
        const exporting::TablePainter painter(m_tables[i], font(), m_canvas);
        // Each table is drawn with all of its rows, at its cell's top-left corner and width.
        painter.draw(p, places[i].topLeft(), places[i].width(), 0, int(m_tables[i].rows.size()), false, true);
    }
    // The scroll area holds the focus, but its frame is painted on the canvas, inset by one pixel.
    if (hasFocus()) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = area.adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &p, this);
    }
}

void GroupTablesView::describe()
{
    // The tables as a screen reader says them.
    QStringList groups;
    for (const exporting::DocumentTable &t : std::as_const(m_tables)) {
        QStringList rows;
        for (const exporting::TableRow &row : t.rows) {
            // Speaks the position without the mark, the team, the last cell as points and whether
            // the team is through, as in "1 Team, 7 points, through".
            rows << QStringLiteral("%1 %2, %3 points%4")
                        .arg(row.cells[0].text.section(u' ', 0, 0), row.cells[1].text, row.cells.last().text,
                             row.marked ? QStringLiteral(", through") : QString());
        }
        groups << QStringLiteral("%1: %2.%3").arg(t.title, rows.join(QStringLiteral("; ")),
                                                   t.notes.isEmpty() ? QString() : u' ' + t.notes.join(u' '));
    }
    // The spoken tables end with the meaning of the qualified mark.
    groups << qualifiedMarkMeaning() + u'.';
    setAccessibleDescription(groups.join(u'\n'));
}

void GroupTablesView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fitCanvas();
}

bool GroupTablesView::event(QEvent *event)
{
    // A font or design-scale change alters the table heights, so the canvas is sized again.
    if (event->type() == QEvent::FontChange || event->type() == designscale::changedEvent())
        fitCanvas();
    return QScrollArea::event(event);
}

void GroupTablesView::focusInEvent(QFocusEvent *event)
{
    QScrollArea::focusInEvent(event);
    // The canvas paints the focus frame, so it repaints when the scroll area gains or loses focus.
    m_canvas->update();
}

void GroupTablesView::focusOutEvent(QFocusEvent *event)
{
    QScrollArea::focusOutEvent(event);
    m_canvas->update();
}
