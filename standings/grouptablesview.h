// The eight group tables at once, two to a row, each with its tie-break notes under it. The text
// is never smaller than the page's font: when the notes need more room than the page has, the
// tables scroll. Teams through to the round of 16 are shaded, in bold and marked "Q" (the tooltip
// says so), and a screen reader hears the tables as text.
#pragma once

#include "export/documenttable.h"

#include <QScrollArea>

class GroupTablesView : public QScrollArea {
    Q_OBJECT
public:
    explicit GroupTablesView(QWidget *parent = nullptr);

    void setGroups(const QList<tournament::GroupTable> &groups);
    const QList<exporting::DocumentTable> &tables() const { return m_tables; }
    // The font the rows are drawn in.
    QFont shownFont() const;

    // The mark beside a team through to the round of 16, and what it means.
    static QString qualifiedMark();
    static QString qualifiedMarkMeaning();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    class Canvas;
    friend class Canvas;

    // Where table `index` goes on the canvas of `width`, and the height all of it needs.
    QList<QRectF> cells(double width, double height, double *needed) const;
    void fitCanvas();
    void paintTables(QPainter &p, const QRect &area) const;
    void describe();

    QList<exporting::DocumentTable> m_tables;
    Canvas *m_canvas;
};
