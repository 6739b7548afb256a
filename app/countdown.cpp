#include "countdown.h"

Countdown countdownFor(const QDate &today)
{
    Countdown c;
    c.daysLeft = int(today.daysTo(kOpeningDay));
    const int n = c.daysLeft;
    if (n == 1) {
        c.text = QStringLiteral("Only 1 day left to Vantaro 2002");
        c.widthTwips = 2650;
        c.shown = true;
    } else if (n == 0) {
        c.text = QStringLiteral("Today is the opening day for Vantaro 2002");
        c.widthTwips = 3450;
        c.shown = true;
    } else if (n > 1) {
        c.text = QStringLiteral("Only %1 days left to Vantaro 2002").arg(n);
        c.widthTwips = 2750;
        c.shown = true;
    }
    return c;
}
