// The command line, run as a user runs it: the built program as a child process with no display.
#include "common/icalendar.h"
#include "common/mounts.h"
#include "common/programfolder.h"
#include "data/csv.h"
#include "data/database.h"

#include <QtTest>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// One child run's outcome. exitCode stays -1 when the program did not finish in time or crashed,
// so a test comparing it with a real code fails.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program with no display at all: were it to open a window, it would fail to start.
Run runProgram(const QStringList &arguments, const QString &timeZone = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!timeZone.isEmpty())
        env.insert("TZ", timeZone);
    // The xcb platform is requested while DISPLAY and WAYLAND_DISPLAY are removed, so any attempt
    // to open a window cannot connect. TZ is set only when given; otherwise the child inherits the
    // tester's zone.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VANTARO_PROGRAM), arguments);
    Run run;
    // Sixty seconds at most; on timeout or an abnormal exit the default Run, with exitCode -1 and
    // no output, is returned.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives empty bytes, which then compare unequal to any expected
    // content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QStringList> readCsv(const QString &path)
{
    return csv::parse(QString::fromUtf8(contents(path)));
}

// Table1's kick-offs, Date and GMT read as UTC, by match.
QHash<int, QDateTime> kickoffsOf(const QString &db1)
{
    auto db = Database::open(db1, Database::Access::ReadOnly).db;
    Statement st(db->handle(), "select Nu, Date, GMT from Table1");
    QHash<int, QDateTime> kickoffs;
    while (st.step() == SQLITE_ROW)
        kickoffs.insert(int(st.int64(0)), QDateTime(QDate::fromString(st.value(1).toString(), Qt::ISODate),
                                                    QTime::fromString(st.value(2).toString(), "HH:mm"), QTimeZone::utc()));
    return kickoffs;
}

// Every row of Table1, to see that an export left it as it was.
QStringList table1Of(const QString &db1)
{
    auto db = Database::open(db1, Database::Access::ReadOnly).db;
    // Each row joined with | in rowid order, so a changed cell or an added or lost row shows as a
    // different list.
    Statement st(db->handle(), "select * from Table1 order by rowid");
    QStringList rows;
    while (st.step() == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < st.columnCount(); ++c)
            row << st.value(c).toString();
        rows << row.join('|');
    }
    return rows;
}

void setTable1(const QString &db1, const QString &column, int match, const QString &value)
{
    // The column name goes into the SQL text because it cannot be bound; the value and match
    // number are bound. The database is opened for writing, so DB1 must still be writable when
    // this runs.
    QVERIFY(Database::open(db1).db->exec(QStringLiteral("update Table1 set %1 = ? where Nu = ?").arg(column), {value, match}));
}

// A calendar exported by the command line, as libical reads it.
ical::Calendar exportCalendar(const ProgramFolder &folder, const QString &file, const QStringList &more = {},
                              Run *run = nullptr)
{
    // Extra arguments such as --no-results follow the fixed ones; the whole run is handed back
    // when the caller asks, for its exit code and stderr.
    Run r = runProgram(QStringList{"--export", "calendar", "--output", file, "--data-folder", folder.path()} + more);
    if (run)
        *run = r;
    if (r.exitCode != 0)
        qWarning("the export failed: %s", qPrintable(r.err));
    // The file is parsed even after a failed export; a missing file reads as empty bytes and
    // yields a calendar with no events.
    return ical::read(contents(file));
}

QMap<QString, int> sequencesOf(const ical::Calendar &calendar)
{
    QMap<QString, int> sequences;
    // Keyed by UID, so two exports compare match by match whatever the order of their events.
    for (const ical::Event &e : calendar.events)
        sequences.insert(e.uid, e.sequence);
    return sequences;
}

