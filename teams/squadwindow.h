// The squad window (Form2): one team's squad table in a grid, its flag in the status bar, and
// "Allow Editing", which after a confirmation lets the user change, add and delete rows.
#pragma once

#include <QWidget>

class DataGrid;
class DataSource;
class QCheckBox;
class QLabel;
class StatusBar;

class SquadWindow : public QWidget {
    Q_OBJECT
public:
    // Runs the load step for `team`, a team-list name. Top-level, deletes itself when closed.
    explicit SquadWindow(const QString &team, QWidget *parent = nullptr);

    // Captions and flag for `team` (the load step minus the database).
    void showTeam(const QString &team);
    // Points Data1 at a squad table and opens it. On failure the grid gives way to a note saying
    // what is missing, and false is returned.
    bool openSquadTable(const QString &table);

    DataSource *dataSource() const { return m_data1; }
    DataGrid *grid() const { return m_dbGrid1; }
    QCheckBox *allowEditing() const { return m_check1; }
    StatusBar *statusBar() const { return m_statusBar1; }
    // What could not be shown (a missing squad table or flag), empty when all is there.
    QString missingNote() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void Form_Load(const QString &team);
    void Check1_Click();
    void setEditing(bool on);
    void showTableNote(const QString &note);
    void Data1_WriteFailed(const QString &message);

    QCheckBox *m_check1 = nullptr;
    DataSource *m_data1 = nullptr;
    DataGrid *m_dbGrid1 = nullptr;
    QLabel *m_tableNote = nullptr; // stands in for the rows when the table cannot be opened
    StatusBar *m_statusBar1 = nullptr;
    QString m_flagNote;
};
