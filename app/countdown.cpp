#include "countdown.h"

Countdown countdownFor(const QDate &today, const QString &champion)
{
    Countdown c;
    c.daysLeft = int(today.daysTo(kOpeningDay));
    const int n = c.daysLeft;
    if (n == 1) {
        c.text = QStringLiteral("Only 1 day left to Vantaro 2002");
        c.widthTwips = 2650;
    } else if (n == 0) {
        c.text = QStringLiteral("Today is the opening day for Vantaro 2002");
        c.widthTwips = 3450;
    } else if (n > 1) {
        c.text = QStringLiteral("Only %1 days left to Vantaro 2002").arg(n);
        c.widthTwips = 2750;
    } else if (!champion.isEmpty() && today >= kFinalDay) {
        c.text = QStringLiteral("Champions: ") + champion;
    } else if (today > kFinalDay) {
        c.text = QStringLiteral("Vantaro 2002 was played from 31 May to 30 June 2002");
    }
    c.shown = !c.text.isEmpty();
    return c;
}
