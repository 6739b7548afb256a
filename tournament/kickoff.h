// Kick-off times: Table1 gives the day in Korea and Japan ("2002-05-31") and the time in GMT
// ("11:30"); the venue's clock is UTC+9 and the user's is the system's time zone (TZ honoured,
// summer time included).
#pragma once

#include <QDateTime>
#include <QString>

namespace tournament {

// The kick-off as a UTC date and time; invalid when Date or GMT is not read.
QDateTime kickoffUtc(const QString &date, const QString &gmt);

QDateTime venueTime(const QDateTime &utc); // UTC+9, Korea and Japan
QDateTime yourTime(const QDateTime &utc);  // the system's time zone

// "Fri 31 May 13:30", in English whatever the locale; empty for an invalid time.
QString shortTimeText(const QDateTime &time);
// "2002-05-31 13:30", for exports; empty for an invalid time.
QString isoTimeText(const QDateTime &time);

// The name of the user's time zone as people know it: "BST", "EDT", "IST".
QString yourZoneAbbreviation(const QDateTime &utc);

// The stadium of a match, from the bundled fixture list; empty when it is not listed.
QString stadiumOf(int match);

} // namespace tournament