QString resultOf(const QString &db1, int match)
{
    auto db = Database::open(db1, Database::Access::ReadOnly).db;
    Statement st(db->handle(), "select Result from Table1 where Nu = ?");
    st.bind({match});
    st.step();
    return st.value(0).toString();
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void exportsNeverWriteTheDatabases();
    void exportsFromTheProgramsOwnDatabases();
    void fillKeepsTypedResults();
    void exportsOfEveryKind_data();
    void exportsOfEveryKind();
    void usageErrors_data();
    void usageErrors();
    void unreadableDatabases_data();
    void unreadableDatabases();
    void unwritableOutput();
    void helpAndVersion();
    void calendarOfTheMatches();
    void calendarWithoutResults();
    void calendarWithTypedTexts();
    void calendarWithReadOnlyDb1();
    void jsonOfTheMatches();
};

void TestCommandLine::exportsNeverWriteTheDatabases()
{
    ProgramFolder folder;
    QVERIFY(folder.isValid());
    // Filling first gives the exports real results: 64 matches and 1975 summary boxes, none typed
    // beforehand.
    Run run = runProgram({"--fill-2002-results", "--data-folder", folder.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, "Filled in 64 results of 2002; 0 typed results kept as they were.\n"
                      "Filled 1975 boxes of the Match Summaries; 0 boxes you typed kept as they were.\n");

    // Read-only files: an export needs nothing more.
    QFile::setPermissions(folder.db1(), QFile::ReadOwner);
    QFile::setPermissions(folder.db2(), QFile::ReadOwner);
    const QByteArray db1 = contents(folder.db1()), db2 = contents(folder.db2());
    const QStringList before = QDir(folder.path()).entryList(QDir::Files);
    QTemporaryDir out;

    const QString standings = out.filePath("standings.csv");
    run = runProgram({"--export", "standings", "--output", standings, "--data-folder", folder.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QList<QStringList> table = readCsv(standings);
    // 33 rows: a header and 8 groups of 4 teams.
    QCOMPARE(table.size(), 33);
    QCOMPARE(table[0].join(','),
             "Group,Position,Team,Played,Won,Drawn,Lost,GoalsFor,GoalsAgainst,GoalDifference,Points,Qualified");
    QCOMPARE(table[2].join(','), "A,2,Senegal,3,1,2,0,5,4,1,5,yes");
    QCOMPARE(table[6].join(','), "B,2,Paraguay,3,1,1,1,6,6,0,4,yes");
    // Paraguay and South Africa are level on points and goal difference; Paraguay's 6 goals scored
    // against 5 puts them second.
    QCOMPARE(table[7].join(','), "B,3,South Africa,3,1,1,1,5,5,0,4,no");
    QCOMPARE(table[21].join(','), "F,1,Sweden,3,1,2,0,4,3,1,5,yes");
    QVERIFY(contents(standings).endsWith("\r\n"));

    // An upper-case extension still chooses CSV, so the output type is read ignoring case.
    const QString bracket = out.filePath("bracket.CSV");
    run = runProgram({"--export", "bracket", "--output", bracket, "--data-folder", folder.path()});
    QCOMPARE(run.exitCode, 0);
    const QList<QStringList> rows = readCsv(bracket);
    // 17 rows: a header and the 16 knockout matches, 49 to 64.
    QCOMPARE(rows.size(), 17);
    QCOMPARE(rows[0].join(','), "Match,Round,Slot1,Slot2,Team1,Team2,Result,Winner,Loser");
    QCOMPARE(rows[3].join('|'), "51|R16|Winner F|Runner-up A|Sweden|Senegal|1-2 golden goal|Senegal|Sweden");
    QCOMPARE(rows[11].join('|'), "59|QF|Winner 52|Winner 56|Spain|South Korea|0-0 (3-5 pens)|South Korea|Spain");
    QCOMPARE(rows[16].join('|'), "64|Final|Winner 61|Winner 62|Germany|Brazil|0-2|Brazil|Germany");

    // The scorers: the score sheets of DB2.mdb read against the squads of DB1.mdb.
    const QString scorers = out.filePath("scorers.csv");
    run = runProgram({"--export", "scorers", "--output", scorers, "--data-folder", folder.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QList<QStringList> top = readCsv(scorers);
    QCOMPARE(top.size(), 107);
    QCOMPARE(top[0].join(','), "Rank,Player,Team,ShirtNumber,Goals,Penalties,Matches");
    // mid(2) skips rank and player, leaving Team, ShirtNumber, Goals, Penalties and Matches.
    QCOMPARE(top[1].mid(2).join(','), "Brazil,9,8,0,7");
    QCOMPARE(top[3].first(), "2"); // two players share second place

    // Byte-identical databases and the same file list: no journal or other file was created beside
    // them.
    QCOMPARE(contents(folder.db1()), db1);
    QCOMPARE(contents(folder.db2()), db2);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), before);
}

void TestCommandLine::exportsFromTheProgramsOwnDatabases()
{
    // No --data-folder: the databases beside the program, as shipped (no results).
    QTemporaryDir out;
    const QString file = out.filePath("bracket.csv");
    // The --option=value form is accepted as well as separate arguments.
    const Run run = runProgram({"--export=bracket", "--output=" + file});
    QCOMPARE(run.exitCode, 0);
    const QList<QStringList> rows = readCsv(file);
    QCOMPARE(rows.size(), 17);
    // As shipped, the slots are filled while the team, result, winner and loser columns stay
    // empty.
    QCOMPARE(rows[1], (QStringList{"49", "R16", "Winner E", "Runner-up B", "", "", "", "", ""}));
    QCOMPARE(rows[15], (QStringList{"63", "3rd", "Loser 61", "Loser 62", "", "", "", "", ""}));
}

void TestCommandLine::fillKeepsTypedResults()
{
    ProgramFolder folder;
    {
        // Scoped so this connection is closed before the child process opens the same file.
        auto db1 = Database::open(folder.db1()).db;
        QVERIFY(db1->exec("update Table1 set Result = '2 to 1' where Nu = 12"));
        QVERIFY(db1->exec("update Table1 set Result = '3-0' where Nu = 1"));
    }
    Run run = runProgram({"--fill-2002-results", "--data-folder", folder.path()});
    QCOMPARE(run.exitCode, 0);
    // France's typed win sends them through in Senegal's place; Group C waits for match 12.
    QVERIFY2(run.out.startsWith("Filled in 54 results of 2002; 2 typed results kept as they were.\n"), qPrintable(run.out));
    QVERIFY(run.out.contains("Match 51 left empty: in 2002 it was Sweden v Senegal, here it is Sweden v France\n"));
    QVERIFY(run.out.contains("Match 54 left empty: in 2002 it was Brazil v Belgium, its teams are not known yet\n"));
    QCOMPARE(resultOf(folder.db1(), 1), "3-0");
    QCOMPARE(resultOf(folder.db1(), 12), "2 to 1");
    // Match 2 had nothing typed, so it takes the real result.
    QCOMPARE(resultOf(folder.db1(), 2), "1-1");

    // The export lists the result it cannot read, and still writes the tables.
    QTemporaryDir out;
    run = runProgram({"--export", "standings", "--output", out.filePath("s.csv"), "--data-folder", folder.path()});
    QCOMPARE(run.exitCode, 0);
    // The unreadable text is reported on stderr while the export still exits with 0.
    QCOMPARE(run.err, "Match 12: \"2 to 1\" is not read as a result\n");
    QCOMPARE(readCsv(out.filePath("s.csv")).size(), 33);
}

void TestCommandLine::exportsOfEveryKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("holds"); // the file's text (a PDF's through pdftotext)
    // The user's time zone is Asia/Kolkata (UTC+5:30).
    QTest::newRow("fixtures.csv") << "fixtures" << "f.csv"
                                  << QStringList{"Match,Group,Date,KickoffGMT,VenueTime,YourTime,Team,Opponent,Result,Stadium",
                                                 "1,A,2002-05-31,2002-05-31 11:30,2002-05-31 20:30,2002-05-31 17:00,"
                                                 "France,Senegal,0-1,Seoul World Cup Stadium"};
    QTest::newRow("fixtures.html") << "fixtures" << "f.html"
                                   << QStringList{"<!DOCTYPE html>", "Your time (IST)", "Fri 31 May 17:00",
                                                  "International Stadium Yokohama"};
    QTest::newRow("fixtures.pdf") << "fixtures" << "f.PDF" << QStringList{"Fri 31 May 17:00", "Sun 30 Jun 16:30"};
    QTest::newRow("standings.html") << "standings" << "s.html"
                                    << QStringList{"Group H", "Paraguay ahead of South Africa on goals scored"};
    QTest::newRow("standings.pdf") << "standings" << "s.pdf" << QStringList{"Group A", "Senegal"};
    QTest::newRow("bracket.html") << "bracket" << "b.html" << QStringList{"Champions: ", "Round of 16"};
    QTest::newRow("bracket.pdf") << "bracket" << "b.pdf" << QStringList{"Champions", "Quarter-finals"};
    QTest::newRow("scorers.html") << "scorers" << "t.html" << QStringList{"Top scorers", "Own goals", "Pens"};
    QTest::newRow("scorers.pdf") << "scorers" << "t.pdf" << QStringList{"Top scorers", "158 goals by 106 players"};
}

void TestCommandLine::exportsOfEveryKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QStringList, holds);
    ProgramFolder folder;
    QCOMPARE(runProgram({"--fill-2002-results", "--data-folder", folder.path()}).exitCode, 0);
    QTemporaryDir out;
    const QString output = out.filePath(file);
    // No display, and the platform asked for is one that needs it: a PDF is still drawn.
    const Run run = runProgram({"--export", kind, "--output", output, "--data-folder", folder.path()}, "Asia/Kolkata");
    QCOMPARE(run.exitCode, 0);
    QString text = QString::fromUtf8(contents(output));
    // PDF text is extracted with the pdftotext tool, and the test fails with a hint when it cannot
    // run.
    if (file.endsWith(".pdf", Qt::CaseInsensitive)) {
        QVERIFY(text.startsWith("%PDF-"));
        QProcess pdftotext;
        pdftotext.start("pdftotext", {output, "-"});
        QVERIFY2(pdftotext.waitForFinished(30000), "pdftotext (poppler-utils) is needed");
        text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    for (const QString &line : holds)
        QVERIFY2(text.contains(line), qPrintable(line));
    // Only the requested file is in the output folder: nothing temporary is left.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{file});
}

void TestCommandLine::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no output") << QStringList{"--export", "standings"} << "--export needs --output FILE";
    QTest::newRow("unknown kind") << QStringList{"--export", "teams", "--output", "OUT.csv"}
                                  << "unknown export \"teams\": choose fixtures, standings, bracket, scorers, calendar or json";
    QTest::newRow("unknown extension") << QStringList{"--export", "standings", "--output", "OUT.txt"}
                                       << "must end in .csv, .html or .pdf";
    QTest::newRow("htm is not html") << QStringList{"--export", "fixtures", "--output", "OUT.htm"}
                                     << "must end in .csv, .html or .pdf";
    QTest::newRow("no extension") << QStringList{"--export", "bracket", "--output", "OUT"} << "must end in .csv";
    QTest::newRow("output alone") << QStringList{"--output", "OUT.csv"} << "nothing to do";
    QTest::newRow("folder alone") << QStringList{"--data-folder", "."} << "nothing to do";
    QTest::newRow("output with fill") << QStringList{"--fill-2002-results", "--output", "OUT.csv"}
                                      << "--output goes with --export";
    QTest::newRow("both") << QStringList{"--fill-2002-results", "--export", "bracket", "--output", "OUT.csv"}
                          << "not both";
    QTest::newRow("mistyped option") << QStringList{"--expot", "standings"} << "Unknown option 'expot'";
    QTest::newRow("missing value") << QStringList{"--export"} << "Missing value after '--export'";
    QTest::newRow("stray argument") << QStringList{"--export", "bracket", "--output", "OUT.csv", "extra"}
                                    << "unexpected argument \"extra\"";
    QTest::newRow("empty folder name") << QStringList{"--fill-2002-results", "--data-folder", ""}
                                       << "--data-folder needs a folder";
    QTest::newRow("calendar as csv") << QStringList{"--export", "calendar", "--output", "OUT.csv"}
                                     << "the file for --export calendar must end in .ics";
    QTest::newRow("fixtures as ics") << QStringList{"--export", "fixtures", "--output", "OUT.ics"}
                                     << "must end in .csv, .html or .pdf";
    QTest::newRow("json as html") << QStringList{"--export", "json", "--output", "OUT.html"} << "must end in .json";
    QTest::newRow("no results with json") << QStringList{"--export", "json", "--output", "OUT.json", "--no-results"}
                                          << "--no-results goes with --export calendar";
}

