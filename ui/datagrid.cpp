/*
 * A grid widget over a DataSource: a caption, a QTableView showing a RecordGridModel, and a note
 * laid over the view while rows cannot be read. The view's current cell and the source's current
 * row follow each other both ways. ColumnEditDelegate opens editors only in editable columns and
 * queues a flush once an editor closes. A value the source refuses is shown in a queued message.
 * Column widths are kept in design pixels and multiplied by the design scale factor, which
 * followScale applies again whenever the scale-changed event arrives.
 */
#include "datagrid.h"

#include "data/datasource.h"
#include "data/gridmodel.h"
#include "designscale.h"
#include "prompts.h"
#include "twips.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

// The table view, able to hand an open editor's text to the model on request.
class GridView : public QTableView {
public:
    using QTableView::QTableView;

    // Hands the current cell's open editor, if there is one, to the model and closes it, so that a
    // flush also writes text still being typed.
    void commitOpenEditor()
    {
        if (QWidget *editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

namespace {

// The record selector's width in design pixels; followScale multiplies it by the factor.
constexpr int kSelectorWidth = 18;

// Opens editors only in the grid's editable columns.
class ColumnEditDelegate : public QStyledItemDelegate {
public:
    explicit ColumnEditDelegate(DataGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // A null editor leaves the cell closed, so a double click or key press there opens
        // nothing.
        if (!m_grid->isEditableColumn(index.column()))
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    // Filled when the editor opens; a value another program changes meanwhile does not overwrite
    // what is being typed.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The flag is a property of the editor widget, so it goes away with that editor and the
        // next editor is filled again.
        if (editor->property("filled").toBool())
            return;
        editor->setProperty("filled", true);
        QStyledItemDelegate::setEditorData(editor, index);
    }

    // The user finished typing in a cell (Enter, Tab, another cell, another window): stored at
    // once. A value its field refuses leaves the cell as it was (the data source says why).
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Checked again here, so no value reaches a column outside the editable ones, whatever
        // opened the editor.
        if (!m_grid->isEditableColumn(index.column()))
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
        // The flush is queued and runs after the view has closed this editor.
        m_grid->storeSoon();
    }

private:
    DataGrid *m_grid;
};

} // namespace

DataGrid::DataGrid(DataSource *source, QWidget *parent)
    : QWidget(parent)
    , m_source(source)
    , m_model(new RecordGridModel(source, this))
    , m_caption(new QLabel(this))
    , m_view(new GridView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAutoFillBackground(true);
    m_caption->setFrameShape(QFrame::Panel);
    m_caption->setFrameShadow(QFrame::Raised);
    m_caption->setVisible(false);
    layout->addWidget(m_caption);
    layout->addWidget(m_view);

    m_view->setModel(m_model);
    m_view->setItemDelegate(new ColumnEditDelegate(this));
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    m_view->verticalHeader()->setFixedWidth(kSelectorWidth); // the record selector
    // Kept unscaled; followScale multiplies it by the factor each time.
    m_designSectionSize = m_view->horizontalHeader()->defaultSectionSize();
    // Rows as tall as designed: measured in the font the grid is built with, at the design's scale.
    QFont design = m_view->font();
    // Dividing undoes a scale already in the font: at factor 1.25 a 10-point font is measured as 8
    // points, and followScale multiplies the height back.
    if (const double f = designscale::factor(this); f != 1.0 && design.pointSizeF() > 0)
        design.setPointSizeF(design.pointSizeF() / f);
    m_designRowHeight = QFontMetrics(design, m_view).height() + 6;
    m_view->verticalHeader()->setDefaultSectionSize(m_designRowHeight);
    m_view->verticalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->setObjectName(QStringLiteral("gridView"));
    m_view->installEventFilter(this);

    connect(m_view->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
        // A click on the add row selects its cells but leaves the source's current row where it
        // is.
        if (!m_model->isAddRow(row))
            m_source->setCurrentRow(row);
        // selectRow() does nothing in single-item selection mode: select the row's cells directly.
        const QItemSelection cells(m_model->index(row, 0), m_model->index(row, m_model->columnCount() - 1));
        m_view->selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // Moving onto the add row by keyboard likewise leaves the source's current row
                // unchanged.
                if (current.isValid() && !m_model->isAddRow(current.row()))
                    m_source->setCurrentRow(current.row());
            });
    // followCurrentRow ignores the row the view is already on, so this and the view's
    // currentChanged connection do not chase each other.
    connect(m_source, &DataSource::currentChanged, this, &DataGrid::followCurrentRow);
    connect(m_source, &DataSource::refreshed, this, [this] { followCurrentRow(m_source->currentRow()); });
    connect(m_source, &DataSource::valueRefused, this, [this](int, const QString &why) { refuseEdit(why); });

    // While another program holds the file the rows wait, and the grid says so.
    m_readNote = new QLabel(this);
    m_readNote->setObjectName(QStringLiteral("ReadNote"));
    m_readNote->setAlignment(Qt::AlignCenter);
    m_readNote->setWordWrap(true);
    m_readNote->setTextFormat(Qt::PlainText);
    m_readNote->setAutoFillBackground(true);
    m_readNote->setFrameShape(QFrame::Panel);
    m_readNote->setFrameShadow(QFrame::Sunken);
    m_readNote->setMargin(12);
    m_readNote->hide();
    const auto followWaiting = [this](bool waiting) {
        showReadNote(waiting ? QStringLiteral("Waiting for %1: another program is using it. The rows are shown as "
                                              "soon as it lets go.")
                                   .arg(QFileInfo(m_source->databaseName()).fileName())
                             : QString());
    };
    connect(m_source, &DataSource::waitingToReadChanged, this, followWaiting);
    if (m_source->isWaitingToRead())
        followWaiting(true); // the grid came after the read began to wait
    connect(m_source, &DataSource::refreshFailed, this, [this](const QString &why) {
        showReadNote(QStringLiteral("The rows could not be read. %1").arg(why));
    });
    // Coming back to the program: what another program changed meanwhile is shown at once.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, m_source, [source = m_source](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive)
            source->checkForChanges();
    });
}

