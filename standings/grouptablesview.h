// The eight group tables at once, two to a row, each with its tie-break notes under it.
#pragma once

#include "export/documenttable.h"

#include <QWidget>

class GroupTablesView : public QWidget {
    Q_OBJECT
public:
    explicit GroupTablesView(QWidget *parent = nullptr);

    void setGroups(const QList<tournament::GroupTable> &groups);
    const QList<exporting::DocumentTable> &tables() const { return m_tables; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF cellRect(int index) const;

    QList<exporting::DocumentTable> m_tables;
};
