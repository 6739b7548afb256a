#include "playerspage.h"

#include "ui/picturebox.h"
#include "ui/prompts.h"
#include "ui/twips.h"
#include "data/content.h"
#include "ui/sortedlist.h"
#include "squadwindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

PlayersPage::PlayersPage(const PageContext &context, QObject *parent)
    : Page(context, parent)
{
    m_frame11 = addToGroup(new QGroupBox(QStringLiteral(" Players "), context.pageArea));
    m_frame11->setObjectName(QStringLiteral("Frame11"));
    m_frame11->setGeometry(twips::rect(3600, 1920, 3855, 2175));

    m_label52 = new QLabel(QStringLiteral("Select a team from list below:"), m_frame11);
    m_label52->setObjectName(QStringLiteral("Label52"));
    m_label52->setGeometry(twips::rect(240, 360, 3375, 255));

    // Pick-only: the user chooses a team, never types one.
    m_combo1 = new QComboBox(m_frame11);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setEditable(false);
    m_combo1->setMaxVisibleItems(16);
    m_combo1->setGeometry(twips::rect(240, 660, 3375, 315));

    m_label53 = new QLabel(QStringLiteral("Note: Teams are sorted by name."), m_frame11);
    m_label53->setObjectName(QStringLiteral("Label53"));
    m_label53->setGeometry(twips::rect(240, 1080, 3375, 255));

    m_command2 = new QPushButton(QStringLiteral("Players"), m_frame11);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(twips::rect(1320, 1560, 1215, 375));
    connect(m_command2, &QPushButton::clicked, this, &PlayersPage::Command2_Click);
}

void PlayersPage::fillTeamList()
{
    for (const QString &team : content::teamList())
        sortedlist::addSorted(m_combo1, team);
    // Adding the first item makes it current; the list starts with nothing chosen.
    m_combo1->setCurrentIndex(-1);
}

void PlayersPage::Command2_Click()
{
    const QString team = m_combo1->currentText();
    if (team.isEmpty()) {
        Prompts::instance().message(context().window, QStringLiteral("You have to select a team from the list"),
                                    QStringLiteral("Error 53"), Prompts::Icon::Critical, Prompts::Buttons::Ok);
        return;
    }
    if (!m_form2 || !m_form2->isVisible()) {
        // A closed window is on its way out (it deletes itself): start afresh.
        m_form2 = new SquadWindow(team); // top-level, no owner
        m_form2->show();
    } else {
        // Already open: captions and flag follow the team now chosen; editing stays as it is.
        m_form2->showTeam(team);
        m_form2->show();
        m_form2->raise();
        m_form2->activateWindow();
    }
    if (const auto table = content::squadTableName(m_combo1->currentText()))
        m_form2->openSquadTable(*table);
}
