#pragma once

#include "ui/page.h"
#include "teams/squadwindow.h"

#include <QPointer>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// Players: choose a team and open its squad.
class PlayersPage : public Page {
    Q_OBJECT
public:
    explicit PlayersPage(const PageContext &context, QObject *parent = nullptr);

    void fillTeamList();

    // The open squad window, if any.
    SquadWindow *squadWindow() const { return m_form2; }

private:
    void Command2_Click();

    QGroupBox *m_frame11;
    QLabel *m_label52;
    QComboBox *m_combo1 = nullptr;
    QLabel *m_label53;
    QPushButton *m_command2;
    QPointer<SquadWindow> m_form2;
};
