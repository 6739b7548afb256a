/*
 * Parses the command line and runs one of two jobs without a window: an export of the tournament's
 * data to a file, or filling the 2002 results into both databases. runCommandLine checks the
 * arguments in a fixed order (parse errors, help, version, stray arguments, the choice of job,
 * --output, the kind and the file's extension, --no-results, --data-folder) and stops at the first
 * that fails with a usage text and ExitUsage. Only then does it find the two database paths and
 * hand over to runExport or runFill, which stop at their first error with ExitFailure.
 * kExportKinds is the one table behind the usage line, the help text and the lookup of --export's
 * value.
 */
#include "commandline.h"

#include "app/application.h"
#include "data/database.h"
#include "data/paths.h"
#include "export/exportfile.h"
#include "tournament/resultsservice.h"
#include "tournament/scorers.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace vantaro {

namespace {

using namespace tournament;
using exporting::Content;
using exporting::Format;

// What --export can write; the output file's extension chooses CSV, HTML or PDF (a calendar is
// .ics, JSON .json).
struct ExportKind {
    const char *name;
    Content content;
};

// The order here is the order in the usage line and in the help text, for example
// "fixtures|standings|bracket|scorers|calendar|json".
const ExportKind kExportKinds[] = {
    {"fixtures", Content::Fixtures},
    {"standings", Content::Standings},
    {"bracket", Content::Bracket},
    {"scorers", Content::Scorers},
    {"calendar", Content::Calendar},
    {"json", Content::Json},
};

QStringList exportKinds()
{
    QStringList kinds;
    for (const ExportKind &k : kExportKinds)
        kinds << QLatin1String(k.name);
    return kinds;
}

// "a, b or c"
QString oneOf(QStringList names)
{
    // Needs at least one name: {"a", "b", "c"} gives "a, b or c", and a single name comes back
    // alone, without "or".
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// An exact, case-sensitive match, so "Fixtures" is unknown; nullptr lets the caller name the value
// in a usage error.
const ExportKind *findKind(const QString &name)
{
    for (const ExportKind &k : kExportKinds) {
        if (name == QLatin1String(k.name))
            return &k;
    }
    return nullptr;
}

void print(FILE *stream, const QString &text)
{
    // Converted to the local 8-bit encoding for the terminal, and flushed so each line appears at
    // once even when the stream is buffered, as when it is piped.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

int usageError(const QString &message)
{
    const QString program = QCoreApplication::applicationName();
    // %1 is the program's name on each usage line, and %3 lists the export kinds joined with '|'.
    print(stderr, QStringLiteral("%1: %2\n"
                                 "Usage: %1 --export %3 --output FILE [--no-results] [--data-folder DIR]\n"
                                 "       %1 --fill-2002-results [--data-folder DIR]\n"
                                 "       %1 --help | --version\n")
                      .arg(program, message, exportKinds().join(u'|')));
    // ExitUsage (2) keeps bad arguments apart from a run that failed (ExitFailure, 1).
    return ExitUsage;
}

int failure(const QString &message)
{
    print(stderr, QStringLiteral("%1: %2\n").arg(QCoreApplication::applicationName(), message));
    return ExitFailure;
}

// The databases to use: those of --data-folder, or the program's usual ones.
bool databaseFiles(const QString &dataFolder, QString *db1, QString *db2, QString *error)
{
    // No folder given: the usual paths are set up, and an empty error string means success.
    if (dataFolder.isEmpty()) {
        *error = paths::initialize();
        *db1 = paths::db1();
        *db2 = paths::db2();
        return error->isEmpty();
    }
    *db1 = QDir(dataFolder).filePath(QStringLiteral("DB1.mdb"));
    *db2 = QDir(dataFolder).filePath(QStringLiteral("DB2.mdb"));
    // Its databases are as much the program's as the usual ones: no output may land on them.
    paths::protectDatabasesIn(dataFolder);
    return true;
}

int runExport(Content content, Format format, const QString &output, const QString &db1Path,
              const QString &db2Path)
{
    // Read-only: an export never writes to the databases. The rows are read as the window reads them.
    ResultsService results(db1Path, QString());
    results.setReadOnly(true);
    // The read waits for a locked file itself, since nothing would come back later to try again.
    results.setLockWait(Database::defaultLockWaitMs); // no event loop to try again from
    results.setRetryReads(false);
    // On failure the service's own message goes to stderr and the run ends with ExitFailure.
    if (!results.read())
        return failure(results.readError());
    exporting::ExportInput input;
    input.fixtures = results.matches();
    input.standings = results.standings();
    QString error;
    // Rows that could not be read are reported, but they do not stop the export.
    for (const UnreadResult &u : input.standings.unread)
        print(stderr, u.message() + u'\n');
    // Only the scorers export opens the two files here; the other kinds get the paths in the input
    // below.
    if (content == Content::Scorers) {
        // The score sheets and line-ups of DB2.mdb, read against the squads of DB1.mdb.
        const Database::OpenResult squads = Database::open(db1Path, Database::Access::ReadOnly, Database::defaultLockWaitMs);
        // Either file failing to open ends the run, with the message of the open.
        if (!squads.db)
            return failure(squads.message);
        const Database::OpenResult summaries = Database::open(db2Path, Database::Access::ReadOnly, Database::defaultLockWaitMs);
        if (!summaries.db)
            return failure(summaries.message);
        if (!readScorers(*squads.db, *summaries.db, &input.scorers, &error))
            return failure(error);
        // Lines of the sheets that could not be read are warnings only.
        for (const QString &line : std::as_const(input.scorers.unread))
            print(stderr, line + u'\n');
    }
    // The goals of JSON and the calendar's sequence numbers (the one write an export makes, into
    // a table of the program's own) come from the files themselves.
    input.db1Path = db1Path;
    input.db2Path = db2Path;
    QStringList notes;
    const QByteArray bytes = exporting::exportBytes(content, format, input, &error, &notes);
    // An empty result counts as a failure, with its message set by exportBytes or by the write.
    if (bytes.isEmpty() || !exporting::writeFileAtomically(output, bytes, &error))
        return failure(error);
    // Notes are printed only once the file has been written.
    for (const QString &note : std::as_const(notes))
        print(stderr, note + u'\n');
    return ExitSuccess;
}

std::shared_ptr<Database> openForWriting(const QString &path, QString *error)
{
    const Database::OpenResult opened = Database::open(path);
    // Any status other than Ok counts as a failure, even when a database object came back.
    if (opened.status != Database::Status::Ok) {
        *error = opened.message;
        return nullptr;
    }
    return opened.db;
}

int runFill(const QString &db1Path, const QString &db2Path)
{
    // Both files must take the change before anything is written to either.
    QString error;
    // A trial open of each file for writing: the handle is only tested, not kept, and either file
    // failing stops the run before the fill touches anything.
    for (const QString &path : {db1Path, db2Path}) {
        if (!openForWriting(path, &error))
            return failure(error);
    }
    ResultsService results(db1Path, db2Path);
    results.setLockWait(Database::defaultLockWaitMs);
    FillReport report;
    // The report's four counts feed the summary below; a failed fill prints only its error.
    if (!results.fill2002Results(&report, &error))
        return failure(error);
    print(stdout, QStringLiteral("Filled in %1 results of 2002; %2 typed results kept as they were.\n"
                                 "Filled %3 boxes of the Match Summaries; %4 boxes you typed kept as they were.\n")
                      .arg(report.filled)
                      .arg(report.kept)
                      .arg(report.boxesFilled)
                      .arg(report.boxesKept));
    // Results the fill passed over are listed on stdout, as part of the report.
    for (const QString &line : report.skipped)
        print(stdout, line + u'\n');
    return ExitSuccess;
}

} // namespace

// argv[0], the program's name, is skipped. "prog -platform offscreen" gives false and opens the
// window; "prog --exprot x" gives true and gets a usage error.
bool isCommandLineRun(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--") || arg == "-h" || arg == "-?" || arg == "-v")
            return true;
    }
    return false;
}

// Any argument ending in ".pdf" in any case counts, whichever option it follows: "out.PDF" and
// "--output=a.pdf" both give true.
bool commandLineDraws(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]).toLower().endsWith(".pdf"))
            return true;
    }
    return false;
}

