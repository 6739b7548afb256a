// The squad window: one team's squad table in a grid, its flag in the status bar, and
// "Allow Editing", which after a confirmation lets the user change, add and delete rows. It opens
// beside the window it was opened from, large enough for the whole squad, and can be resized.
#pragma once

#include "ui/editholder.h"

#include <QPointer>
#include <QWidget>

class CloseGuard;
class DataGrid;
class DataSource;
class QCheckBox;
class QLabel;
class QPushButton;
class StatusBar;

class SquadWindow : public QWidget, public EditHolder {
    Q_OBJECT
public:
    // Runs the load step for `team`, a team-list name. Top-level, deletes itself when closed.
    explicit SquadWindow(const QString &team, QWidget *parent = nullptr);

    // Opens beside `window` (the window it is opened from) rather than beside the active one.
    void placeBeside(QWidget *window);

    // Captions and flag for `team` (the load step minus the database).
    void showTeam(const QString &team);
    // Points Data1 at a squad table and opens it. On failure the grid gives way to a note saying
    // what is missing, and false is returned; while another program holds the file the grid says
    // it waits, and the squad is shown once it can be read.
    bool openSquadTable(const QString &table);

    DataSource *dataSource() const { return m_squad; }
    DataGrid *grid() const { return m_grid; }
    QCheckBox *allowEditing() const { return m_allowEditing; }
    StatusBar *statusBar() const { return m_statusBar; }
    // What could not be shown (a missing squad table or flag), empty when all is there.
    QString missingNote() const;

    QPushButton *teamPageButton() const { return m_teamPageButton; }

    bool storeEdits() override;
    QList<DataSource *> editSources() const override { return {m_squad}; }
    QString editsName() const override;

signals:
    // "Team page": show the page of the team shown.
    void teamPageRequested(const QString &team);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void placeBesideAnchor(const QSize &wanted);
    // Grows the window, once its table is read, until every player and column shows.
    void fitToSquad();
    // Asks before editing is switched on; switching it off needs no question.
    void allowEditingChanged();
    void setEditing(bool on);
    void showTableNote(const QString &note);
    void showSquad();
    void reportWriteFailure(const QString &message);

    QCheckBox *m_allowEditing = nullptr;
    QPushButton *m_teamPageButton = nullptr;
    DataSource *m_squad = nullptr;
    DataGrid *m_grid = nullptr;
    QLabel *m_tableNote = nullptr; // stands in for the rows when the table cannot be opened
    StatusBar *m_statusBar = nullptr;
    CloseGuard *m_closeGuard = nullptr;
    QString m_team;
    QString m_flagNote;
    QPointer<QWidget> m_anchor; // the window it was opened from
};
