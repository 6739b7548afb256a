#include "ui/windowsetup.h"
#include "squadwindow.h"

#include "data/paths.h"
#include "ui/prompts.h"
#include "ui/statusbar.h"
#include "ui/twips.h"
#include "ui/datagrid.h"
#include "data/datasource.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QShortcut>
#include <QTableView>

namespace {

constexpr int kClientWidth = 6480;
constexpr int kClientHeight = 5730;
constexpr int kStatusBarHeight = 375;
constexpr int kFlagPanelWidth = 650;
constexpr int kNotePanelWidth = 5700;

} // namespace

SquadWindow::SquadWindow(const QString &team, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setUpSecondaryWindow(this);
    setFixedSize(twips::px(kClientWidth), twips::px(kClientHeight));
    createControls();
    Form_Load(team);
}

void SquadWindow::createControls()
{
    m_check1 = new QCheckBox(QStringLiteral("Allow Editing"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setGeometry(twips::rect(120, 120, 1935, 255));
    // Runs for the user's clicks and for the program's own changes of the box alike.
    connect(m_check1, &QCheckBox::toggled, this, &SquadWindow::Check1_Click);

    m_data1 = new DataSource(this);
    m_data1->setObjectName(QStringLiteral("Data1"));
    connect(m_data1, &DataSource::writeFailed, this, &SquadWindow::Data1_WriteFailed);

    m_dbGrid1 = new DataGrid(m_data1, this);
    m_dbGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_dbGrid1->setGeometry(twips::rect(120, 480, 6135, 4695));
    setEditing(false); // read-only until the user allows editing

    // The rows give way to a note when the table cannot be opened; the caption keeps its place.
    QTableView *view = m_dbGrid1->view();
    QSizePolicy keepPlace = view->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    view->setSizePolicy(keepPlace);
    m_tableNote = new QLabel(m_dbGrid1);
    m_tableNote->setObjectName(QStringLiteral("TableNote"));
    m_tableNote->setAlignment(Qt::AlignCenter);
    m_tableNote->setWordWrap(true);
    m_tableNote->setTextFormat(Qt::PlainText);
    m_tableNote->setFrameShape(QFrame::Panel);
    m_tableNote->setFrameShadow(QFrame::Sunken);
    m_tableNote->hide();

    m_statusBar1 = new StatusBar(2, this);
    m_statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar1->setGeometry(0, height() - twips::px(kStatusBarHeight), width(), twips::px(kStatusBarHeight));
    m_statusBar1->setPanelWidthTwips(2, kNotePanelWidth);
}

void SquadWindow::Form_Load(const QString &team)
{
    m_data1->setDatabaseName(paths::db1());
    showTeam(team);
}

void SquadWindow::showTeam(const QString &team)
{
    m_dbGrid1->setCaption(team + QStringLiteral(" Squad"));
    setWindowTitle(team + QStringLiteral(" Squad for Vantaro 2002"));

    const QString flagFile = team + QStringLiteral(".gif");
    const QString flagPath = paths::image(flagFile);
    const QImage flag = QImageReader(flagPath).read();
    m_statusBar1->setPanelPicture(1, flag.isNull() ? QPixmap() : QPixmap::fromImage(flag));
    m_statusBar1->setPanelWidthTwips(1, kFlagPanelWidth);

    if (flag.isNull()) {
        m_flagNote = QFileInfo::exists(flagPath)
                         ? QStringLiteral("The flag picture Images/%1 could not be read.").arg(flagFile)
                         : QStringLiteral("The flag picture Images/%1 was not found.").arg(flagFile);
    } else {
        m_flagNote.clear();
    }
    m_statusBar1->setPanelText(2, m_flagNote);
    m_statusBar1->panel(2)->setToolTip(m_flagNote);
}

bool SquadWindow::openSquadTable(const QString &table)
{
    m_data1->setRecordSource(table);
    if (!m_data1->refresh()) {
        // The rows still shown would be another team's: put the reason in their place.
        showTableNote(m_data1->lastError());
        return false;
    }
    showTableNote(QString());
    m_dbGrid1->view()->resizeColumnsToContents();
    return true;
}

void SquadWindow::showTableNote(const QString &note)
{
    QTableView *view = m_dbGrid1->view();
    if (note.isEmpty()) {
        m_tableNote->hide();
        m_tableNote->clear();
        view->show();
        return;
    }
    m_tableNote->setText(note);
    m_dbGrid1->layout()->activate();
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

void SquadWindow::Check1_Click()
{
    if (m_check1->isChecked()) {
        const Prompts::Answer answer = Prompts::instance().message(
            this, QStringLiteral("Changes you make will be saved..") + QChar(u'\r') + QStringLiteral("Continue?!"),
            QStringLiteral("Please Confirm.."), Prompts::Icon::Information, Prompts::Buttons::YesNo);
        if (answer == Prompts::Answer::Yes) {
            setEditing(true);
        } else {
            setEditing(false);
            m_check1->setChecked(false); // runs this handler again, which switches editing off once more
        }
    } else {
        setEditing(false);
        m_check1->setChecked(false);
    }
}

void SquadWindow::setEditing(bool on)
{
    if (on) {
        m_dbGrid1->setAllowUpdate(true);
        m_dbGrid1->setAllowDelete(true);
        m_dbGrid1->setAllowAddNew(true);
    } else {
        m_dbGrid1->setAllowAddNew(false);
        m_dbGrid1->setAllowDelete(false);
        m_dbGrid1->setAllowUpdate(false);
    }
}

void SquadWindow::Data1_WriteFailed(const QString &message)
{
    Prompts::instance().message(this, message, windowTitle(), Prompts::Icon::Warning, Prompts::Buttons::Ok);
}

void SquadWindow::closeEvent(QCloseEvent *event)
{
    // A cell still being typed in counts as changed: hand it to the data source, then store.
    m_dbGrid1->view()->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    m_data1->flush();
    event->accept();
}
