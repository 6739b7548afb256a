// Table model over a DataSource: one column per field, headed by the field name; rows are
// fetched as the view needs them, so a very large table opens at once.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <functional>

class DataSource;

class RecordGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordGridModel(DataSource *source, QObject *parent = nullptr);

    DataSource *source() const { return m_source; }

    void setAllowUpdate(bool on) { m_allowUpdate = on; }
    bool allowUpdate() const { return m_allowUpdate; }
    void setAllowAddNew(bool on);
    bool allowAddNew() const { return m_allowAddNew; }
    void setAllowDelete(bool on) { m_allowDelete = on; }
    bool allowDelete() const { return m_allowDelete; }

    // A read-only column after the fields, its text computed from the row's fields
    // (values are read with source->value(row, source->fieldIndex("Date"))).
    using ComputeText = std::function<QString(const DataSource &source, int row)>;
    void addComputedColumn(const QString &header, ComputeText compute);
    bool isComputedColumn(int column) const;

    // Roles beyond the text and the alignment (a tooltip, a colour, an icon) given by the page
    // that shows the grid, for the source's row and column.
    using CellRole = std::function<QVariant(const DataSource &source, int row, int column, int role)>;
    void setCellRoles(CellRole roles);
    // The page's roles changed: every cell is asked again.
    void cellRolesChanged();

    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;

    // The empty last row offered while adding is allowed.
    bool isAddRow(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

private:
    struct ComputedColumn {
        QString header;
        ComputeText compute;
    };
    int fieldCount() const;

    DataSource *m_source;
    QList<ComputedColumn> m_computed;
    CellRole m_cellRoles;
    bool m_allowUpdate = true;
    bool m_allowAddNew = false;
    bool m_allowDelete = false;
    int m_previousCurrent = -1;
    QHash<int, Qt::Alignment> m_alignment;
};
