// Exports chosen by what they hold and by the file's extension: fixtures, group tables or the
// bracket as CSV, HTML or PDF. The command line and the pages' Export... buttons share this.
#pragma once

#include "tournament/scorers.h"
#include "tournament/tournament.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace exporting {

enum class Format { Csv, Html, Pdf };
enum class Content { Fixtures, Standings, Bracket, StandingsAndBracket, Scorers };

// The format a file name asks for by its extension (any letter case); nullopt for any other.
std::optional<Format> formatOfFile(const QString &fileName);
// ".csv", ".html", ".pdf"
QString extensionOf(Format format);
QStringList extensions();

// What an export is made from.
struct ExportInput {
    QList<tournament::MatchRow> fixtures; // the rows to list, in order
    tournament::Standings standings;
    tournament::Scorers scorers;
};

// The file's bytes. CSV of the group tables and the bracket together is the group tables'.
QByteArray exportBytes(Content content, Format format, const ExportInput &input, QString *error);

// Writes to a temporary file beside the file path reaches (a link is followed) and renames it
// over that file, so nothing half-written is left behind. A path that reaches a program file or
// anything but a regular file or a new name is refused before anything is written (see
// paths::writeTarget). False with a message naming the file when it is refused or cannot be written.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error);

} // namespace exporting
