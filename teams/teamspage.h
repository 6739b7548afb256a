#pragma once

#include "ui/page.h"

// Teams: the eight groups, two rows of four frames.
class TeamsPage : public Page {
    Q_OBJECT
public:
    explicit TeamsPage(const PageContext &context, QObject *parent = nullptr);

signals:
    // A team name was clicked: show that team's page.
    void teamRequested(const QString &team);
};
