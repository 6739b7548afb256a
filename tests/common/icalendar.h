// A calendar file as a standard iCalendar library (libical) reads it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace ical {

struct Event {
    QString uid;
    QDateTime start; // invalid unless given in UTC
    QDateTime end;
    int sequence = -1;
    QString summary;
    QString location;
    QString description;
    bool hasStamp = false;
};

struct Calendar {
    bool parsed = false;
    int errors = 0;       // what the parser could not read (its X-LIC-ERROR properties)
    QStringList problems; // of the file's form: lines over 75 octets, bare line ends, bad UTF-8
    QList<Event> events;
};

Calendar read(const QByteArray &file);

} // namespace ical
