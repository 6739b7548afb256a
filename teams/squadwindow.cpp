#include "squadwindow.h"

#include "data/content.h"
#include "data/datasource.h"
#include "data/paths.h"
#include "ui/imagespicture.h"
#include "ui/closeguard.h"
#include "ui/datagrid.h"
#include "ui/prompts.h"
#include "ui/statusbar.h"
#include "ui/twips.h"
#include "ui/windowplace.h"
#include "ui/windowsetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QStyle>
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
// The grid's margins in the window: left, top, right, and above the status bar.
const QMargins kGridMargins(twips::px(120), twips::px(480), twips::px(kClientWidth - 120 - 6135),
                            twips::px(kClientHeight - 480 - 4695 - kStatusBarHeight));
// A squad of the 2002 tournament: the window opens tall enough for all of it.
constexpr int kSquadSize = 23;

} // namespace

SquadWindow::SquadWindow(const QString &team, QWidget *parent)
    : QWidget(parent)
    , m_anchor(QApplication::activeWindow())
{
    setObjectName(QStringLiteral("Form2"));
    setUpSecondaryWindow(this);
    setMinimumSize(twips::px(kClientWidth) / 2, twips::px(kClientHeight) / 2);
    createControls();
    m_squad->setDatabaseName(paths::db1());
    showTeam(team);
    // Beside the window it was opened from, tall enough for a whole squad; the width follows the
    // squad's columns once they are read.
    const int rows = kSquadSize + 1; // and the row for a new player, once editing is allowed
    const int gridHeight = m_grid->sizeHint().height() - m_grid->view()->sizeHint().height()
                           + m_grid->view()->horizontalHeader()->sizeHint().height()
                           + rows * m_grid->view()->verticalHeader()->defaultSectionSize()
                           + 2 * m_grid->view()->frameWidth();
    placeBesideAnchor(QSize(twips::px(kClientWidth), gridHeight + kGridMargins.top() + kGridMargins.bottom()
                                                         + twips::px(kStatusBarHeight)));
}

void SquadWindow::placeBeside(QWidget *window)
{
    m_anchor = window;
    placeBesideAnchor(size());
}

void SquadWindow::placeBesideAnchor(const QSize &wanted)
{
    windowplace::placeNew(this, wanted, false, m_anchor && m_anchor != this ? m_anchor.data() : nullptr);
}

void SquadWindow::fitToSquad()
{
    // Every player and every column in view, as far as the screen allows.
    QTableView *view = m_grid->view();
    const int captionHeight = m_grid->caption().isEmpty() ? 0 : m_grid->sizeHint().height() - view->sizeHint().height();
    const int rows = view->model()->rowCount() + (m_grid->allowAddNew() ? 0 : 1);
    const QSize grid(view->verticalHeader()->width() + view->horizontalHeader()->length() + 2 * view->frameWidth(),
                     captionHeight + view->horizontalHeader()->sizeHint().height()
                         + rows * view->verticalHeader()->defaultSectionSize() + 2 * view->frameWidth());
    QSize wanted(qMax(twips::px(kClientWidth), grid.width() + kGridMargins.left() + kGridMargins.right()),
                 grid.height() + kGridMargins.top() + kGridMargins.bottom() + twips::px(kStatusBarHeight));
    // A screen too low for the whole squad: room for the scroll bar the rows then need.
    const QRect area = windowplace::availableArea(m_anchor ? m_anchor.data() : this);
    const QMargins frame = windowplace::frameOf(this);
    if (wanted.height() > area.height() - frame.top() - frame.bottom())
        wanted.rwidth() += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    if (wanted.width() <= width() && wanted.height() <= height())
        return;
    placeBesideAnchor(wanted.expandedTo(size()));
}

void SquadWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int statusHeight = twips::px(kStatusBarHeight);
    m_grid->setGeometry(QRect(QPoint(0, 0), size().shrunkBy(QMargins(0, 0, 0, statusHeight))).marginsRemoved(kGridMargins));
    m_statusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
    if (m_tableNote->isVisible()) {
        m_grid->layout()->activate();
        m_tableNote->setGeometry(m_grid->view()->geometry());
    }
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
    m_statusBar->setPanelWidthTwips(2, kNotePanelWidth);
    m_closeGuard = new CloseGuard(this, this);
}

void SquadWindow::showTeam(const QString &team)
{
    m_team = team;
    m_grid->setCaption(team + QStringLiteral(" Squad"));
    setWindowTitle(team + QStringLiteral(" Squad for Vantaro 2002"));

    m_statusBar->setPanelPicture(1, readImagesPicture(content::flagFile(team), QStringLiteral("The flag picture"),
                                                      &m_flagNote));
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
    fitToSquad();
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
