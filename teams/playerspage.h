#pragma once

#include "teams/squadwindow.h"
#include "ui/page.h"

#include <QPointer>

class QComboBox;
class QGroupBox;
class QPushButton;

// Players: choose a team and open its squad.
class PlayersPage : public Page {
    Q_OBJECT
public:
    explicit PlayersPage(const PageContext &context, QObject *parent = nullptr);

    // The open squad window, if any.
    SquadWindow *squadWindow() const { return m_squadWindow; }

    // Opens the chosen team's squad, or raises the open squad window and points it at that team.
    void openSquad();
    // Chooses the team in the list, then opens its squad as the "Players" button does.
    void openSquadOf(const QString &team);

signals:
    // The squad window asks for its team's page.
    void teamPageRequested(const QString &team);
    // Squad edits were stored: names that score sheets and line-ups are read against.
    void squadStored();

private:
    QGroupBox *m_playersFrame;
    QComboBox *m_teamChoice;
    QPushButton *m_playersButton;
    QPointer<SquadWindow> m_squadWindow;
};
