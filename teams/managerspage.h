#pragma once

#include "ui/page.h"

class QGroupBox;
class QLabel;
class QListWidget;
class PictureLabel;

// Managers: each team's manager and portrait.
class ManagersPage : public Page {
    Q_OBJECT
public:
    explicit ManagersPage(const PageContext &context, QObject *parent = nullptr);

    // The portrait lies in front of every other control of the page area.
    void afterShow() override;

private:
    void showManager();

    QListWidget *m_teamList;
    QGroupBox *m_managerFrame;
    QLabel *m_managerName;
    PictureLabel *m_portrait;
};
