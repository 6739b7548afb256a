#include "squadwindow.h"

#include "data/datasource.h"
#include "data/paths.h"
#include "imagespicture.h"
#include "ui/closeguard.h"
#include "ui/datagrid.h"
#include "ui/prompts.h"
#include "ui/statusbar.h"
#include "ui/twips.h"
#include "ui/windowsetup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTableView>

namespace {

constexpr int kClientWidth = 6480;
constexpr int kClientHeight = 5730;
constexpr int kStatusBarHeight = 375;
constexpr int kFlagPanelWidth = 650;
constexpr int kNotePanelWidth = 5700;
constexpr int kMaxColumnWidth = 2100;

} // namespace

SquadWindow::SquadWindow(const QString &team, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setUpSecondaryWindow(this);
    setFixedSize(twips::px(kClientWidth), twips::px(kClientHeight));
    createControls();
    m_squad->setDatabaseName(paths::db1());
    showTeam(team);
}

void SquadWindow::createControls()
{
    m_allowEditing = new QCheckBox(QStringLiteral("Allow Editing"), this);
    m_allowEditing->setObjectName(QStringLiteral("Check1"));
    m_allowEditing->setGeometry(twips::rect(120, 120, 1935, 255));
    // Runs for the user's clicks and for the program's own changes of the box alike.
    connect(m_allowEditing, &QCheckBox::toggled, this, &SquadWindow::allowEditingChanged);

    m_teamPageButton = new QPushButton(QStringLiteral("Team page"), this);
    m_teamPageButton->setObjectName(QStringLiteral("teamPageButton"));
    m_teamPageButton->setGeometry(twips::rect(4815, 75, 1440, 345));
    m_teamPageButton->setToolTip(QStringLiteral("The team's matches, scorers and road through the bracket"));
    connect(m_teamPageButton, &QPushButton::clicked, this, [this] { emit teamPageRequested(m_team); });

    m_squad = new DataSource(this);
    m_squad->setObjectName(QStringLiteral("Data1"));
    connect(m_squad, &DataSource::writeFailed, this, &SquadWindow::reportWriteFailure);

    m_grid = new DataGrid(m_squad, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setGeometry(twips::rect(120, 480, 6135, 4695));
    setEditing(false); // read-only until the user allows editing
    // After the grid's model has taken the rows; also a table read once another program let go of
    // the file (the grid says it waits till then).
    connect(m_squad, &DataSource::refreshed, this, &SquadWindow::showSquad);
    connect(m_squad, &DataSource::refreshFailed, this, &SquadWindow::showTableNote);

    // The rows give way to a note when the table cannot be opened; the caption keeps its place.
    QTableView *view = m_grid->view();
    QSizePolicy keepPlace = view->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    view->setSizePolicy(keepPlace);
    m_tableNote = new QLabel(m_grid);
    m_tableNote->setObjectName(QStringLiteral("TableNote"));
    m_tableNote->setAlignment(Qt::AlignCenter);
    m_tableNote->setWordWrap(true);
    m_tableNote->setTextFormat(Qt::PlainText);
    m_tableNote->setFrameShape(QFrame::Panel);
    m_tableNote->setFrameShadow(QFrame::Sunken);
    m_tableNote->hide();

    m_statusBar = new StatusBar(2, this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setGeometry(0, height() - twips::px(kStatusBarHeight), width(), twips::px(kStatusBarHeight));
    m_statusBar->setPanelWidthTwips(2, kNotePanelWidth);
    m_closeGuard = new CloseGuard(this, this);
}

void SquadWindow::showTeam(const QString &team)
{
    m_team = team;
    m_grid->setCaption(team + QStringLiteral(" Squad"));
    setWindowTitle(team + QStringLiteral(" Squad for Vantaro 2002"));

    const QImage flag = readImagesPicture(team + QStringLiteral(".gif"), QStringLiteral("The flag picture"), &m_flagNote);
    m_statusBar->setPanelPicture(1, flag.isNull() ? QPixmap() : QPixmap::fromImage(flag));
    m_statusBar->setPanelWidthTwips(1, kFlagPanelWidth);
    m_statusBar->setPanelText(2, m_flagNote);
    m_statusBar->panel(2)->setToolTip(m_flagNote);
}

bool SquadWindow::openSquadTable(const QString &table)
{
    m_squad->setRecordSource(table);
    if (m_squad->refresh())
        return true;
    // The rows still shown would be another team's: put the reason in their place.
    if (!m_squad->isWaitingToRead())
        showTableNote(m_squad->lastError());
    return false;
}

void SquadWindow::showSquad()
{
    showTableNote(QString());
    // Widths follow the usual contents; an unusually long value cannot push the other columns away.
    QTableView *view = m_grid->view();
    view->resizeColumnsToContents();
    for (int column = 0; column < m_grid->columnCount(); ++column)
        view->setColumnWidth(column, qMin(view->columnWidth(column), twips::px(kMaxColumnWidth)));
}

void SquadWindow::showTableNote(const QString &note)
{
    QTableView *view = m_grid->view();
    if (note.isEmpty()) {
        m_tableNote->hide();
        m_tableNote->clear();
        view->show();
        return;
    }
    m_tableNote->setText(note);
    m_grid->layout()->activate();
    m_tableNote->setGeometry(view->geometry());
    view->hide();
    m_tableNote->show();
}

QString SquadWindow::missingNote() const
{
    QStringList notes;
    if (!m_tableNote->text().isEmpty())
        notes << m_tableNote->text();
    if (!m_flagNote.isEmpty())
        notes << m_flagNote;
    return notes.join(u' ');
}

void SquadWindow::allowEditingChanged()
{
    if (m_allowEditing->isChecked()) {
        const Prompts::Answer answer = Prompts::instance().message(
            this, QStringLiteral("Changes you make will be saved..") + QChar(u'\r') + QStringLiteral("Continue?!"),
            QStringLiteral("Please Confirm.."), Prompts::Icon::Information, Prompts::Buttons::YesNo);
        if (answer == Prompts::Answer::Yes) {
            setEditing(true);
        } else {
            setEditing(false);
            m_allowEditing->setChecked(false); // runs this handler again, which switches editing off once more
        }
    } else {
        setEditing(false);
        m_allowEditing->setChecked(false);
    }
}

void SquadWindow::setEditing(bool on)
{
    if (on) {
        m_grid->setAllowUpdate(true);
        m_grid->setAllowDelete(true);
        m_grid->setAllowAddNew(true);
    } else {
        m_grid->setAllowAddNew(false);
        m_grid->setAllowDelete(false);
        m_grid->setAllowUpdate(false);
    }
}

void SquadWindow::reportWriteFailure(const QString &message)
{
    Prompts::instance().message(this, message, windowTitle(), Prompts::Icon::Warning, Prompts::Buttons::Ok);
}

bool SquadWindow::storeEdits()
{
    return m_grid->commitEdits();
}

QString SquadWindow::editsName() const
{
    return QStringLiteral("the %1 squad").arg(m_team);
}

void SquadWindow::closeEvent(QCloseEvent *event)
{
    // Edits that could not be stored keep the window open with them in the grid.
    if (m_closeGuard->mayClose())
        event->accept();
    else
        event->ignore();
}
