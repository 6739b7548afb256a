// Exports read back: CSV parsed, HTML as text, PDF as text through pdftotext, each with the
// right rows; pages sized for the locale; a file that cannot be written.
#include "common/programfolder.h"
#include "data/csv.h"
#include "export/exportfile.h"
#include "export/pagedpainter.h"
#include "tournament/results2002.h"
#include "tournament/seed.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

using namespace exporting;
using namespace tournament;

namespace {

// The fixture list with the 2002 results: what Table1 holds after "Fill in the 2002 results".
ExportInput tournament2002()
{
    // Maps each match number to its 2002 result, so fixture rows can look a result up by number. A
    // number that results2002() does not hold gets an empty QString from value().
    QHash<int, QString> results;
    for (const Result2002 &r : results2002())
        results.insert(r.match, r.result);
    ExportInput input;
    // Each seed row gives the number, group, team, opponent, date and GMT time. The result is
    // placed between the opponent and the date, in the order MatchRow takes its fields.
    for (const QStringList &r : seedTable("matches.csv", {"Nu", "Grp", "Team", "Oponent", "Date", "GMT"}))
        input.fixtures << MatchRow{r[0].toInt(), r[1], r[2], r[3], results.value(r[0].toInt()), r[4], r[5]};
    // The standings are computed from the fixtures as seeded. The knockout names below come from
    // the bracket that this computation builds.
    input.standings = computeStandings(input.fixtures);
    // Table1 holds the knockout teams once they are known.
    for (MatchRow &row : input.fixtures) {
        // match() returns null for numbers that have no knockout match. Those rows keep the team
        // names from the seed file.
        if (const KnockoutMatch *m = input.standings.bracket.match(row.number)) {
            row.team = m->first.shown();
            row.opponent = m->second.shown();
        }
    }
    return input;
}

// Filled by readPdf from pdfinfo and pdftotext, with one text per page in page order. If the
// temporary file cannot be opened it stays at zero pages, with no texts and an empty size.
struct PdfText {
    int pages = 0;
    QStringList pageTexts;
    QString pageSize; // of the first page, as pdfinfo gives it: "595 x 842 pts (A4)"
};

// Returns an empty string when the program cannot start, runs past 30 seconds or exits non-zero.
// Callers therefore see empty output rather than an error.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

PdfText readPdf(const QByteArray &bytes)
{
    PdfText pdf;
    // QTemporaryFile replaces XXXXXX and keeps the .pdf suffix. The file is removed when the
    // object goes out of scope at the return.
    QTemporaryFile file(QDir::tempPath() + "/export-XXXXXX.pdf");
    if (!file.open())
        return pdf;
    file.write(bytes);
    // The bytes are flushed so the external tools read the whole file while it is still held open
    // here.
    file.flush();
    const QString info = run("pdfinfo", {file.fileName()});
    // If pdfinfo failed, info is empty and the capture is empty, so toInt() gives 0. No page is
    // then read, and the page-count checks fail.
    pdf.pages = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
    pdf.pageSize = QRegularExpression("Page size:\\s+(.*)").match(info).captured(1).trimmed();
    // Pages are read one at a time, 1-based, with -f and -l both set to the page. "-" sends the
    // text to stdout. -layout keeps each table row on one line, which matchRows needs.
    for (int page = 1; page <= pdf.pages; ++page)
        pdf.pageTexts << run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page),
                                          file.fileName(), "-"});
    return pdf;
}

// The match numbers of the fixtures rows a text holds, in order.
QList<int> matchRows(const QString &text)
{
    // With MultilineOption, ^ matches at every line start. A row is a number followed by a group
    // letter A–H or a round name, then whitespace. A line such as "  10  C  2002-06-03 …" yields
    // 10. Header lines and lines where the number is followed by other text are not counted.
    static const QRegularExpression row("^\\s*(\\d+)\\s+([A-H]|R16|QF|SF|3rd|Final)\\s", QRegularExpression::MultilineOption);
    QList<int> numbers;
    for (auto it = row.globalMatch(text); it.hasNext();)
        numbers << it.next().captured(1).toInt();
    return numbers;
}