void TestCommandLine::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    ProgramFolder folder;
    QTemporaryDir out;
    const QString output = out.filePath("out");
    // Each OUT in the arguments becomes a path inside the temporary folder, so a file written
    // despite the error would be found there.
    for (QString &a : arguments)
        a.replace("OUT", output);
    // A valid data folder is added unless the row sets its own, so a usage error is never confused
    // with a missing database.
    if (!arguments.contains("--data-folder"))
        arguments = QStringList{"--data-folder", folder.path()} + arguments;
    const QByteArray db1 = contents(folder.db1());
    const Run run = runProgram(arguments);
    // Usage errors exit with 2 and print the usage on stderr, leave stdout empty, and touch
    // neither the output folder nor DB1.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY2(run.err.contains("Usage: "), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QVERIFY(QDir(out.path()).isEmpty());
    QCOMPARE(contents(folder.db1()), db1);
}

void TestCommandLine::unreadableDatabases_data()
{
    QTest::addColumn<QString>("damage"); // what is done to the folder
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("named");  // the file the message names
    QTest::newRow("export, no DB1") << "remove DB1.mdb" << "export" << "DB1.mdb";
    QTest::newRow("export, DB1 not a database") << "junk DB1.mdb" << "export" << "DB1.mdb";
    QTest::newRow("export, no Table1") << "drop Table1" << "export" << "DB1.mdb";
    QTest::newRow("fill, no DB2") << "remove DB2.mdb" << "fill" << "DB2.mdb";
    QTest::newRow("scorers, no DB2") << "remove DB2.mdb" << "scorers" << "DB2.mdb";
    QTest::newRow("fill, DB1 read-only") << "read-only DB1.mdb" << "fill" << "DB1.mdb";
}

