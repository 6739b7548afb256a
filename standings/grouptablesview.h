// The eight group tables at once, two to a row, each with its tie-break notes under it.
#pragma once

#include "export/documenttable.h"

#include <QHash>
#include <QWidget>

class GroupTablesView : public QWidget {
    Q_OBJECT
public:
    explicit GroupTablesView(QWidget *parent = nullptr);

    void setGroups(const QList<tournament::GroupTable> &groups);
    const QList<exporting::DocumentTable> &tables() const { return m_tables; }
    // The team whose row holds the point; empty when none.
    QString teamAt(const QPoint &point) const;
    // Where a team's row is drawn; null when it is not.
    QRect rowOf(const QString &team) const;

signals:
    void teamClicked(const QString &team);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRectF cellRect(int index) const;
    // The one font every table is drawn in: the largest that lets the fullest one fit its cell.
    QFont tableFont() const;
    const QHash<QString, QRect> &teamRows() const;

    QList<exporting::DocumentTable> m_tables;
    mutable QHash<QString, QRect> m_rows; // each team's row, for the size they were laid out for
    mutable QSize m_rowsSize;
};
