/*
 * Presents a DataSource's cached rows as a Qt table model. The constructor turns each of the
 * source's row and value signals into the matching begin/end or dataChanged calls, so views stay
 * in step with fetches, inserts, deletes and edits made anywhere. Columns are the source's fields
 * followed by computed columns. Rows are the source's rows plus, while adding is allowed and every
 * row has been fetched, one empty add row at the end. Edits reach the source through setData(),
 * and fetchMore() reads one batch at a time, showing the add row once the last batch arrives.
 */
#include "gridmodel.h"

#include "datasource.h"

RecordGridModel::RecordGridModel(DataSource *source, QObject *parent)
    : QAbstractTableModel(parent)
    , m_source(source)
{
    // A refresh may change rows, fields and the add row all at once, so the whole model is reset
    // rather than patched.
    connect(source, &DataSource::refreshed, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(source, &DataSource::rowsAboutToBeFetched, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(source, &DataSource::rowsFetched, this, [this] { endInsertRows(); });
    connect(source, &DataSource::rowAboutToBeInserted, this,
            [this](int row) {
                // The source's new row takes the add row's index, so the insert is announced one
                // row lower, where a fresh add row now follows it: with 5 rows, addRow() makes
                // source row 5 and the model announces row 6.
                if (m_allowAddNew) { // the add row turns into the new record: no row count change
                    beginInsertRows({}, row + 1, row + 1);
                } else {
                    beginInsertRows({}, row, row);
                }
            });
    connect(source, &DataSource::rowInserted, this, [this] { endInsertRows(); });
    connect(source, &DataSource::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(source, &DataSource::rowRemoved, this, [this] { endRemoveRows(); });
    connect(source, &DataSource::valueChanged, this, [this](int row, int column) {
        const QModelIndex i = index(row, column);
        emit dataChanged(i, i);
        if (!m_computed.isEmpty()) // they are computed from the row's fields
            emit dataChanged(index(row, fieldCount()), index(row, columnCount() - 1));
        // The vertical header shows a pencil while the row has pending edits, so it is asked again
        // after each value change.
        emit headerDataChanged(Qt::Vertical, row, row);
    });
    connect(source, &DataSource::currentChanged, this, [this](int row) {
        // The record selector marks the current row.
        const int previous = m_previousCurrent;
        m_previousCurrent = row;
        // The previous row may have gone since (a refresh or a delete), so it is only repainted
        // while it still exists.
        if (previous >= 0 && previous < rowCount())
            emit headerDataChanged(Qt::Vertical, previous, previous);
        if (row >= 0)
            emit headerDataChanged(Qt::Vertical, row, row);
    });
}

void RecordGridModel::setAllowAddNew(bool on)
{
    if (on == m_allowAddNew)
        return;
    const int row = m_source->rowCount();
    if (on) {
        beginInsertRows({}, row, row);
        m_allowAddNew = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        m_allowAddNew = false;
        endRemoveRows();
    }
}

void RecordGridModel::addComputedColumn(const QString &header, ComputeText compute)
{
    const int column = columnCount();
    // Without fields columnCount() is 0 before and after the append, so no insertion is announced;
    // the column appears when the fields do.
    const bool shown = fieldCount() > 0;
    if (shown)
        beginInsertColumns({}, column, column);
    m_computed.append({header, std::move(compute)});
    if (shown)
        endInsertColumns();
}

int RecordGridModel::fieldCount() const
{
    return int(m_source->fieldNames().size());
}

bool RecordGridModel::isComputedColumn(int column) const
{
    // With 3 fields and 2 computed columns, columns 3 and 4 are computed; with no fields none is.
    return fieldCount() > 0 && column >= fieldCount() && column < columnCount();
}

void RecordGridModel::setCellRoles(CellRole roles)
{
    m_cellRoles = std::move(roles);
    cellRolesChanged();
}

void RecordGridModel::cellRolesChanged()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void RecordGridModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_alignment[column] = alignment;
    // The alignment is kept even for a column not shown yet and is used once that column appears.
    if (column < columnCount())
        emit dataChanged(index(0, column), index(qMax(0, rowCount() - 1), column), {Qt::TextAlignmentRole});
}

Qt::Alignment RecordGridModel::columnAlignment(int column) const
{
    return m_alignment.value(column, Qt::AlignLeft | Qt::AlignVCenter);
}

bool RecordGridModel::isAddRow(int row) const
{
    // No add row exists while more rows remain to be fetched, so it can only follow the last
    // record.
    return m_allowAddNew && row == m_source->rowCount() && !m_source->canFetchMore();
}

int RecordGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    const bool addRow = m_allowAddNew && !m_source->canFetchMore() && m_source->isOpen();
    return m_source->rowCount() + (addRow ? 1 : 0);
}

int RecordGridModel::columnCount(const QModelIndex &parent) const
{
    // Computed columns follow the fields; without fields (nothing open) there are none.
    if (parent.isValid() || fieldCount() == 0)
        return 0;
    return fieldCount() + int(m_computed.size());
}

QVariant RecordGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (isAddRow(index.row()))
            return QString();
        if (isComputedColumn(index.column()))
            return m_computed[index.column() - fieldCount()].compute(*m_source, index.row());
        return m_source->value(index.row(), index.column()).toString();
    case Qt::TextAlignmentRole:
        // Vertical centring is added to whatever horizontal alignment the column has.
        return QVariant::fromValue(columnAlignment(index.column()) | Qt::AlignVCenter);
    default:
        // The page's callback is asked only for rows the source holds, never for the add row.
        if (!m_cellRoles || isAddRow(index.row()) || index.row() >= m_source->rowCount())
            return {};
        return m_cellRoles(*m_source, index.row(), index.column(), role);
    }
}