void TestCommandLine::unreadableDatabases()
{
    QFETCH(QString, damage);
    QFETCH(QString, command);
    QFETCH(QString, named);
    ProgramFolder folder;
    // The last word of damage names the file: 'remove DB1.mdb' gives DB1.mdb inside the folder.
    const QString file = folder.file(damage.section(' ', -1));
    if (damage.startsWith("remove")) {
        QVERIFY(QFile::remove(file));
    } else if (damage.startsWith("junk")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    } else if (damage.startsWith("drop")) {
        QVERIFY(Database::open(folder.db1()).db->exec("drop table Table1"));
    } else {
        // File modes do not stop root, so this case cannot be made through permissions when
        // running as root.
        if (geteuid() == 0)
            QSKIP("root can write to read-only files");
        QFile::setPermissions(file, QFile::ReadOwner);
    }
    const QByteArray db1 = contents(folder.db1());
    QTemporaryDir out;
    // 'fill' runs the fill; 'export' exports standings; 'scorers' exports scorers, which reads DB2
    // as well.
    const QStringList arguments = command == "fill"
        ? QStringList{"--fill-2002-results", "--data-folder", folder.path()}
        : QStringList{"--export", command == "export" ? "standings" : command, "--output", out.filePath("s.csv"),
                      "--data-folder", folder.path()};
    const Run run = runProgram(arguments);
    // A database failure exits with 1, unlike the 2 of usage errors, and the message names the
    // damaged file.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QVERIFY(QDir(out.path()).isEmpty());
    QCOMPARE(contents(folder.db1()), db1);
}