int runCommandLine(const QStringList &arguments)
{
    // The same names as the window's, so that applicationName() in messages and the data folders
    // match.
    setApplicationNames();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A guide to the Vantaro 2002 football tournament. Without options it opens its window."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption exportOption(
        QStringLiteral("export"),
        QStringLiteral("Writes %1 to the file given by --output.").arg(oneOf(exportKinds())),
        QStringLiteral("kind"));
    const QCommandLineOption outputOption(
        QStringLiteral("output"),
        QCoreApplication::translate("CommandLine", "The file to write; its extension chooses the format (%1; "
                                                   "a calendar is %2, JSON %3).")
            .arg(exporting::extensions(exporting::formatsOf(Content::Fixtures)).join(QStringLiteral(", ")),
                 exporting::extensionOf(Format::Ics), exporting::extensionOf(Format::Json)),
        QStringLiteral("file"));
    const QCommandLineOption noResultsOption(
        QStringLiteral("no-results"),
        QCoreApplication::translate("CommandLine", "With --export calendar: a calendar that spoils no match, without "
                                                   "results and without the knockout teams."));
    const QCommandLineOption fillOption(
        QStringLiteral("fill-2002-results"),
        QStringLiteral("Writes the 2002 score into every empty result (never over one you typed) and brings the "
                       "knockout teams up to date."));
    const QCommandLineOption folderOption(QStringLiteral("data-folder"),
                                          QStringLiteral("Uses DB1.mdb and DB2.mdb of this folder."),
                                          QStringLiteral("folder"));
    parser.addOptions({exportOption, outputOption, noResultsOption, fillOption, folderOption});

    // parse() rather than process(): an error returns ExitUsage here instead of Qt ending the
    // program itself.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    // --help-all too: Qt's own options take no part in command-line work.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        print(stdout, parser.helpText());
        return ExitSuccess;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationVersion()));
        return ExitSuccess;
    }
    // "prog --export fixtures --output a.csv extra" stops here, naming "extra".
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    const bool exporting = parser.isSet(exportOption), filling = parser.isSet(fillOption);
    // Equal flags cover both cases: both options given, or neither.
    if (exporting == filling)
        return usageError(exporting ? QStringLiteral("give either --export or --fill-2002-results, not both")
                                    : QStringLiteral("nothing to do: give --export or --fill-2002-results"));
    // --output must be there exactly when --export is, and never with --fill-2002-results.
    if (parser.isSet(outputOption) != exporting)
        return usageError(exporting ? QStringLiteral("--export needs --output FILE")
                                    : QStringLiteral("--output goes with --export"));

    const ExportKind *kind = nullptr;
    std::optional<Format> format;
    if (exporting) {
        const QString output = parser.value(outputOption);
        kind = findKind(parser.value(exportOption));
        if (!kind)
            return usageError(QStringLiteral("unknown export \"%1\": choose %2")
                                  .arg(parser.value(exportOption), oneOf(exportKinds())));
        // Empty when the extension is not known. "--export calendar --output x.csv" finds CSV,
        // which is not among the calendar's formats, so the usage error lists its extensions.
        format = exporting::formatOfFile(output);
        const QList<Format> formats = exporting::formatsOf(kind->content);
        if (!format || !formats.contains(*format))
            return usageError(QStringLiteral("%1: the file for --export %2 must end in %3")
                                  .arg(output, QLatin1String(kind->name), oneOf(exporting::extensions(formats))));
    }
    // When filling there is no kind and Fixtures is a placeholder, so "--fill-2002-results
    // --no-results" fails the Calendar test below.
    Content content = kind ? kind->content : Content::Fixtures;
    if (parser.isSet(noResultsOption)) {
        if (content != Content::Calendar)
            return usageError(QCoreApplication::translate("CommandLine", "--no-results goes with --export calendar"));
        // The switch comes after the format check, which went by Calendar's formats.
        content = Content::CalendarWithoutResults;
    }
    // "--data-folder=" is rejected here: an empty value would otherwise fall back to the usual
    // folders.
    if (parser.isSet(folderOption) && parser.value(folderOption).isEmpty())
        return usageError(QStringLiteral("--data-folder needs a folder"));
    QString db1, db2, error;
    // The databases are looked up only after every argument has passed, so a usage error never
    // sets up the data folders.
    if (!databaseFiles(parser.value(folderOption), &db1, &db2, &error))
        return failure(error);
    // format is always set when kind is, since the export branch above returns otherwise.
    return kind ? runExport(content, *format, parser.value(outputOption), db1, db2) : runFill(db1, db2);
}

} // namespace vantaro
