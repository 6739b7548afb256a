// Kick-off times: Table1 gives the day in Korea and Japan ("2002-05-31") and the time in GMT
// ("11:30"); the venue's clock is nine hours ahead of UTC and the user's is the system's time zone (TZ honoured,
// summer time included).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace tournament {

// The tournament's first and last days, in Korea and Japan.
inline const QDate kOpeningDay(2002, 5, 31);
inline const QDate kFinalDay(2002, 6, 30);

// The kick-off as a UTC date and time; invalid when Date or GMT is not read.
QDateTime kickoffUtc(const QString &date, const QString &gmt);

QDateTime venueTime(const QDateTime &utc); // Korea and Japan
// The venue's time zone as labels name it: "UTC+9".
QString venueZoneName();
QDateTime yourTime(const QDateTime &utc);  // the system's time zone

// "Fri 31 May 13:30", in English whatever the locale; empty for an invalid time.
QString shortTimeText(const QDateTime &time);
// "2002-05-31 13:30", for exports; empty for an invalid time.
QString isoTimeText(const QDateTime &time);

// The name of the user's time zone as people know it: "BST", "EDT", "IST".
QString yourZoneAbbreviation(const QDateTime &utc);

// The stadium of a match, from the bundled fixture list; empty when it is not listed.
QString stadiumOf(int match);
// The city of a match's stadium ("Seoul"), from the record of 2002; empty when it is not listed.
QString cityOf(int match);

} // namespace tournament