// Returns 1, 2, …, last, or an empty list when last is below 1.
QList<int> oneTo(int last)
{
    QList<int> n;
    for (int i = 1; i <= last; ++i)
        n << i;
    return n;
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void fixturesCsv();
    void html_data();
    void html();
    void fixturesPdfBreaksBetweenRows();
    void standingsAndBracketPdf();
    void pageSizeFromLocale_data();
    void pageSizeFromLocale();
    void formatFromExtension();
    void fileThatCannotBeWritten();

private:
    std::unique_ptr<ProgramFolder> m_folder; // the flags
    ExportInput m_input;
};

// A QSKIP in initTestCase skips every test in the class, including the CSV and HTML ones that do
// not read PDFs.
void TestExport::initTestCase()
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the PDF files back");
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->isValid());
    // Built once and shared by all tests. A test that needs other rows copies it first, as the
    // short-PDF check does.
    m_input = tournament2002();
    QCOMPARE(m_input.fixtures.size(), 64);
}

void TestExport::cleanup()
{
    // Runs after each test. Exports take their page size from the default locale, and some tests
    // change that locale.
    QLocale::setDefault(QLocale::c());
}

void TestExport::fixturesCsv()
{
    QString error;
    // The CSV bytes are parsed back into rows, so quoting and separators are checked as a reader
    // would see them.
    const QList<QStringList> rows = csv::parse(QString::fromUtf8(exportBytes(Content::Fixtures, Format::Csv, m_input, &error)));
    // 65 rows are the header plus the 64 matches.
    QCOMPARE(rows.size(), 65);
    QCOMPARE(rows[0].join(','), "Match,Group,Date,KickoffGMT,VenueTime,YourTime,Team,Opponent,Result,Stadium");
    // The venue time here is nine hours after the GMT kick-off: 11:30 becomes 20:30. Column 5,
    // YourTime, is left out of both comparisons.
    QCOMPARE(rows[1].mid(0, 5), (QStringList{"1", "A", "2002-05-31", "2002-05-31 11:30", "2002-05-31 20:30"}));
    QCOMPARE(rows[1].mid(6), (QStringList{"France", "Senegal", "0-1", "Seoul World Cup Stadium"}));
    QCOMPARE(rows[64].mid(0, 5), (QStringList{"64", "Final", "2002-06-30", "2002-06-30 11:00", "2002-06-30 20:00"}));
    // For the final only Result and Stadium are compared, from index 8 on.
    QCOMPARE(rows[64].mid(8), (QStringList{"0-2", "International Stadium Yokohama"}));
}

void TestExport::html_data()
{
    QTest::addColumn<int>("content");
    QTest::addColumn<QStringList>("shown");  // lines of the page's text
    QTest::addColumn<int>("flags");          // pictures inlined
    QTest::newRow("fixtures") << int(Content::Fixtures)
                              << QStringList{"Vantaro 2002: Fixtures and Results", "64 matches", "Republic of Ireland",
                                             "Seoul World Cup Stadium", "1-1 (3-2 pens)"}
                              << 128;
    QTest::newRow("group tables") << int(Content::Standings)
                                  << QStringList{"Group A", "Group H", "Paraguay ahead of South Africa on goals scored",
                                                 "Sweden ahead of England on goals scored"}
                                  << 32;
    QTest::newRow("bracket") << int(Content::Bracket)
                             << QStringList{"Round of 16", "Quarter-finals", "Third place", "Champions: Brazil",
                                            "golden goal", "3-2 pens"}
                             << 33;
    QTest::newRow("both") << int(Content::StandingsAndBracket)
                          << QStringList{"Group A", "Paraguay ahead of South Africa", "Round of 16", "Champions: Brazil"}
                          << 65;
}

