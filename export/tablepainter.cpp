/*
 * Measures and paints one DocumentTable on a paint device. The constructor derives bold, larger
 * title and italic notes fonts from the given font, and fixes row and title heights on that
 * device. notesHeight and wholeHeight let a caller plan page breaks before painting. draw then
 * paints a title, a header row built from the columns, a slice of rows and the notes. drawRow
 * shares the width among the columns by their relative widths, and drawCell fits a flag and elided
 * text inside each cell.
 */
#include "tablepainter.h"

#include "flags.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace exporting {

namespace {

const QColor kGrid(150, 150, 150);
const QColor kHeaderBackground(225, 230, 240);
const QColor kMarkedBackground(222, 242, 222);
const QColor kNotesColour(70, 70, 70);

// Sums the heights of the lines QTextLayout breaks the text into at the given width; draw uses the
// same measure for each note's rectangle, so its height agrees with notesHeight.
double wrappedHeight(const QString &text, const QFont &font, QPaintDevice *device, double width)
{
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

TablePainter::TablePainter(const DocumentTable &table, const QFont &font, QPaintDevice *device)
    : m_table(table)
    , m_font(font)
    , m_boldFont(font)
    , m_titleFont(font)
    , m_notesFont(font)
    , m_device(device)
{
    m_boldFont.setBold(true);
    m_titleFont.setBold(true);
    m_titleFont.setPointSizeF(font.pointSizeF() * 1.25);
    m_notesFont.setItalic(true);
    // Rows get 45% more than the font's line height; a 20-unit line gives 29-unit rows.
    m_rowHeight = QFontMetricsF(m_font, device).height() * 1.45;
    m_titleHeight = QFontMetricsF(m_titleFont, device).height() * 1.5;
}

double TablePainter::notesHeight(double width) const
{
    double height = 0;
    for (const QString &note : m_table.notes)
        height += wrappedHeight(note, m_notesFont, m_device, width);
    // The quarter-row gap before the notes counts only when the notes take some height.
    return height == 0 ? 0 : height + m_rowHeight * 0.25;
}

double TablePainter::wholeHeight(double width, bool withTitle) const
{
    // The extra row is the header; 10 rows of 29 under a 36 title give 36 + 11 × 29 = 355, before
    // the notes.
    return (withTitle ? m_titleHeight : 0) + m_rowHeight * (m_table.rows.size() + 1) + notesHeight(width);
}

double TablePainter::draw(QPainter &p, const QPointF &topLeft, double width, int first, int count, bool withTitle,
                          bool withNotes) const
{
    p.save();
    double y = topLeft.y();
    if (withTitle) {
        p.setFont(m_titleFont);
        p.setPen(Qt::black);
        p.drawText(QRectF(topLeft.x(), y, width, m_titleHeight), Qt::AlignLeft | Qt::AlignVCenter, m_table.title);
        y += m_titleHeight;
    }
    // Rebuilt on every call and painted above every slice, so each part of a split table has its
    // header.
    QList<TableCell> header;
    for (const TableColumn &c : m_table.columns)
        header << TableCell{c.header, {}, true};
    drawRow(p, QRectF(topLeft.x(), y, width, m_rowHeight), header, true);
    y += m_rowHeight;
    // Clamped so a count running past the end draws just the remaining rows, and a first at or
    // past the end draws none.
    const int last = qMin(int(m_table.rows.size()), first + count);
    for (int i = first; i < last; ++i) {
        const TableRow &row = m_table.rows[i];
        const QRectF rect(topLeft.x(), y, width, m_rowHeight);
        if (row.marked)
            p.fillRect(rect, kMarkedBackground);
        drawRow(p, rect, row.cells, false);
        y += m_rowHeight;
    }
    if (withNotes && !m_table.notes.isEmpty()) {
        y += m_rowHeight * 0.25;
        p.setFont(m_notesFont);
        p.setPen(kNotesColour);
        for (const QString &note : m_table.notes) {
            const double h = wrappedHeight(note, m_notesFont, m_device, width);
            p.drawText(QRectF(topLeft.x(), y, width, h), Qt::AlignLeft | Qt::TextWordWrap, note);
            y += h;
        }
    }
    p.restore();
    // The height includes the title and notes only when they were drawn.
    return y - topLeft.y();
}

void TablePainter::drawRow(QPainter &p, const QRectF &rect, const QList<TableCell> &cells, bool header) const
{
    // Column widths are weights: widths 1 and 3 over a 400-wide row give cells of 100 and 300.
    double total = 0;
    for (const TableColumn &c : m_table.columns)
        total += c.width;
    if (header)
        p.fillRect(rect, kHeaderBackground);
    double x = rect.left();
    for (int i = 0; i < m_table.columns.size(); ++i) {
        const double w = rect.width() * m_table.columns[i].width / total;
        const QRectF cellRect(x, rect.top(), w, rect.height());
        // A row with fewer cells than columns leaves the rest blank; extra cells are never drawn.
        if (i < cells.size())
            drawCell(p, cellRect, cells[i], m_table.columns[i].centred, header);
        x += w;
    }
    // A zero-width pen is a cosmetic hairline, one device pixel at any resolution.
    p.setPen(QPen(kGrid, 0));
    p.drawLine(QLineF(rect.bottomLeft(), rect.bottomRight()));
    // Rows draw only their bottom line, so the header's top line closes the grid.
    if (header)
        p.drawLine(QLineF(rect.topLeft(), rect.topRight()));
}

void TablePainter::drawCell(QPainter &p, const QRectF &rect, const TableCell &cell, bool centred, bool header) const
{
    // A fifth of a row, but at most a tenth of the cell; a 29 row in a 40 cell gives min(5.8, 4) =
    // 4.
    const double pad = qMin(m_rowHeight * 0.2, rect.width() * 0.1);
    QRectF textRect = rect.adjusted(pad, 0, -pad, 0);
    const double h = m_rowHeight * 0.55;
    const QImage flag = flagImageFor(cell.flag, p, QSizeF(h, h));
    if (!flag.isNull()) {
        // The flag keeps its aspect at the fixed height: a 30×20 image at h = 16 is 24 wide.
        const double w = h * flag.width() / flag.height();
        const QRectF flagRect(textRect.left(), rect.center().y() - h / 2, w, h);
        p.drawImage(flagRect, flag);
        p.setPen(QPen(kGrid, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(flagRect);
        // The text starts past the flag and one more padding.
        textRect.setLeft(flagRect.right() + pad);
    }
    const QFont &font = cell.bold || header ? m_boldFont : m_font;
    p.setFont(font);
    p.setPen(Qt::black);
    // Elided so long text ends in an ellipsis instead of running into the next cell.
    const QString shown = QFontMetricsF(font, m_device).elidedText(cell.text, Qt::ElideRight, textRect.width());
    p.drawText(textRect, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, shown);
}

} // namespace exporting
