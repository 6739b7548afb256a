/*
 * Routes an export request to the right builder. exportBytes switches on the file format, and then
 * the content decides which document, CSV text, calendar or JSON is made from the one ExportInput.
 * The kFormats table ties each format to its extension and drives formatOfFile, extensionOf and
 * extensions, so its order is the order of every extension list. The calendar and JSON paths also
 * open the databases named in the input, and writeFileAtomically puts the finished bytes on disk.
 */
#include "exportfile.h"

#include "calendar.h"
#include "csvexport.h"
#include "data/paths.h"
#include "document.h"
#include "htmlexport.h"
#include "jsonexport.h"
#include "pdfexport.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace exporting {

namespace {

struct FormatName {
    Format format;
    const char *extension;
};
constexpr FormatName kFormats[] = {
    {Format::Csv, "csv"}, {Format::Html, "html"}, {Format::Pdf, "pdf"}, {Format::Ics, "ics"}, {Format::Json, "json"}};

// Calendar and JSON contents fall back to the fixtures when asked for as HTML or PDF.
// StandingsAndBracket leaves the switch and takes the final return.
ExportDocument documentOf(Content content, const ExportInput &input)
{
    switch (content) {
    case Content::Fixtures:
        return fixturesDocument(input.fixtures);
    case Content::Standings:
        return standingsDocument(input.standings);
    case Content::Bracket:
        return bracketDocument(input.standings);
    case Content::Scorers:
        return scorersDocument(input.scorers);
    case Content::Calendar:
    case Content::CalendarWithoutResults:
    case Content::Json:
        return fixturesDocument(input.fixtures);
    case Content::StandingsAndBracket:
        break;
    }
    return standingsAndBracketDocument(input.standings);
}

// Both standings contents give the group tables only; the bracket reaches CSV only through the
// Bracket content.
QString csvOf(Content content, const ExportInput &input)
{
    switch (content) {
    case Content::Fixtures:
    case Content::Calendar:
    case Content::CalendarWithoutResults:
    case Content::Json:
        return fixturesCsv(input.fixtures);
    case Content::Bracket:
        return bracketCsv(input.standings.bracket);
    case Content::Scorers:
        return scorersCsv(input.scorers);
    case Content::Standings:
    case Content::StandingsAndBracket:
        break;
    }
    return standingsCsv(input.standings.groups);
}

QByteArray calendarBytes(Content content, const ExportInput &input, QStringList *notes)
{
    QStringList leftOut;
    QList<CalendarEvent> events =
        calendarEvents(input.fixtures, content != Content::CalendarWithoutResults, &leftOut);
    QString note;
    // Sequence numbers are assigned from db1Path before the calendar is written. A non-empty note
    // about them is passed on only when the caller supplied notes.
    assignSequences(input.db1Path, input.lockWaitMs, events, &note);
    if (notes) {
        *notes << leftOut;
        if (!note.isEmpty())
            *notes << note;
    }
    // An unset stamp falls back to the current UTC time.
    return icsDocument(events, input.stamp.isValid() ? input.stamp : QDateTime::currentDateTimeUtc());
}

QByteArray jsonBytes(const ExportInput &input, QString *error, QStringList *notes)
{
    tournament::GoalsRead goals;
    const Database::OpenResult squads = Database::open(input.db1Path, Database::Access::ReadOnly, input.lockWaitMs);
    // The second database is opened only when the first one opened. Otherwise summaries copies the
    // failed result, so the check below still finds the message.
    const Database::OpenResult summaries =
        squads.db ? Database::open(input.db2Path, Database::Access::ReadOnly, input.lockWaitMs) : squads;
    if (!squads.db || !summaries.db) {
        *error = (squads.db ? summaries : squads).message;
        return {};
    }
    if (!tournament::readMatchGoals(*squads.db, *summaries.db, &goals, error))
        return {};
    if (notes)
        *notes << goals.unread;
    return tournamentJson(input.fixtures, input.standings.groups, goals, notes);
}

} // namespace

std::optional<Format> formatOfFile(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    for (const FormatName &f : kFormats) {
        // Only the last suffix is compared, ignoring case: "Report.PDF" gives Pdf, and
        // "data.csv.bak" gives nullopt.
        if (suffix.compare(QLatin1String(f.extension), Qt::CaseInsensitive) == 0)
            return f.format;
    }
    return std::nullopt;
}

QString extensionOf(Format format)
{
    for (const FormatName &f : kFormats) {
        if (f.format == format)
            return u'.' + QLatin1String(f.extension);
    }
    return {};
}

QStringList extensions(const QList<Format> &formats)
{
    QStringList list;
    for (const FormatName &f : kFormats) {
        // An empty list means every format. The result follows kFormats order, not the order of
        // the argument, so {Pdf, Csv} gives ".csv", ".pdf".
        if (formats.isEmpty() || formats.contains(f.format))
            list << u'.' + QLatin1String(f.extension);
    }
    return list;
}

QList<Format> formatsOf(Content content)
{
    switch (content) {
    case Content::Calendar:
    case Content::CalendarWithoutResults:
        return {Format::Ics};
    case Content::Json:
        return {Format::Json};
    default:
        return {Format::Csv, Format::Html, Format::Pdf};
    }
}

QByteArray exportBytes(Content content, Format format, const ExportInput &input, QString *error, QStringList *notes)
{
    switch (format) {
    case Format::Ics:
        return calendarBytes(content, input, notes);
    case Format::Json:
        return jsonBytes(input, error, notes);
    case Format::Csv:
        return csvOf(content, input).toUtf8();
    case Format::Html:
        return htmlDocument(documentOf(content, input));
    case Format::Pdf:
        break;
    }
    // Only the PDF and JSON paths report through error; the CSV and HTML paths have no failure
    // return.
    return pdfDocument(documentOf(content, input), error);
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    // Written where the path leads (a link's target), never over the link, and never onto a
    // program file or anything that is not a regular file.
    const paths::WriteTarget target = paths::writeTarget(path);
    if (!target.allowed()) {
        *error = target.refusal;
        return false;
    }
    QSaveFile file(target.path);
    const bool opened = file.open(QIODevice::WriteOnly);
    const QFileInfo folder(QFileInfo(target.path).absolutePath());
    // A folder that exists but cannot be written to gets its own message naming the folder. Any
    // other open failure falls through to the generic message below.
    if (!opened && folder.isDir() && !folder.isWritable()) {
        *error = QCoreApplication::translate("Export", "%1 was not written: the folder %2 cannot be written to (it is "
                                                       "read-only, or yours to read only). Choose another folder.")
                     .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder.filePath()));
        return false;
    }
    // A short write counts as a failure, and commit is attempted only after a full write, so the
    // file at the path is replaced only by complete bytes. Both messages name the path as the
    // caller gave it, not the resolved target.
    if (!opened || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("The file %1 could not be written: %2")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

} // namespace exporting