void DataGrid::showReadNote(const QString &note)
{
    if (note.isEmpty()) {
        m_readNote->hide();
        return;
    }
    m_readNote->setText(note);
    // The layout is activated first, so the view's geometry is settled before the note is laid
    // exactly over it.
    layout()->activate();
    m_readNote->setGeometry(m_view->geometry());
    m_readNote->show();
    m_readNote->raise();
}

QString DataGrid::readNote() const
{
    return m_readNote->isHidden() ? QString() : m_readNote->text();
}

void DataGrid::followCurrentRow(int row)
{
    const QModelIndex current = m_view->currentIndex();
    // A negative row (no current record), or the row already current, leaves the view as it is;
    // the column stays when the row moves, 0 when there was none.
    if (row < 0 || (current.isValid() && current.row() == row))
        return;
    const int column = current.isValid() ? current.column() : 0;
    // NoUpdate moves the current cell without touching the selection; the currentChanged that
    // follows feeds the same row back to the source.
    m_view->selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::NoUpdate);
}

QTableView *DataGrid::view() const
{
    return m_view;
}

void DataGrid::setEditableColumns(const QList<int> &columns)
{
    m_editableColumns = columns;
}

bool DataGrid::isEditableColumn(int column) const
{
    // An empty list makes every column editable.
    return m_editableColumns.isEmpty() || m_editableColumns.contains(column);
}

bool DataGrid::commitEdits()
{
    m_view->commitOpenEditor();
    showRefusal(); // now, before the window that asked goes away
    return m_source->flush();
}

void DataGrid::storeSoon()
{
    // Once the view has closed the editor: a write may refresh what it shows.
    QMetaObject::invokeMethod(m_source, [source = m_source] { source->flush(); }, Qt::QueuedConnection);
}

void DataGrid::refuseEdit(const QString &message)
{
    // Only the latest refusal is kept: several refusals before the queued call show as one message
    // with the last text, and the other queued calls find nothing.
    m_refusal = message;
    QMetaObject::invokeMethod(this, &DataGrid::showRefusal, Qt::QueuedConnection);
}

void DataGrid::showRefusal()
{
    if (m_refusal.isEmpty())
        return;
    // Taken before the modal message runs, so a queued call that arrives meanwhile shows nothing
    // twice.
    const QString message = std::exchange(m_refusal, QString());
    Prompts::instance().message(window(), message, window()->windowTitle(), Prompts::Icon::Warning);
}

void DataGrid::setCaption(const QString &caption)
{
    m_caption->setText(caption);
    m_view->setAccessibleName(caption); // what a screen reader calls the table
    m_caption->setVisible(!caption.isEmpty());
}

QString DataGrid::caption() const
{
    return m_caption->text();
}

void DataGrid::setAllowUpdate(bool on)
{
    m_model->setAllowUpdate(on);
}

