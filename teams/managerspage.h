#pragma once

#include "ui/page.h"

class QGroupBox;
class QLabel;
class QListWidget;

// Managers: each team's manager and portrait.
class ManagersPage : public Page {
    Q_OBJECT
public:
    explicit ManagersPage(const PageContext &context, QObject *parent = nullptr);

    void fillTeamList();

    // The portrait lies in front of every other control of the page area.
    void afterShow() override;

private:
    void List3_Click();

    QListWidget *m_list3;
    QGroupBox *m_frame10;
    QLabel *m_label50;
    QLabel *m_label51;
    QLabel *m_image38;
};