bool RecordGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || isComputedColumn(index.column()))
        return false;
    int row = index.row();
    if (isAddRow(row)) {
        // The value is checked before addRow() so that an empty or refused first entry leaves no
        // blank record; accepts() emits valueRefused() with the reason.
        if (value.toString().isEmpty() || !m_source->accepts(index.column(), value))
            return false; // no row is added for a value its field refuses
        row = m_source->addRow();
        if (row < 0)
            return false;
    } else if (!m_allowUpdate) {
        return false;
    }
    // Making the row current first writes the pending edits of the row left behind, so only this
    // row's edits stay pending.
    m_source->setCurrentRow(row);
    return m_source->setValue(row, index.column(), value);
}

Qt::ItemFlags RecordGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return f;
    // The add row follows the add permission and other rows the update permission; the source must
    // also take edits, and computed columns never do.
    const bool editable = isAddRow(index.row()) ? m_allowAddNew : m_allowUpdate;
    if (editable && m_source->isEditable() && !isComputedColumn(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant RecordGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section < fieldCount())
            return m_source->fieldNames().at(section);
        if (role == Qt::DisplayRole && isComputedColumn(section))
            return m_computed[section - fieldCount()].header;
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // Record selector: a pointer at the current row, a pencil where edits wait, a star for the add row.
    if (role == Qt::DisplayRole) {
        // The star comes before the other marks, and a row with pending edits shows the pencil
        // even while it is current.
        if (isAddRow(section))
            return QStringLiteral("*");
        if (m_source->hasPendingEdits(section))
            return QStringLiteral("\u270E");
        if (section == m_source->currentRow())
            return QStringLiteral("\u25B6");
        return QString();
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

bool RecordGridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_source->canFetchMore();
}

void RecordGridModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    // Read before the fetch: true means the add row is already shown and must not be announced a
    // second time.
    const bool hadAddRow = rowCount() > m_source->rowCount();
    m_source->fetchMore(DataSource::batchRows);
    if (m_allowAddNew && !hadAddRow && !m_source->canFetchMore()) {
        // The last rows arrived: the add row appears after them.
        const int row = m_source->rowCount();
        beginInsertRows({}, row, row);
        endInsertRows();
    }
}

bool RecordGridModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // Only one record at a time and never the add row; deleteRow() removes it from the table at
    // once rather than at write-back.
    if (parent.isValid() || !m_allowDelete || count != 1 || isAddRow(row))
        return false;
    return m_source->deleteRow(row);
}