void DataGrid::setAllowAddNew(bool on)
{
    m_model->setAllowAddNew(on);
}

void DataGrid::setAllowDelete(bool on)
{
    m_model->setAllowDelete(on);
}

bool DataGrid::allowUpdate() const
{
    return m_model->allowUpdate();
}

bool DataGrid::allowAddNew() const
{
    return m_model->allowAddNew();
}

bool DataGrid::allowDelete() const
{
    return m_model->allowDelete();
}

int DataGrid::columnCount() const
{
    return m_model->columnCount();
}

void DataGrid::setColumnWidthTwips(int column, int widthTwips)
{
    // The twips width is also kept as a design width, so it comes back exactly after a scale
    // change.
    m_designWidths[column] = twips::px(widthTwips);
    m_view->setColumnWidth(column, qRound(twips::px(widthTwips) * m_factor));
}

int DataGrid::columnWidthTwips(int column) const
{
    return twips::fromPx(qRound(designWidth(column)));
}

double DataGrid::designWidth(int column) const
{
    // A width set in twips keeps its exact value; one the user dragged (or the view chose) is read
    // back from the scale it is shown at.
    const int shown = m_view->columnWidth(column);
    const auto set = m_designWidths.constFind(column);
    // One pixel of slack absorbs rounding: 100 at factor 1.25 shows as 125, a view that reports
    // 126 still counts as set, and 130 counts as dragged and reads back as 104.
    if (set != m_designWidths.cend() && qAbs(qRound(*set * m_factor) - shown) <= 1)
        return *set;
    return shown / m_factor;
}

bool DataGrid::event(QEvent *event)
{
    // The base handler still runs for every event, this one included.
    if (event->type() == designscale::changedEvent())
        followScale();
    return QWidget::event(event);
}

void DataGrid::followScale()
{
    const double factor = designscale::factor(this);
    QHeaderView *columns = m_view->horizontalHeader();
    // Design widths are read at the old factor before m_factor changes; reading them after the
    // change would use the new one.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_designWidths[c] = designWidth(c);
    m_factor = factor;
    columns->setDefaultSectionSize(qRound(m_designSectionSize * factor));
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_view->setColumnWidth(c, qRound(m_designWidths[c] * factor));
    m_view->verticalHeader()->setDefaultSectionSize(qRound(m_designRowHeight * factor));
    m_view->verticalHeader()->setFixedWidth(qRound(kSelectorWidth * factor));
}

bool DataGrid::clearCurrentCell()
{
    const QModelIndex current = m_view->currentIndex();
    // False lets the key go on to the view; true means the key was handled, even when nothing
    // changed.
    if (!current.isValid() || !isEditableColumn(current.column()) || !(m_model->flags(current) & Qt::ItemIsEditable)
        || m_model->isAddRow(current.row()))
        return false;
    if (m_model->data(current, Qt::EditRole).toString().isEmpty())
        return true; // nothing to clear
    // The source is asked first whether an empty value is allowed; a refusal is shown just as one
    // from typing.
    const QString refusal = m_source->refusal(current.column(), QString());
    if (!refusal.isEmpty()) {
        refuseEdit(refusal);
        return true;
    }
    if (m_model->setData(current, QString(), Qt::EditRole))
        storeSoon();
    return true;
}

void DataGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_model->setColumnAlignment(column, alignment);
}

Qt::Alignment DataGrid::columnAlignment(int column) const
{
    return m_model->columnAlignment(column);
}

int DataGrid::currentColumn() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.column() : -1;
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The note is not in the layout, so it is moved and resized along with the view.
    if (watched == m_view && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        m_readNote->setGeometry(m_view->geometry());
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only the keypad flag is allowed, so Shift+Delete or Ctrl+Backspace does not clear a
        // cell.
        const bool plain = !(key->modifiers() & ~Qt::KeypadModifier);
        if (key->key() == Qt::Key_Delete && m_model->allowDelete()) {
            // selectedRows lists only rows whose every cell is selected, as a selector click makes
            // them; Delete then removes the first such row instead of clearing a cell.
            const QModelIndexList rows = m_view->selectionModel()->selectedRows();
            if (!rows.isEmpty()) {
                m_model->removeRows(rows.first().row(), 1);
                return true;
            }
        }
        if ((key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) && plain && clearCurrentCell())
            return true;
        // Typing outside the editable columns changes nothing, not even the current row.
        if (!key->text().isEmpty() && key->text().at(0).isPrint() && !isEditableColumn(currentColumn()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
