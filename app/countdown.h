// Days left to the opening day, as the status bar shows them.
#pragma once

#include <QDate>
#include <QString>

struct Countdown {
    int daysLeft = 0;
    bool shown = false; // false once the tournament has begun: the panel keeps its design state
    QString text;
    int widthTwips = 2540;
};

inline const QDate kOpeningDay(2002, 5, 31);

Countdown countdownFor(const QDate &today);