void TestExport::html()
{
    QFETCH(int, content);
    QFETCH(QStringList, shown);
    QFETCH(int, flags);
    QString error;
    // The data column holds the content as an int, so it is cast back to Content.
    const QString html = QString::fromUtf8(exportBytes(Content(content), Format::Html, m_input, &error));
    QVERIFY(html.startsWith("<!DOCTYPE html>"));
    QTextDocument document;
    // QTextDocument renders the HTML, so each phrase is checked as it would read on screen, not as
    // markup.
    document.setHtml(html);
    const QString text = document.toPlainText().remove(QChar::ObjectReplacementCharacter); // the flags
    for (const QString &line : shown)
        QVERIFY2(text.contains(line), qPrintable(line));
    // Self-contained: styles inside, every picture a data: URL, nothing fetched from elsewhere.
    QVERIFY(html.contains("<style>"));
    // The number of img tags must equal the number of inline GIF data URLs, and both must equal
    // the row's count. For "both", the count is the group tables' count plus the bracket's count.
    QCOMPARE(html.count("<img "), flags);
    QCOMPARE(html.count("src=\"data:image/gif;base64,"), flags);
    // Any of these substrings means something would be loaded from outside the file; "url(" also
    // catches CSS references.
    for (const char *outside : {"<link", "<script", "http:", "https:", "src=\"/", "url("})
        QVERIFY2(!html.contains(outside), outside);
}

void TestExport::fixturesPdfBreaksBetweenRows()
{
    // The UK locale gives A4 pages.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QString error;
    const PdfText pdf = readPdf(exportBytes(Content::Fixtures, Format::Pdf, m_input, &error));
    // At least two pages are needed so that page breaks are actually exercised.
    QVERIFY2(pdf.pages >= 2, qPrintable(QString::number(pdf.pages)));
    QCOMPARE(pdf.pageSize, "842 x 595 pts (A4)"); // landscape: the table is wide
    QList<int> all;
    for (const QString &page : pdf.pageTexts) {
        // Each page repeats the title and the header row, and holds whole rows only.
        QVERIFY(page.contains("Vantaro 2002: Fixtures and Results"));
        QVERIFY(page.contains("Kick-off (GMT)"));
        QVERIFY(page.contains("Venue (UTC+9)"));
        // A page holding no fixture row at all fails the test.
        QVERIFY(!matchRows(page).isEmpty());
        all << matchRows(page);
    }
    // Joined page by page, the row numbers must be exactly 1 to 64 in order. A row lost, repeated
    // or moved across a break shows up here.
    QCOMPARE(all, oneTo(64));
    QVERIFY(pdf.pageTexts.first().contains("Seoul World Cup Stadium"));
    QVERIFY(pdf.pageTexts.last().contains("International Stadium Yokohama"));

    // A few rows fit one page.
    ExportInput few = m_input;
    // mid(9, 3) takes the rows at indexes 9 to 11, which are matches 10, 11 and 12.
    few.fixtures = few.fixtures.mid(9, 3);
    const PdfText short_ = readPdf(exportBytes(Content::Fixtures, Format::Pdf, few, &error));
    QCOMPARE(short_.pages, 1);
    QCOMPARE(matchRows(short_.pageTexts.first()), (QList<int>{10, 11, 12}));
}

void TestExport::standingsAndBracketPdf()
{
    QString error;
    const PdfText pdf = readPdf(exportBytes(Content::StandingsAndBracket, Format::Pdf, m_input, &error));
    // The group tables fill the first page and the bracket the second.
    QCOMPARE(pdf.pages, 2);
    const QString tables = pdf.pageTexts[0], bracket = pdf.pageTexts[1];
    for (const char *group : {"Group A", "Group B", "Group C", "Group D", "Group E", "Group F", "Group G", "Group H"})
        QVERIFY2(tables.contains(group), group);
    QVERIFY(tables.contains("Paraguay ahead of South Africa on goals scored"));
    // Checks that no part of the bracket spilled onto the tables' page.
    QVERIFY(!tables.contains("Round of 16"));
    // The bracket on a page of its own.
    for (const char *text : {"Round of 16", "Quarter-finals", "Semi-finals", "Final", "Third place", "Champions",
                             "Senegal", "golden goal", "3-5 pens"})
        QVERIFY2(bracket.contains(text), text);
    QVERIFY(!bracket.contains("Group A"));

    // The bracket exported alone takes a single page.
    const PdfText alone = readPdf(exportBytes(Content::Bracket, Format::Pdf, m_input, &error));
    QCOMPARE(alone.pages, 1);
    QVERIFY(alone.pageTexts.first().contains("Round of 16"));
}

