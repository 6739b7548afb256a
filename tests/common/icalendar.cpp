/*
 * Reads a calendar file twice: once as raw bytes, to list breaches of the iCalendar line form that
 * a lenient parser would let pass, and once through libical, copying each VEVENT's fields into
 * plain Qt values. The parsed tree is freed before read returns, so no libical pointer outlives
 * the call.
 */
#include "icalendar.h"

#include <QStringDecoder>
#include <QTimeZone>
#include <libical/ical.h>

namespace ical {

namespace {

QDateTime utcOf(const icaltimetype &t)
{
    // A time written without the trailing Z, whether floating or with a zone, comes back as an
    // invalid QDateTime.
    if (icaltime_is_null_time(t) || !icaltime_is_utc(t))
        return {};
    return QDateTime::fromSecsSinceEpoch(qint64(icaltime_as_timet(t)), QTimeZone::utc());
}

QString text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

// RFC 5545: CRLF line ends, lines of at most 75 octets, continuation lines starting with a blank,
// UTF-8 throughout (so a fold never splits a character).
QStringList formProblems(const QByteArray &file)
{
    QStringList problems;
    if (!file.endsWith("\r\n"))
        problems << QStringLiteral("the file does not end in CRLF");
    const QList<QByteArray> lines = file.split('\n');
    // Splitting on LF leaves one more piece than there are line ends; the last piece, after the
    // final LF, is not a line and is skipped.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (!line.endsWith('\r'))
            problems << QStringLiteral("line %1 ends in LF alone").arg(i + 1);
        // The count leaves out the CR before the LF. A piece of 76 bytes, including its CR, is 75
        // octets and passes.
        if (line.size() - 1 > 75)
            problems << QStringLiteral("line %1 is %2 octets long").arg(i + 1).arg(line.size() - 1);
        // A fresh decoder for each line, so an error is charged to the line whose bytes stop in
        // the middle of a character.
        QStringDecoder utf8(QStringDecoder::Utf8);
        (void)QString(utf8(line));
        if (utf8.hasError())
            problems << QStringLiteral("line %1 is not UTF-8 on its own (a fold split a character)").arg(i + 1);
    }
    return problems;
}

} // namespace

Calendar read(const QByteArray &file)
{
    Calendar calendar;
    calendar.problems = formProblems(file);
    icalcomponent *root = icalparser_parse_string(file.constData());
    if (!root)
        return calendar;
    calendar.parsed = icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT;
    calendar.errors = icalcomponent_count_errors(root);
    for (icalcomponent *e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        Event event;
        event.uid = text(icalcomponent_get_uid(e));
        event.start = utcOf(icalcomponent_get_dtstart(e));
        event.end = utcOf(icalcomponent_get_dtend(e));
        // The sequence stays -1 when the SEQUENCE property is absent, which keeps that case apart
        // from an explicit 0.
        if (icalcomponent_get_first_property(e, ICAL_SEQUENCE_PROPERTY))
            event.sequence = icalcomponent_get_sequence(e);
        event.summary = text(icalcomponent_get_summary(e));
        event.location = text(icalcomponent_get_location(e));
        event.description = text(icalcomponent_get_description(e));
        event.hasStamp = icalcomponent_get_first_property(e, ICAL_DTSTAMP_PROPERTY) != nullptr;
        calendar.events << event;
    }
    icalcomponent_free(root);
    return calendar;
}

} // namespace ical
