/*
 * Builds the Players page: a frame holding a pick-only team list, sorted as items are added, and a
 * Players button that runs openSquad. openSquad reads the chosen team, complains when none is
 * chosen, and either creates a squad window or points the one still visible at the new team and
 * raises it. It then opens that team's squad table in the window. openSquadOf chooses a team by
 * exact name first, so other code reaches the same path as the button.
 */
#include "playerspage.h"

#include "data/content.h"
#include "data/datasource.h"
#include "squadwindow.h"
#include "ui/picturebox.h"
#include "ui/prompts.h"
#include "ui/sortedlist.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

PlayersPage::PlayersPage(const PageContext &context, QObject *parent)
    : Page(context, parent)
{
    m_playersFrame = addToGroup(new QGroupBox(QStringLiteral(" Players "), context.pageArea));
    m_playersFrame->setObjectName(QStringLiteral("Frame11"));
    m_playersFrame->setGeometry(twips::rect(3600, 1920, 3855, 2175));

    auto *prompt = new QLabel(QStringLiteral("Select a team from list below:"), m_playersFrame);
    prompt->setObjectName(QStringLiteral("Label52"));
    prompt->setGeometry(twips::rect(240, 360, 3375, 255));

    // Pick-only: the user chooses a team, never types one.
    m_teamChoice = new QComboBox(m_playersFrame);
    m_teamChoice->setObjectName(QStringLiteral("Combo1"));
    m_teamChoice->setEditable(false);
    m_teamChoice->setMaxVisibleItems(16);
    m_teamChoice->setGeometry(twips::rect(240, 660, 3375, 315));
    for (const QString &team : content::teamList())
        sortedlist::addSorted(m_teamChoice, team);
    // Adding the first item makes it current; the list starts with nothing chosen.
    m_teamChoice->setCurrentIndex(-1);
    prompt->setBuddy(m_teamChoice);
    m_teamChoice->setAccessibleName(QStringLiteral("Team"));

    auto *note = new QLabel(QStringLiteral("Note: Teams are sorted by name."), m_playersFrame);
    note->setObjectName(QStringLiteral("Label53"));
    note->setGeometry(twips::rect(240, 1080, 3375, 255));

    m_playersButton = new QPushButton(QStringLiteral("Players"), m_playersFrame);
    m_playersButton->setObjectName(QStringLiteral("Command2"));
    m_playersButton->setGeometry(twips::rect(1320, 1560, 1215, 375));
    m_playersButton->setAccessibleDescription(QStringLiteral("Opens the squad of the team chosen above"));
    connect(m_playersButton, &QPushButton::clicked, this, &PlayersPage::openSquad);
}

void PlayersPage::openSquad()
{
    const QString team = m_teamChoice->currentText();
    // Empty while the index is still -1, the state the constructor leaves until the user picks a
    // team.
    if (team.isEmpty()) {
        Prompts::instance().message(context().window, QStringLiteral("You have to select a team from the list"),
                                    QStringLiteral("Error 53"), Prompts::Icon::Critical, Prompts::Buttons::Ok);
        return;
    }
    // m_squadWindow is a QPointer, so it reads null once a closed window has deleted itself.
    if (!m_squadWindow || !m_squadWindow->isVisible()) {
        // A closed window is on its way out (it deletes itself): start afresh.
        m_squadWindow = new SquadWindow(team); // top-level, no owner
        connect(m_squadWindow, &SquadWindow::teamPageRequested, this, &PlayersPage::teamPageRequested);
        // Each new window's data source is connected afresh; a deleted window takes its
        // connections with it.
        connect(m_squadWindow->dataSource(), &DataSource::editsWritten, this, &PlayersPage::squadStored);
        m_squadWindow->placeBeside(context().window);
        m_squadWindow->show();
    } else {
        // Already open: captions and flag follow the team now chosen; editing stays as it is.
        // A minimised window comes back, or nothing would seem to happen.
        m_squadWindow->showTeam(team);
        m_squadWindow->setWindowState(m_squadWindow->windowState() & ~Qt::WindowMinimized);
        m_squadWindow->show();
        m_squadWindow->raise();
        m_squadWindow->activateWindow();
    }
    // Runs for new and reused windows alike. A team without a squad table name leaves the grid as
    // it is, and a failed open shows the window's own note, so the result is not checked here.
    if (const auto table = content::squadTableName(m_teamChoice->currentText()))
        m_squadWindow->openSquadTable(*table);
}

void PlayersPage::openSquadOf(const QString &team)
{
    const int index = m_teamChoice->findText(team, Qt::MatchExactly);
    // A name not in the list does nothing and shows no message.
    if (index < 0)
        return;
    // Set first, because openSquad reads the team from the combo box, not from an argument.
    m_teamChoice->setCurrentIndex(index);
    openSquad();
}