void TestExport::pageSizeFromLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("size"); // of the group tables' page
    // pdfinfo gives sizes in points. The United States and Canada expect letter size, and the
    // other locales expect A4. The locale takes effect through QLocale::setDefault, which cleanup
    // resets.
    QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates) << "612 x 792 pts (letter)";
    QTest::newRow("Canada") << QLocale(QLocale::French, QLocale::Canada) << "612 x 792 pts (letter)";
    QTest::newRow("United Kingdom") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "595 x 842 pts (A4)";
    QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << "595 x 842 pts (A4)";
    QTest::newRow("Japan") << QLocale(QLocale::Japanese, QLocale::Japan) << "595 x 842 pts (A4)";
}

void TestExport::pageSizeFromLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, size);
    QLocale::setDefault(locale);
    QString error;
    QCOMPARE(readPdf(exportBytes(Content::Standings, Format::Pdf, m_input, &error)).pageSize, size);
}

void TestExport::formatFromExtension()
{
    // The extension is matched without regard to case, and only the last suffix counts, as
    // "a.b.Pdf" shows. ".htm" is not accepted, and a bare "csv" with no dot has no extension.
    QCOMPARE(formatOfFile("/tmp/a.csv"), std::optional<Format>(Format::Csv));
    QCOMPARE(formatOfFile("A.HTML"), std::optional<Format>(Format::Html));
    QCOMPARE(formatOfFile("a.b.Pdf"), std::optional<Format>(Format::Pdf));
    QCOMPARE(formatOfFile("a.htm"), std::nullopt);
    QCOMPARE(formatOfFile("csv"), std::nullopt);
}

void TestExport::fileThatCannotBeWritten()
{
    QTemporaryDir dir;
    QString error;
    const QString missing = dir.filePath("no such folder/tables.csv");
    // A missing parent folder makes the write fail, and the error names the full path.
    QVERIFY(!writeFileAtomically(missing, "x", &error));
    QVERIFY2(error.contains(missing), qPrintable(error));

    // A file in the way is never left half-written: the old one stays whole or is replaced whole.
    const QString existing = dir.filePath("tables.html");
    QVERIFY(writeFileAtomically(existing, "old", &error));
    // A folder stands where the file would go, so writing to that name must fail.
    QVERIFY(QDir().mkdir(dir.filePath("a folder.pdf")));
    QVERIFY(!writeFileAtomically(dir.filePath("a folder.pdf"), "new", &error));
    QVERIFY2(error.contains("a folder.pdf"), qPrintable(error));
    // Only tables.html remains, including among hidden files, so the failed write left no
    // temporary file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"tables.html"});
    // Overwriting an existing file succeeds, and the file then holds exactly the new bytes.
    QVERIFY(writeFileAtomically(existing, "new", &error));
    QFile f(existing);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("new"));

    // Nothing is written into the program's Images folder.
    ProgramFolder folder(ProgramFolder::CopyImages);
    // With CopyImages the folder has an Images folder. A write into it is refused with an error
    // mentioning Images, and no file is created.
    const QString intoImages = QDir(folder.images()).filePath("tables.pdf");
    QVERIFY(!writeFileAtomically(intoImages, "x", &error));
    QVERIFY2(error.contains("Images"), qPrintable(error));
    QVERIFY(!QFile::exists(intoImages));
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
