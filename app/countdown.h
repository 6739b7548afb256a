// What the main window's status bar says about the tournament's dates.
#pragma once

#include "tournament/bracket.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

struct Countdown {
    int daysLeft = 0;
    bool shown = false; // false when there is nothing to say: the panel keeps its design state
    QString text;
    int widthTwips = 2540; // the designed width; the status bar widens it to fit the text
};

// A match of the fixture list with its kick-off.
struct PlannedKickoff {
    QDateTime utc;
    QString team1; // the team, or the slot text while it is not known ("Winner A")
    QString team2;
};

// The 64 matches of the bundled fixture list, the knockout teams as the bracket knows them.
QList<PlannedKickoff> plannedKickoffs(const tournament::Bracket &bracket);

// Days left before the opening day; while the tournament is on (in the user's own time), the
// day's matches with their kick-off in the user's time ("Today: France – Senegal 13:30"), or the
// next match on a day without one; after it, the dates it was played on. Once the final has a
// winner, `champion` names it and the panel shows the champions instead (from the final's day on).
Countdown countdownFor(const QDate &today, const QString &champion = {}, const QList<PlannedKickoff> &matches = {});
