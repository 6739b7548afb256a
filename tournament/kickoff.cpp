/*
 * Turns the fixture list's Date and GMT texts into a UTC kick-off. It shows that kick-off on the
 * venue's fixed UTC+9 clock or on the system's clock, as short English text or as sortable text.
 * It also looks up each match's stadium and city in bundled tables, each read once into a static
 * hash. An invalid time stays invalid, or turns into empty text.
 */
#include "kickoff.h"

#include "seed.h"

#include <QHash>
#include <QLocale>
#include <QTimeZone>

namespace tournament {

namespace {

// A fixed offset with no summer time; venueZoneName derives "UTC+9" from it.
constexpr int kVenueOffsetSeconds = 9 * 3600;

} // namespace

QDateTime kickoffUtc(const QString &date, const QString &gmt)
{
    // Every kick-off of 2002 was before 15:00 GMT, so the venue's day is the GMT day too.
    const QDate day = QDate::fromString(date.trimmed(), Qt::ISODate);
    // "H:mm" reads both "9:00" and "11:30"; a time given with seconds does not read.
    const QTime time = QTime::fromString(gmt.trimmed(), QStringLiteral("H:mm"));
    if (!day.isValid() || !time.isValid())
        return {};
    // "2002-05-31" and "11:30" give 11:30 UTC, which is 20:30 on the venue's clock.
    return QDateTime(day, time, QTimeZone::utc());
}

QString venueZoneName()
{
    return QStringLiteral("UTC+%1").arg(kVenueOffsetSeconds / 3600);
}

QDateTime venueTime(const QDateTime &utc)
{
    // QTimeZone built from a number of seconds is a fixed-offset zone.
    return utc.isValid() ? utc.toTimeZone(QTimeZone(kVenueOffsetSeconds)) : QDateTime();
}

QDateTime yourTime(const QDateTime &utc)
{
    return utc.isValid() ? utc.toLocalTime() : QDateTime();
}

QString shortTimeText(const QDateTime &time)
{
    // The C locale keeps day and month names in English whatever the system language.
    return time.isValid() ? QLocale::c().toString(time, QStringLiteral("ddd d MMM HH:mm")) : QString();
}

QString isoTimeText(const QDateTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

QString yourZoneAbbreviation(const QDateTime &utc)
{
    return utc.isValid() ? utc.toLocalTime().timeZoneAbbreviation() : QString();
}

QString stadiumOf(int match)
{
    static const QHash<int, QString> stadiums = [] {
        QHash<int, QString> byMatch;
        // Should a match number appear twice, the later row replaces the earlier one.
        for (const QStringList &row : seedTable(QStringLiteral("matches.csv"), {QStringLiteral("Nu"), QStringLiteral("Stad")}))
            byMatch.insert(row[0].toInt(), row[1]);
        return byMatch;
    }();
    return stadiums.value(match);
}

QString cityOf(int match)
{
    static const QHash<int, QString> cities = [] {
        QHash<int, QString> byMatch;
        for (const QStringList &row :
             seedTable(QStringLiteral("record2002/matchfacts.csv"), {QStringLiteral("Match"), QStringLiteral("City")}))
            byMatch.insert(row[0].toInt(), row[1]);
        return byMatch;
    }();
    return cities.value(match);
}

} // namespace tournament
