// What the main window's status bar says about the tournament's dates.
#pragma once

#include <QDate>
#include <QString>

struct Countdown {
    int daysLeft = 0;
    bool shown = false; // false while the tournament is on: the panel keeps its design state
    QString text;
    int widthTwips = 2540; // the designed width; the status bar widens it to fit the text
};

inline const QDate kOpeningDay(2002, 5, 31);
inline const QDate kFinalDay(2002, 6, 30);

// Days left before the opening day; after the tournament, the dates it was played on. Once the
// final has a winner, `champion` names it and the panel shows the champions instead (from the
// final's day on).
Countdown countdownFor(const QDate &today, const QString &champion = {});