void TestCommandLine::unwritableOutput()
{
    ProgramFolder folder;
    // The output's parent folder does not exist; the error must name the full path given.
    const QString output = folder.file("no such folder/standings.csv");
    const Run run = runProgram({"--export", "standings", "--output", output, "--data-folder", folder.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(output), qPrintable(run.err));
}

void TestCommandLine::helpAndVersion()
{
    Run run = runProgram({"--help"});
    QCOMPARE(run.exitCode, 0);
    for (const char *option : {"--export <kind>", "--output <file>", "--fill-2002-results", "--data-folder <folder>",
                               "--version"})
        QVERIFY2(run.out.contains(option), qPrintable(run.out));
    run = runProgram({"--version"});
    QCOMPARE(run.exitCode, 0);
    // Exactly one line: the program name, a three-part version number and a newline.
    QVERIFY2(run.out.contains(QRegularExpression("^vantaro2002 \\d+\\.\\d+\\.\\d+\\n$")), qPrintable(run.out));
}

void TestCommandLine::calendarOfTheMatches()
{
    ProgramFolder folder;
    QCOMPARE(runProgram({"--fill-2002-results", "--data-folder", folder.path()}).exitCode, 0);
    const QStringList table1 = table1Of(folder.db1());
    QTemporaryDir out;
    const ical::Calendar first = exportCalendar(folder, out.filePath("vantaro.ics"));
    QVERIFY(first.parsed);
    QCOMPARE(first.errors, 0);
    QCOMPARE(first.problems, QStringList());
    QCOMPARE(first.events.size(), 64);
    // Each match's kick-off in UTC is Date + GMT of Table1; knockout matches get three hours.
    const QHash<int, QDateTime> kickoffs = kickoffsOf(folder.db1());
    QSet<QString> uids;
    for (const ical::Event &e : first.events) {
        // UIDs read match-N@domain: the text after the first dash and before @ gives N, and the
        // rebuilt UID must equal the original.
        const int match = e.uid.section('-', 1).section('@', 0, 0).toInt();
        QCOMPARE(e.uid, QStringLiteral("match-%1@vantaro2002.invalid").arg(match));
        uids << e.uid;
        QCOMPARE(e.start, kickoffs.value(match));
        // Matches above 48 are knockout matches and last three hours; group matches last two.
        QCOMPARE(e.start.secsTo(e.end), match > 48 ? 3 * 3600 : 2 * 3600);
        QVERIFY(e.hasStamp);
        QCOMPARE(e.sequence, 0);
    }
    // 64 distinct UIDs, one per match.
    QCOMPARE(uids.size(), 64);
    const ical::Event &opening = first.events.first();
    QCOMPARE(opening.summary, QStringLiteral("France \u2013 Senegal (Group A)"));
    QCOMPARE(opening.location, "Seoul World Cup Stadium, Seoul");
    QCOMPARE(opening.description, "Group A, match 1\nResult: France 0-1 Senegal");
    QCOMPARE(first.events[50].description, "Round of 16, match 51\nResult: Sweden 1-2 Senegal, golden goal");
    // The export writes the program's own table of sequence numbers, never Table1.
    QCOMPARE(table1Of(folder.db1()), table1);

    // Again, unchanged: the same UIDs and numbers. Then one result corrected: only that match's
    // number grows.
    const ical::Calendar second = exportCalendar(folder, out.filePath("vantaro.ics"));
    // Exporting again with nothing changed keeps every sequence number.
    QCOMPARE(sequencesOf(second), sequencesOf(first));
    // Changing match 17's result must raise only its number, from 0 to 1.
    setTable1(folder.db1(), "Result", 17, "3-0");
    const ical::Calendar third = exportCalendar(folder, out.filePath("vantaro.ics"));
    QMap<QString, int> expected = sequencesOf(first);
    expected["match-17@vantaro2002.invalid"] = 1;
    QCOMPARE(sequencesOf(third), expected);
    QCOMPARE(exportCalendar(folder, out.filePath("vantaro.ics")).events.size(), 64);
    // Further exports with no new change keep the raised number rather than raising it again.
    QCOMPARE(sequencesOf(exportCalendar(folder, out.filePath("vantaro.ics"))), expected);
    // No file other than the calendar is left in the output folder.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vantaro.ics"});
}

void TestCommandLine::calendarWithoutResults()
{
    ProgramFolder folder;
    QCOMPARE(runProgram({"--fill-2002-results", "--data-folder", folder.path()}).exitCode, 0);
    QTemporaryDir out;
    const ical::Calendar calendar = exportCalendar(folder, out.filePath("spoiler-free.ics"), {"--no-results"});
    QCOMPARE(calendar.events.size(), 64);
    QCOMPARE(calendar.errors, 0);
    // No score anywhere in the file, and no knockout team that would tell who went through.
    const QString file = QString::fromUtf8(contents(out.filePath("spoiler-free.ics")));
    // Digits on both sides of a dash, en dash or colon count as a score; lines starting with DT
    // hold dates and times and are skipped.
    const QRegularExpression score("\\d+\\s*[-\u2013:]\\s*\\d+");
    for (const QString &line : file.split("\r\n"))
        QVERIFY2(line.startsWith("DT") || !score.match(line).hasMatch(), qPrintable(line));
    QVERIFY(!file.contains("Result"));
    // Knockout summaries name the slots rather than teams, so nothing tells who went through.
    QCOMPARE(calendar.events.last().summary, QStringLiteral("Winner 61 \u2013 Winner 62 (Final)"));
    QCOMPARE(calendar.events.last().description, "Final, match 64");
    QCOMPARE(calendar.events.first().summary, QStringLiteral("France \u2013 Senegal (Group A)"));
}

void TestCommandLine::calendarWithTypedTexts()
{
    // Team names typed into Table1 with the characters iCalendar escapes, and long enough in
    // two-byte and four-byte characters that their lines are folded at every octet position.
    ProgramFolder folder;
    QTemporaryDir out;
    QStringList names;
    for (int extra = 0; extra < 4; ++extra) {
        // Adding 0 to 3 x's shifts every later byte by one, so across the four names a line fold
        // lands at each offset inside the two-byte and four-byte characters.
        const QString name = QStringLiteral("A;b,c\\d ") + QString(extra, 'x') + QString(30, QChar(0x00E9))
            + QStringLiteral("\U0001F3C6\U0001F3C6\U0001F3C6") + QString(20, QChar(0x00FC));
        setTable1(folder.db1(), "Team", 1 + extra, name);
        names << name;
    }
    // '31 May' is not an ISO date, so match 5's date cannot be read.
    setTable1(folder.db1(), "Date", 5, "31 May");
    Run run;
    const ical::Calendar calendar = exportCalendar(folder, out.filePath("typed.ics"), {}, &run);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(calendar.problems, QStringList());
    QCOMPARE(calendar.errors, 0);
    for (int extra = 0; extra < 4; ++extra)
        QVERIFY2(calendar.events[extra].summary.startsWith(names[extra] + QStringLiteral(" \u2013 ")),
                 qPrintable(calendar.events[extra].summary));
    // A match whose date is not read is left out, and said so.
    QCOMPARE(calendar.events.size(), 63);
    QVERIFY2(run.err.contains("Match 5 is not in the calendar"), qPrintable(run.err));
}

void TestCommandLine::calendarWithReadOnlyDb1()
{
    ProgramFolder folder;
    QTemporaryDir out;
    QCOMPARE(exportCalendar(folder, out.filePath("first.ics")).events.size(), 64);
    setTable1(folder.db1(), "Result", 1, "0-1");
    const QByteArray db1 = contents(folder.db1());
    // The folder is made read-only for the export, also when running as root, and released before
    // DB1's bytes are compared.
    ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.isValid())
        QSKIP(qPrintable(readOnly.why()));
    // The file is written with the numbers that can be worked out, and the user is told that
    // they were not kept.
    Run run;
    const ical::Calendar calendar = exportCalendar(folder, out.filePath("second.ics"), {}, &run);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains("sequence numbers could not be kept in DB1.mdb"), qPrintable(run.err));
    QCOMPARE(calendar.events.size(), 64);
    // Match 1's result changed since the first export, so its number is worked out as 1; match 2
    // is unchanged at 0.
    QCOMPARE(calendar.events[0].sequence, 1);
    QCOMPARE(calendar.events[1].sequence, 0);
    readOnly.release();
    // The failed attempt to store the numbers left DB1 byte for byte as it was.
    QCOMPARE(contents(folder.db1()), db1);
}

