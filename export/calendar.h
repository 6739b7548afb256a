// The fixtures as an iCalendar file (RFC 5545): one event a match, at its kick-off in UTC, that a
// calendar program keeps up to date across exports. Each match keeps its UID; its SEQUENCE grows
// whenever what is exported of it changes, counted in a table of the program's own in DB1.mdb.
#pragma once

#include "tournament/standings.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace exporting {

struct CalendarEvent {
    int match = 0;
    QDateTime start; // UTC
    QDateTime end;
    QString summary;     // "France – Senegal (Group A)"
    QString location;    // "Seoul World Cup Stadium, Seoul"
    QString description; // round and match number, and the result when it is known
    int sequence = 0;

    QString uid() const;
    // What a change of is a new version of the event: everything but the stamp and the sequence.
    QByteArray contentKey() const;
};

// One event for each row whose Date and GMT are read, in the rows' order; `left out` names the
// others. Without results no score, and no knockout team (that would tell who won before it),
// appears anywhere: the knockout matches keep their slot texts ("Winner 61 – Winner 62 (Final)").
QList<CalendarEvent> calendarEvents(const QList<tournament::MatchRow> &rows, bool withResults,
                                    QStringList *leftOut = nullptr);

// Gives each event its sequence number from the program's table in DB1.mdb (`vantaro_calendar`;
// Table1 and the squads are never touched): kept for an unchanged event, one more for a changed
// one, 0 for a new one, stored before the file is written so that a number never goes back.
// When DB1.mdb cannot take the numbers (read-only, locked, missing) the events get the numbers
// it can work out and *note says why they were not kept.
void assignSequences(const QString &db1Path, int lockWaitMs, QList<CalendarEvent> &events, QString *note);

// The VCALENDAR: CRLF line ends, lines folded at 75 octets (never inside a character), texts
// escaped; `stamp` is the DTSTAMP of every event.
QByteArray icsDocument(const QList<CalendarEvent> &events, const QDateTime &stamp);

// A TEXT value escaped: backslash, semicolon, comma and line ends.
QString icsText(const QString &text);
// One content line folded to lines of at most 75 octets, each ending in CRLF.
QByteArray icsFold(const QByteArray &line);

inline constexpr const char *calendarSequencesTable = "vantaro_calendar";

} // namespace exporting
