// The data grid: a caption line over a table view bound to a DataSource, with a record-selector
// column, edit permissions and column widths in twips (designed widths: in a scaled window they
// grow with it).
#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

class DataSource;
class QLabel;
class GridView;
class QTableView;
class RecordGridModel;

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(DataSource *source, QWidget *parent = nullptr);

    DataSource *source() const { return m_source; }
    RecordGridModel *model() const { return m_model; }
    QTableView *view() const;

    void setCaption(const QString &caption);
    QString caption() const;

    void setAllowUpdate(bool on);
    void setAllowAddNew(bool on);
    void setAllowDelete(bool on);
    bool allowUpdate() const;
    bool allowAddNew() const;
    bool allowDelete() const;

    int columnCount() const;
    void setColumnWidthTwips(int column, int widthTwips);
    int columnWidthTwips(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;

    int currentColumn() const;

    // Only these columns take typing, whichever way an editor would open (typing, double-click, F2,
    // paste); a key typed in another column is discarded. Empty (the default): every column.
    void setEditableColumns(const QList<int> &columns);
    bool isEditableColumn(int column) const;

    // Hands a cell still being typed in to the data source and writes every pending edit.
    // False when the write failed; the edits are kept.
    bool commitEdits();

    // A finished cell edit: stored as soon as the view is done with its editor.
    void storeSoon();
    // A typed value its field refuses: the cell keeps its value and the user is told why.
    void refuseEdit(const QString &message);
    // What the grid says in place of its rows (waiting for another program), empty when nothing.
    QString readNote() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followCurrentRow(int row);
    void showRefusal();
    void showReadNote(const QString &note);
    // Delete or Backspace on a cell that takes typing: the cell is emptied and stored.
    bool clearCurrentCell();
    // Widths and row heights follow the window's scale.
    void followScale();
    double designWidth(int column) const;

    DataSource *m_source;
    RecordGridModel *m_model;
    QLabel *m_caption;
    GridView *m_view;
    QList<int> m_editableColumns;
    QLabel *m_readNote;
    QString m_refusal; // told once the view has closed the editor
    double m_factor = 1; // the scale the widths are shown at
    QHash<int, double> m_designWidths; // column widths at scale 1, in pixels
    int m_designSectionSize = 0;
    int m_designRowHeight = 0;
};