void TestCommandLine::jsonOfTheMatches()
{
    ProgramFolder folder;
    QCOMPARE(runProgram({"--fill-2002-results", "--data-folder", folder.path()}).exitCode, 0);
    QTemporaryDir out;
    const Run run = runProgram({"--export", "json", "--output", out.filePath("vantaro.json"), "--data-folder", folder.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(contents(out.filePath("vantaro.json")), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(root["name"].toString(), "Vantaro 2002");
    const QJsonArray matches = root["matches"].toArray();
    QCOMPARE(matches.size(), 64);
    int goals = 0;
    for (const QJsonValue &m : matches) {
        for (const char *side : {"goals1", "goals2"}) {
            // Goals are listed per side; each needs a scorer's name and a minute from 1 to 120,
            // the end of extra time.
            for (const QJsonValue &g : m[side].toArray()) {
                ++goals;
                QVERIFY(!g["name"].toString().isEmpty());
                QVERIFY(g["minute"].toInt() >= 1 && g["minute"].toInt() <= 120);
            }
        }
    }
    QCOMPARE(goals, 161);
    const QJsonObject opening = matches[0].toObject();
    QCOMPARE(opening["round"].toString(), "Matchday 1");
    QCOMPARE(opening["date"].toString(), "2002-05-31");
    // Kick-off in venue time with its offset rather than UTC: 11:30 UTC is 20:30 at UTC+9.
    QCOMPARE(opening["time"].toString(), "20:30 UTC+9");
    QCOMPARE(opening["team1"].toString(), "France");
    QCOMPARE(opening["group"].toString(), "Group A");
    QCOMPARE(opening["ground"].toString(), "Seoul World Cup Stadium, Seoul");
    // ft holds the goals of team1 and team2 after 90 minutes; the second side's first goal is in
    // minute 30.
    QCOMPARE(opening["score"]["ft"].toArray(), (QJsonArray{0, 1}));
    QCOMPARE(opening["goals2"][0]["minute"].toInt(), 30);
    // Golden goal and a shoot-out: the score after 90 minutes, after extra time, on penalties.
    QCOMPARE(matches[50]["score"].toObject(), (QJsonObject{{"ft", QJsonArray{1, 1}}, {"et", QJsonArray{1, 2}}}));
    // matches[58] is match 59: goalless after extra time, 3-5 on penalties.
    QCOMPARE(matches[58]["score"].toObject(),
             (QJsonObject{{"ft", QJsonArray{0, 0}}, {"et", QJsonArray{0, 0}}, {"p", QJsonArray{3, 5}}}));
    QCOMPARE(matches[63]["round"].toString(), "Final");
    // Stoppage time, penalties and own goals as the score sheets hold them.
    int offsets = 0, penalties = 0, ownGoals = 0;
    for (const QJsonValue &m : matches) {
        for (const char *side : {"goals1", "goals2"}) {
            for (const QJsonValue &g : m[side].toArray()) {
                // A positive offset marks a goal in stoppage time.
                offsets += g["offset"].toInt() > 0;
                penalties += g["penalty"].toBool();
                ownGoals += g["owngoal"].toBool();
            }
        }
    }
    QVERIFY(offsets > 0);
    QVERIFY(penalties > 0);
    QCOMPARE(ownGoals, 3);
    const QJsonArray groups = root["groups"].toArray();
    QCOMPARE(groups.size(), 8);
    // The second row of Group A's standings is Senegal, on 5 points and through.
    const QJsonObject senegal = groups[0]["standings"][1].toObject();
    QCOMPARE(senegal["team"]["name"].toString(), "Senegal");
    QCOMPARE(senegal["pts"].toInt(), 5);
    QCOMPARE(senegal["qualified"].toBool(), true);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
