#include "exportfile.h"

#include "csvexport.h"
#include "data/paths.h"
#include "document.h"
#include "htmlexport.h"
#include "pdfexport.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace exporting {

namespace {

struct FormatName {
    Format format;
    const char *extension;
};
constexpr FormatName kFormats[] = {{Format::Csv, "csv"}, {Format::Html, "html"}, {Format::Pdf, "pdf"}};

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
    case Content::StandingsAndBracket:
        break;
    }
    return standingsAndBracketDocument(input.standings);
}

QString csvOf(Content content, const ExportInput &input)
{
    switch (content) {
    case Content::Fixtures:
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

} // namespace

std::optional<Format> formatOfFile(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    for (const FormatName &f : kFormats) {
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

QStringList extensions()
{
    QStringList list;
    for (const FormatName &f : kFormats)
        list << u'.' + QLatin1String(f.extension);
    return list;
}

QByteArray exportBytes(Content content, Format format, const ExportInput &input, QString *error)
{
    switch (format) {
    case Format::Csv:
        return csvOf(content, input).toUtf8();
    case Format::Html:
        return htmlDocument(documentOf(content, input));
    case Format::Pdf:
        break;
    }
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
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("The file %1 could not be written: %2")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

} // namespace exporting
