// Draws a DocumentTable with a painter: a title, a header row, rows with flags, notes. The
// Standings page, the PDF writer and printing use it; sizes follow the font given.
#pragma once

#include "documenttable.h"

#include <QFont>
#include <QPainter>

namespace exporting {

class TablePainter {
public:
    // font: the rows' font on the device that will be painted; the title is larger and bold.
    TablePainter(const DocumentTable &table, const QFont &font, QPaintDevice *device);

    double titleHeight() const { return m_titleHeight; }
    double rowHeight() const { return m_rowHeight; } // the header row too
    // Height of the notes wrapped to a width; 0 without notes.
    double notesHeight(double width) const;
    // The title (unless left out), header, every row and the notes.
    double wholeHeight(double width, bool withTitle = true) const;

    // Draws rows [first, first + count) under the header, with the title above when withTitle and
    // the notes under them when withNotes; returns the height used.
    double draw(QPainter &p, const QPointF &topLeft, double width, int first, int count, bool withTitle,
                bool withNotes) const;

private:
    void drawRow(QPainter &p, const QRectF &rect, const QList<TableCell> &cells, bool header) const;
    void drawCell(QPainter &p, const QRectF &rect, const TableCell &cell, bool centred, bool header) const;

    const DocumentTable &m_table;
    QFont m_font;
    QFont m_boldFont;
    QFont m_titleFont;
    QFont m_notesFont;
    QPaintDevice *m_device;
    double m_rowHeight;
    double m_titleHeight;
};

} // namespace exporting
