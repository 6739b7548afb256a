// Exports chosen by what they hold and by the file's extension: fixtures, group tables or the
// bracket as CSV, HTML or PDF; the fixtures as a calendar (.ics) or JSON. The command line and the
// pages' Export... buttons share this.
#pragma once

#include "data/database.h"
#include "tournament/scorers.h"
#include "tournament/tournament.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace exporting {

enum class Format { Csv, Html, Pdf, Ics, Json };
// Calendar: the fixtures with their results; CalendarWithoutResults spoils no match (no score,
// no knockout team); Json: the fixtures with results and goals, and the group tables.
enum class Content { Fixtures, Standings, Bracket, StandingsAndBracket, Scorers, Calendar, CalendarWithoutResults, Json };

// The format a file name asks for by its extension (any letter case); nullopt for any other.
std::optional<Format> formatOfFile(const QString &fileName);
// ".csv", ".html", ".pdf", ".ics", ".json"
QString extensionOf(Format format);
// The extensions of the formats given, or of every format.
QStringList extensions(const QList<Format> &formats = {});
// The formats a content is written in: CSV, HTML and PDF for the tables, .ics for a calendar,
// .json for JSON.
QList<Format> formatsOf(Content content);

// What an export is made from.
struct ExportInput {
    QList<tournament::MatchRow> fixtures; // the rows to list, in order
    tournament::Standings standings;
    tournament::Scorers scorers;
    // What the rows do not hold, read when the content needs it: the goals of the Match
    // Summaries (DB2.mdb, against the squads of DB1.mdb) for JSON; the calendar's sequence
    // numbers, kept in DB1.mdb.
    QString db1Path;
    QString db2Path;
    int lockWaitMs = Database::defaultLockWaitMs;
    QDateTime stamp; // when the calendar was made (DTSTAMP); now when not set
};

// The file's bytes. CSV of the group tables and the bracket together is the group tables'.
// *notes, when given, receives what the user should know of a file that was made (matches left
// out, calendar sequence numbers not kept, score-sheet entries not read).
QByteArray exportBytes(Content content, Format format, const ExportInput &input, QString *error,
                       QStringList *notes = nullptr);

// Writes to a temporary file beside the file path reaches (a link is followed) and renames it
// over that file, so nothing half-written is left behind. A path that reaches a program file or
// anything but a regular file or a new name is refused before anything is written (see
// paths::writeTarget). False with a message naming the file when it is refused or cannot be written.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error);

} // namespace exporting
