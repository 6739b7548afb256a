/*
 * Lays an ExportDocument out over the pages of a paged paint device: the tables first, then the
 * bracket on a landscape page of its own. PageFlow holds the painter, the current body rectangle
 * and a running y position. beginPage draws the title and the page number and resets both, and the
 * table steps move y down as they draw. Tables go either several to a row, each kept whole, or one
 * down the page, split between rows with the header repeated. Page size, margins and orientation
 * are set only when the caller lets it choose pages.
 */
#include "pagedpainter.h"

#include "bracketpicture.h"
#include "tablepainter.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace exporting {

namespace {

constexpr double kTablePoints = 9;

QFont documentFont(double points)
{
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    f.setPointSizeF(points);
    return f;
}

class PageFlow {
public:
    PageFlow(QPagedPaintDevice *device, const ExportDocument &document, bool choosePages)
        : m_device(device)
        , m_document(document)
        , m_choosePages(choosePages)
    {
    }

    bool paint();

private:
    void setOrientation(QPageLayout::Orientation orientation);
    bool beginPage(bool first);
    QRectF body() const { return m_body; }
    // Space left on the page below the current y, in device pixels.
    double remaining() const { return m_body.bottom() - m_y; }
    void paintTables();
    void paintTableRow(const QList<const DocumentTable *> &row);
    void paintSplitTable(const DocumentTable &table);
    void paintBracket(bool first);

    QPagedPaintDevice *m_device;
    const ExportDocument &m_document;
    bool m_choosePages;
    // Begun and ended in paint; every drawing step runs between the two.
    QPainter m_painter;
    QRectF m_body;
    // Current y in the body; beginPage sets it to the body's top.
    double m_y = 0;
    int m_page = 0;
};

bool PageFlow::paint()
{
    // Paper by the locale's territory with 12 mm margins on each side, only when this code may
    // choose the pages.
    if (m_choosePages) {
        m_device->setPageSize(QPageSize(pageSizeFor(QLocale())));
        m_device->setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    }
    const bool tables = !m_document.tables.isEmpty();
    // Set before begin so the first page gets it; landscape when there are no tables (the bracket
    // alone) or the tables are wide.
    setOrientation(!tables || m_document.wideTables ? QPageLayout::Landscape : QPageLayout::Portrait);
    // If the device cannot be begun, nothing is drawn and false is returned.
    if (!m_painter.begin(m_device))
        return false;
    if (tables) {
        beginPage(true);
        paintTables();
    }
    // With no tables the bracket opens the first page itself; otherwise it starts a new one.
    if (m_document.bracket)
        paintBracket(!tables);
    m_painter.end();
    return true;
}

void PageFlow::setOrientation(QPageLayout::Orientation orientation)
{
    if (m_choosePages)
        m_device->setPageOrientation(orientation);
}

bool PageFlow::beginPage(bool first)
{
    // The first page exists once the painter has begun, so only later pages need newPage.
    if (!first && !m_device->newPage())
        return false;
    ++m_page;
    const QRect paint = m_device->pageLayout().paintRectPixels(m_device->logicalDpiX());
    const QRectF page(0, 0, paint.width(), paint.height());
    QPainter &p = m_painter;
    // A header line with the title, the page number at the foot.
    const QFont titleFont = [] { QFont f = documentFont(11); f.setBold(true); return f; }();
    const QFont footFont = documentFont(8);
    // 1.6 line heights leave room below the title and above the page number.
    const double titleHeight = QFontMetricsF(titleFont, m_device).height() * 1.6;
    const double footHeight = QFontMetricsF(footFont, m_device).height() * 1.6;
    p.setFont(titleFont);
    p.setPen(Qt::black);
    p.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight), Qt::AlignLeft | Qt::AlignTop,
               m_document.title);
    p.setFont(footFont);
    p.drawText(QRectF(page.left(), page.bottom() - footHeight, page.width(), footHeight),
               Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Page %1").arg(m_page));
    // The body is the page between the title band and the foot band.
    m_body = page.adjusted(0, titleHeight, 0, -footHeight);
    m_y = m_body.top();
    return true;
}

