// The data grid: a caption line over a table view bound to a DataSource, with a record-selector
// column, edit permissions and column widths in twips.
#pragma once

#include <QWidget>
#include <functional>

class DataSource;
class QLabel;
class QTableView;
class RecordGridModel;

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(DataSource *source, QWidget *parent = nullptr);

    DataSource *source() const { return m_source; }
    RecordGridModel *model() const { return m_model; }
    QTableView *view() const { return m_view; }

    void setCaption(const QString &caption);
    QString caption() const;

    void setAllowUpdate(bool on);
    void setAllowAddNew(bool on);
    void setAllowDelete(bool on);
    bool allowUpdate() const;
    bool allowAddNew() const;
    bool allowDelete() const;

    int columnCount() const;
    void setColumnWidthTwips(int column, int twips);
    int columnWidthTwips(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;

    int currentColumn() const;

    // Runs for every typed character before the grid sees it; setting the code to 0 discards it.
    void setKeyPressHandler(std::function<void(int &keyAscii)> handler) { m_keyPress = std::move(handler); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followCurrentRow(int row);

    DataSource *m_source;
    RecordGridModel *m_model;
    QLabel *m_caption;
    QTableView *m_view;
    std::function<void(int &)> m_keyPress;
};
