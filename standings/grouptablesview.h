// The eight group tables at once, two to a row, each with its tie-break notes under it. The text
// is never smaller than the page's font: when the notes need more room than the page has, the
// tables scroll. Teams through to the round of 16 are shaded, in bold and marked "Q" (the tooltip
// says so), and a screen reader hears the tables as text. A click on a team's row asks for its
// page. A group whose teams are level on everything has a button to draw the lot, and once it is
// drawn the same button undoes it.
#pragma once

#include "export/documenttable.h"

#include <QHash>
#include <QScrollArea>

class QPushButton;

class GroupTablesView : public QScrollArea {
    Q_OBJECT
public:
    explicit GroupTablesView(QWidget *parent = nullptr);

    void setGroups(const QList<tournament::GroupTable> &groups);
    const QList<exporting::DocumentTable> &tables() const { return m_tables; }
    // The font the rows are drawn in.
    QFont shownFont() const;
    // The lot button of a group ("A"), null when the group has none.
    QPushButton *lotButton(const QString &group) const;
    // The team whose row holds the point (in the view's coordinates); empty when none.
    QString teamAt(const QPoint &point) const;
    // Where a team's row is drawn, in the view's coordinates; null when it is not.
    QRect rowOf(const QString &team) const;

    // The mark beside a team through to the round of 16, and what it means.
    static QString qualifiedMark();
    static QString qualifiedMarkMeaning();

signals:
    void drawLotRequested(const QString &group, const QStringList &teams);
    void undoLotRequested(const QString &group, const QStringList &teams);
    void teamClicked(const QString &team);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    class Canvas;
    friend class Canvas;
    struct Lot {
        QString group;
        QStringList teams; // level on everything, in name order
        bool drawn = false;
    };

    // Where table `index` goes on the canvas of `width`, and the height all of it needs.
    QList<QRectF> cells(double width, double height, double *needed) const;
    void fitCanvas();
    void paintTables(QPainter &p, const QRect &area) const;
    void describe();
    void showLotButtons(const QList<tournament::GroupTable> &groups);
    void placeLotButtons();
    void lotClicked(int index);
    // Each team's row on the canvas, laid out again when the tables or the canvas size changed.
    const QHash<QString, QRect> &teamRows() const;
    // The team under a point of the canvas.
    QString teamAtCanvas(const QPoint &point) const;

    QList<exporting::DocumentTable> m_tables;
    Canvas *m_canvas;
    QList<QPushButton *> m_lotButtons; // one per table, reused: a click may change the groups
    QList<Lot> m_lots;
    mutable QHash<QString, QRect> m_rows;
    mutable QSize m_rowsSize;
};