void PageFlow::paintTables()
{
    if (m_document.tablesAcross > 1) {
        // Chunks of tablesAcross: 8 tables at 3 across give rows of 3, 3 and 2.
        for (int i = 0; i < m_document.tables.size(); i += m_document.tablesAcross) {
            QList<const DocumentTable *> row;
            for (int j = i; j < i + m_document.tablesAcross && j < m_document.tables.size(); ++j)
                row << &m_document.tables[j];
            paintTableRow(row);
        }
        return;
    }
    for (const DocumentTable &t : m_document.tables)
        paintSplitTable(t);
}

// Tables side by side, each whole: a row that does not fit starts a new page.
void PageFlow::paintTableRow(const QList<const DocumentTable *> &row)
{
    const double gap = m_body.width() * 0.04;
    const int across = m_document.tablesAcross;
    // Every column gets the width for the full count across, even in a short last row; a body of
    // 1000 with a gap of 40 at 3 across gives (1000-80)/3 ≈ 306.7.
    const double width = (m_body.width() - gap * (across - 1)) / across;
    const QFont font = documentFont(kTablePoints);
    double height = 0;
    for (const DocumentTable *t : row)
        height = qMax(height, TablePainter(*t, font, m_device).wholeHeight(width));
    // A new page is started only when the row does not fit and y is not already at the body's top;
    // at the top, the row is drawn there whatever its height.
    if (height > remaining() && m_y > m_body.top())
        beginPage(false);
    for (int i = 0; i < row.size(); ++i) {
        const TablePainter painter(*row[i], font, m_device);
        painter.draw(m_painter, QPointF(m_body.left() + i * (width + gap), m_y), width, 0, int(row[i]->rows.size()),
                     true, true);
    }
    // Moves past the tallest table of the row plus one text line of space.
    m_y += height + QFontMetricsF(font, m_device).height();
}

// One table down the page, split between rows with its header row repeated.
void PageFlow::paintSplitTable(const DocumentTable &table)
{
    const QFont font = documentFont(kTablePoints);
    const TablePainter painter(table, font, m_device);
    const double width = m_body.width();
    const int rows = int(table.rows.size());
    // A table that fits a page of its own is never split.
    if (painter.wholeHeight(width) > remaining() && painter.wholeHeight(width) <= m_body.height()
        && m_y > m_body.top())
        beginPage(false);
    int first = 0;
    bool withTitle = true;
    while (true) {
        const double top = withTitle ? painter.titleHeight() : 0;
        // One row height is kept for the header row that is drawn with the rows. With 500 left, a
        // 30 title and rows of 20, (500-30-20)/20 gives 22 rows.
        const int fit = int((remaining() - top - painter.rowHeight()) / painter.rowHeight());
        // At the top of a page at least one row goes on it, whatever the page's size.
        const int count = qMin(rows - first, qMax(fit, m_y <= m_body.top() + top ? 1 : 0));
        const bool last = first + count >= rows;
        // A table with no rows is still drawn once, with its title and header.
        if (count > 0 || rows == 0)
            m_y += painter.draw(m_painter, QPointF(m_body.left(), m_y), width, first, count, withTitle, last);
        first += count;
        if (last)
            break;
        // Continuation pages repeat the header row but not the title.
        beginPage(false);
        withTitle = false;
    }
    // One row height of space after the table.
    m_y += painter.rowHeight();
}

void PageFlow::paintBracket(bool first)
{
    setOrientation(QPageLayout::Landscape);
    beginPage(first);
    BracketPicture(*m_document.bracket).paint(m_painter, m_body);
}

} // namespace

QPageSize::PageSizeId pageSizeFor(const QLocale &locale)
{
    // Countries where Letter is the usual paper.
    static const QLocale::Territory letter[] = {
        QLocale::UnitedStates, QLocale::Canada,      QLocale::Mexico,    QLocale::Chile,
        QLocale::Colombia,     QLocale::Venezuela,   QLocale::Philippines, QLocale::PuertoRico,
        QLocale::CostaRica,    QLocale::Guatemala,   QLocale::Panama,    QLocale::DominicanRepublic,
    };
    // Letter for the territories listed, A4 for any other.
    for (QLocale::Territory t : letter) {
        if (locale.territory() == t)
            return QPageSize::Letter;
    }
    return QPageSize::A4;
}

bool paintDocument(QPagedPaintDevice *device, const ExportDocument &document, bool choosePages)
{
    return PageFlow(device, document, choosePages).paint();
}

} // namespace exporting
