// The eight group tables at once, two to a row, each with its tie-break notes under it. A group
// whose teams are level on everything has a button to draw the lot, and once it is drawn the same
// button undoes it.
#pragma once

#include "export/documenttable.h"

#include <QHash>
#include <QWidget>

class QPushButton;

class GroupTablesView : public QWidget {
    Q_OBJECT
public:
    explicit GroupTablesView(QWidget *parent = nullptr);

    void setGroups(const QList<tournament::GroupTable> &groups);
    const QList<exporting::DocumentTable> &tables() const { return m_tables; }
    // The lot button of a group ("A"), null when the group has none.
    QPushButton *lotButton(const QString &group) const;
    // The team whose row holds the point; empty when none.
    QString teamAt(const QPoint &point) const;
    // Where a team's row is drawn; null when it is not.
    QRect rowOf(const QString &team) const;

signals:
    void drawLotRequested(const QString &group, const QStringList &teams);
    void undoLotRequested(const QString &group, const QStringList &teams);
    void teamClicked(const QString &team);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Lot {
        QString group;
        QStringList teams; // level on everything, in name order
        bool drawn = false;
    };
    QRectF cellRect(int index) const;
    void showLotButtons(const QList<tournament::GroupTable> &groups);
    void placeLotButtons();
    void lotClicked(int index);
    // The one font every table is drawn in: the largest that lets the fullest one fit its cell.
    QFont tableFont() const;
    const QHash<QString, QRect> &teamRows() const;

    QList<exporting::DocumentTable> m_tables;
    QList<QPushButton *> m_lotButtons; // one per table, reused: a click may change the groups
    QList<Lot> m_lots;
    mutable QHash<QString, QRect> m_rows; // each team's row, for the size they were laid out for
    mutable QSize m_rowsSize;
};
