// Built-in content tables and the squad seed they must agree with.
#include "data/content.h"
#include "data/csv.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <numeric>

namespace {

// One data record of squads.csv after the header, with fields in column order. The number field
// comes from QString::toInt, so a non-numeric shirt becomes 0 and then fails the 1 to 23 check in
// squadsShape.
struct SquadRow {
    QString table;
    int number = 0;
    QString name;
    QString position;
    QString born;
    QString club;
};

// Stores the first record, joined with commas, in *header and returns every later record as a
// SquadRow. An unopenable file, or any record without exactly six fields, gives an empty list,
// which initTestCase rejects. header must be non-null and stays untouched when the file is empty
// or cannot be opened.
QList<SquadRow> readSquads(QString *header)
{
    // VANTARO_SOURCE_DIR is a string literal that is pasted onto the relative path, so the seed is
    // read from the source tree rather than the build directory.
    QFile file(QStringLiteral(VANTARO_SOURCE_DIR "/data/seed/squads.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The whole file is decoded as UTF-8 first, and csv::parse then gives one QStringList per
    // record.
    const QList<QStringList> records = csv::parse(QString::fromUtf8(file.readAll()));
    QList<SquadRow> rows;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QStringList &r = records.at(i);
        // The header record is not a squad member. It is kept only so squadsShape can check the
        // column names.
        if (i == 0) {
            *header = r.join(u',');
            continue;
        }
        if (r.size() != 6)
            return {}; // a broken record fails every shape check below
        rows.append({r[0], r[1].toInt(), r[2], r[3], r[4], r[5]});
    }
    return rows;
}

// Only lower-cases the name and drops spaces, keeping dots, apostrophes and hyphens. For example,
// "Ab Cd" becomes "abcd", so photoFileNames expects the file "abcdb.jpg" for it.
QString fileStem(const QString &name)
{
    return name.toLower().remove(u' ');
}

} // namespace

// Checks the built-in content tables against fixed expectations and against the seed files. The
// squad seed is loaded once and then shared by the team, photo and squad checks.
class TestContent : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this before every other slot. If it fails, the remaining slots are skipped, so
    // they can assume m_squads holds rows.
    void initTestCase();

    void teamList();
    void squadTableName_data();
    void squadTableName();
    void groupFramesMatchTeamList();

    void historyRows_data();
    void historyRows();
    void historySpellings();

    void managers();

    void photoListShape();
    void photoFileNames();
    void photoPlayersAreInTheirSquads();

    void welcomeAndAddresses();

    void squadsShape();
    void squadPositionsAreTheRecords();

private:
    // Filled only by initTestCase. Later slots keep pointers into it, which stay valid because the
    // list is never changed again.
    QList<SquadRow> m_squads;
    // Header record of squads.csv, rejoined with commas.
    QString m_header;
};

void TestContent::initTestCase()
{
    m_squads = readSquads(&m_header);
    QVERIFY2(!m_squads.isEmpty(), "data/seed/squads.csv is missing or malformed");
}

void TestContent::teamList()
{
    // The order of the list matters as well as its content: groups are consecutive runs of four,
    // and managers() is indexed by the same position. For example, index 14 is 14/4 = 3 (Group D),
    // slot 14%4 = 2, and index 22 is Group F, slot 2.
    const QStringList &teams = content::teamList();
    QCOMPARE(teams.size(), 32);
    // Building a set removes duplicates, so a size of 32 proves all 32 names are distinct.
    QCOMPARE(QSet<QString>(teams.begin(), teams.end()).size(), 32);
    QCOMPARE(teams.first(), QStringLiteral("France"));
    QCOMPARE(teams.at(14), QStringLiteral("U.S.A"));
    QCOMPARE(teams.at(22), QStringLiteral("Nigeria"));
    QCOMPARE(teams.last(), QStringLiteral("Tunisia"));

    // Every team has a squad table, and the seed has no table of a team not on the list.
    QSet<QString> mapped;
    for (const QString &team : teams)
        mapped.insert(content::squadTableName(team).value_or(QString()));
    QSet<QString> tables;
    for (const SquadRow &row : std::as_const(m_squads))
        tables.insert(row.table);
    QCOMPARE(mapped, tables);
}

void TestContent::squadTableName_data()
{
    // The mapping only accepts the team list's exact spelling. It does no trimming or case
    // folding, and a table name given as a team is refused.
    QTest::addColumn<QString>("team");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("table");

    QTest::newRow("U.S.A") << "U.S.A" << true << "USA";
    QTest::newRow("South Africa") << "South Africa" << true << "Africa";
    QTest::newRow("spaces kept") << "Republic of Ireland" << true << "Republic of Ireland";
    QTest::newRow("Costa Rica") << "Costa Rica" << true << "Costa Rica";
    QTest::newRow("Nigeria") << "Nigeria" << true << "Nigeria";
    QTest::newRow("table name is not a team") << "USA" << false << "";
    QTest::newRow("Africa is not a team") << "Africa" << false << "";
    QTest::newRow("final dot") << "U.S.A." << false << "";
    QTest::newRow("case") << "u.s.a" << false << "";
    QTest::newRow("misspelt") << "Paruguay" << false << "";
    QTest::newRow("leading space") << " France" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void TestContent::squadTableName()
{
    QFETCH(QString, team);
    QFETCH(bool, found);
    QFETCH(QString, table);
    // An empty optional means the name matched no team.
    const std::optional<QString> result = content::squadTableName(team);
    QCOMPARE(result.has_value(), found);
    // Only a found team has a table to compare, and dereferencing an empty optional is undefined.
    if (found)
        QCOMPARE(*result, table);
}

void TestContent::groupFramesMatchTeamList()
{
    // Frame g must be captioned " Group X " with its letter, where u'A' + g runs from A to H. Its
    // labels must be exactly teams 4g to 4g+3 of the list, in any order. For example, frame 2 is
    // Group C, with teams 8 to 11.
    const auto &frames = content::groupFrames();
    const QStringList &teams = content::teamList();
    for (int g = 0; g < 8; ++g) {
        QCOMPARE(QString::fromLatin1(frames[g].caption), QStringLiteral(" Group %1 ").arg(QChar(u'A' + g)));
        QSet<QString> shown;
        for (const char *label : frames[g].teams)
            shown.insert(QString::fromLatin1(label));
        const QStringList group = teams.mid(g * 4, 4);
        // The frames spell every team as the team list does.
        QCOMPARE(shown, QSet<QString>(group.begin(), group.end()));
    }
}

void TestContent::historyRows_data()
{
    // Only some years get a detailed row. scorerEnd fixes the tail of the top-scorer field, which
    // is the country in parentheses and the goal count, while the name stays free.
    QTest::addColumn<QString>("year");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("scorerEnd");

    QTest::newRow("1930") << "1930"
                          << QStringList{"Uruguay", "Uruguay", "Argentina", "4-2", "N/A", "N/A"}
                          << " (Argentina),8 Goals";
    QTest::newRow("1934") << "1934"
                          << QStringList{"Italy", "Italy", "Czechoslovakia", "1-1 (2-1 extra time)", "Germany", "Austria"}
                          << " (Czechoslovakia), 5 Goals";
    QTest::newRow("1938") << "1938"
                          << QStringList{"France", "Italy", "Hungary", "4-2", "Brazil", "Sweden"}
                          << " (Brazil), 7 Goals";
    QTest::newRow("1950") << "1950"
                          << QStringList{"Brazil", "Uruguay", "Brazil", "N/A (Group Stage)", "Sweden", "Spain"}
                          << " (Brazil), 8 Goals";
    QTest::newRow("1954") << "1954"
                          << QStringList{"Switzerland", "W.Germany", "Hungary", "3-2", "Austria", "Uruguay"}
                          << " (Hungary), 11 Goals";
    QTest::newRow("1962") << "1962"
                          << QStringList{"Chile", "Brazil", "Czechoslovakia", "3-1", "Chile", "Yugoslavia"}
                          << " (Hungary), 4 Goals";
    QTest::newRow("1966") << "1966"
                          << QStringList{"England", "England", "W.Germany", "2-2 (4-2 extra time)", "Portugal", "Soviet Union"}
                          << " (Portugal), 9 Goals";
    QTest::newRow("1974") << "1974"
                          << QStringList{"W.Germany", "W.Germany", "Netherlands", "2-1", "Poland", "Brazil"}
                          << " (Poland), 7 Goals";
    QTest::newRow("1994") << "1994"
                          << QStringList{"United States of America", "Brazil", "Italy",
                                         "0-0 (0-0 extra time) (3-2 penalties)", "Sweden", "Bulgaria"}
                          << " (Bulgaria), 6 Goals";
}

void TestContent::historyRows()
{
    QFETCH(QString, year);
    QFETCH(QStringList, values);
    QFETCH(QString, scorerEnd);

    // The full year list is compared on every data row, so a change to it fails each row.
    QCOMPARE(content::historyYears(),
             (QStringList{"1930", "1934", "1938", "1950", "1954", "1958", "1962", "1966", "1970", "1974",
                          "1978", "1982", "1986", "1990", "1994", "1998"}));
    const auto &rows = content::history();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const content::HistoryRow &r) { return year == QLatin1StringView(r.year); });
    QVERIFY(it != rows.end());
    // The order of these fields fixes the order of the values in each data row: place, winner,
    // runner-up, final result, third, fourth.
    const QStringList got{it->place, it->winner, it->runnerUp, it->finalResult, it->third, it->fourth};
    QCOMPARE(got, values);
    const QString scorer = QString::fromLatin1(it->topScorer);
    QVERIFY2(scorer.endsWith(scorerEnd), qPrintable(scorer));
    // The field must be more than three characters longer than the tail. For example, " (Brazil),
    // 8 Goals" has 18 characters, so the field needs at least 22, which leaves a name of four or
    // more.
    QVERIFY2(scorer.size() > scorerEnd.size() + 3, "the scorer needs a name");
}

void TestContent::historySpellings()
{
    // The old misspellings must not come back in any field of any year.
    const QStringList misspelt{"Hangary", "Cheli", "Yuogoslavia", "United Stats", "Paruguay"};
    // "Name (Country), N Goals"; 1930 alone has no space after the comma.
    const QRegularExpression scorerForm(QStringLiteral("^[A-Z][A-Za-z .'-]+ \\(([A-Z][A-Za-z. ]+)\\),( ?)[1-9][0-9]? Goals$"));
    for (const content::HistoryRow &row : content::history()) {
        const QStringList fields{row.place, row.winner, row.runnerUp, row.finalResult, row.third, row.fourth,
                                 row.topScorer};
        for (const QString &field : fields)
            for (const QString &bad : misspelt)
                QVERIFY2(!field.contains(bad), qPrintable(QStringLiteral("%1: %2").arg(row.year, field)));
        const QRegularExpressionMatch m = scorerForm.match(QString::fromLatin1(row.topScorer));
        QVERIFY2(m.hasMatch(), row.topScorer);
        // The check runs both ways: a missing space fails in any other year, and an added space
        // fails for 1930.
        QCOMPARE(m.captured(2).isEmpty(), QByteArray(row.year) == "1930");
    }
}

void TestContent::managers()
{
    const auto &rows = content::managers();
    const QStringList &teams = content::teamList();
    QSet<QString> unknown;
    for (int i = 0; i < 32; ++i) {
        QCOMPARE(QString::fromLatin1(rows[i].team), teams.at(i));
        // A manager entry must fit on one line.
        QVERIFY(!QByteArray(rows[i].manager).contains('\n'));
        if (QByteArray(rows[i].manager) == "???") {
            unknown.insert(teams.at(i));
            QCOMPARE(QByteArray(rows[i].portrait), "unman.jpg");
        }
    }
    QCOMPARE(unknown, (QSet<QString>{"Senegal", "Paraguay", "Costa Rica", "Portugal", "Ecuador", "Tunisia"}));

    // Named managers shown with the stand-by portrait.
    for (const char *team : {"Italy", "Nigeria", "Turkey", "Poland", "Saudi Arabia"}) {
        const content::ManagerRow *row = content::findManager(QString::fromLatin1(team));
        QVERIFY(row);
        QVERIFY2(QByteArray(row->manager) != "???" && qstrlen(row->manager) > 3, team);
        QCOMPARE(QByteArray(row->portrait), "unman.jpg");
    }
    // findManager matches the team list's spelling exactly. The table spelling, a different case
    // and an empty name all return null.
    QCOMPARE(QByteArray(content::findManager(QStringLiteral("U.S.A"))->portrait), "usaman.jpg");
    QCOMPARE(QByteArray(content::findManager(QStringLiteral("Germany"))->portrait), "german.jpg");
    QCOMPARE(QByteArray(content::findManager(QStringLiteral("South Africa"))->portrait), "southman.jpg");
    QVERIFY(!content::findManager(QStringLiteral("USA")));
    QVERIFY(!content::findManager(QStringLiteral("italy")));
    QVERIFY(!content::findManager(QString()));
}

void TestContent::photoListShape()
{
    // There must be 36 photos, numbered 1 to 39 in order, with 23, 25 and 38 missing. They fall on
    // four gallery pages of 10, 10, 8 and 8, and the order inside each page is compared too.
    const auto &rows = content::photos();
    QList<int> numbers;
    QHash<int, QList<int>> pages;
    for (const content::PhotoRow &row : rows) {
        numbers << row.image;
        pages[row.galleryPage] << row.image;
    }
    QList<int> expected;
    for (int n = 1; n <= 39; ++n) {
        if (n != 23 && n != 25 && n != 38)
            expected << n;
    }
    QCOMPARE(numbers, expected);
    // QHash::value returns an empty list for a page that does not exist, so a missing page fails
    // its comparison.
    QCOMPARE(pages.value(1), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(pages.value(2), (QList<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    QCOMPARE(pages.value(3), (QList<int>{21, 22, 24, 26, 27, 28, 29, 30}));
    QCOMPARE(pages.value(4), (QList<int>{31, 32, 33, 34, 35, 36, 37, 39}));
    QCOMPARE(pages.size(), 4);

    // Same player and caption, different photo.
    for (auto [first, second] : {std::pair{5, 20}, std::pair{29, 31}}) {
        const content::PhotoRow *a = content::findPhoto(first);
        const content::PhotoRow *b = content::findPhoto(second);
        QVERIFY(a && b);
        QCOMPARE(QByteArray(a->caption), QByteArray(b->caption));
        QCOMPARE(QByteArray(a->player), QByteArray(b->player));
        QVERIFY(QByteArray(a->file).endsWith("b.jpg"));
        QCOMPARE(QByteArray(b->file), QByteArray(a->file).replace("b.jpg", "b2.jpg"));
    }
    // The gap numbers and anything past 39 must not be found.
    QVERIFY(!content::findPhoto(23));
    QVERIFY(!content::findPhoto(38));
    QVERIFY(!content::findPhoto(40));

    // Each entry is a file name, optionally followed by '|' and an exact caption. Without the '|',
    // split gives one part and only the file is checked.
    const QList<std::pair<int, QString>> fixed = {
        {9, "crovsslovb.jpg|Croatia vs. Slovenia"},
        {22, "japanb.jpg|Japan National Team"},
        {26, "france98b.jpg"},
        {28, "franceb2.jpg"},
        {30, "costaricab.jpg|Costa Rica"},
        {33, "franceb.jpg"},
        {37, "mexicob.jpg|Mexico National Team"},
        {10, "engvsitab.jpg"},
    };
    for (const auto &[image, expect] : fixed) {
        const content::PhotoRow *row = content::findPhoto(image);
        QVERIFY(row);
        const QStringList parts = expect.split(u'|');
        QCOMPARE(QString::fromLatin1(row->file), parts.at(0));
        if (parts.size() > 1)
            QCOMPARE(QString::fromLatin1(row->caption), parts.at(1));
    }
    QVERIFY(QByteArray(content::findPhoto(10)->caption).endsWith(" (Italy vs. England)"));
    // A photo of several teams lists them joined by '|', in the order the caption names them.
    QCOMPARE(QByteArray(content::findPhoto(10)->teams), "Italy|England");
    for (int image : {26, 28, 33}) {
        // Each caption must be three capitalised single-word surnames, separated by ", " and
        // followed by " (France)".
        static const QRegularExpression threeSurnames(QStringLiteral("^[A-Z][a-z]+, [A-Z][a-z]+, [A-Z][a-z]+ \\(France\\)$"));
        QVERIFY2(threeSurnames.match(QString::fromLatin1(content::findPhoto(image)->caption)).hasMatch(),
                 content::findPhoto(image)->caption);
    }
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Z][a-z]+ \\(Denmark\\)$"))
                .match(QString::fromLatin1(content::findPhoto(27)->caption))
                .hasMatch());
    QVERIFY(QByteArray(content::findPhoto(16)->caption).endsWith(" (South Korea)"));
}

void TestContent::photoFileNames()
{
    // A file name may hold only lower-case letters, digits and hyphens before ".jpg".
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9-]+\\.jpg$"));
    QSet<QString> files;
    for (const content::PhotoRow &row : content::photos()) {
        const QString file = QString::fromLatin1(row.file);
        QVERIFY2(plain.match(file).hasMatch(), row.file);
        files.insert(file);
        if (row.subject != content::PhotoSubject::Player)
            continue;
        // Player photos are named after the name the caption shows.
        const QString caption = QString::fromLatin1(row.caption);
        const QString country = QStringLiteral(" (%1)").arg(QString::fromLatin1(row.teams));
        QVERIFY2(caption.endsWith(country), row.caption);
        // Removing the team suffix leaves the name shown. For example, "Ab Cd (France)" minus "
        // (France)" (9 characters) leaves "Ab Cd".
        const QString shown = caption.chopped(country.size());
        // Images 20 and 31 are the second photos of the pairs checked in photoListShape.
        const bool second = row.image == 20 || row.image == 31;
        QCOMPARE(file, fileStem(shown) + (second ? QStringLiteral("b2.jpg") : QStringLiteral("b.jpg")));
        // The player field holds the full name, so the caption may show only its end, such as the
        // surname.
        QVERIFY2(QString::fromLatin1(row.player).endsWith(shown), row.caption);
    }
    // 36 rows with 36 distinct files means no two photos share a file.
    QCOMPARE(files.size(), 36);
}

void TestContent::photoPlayersAreInTheirSquads()
{
    QHash<QString, const SquadRow *> byName;
    // QHash::insert replaces earlier entries, so a repeated name would keep only its last row.
    // squadsShape separately requires names to be unique.
    for (const SquadRow &row : std::as_const(m_squads))
        byName.insert(row.name, &row);

    for (const content::PhotoRow &row : content::photos()) {
        // A photo may name several teams joined by '|', and each must be on the team list.
        const QStringList teams = QString::fromLatin1(row.teams).split(u'|');
        for (const QString &team : teams)
            QVERIFY2(content::teamList().contains(team), row.teams);
        const QString players = QString::fromLatin1(row.player);
        // Only a team or match photo may leave the player field empty.
        if (players.isEmpty()) {
            QVERIFY(row.subject == content::PhotoSubject::Team || row.subject == content::PhotoSubject::Match);
            continue;
        }
        const QStringList names = players.split(u'|');
        const QString caption = QString::fromLatin1(row.caption);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString &name = names.at(i);
            // When the counts of teams and names match, they pair up by index. Otherwise every
            // player belongs to the first team, so one name with "Italy|England" is looked up in
            // Italy's squad.
            const QString team = teams.size() == names.size() ? teams.at(i) : teams.first();
            const SquadRow *member = byName.value(name);
            QVERIFY2(member, qPrintable(name));
            // Dereferencing is sound here only because the team passed the team list check above,
            // and teamList() requires every listed team to map to a table.
            QCOMPARE(member->table, *content::squadTableName(team));
            // The caption names every player shown, in full or by surname.
            QVERIFY2(caption.contains(name.section(u' ', -1)), qPrintable(caption));
            if (row.subject == content::PhotoSubject::Player)
                QCOMPARE(row.shirt, member->number);
        }
    }
}

void TestContent::welcomeAndAddresses()
{
    // true gives the start-up text ("was made") and false gives the tab text ("is made"). Both
    // have six CRLF-separated lines, and the second line differs only in that phrase.
    const QStringList start = content::welcomeText(true).split(QStringLiteral("\r\n"));
    const QStringList tab = content::welcomeText(false).split(QStringLiteral("\r\n"));
    QCOMPARE(start.size(), 6);
    QCOMPARE(tab.size(), 6);
    // A non-empty last part means the text does not end with CRLF.
    QVERIFY(!start.last().isEmpty());
    QCOMPARE(start.first(), QStringLiteral("Hello!"));
    QVERIFY(start.at(1).startsWith(QStringLiteral("This program was made for all")));
    QVERIFY(tab.at(1).startsWith(QStringLiteral("This program is made for all")));
    QCOMPARE(QString(start.at(1)).replace(QStringLiteral("was made"), QStringLiteral("is made")), tab.at(1));
    QVERIFY(start.at(1).endsWith(QStringLiteral("from 31st. May to 30th. June.")));
    QVERIFY(start.at(3).startsWith(QStringLiteral("For any information or suggestions please e-mail: ")));
    QVERIFY(start.at(3).endsWith(QStringLiteral("@example.org")));
    QCOMPARE(start.at(4), QStringLiteral("Thanks for using this program.."));
    // CR LF between lines only: no bare line feed, none after the last line.
    QCOMPARE(content::welcomeText(true).count(u'\n'), 5);
    QCOMPARE(content::welcomeText(true).count(QStringLiteral("\r\n")), 5);

    const QStringList &addresses = content::startAddresses();
    QCOMPARE(addresses.size(), 3);
    for (const QString &address : addresses) {
        // Parsing in StrictMode makes malformed addresses invalid. The scheme test accepts http
        // and https, and the host must fall under one of the three example domains.
        const QUrl url(address, QUrl::StrictMode);
        QVERIFY2(url.isValid() && !url.isRelative() && url.scheme().startsWith(QStringLiteral("http")), qPrintable(address));
        QVERIFY2(url.host().endsWith(QStringLiteral(".example.com")) || url.host().endsWith(QStringLiteral(".example.org"))
                     || url.host().endsWith(QStringLiteral(".example.net")),
                 qPrintable(address));
    }
}

void TestContent::squadsShape()
{
    // 32 squads of 23 players give 736 rows. A name must be unique across all squads, non-empty
    // and free of surrounding spaces. The position must be one of four values, the birth year must
    // be 1966 to 1984 inclusive, and the club must not be empty.
    QCOMPARE(m_header, QStringLiteral("Table,No,Name,Position,Born,Club"));
    QCOMPARE(m_squads.size(), 32 * 23);

    QHash<QString, QList<const SquadRow *>> byTable;
    QSet<QString> names;
    const QSet<QString> positions{"Goalkeeper", "Defender", "Midfielder", "Forward"};
    for (const SquadRow &row : std::as_const(m_squads)) {
        byTable[row.table] << &row;
        QVERIFY2(!names.contains(row.name), qPrintable(row.name));
        names.insert(row.name);
        QVERIFY2(!row.name.trimmed().isEmpty() && row.name == row.name.trimmed(), qPrintable(row.name));
        QVERIFY2(positions.contains(row.position), qPrintable(row.position));
        // Qt::ISODate expects yyyy-MM-dd, and any other form gives an invalid date.
        const QDate born = QDate::fromString(row.born, Qt::ISODate);
        QVERIFY2(born.isValid() && born.year() >= 1966 && born.year() <= 1984, qPrintable(row.born));
        QVERIFY2(!row.club.isEmpty(), qPrintable(row.name));
    }
    QCOMPARE(byTable.size(), 32);
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it) {
        QList<int> numbers;
        int keepers = 0;
        for (const SquadRow *row : it.value()) {
            numbers << row->number;
            // The comparison gives a bool, which adds 1 for each goalkeeper and 0 for everyone
            // else.
            keepers += row->position == QLatin1StringView("Goalkeeper");
        }
        // After sorting, comparing against 1 to 23 catches duplicates and gaps at once. For
        // example, two shirts numbered 7 leave some number missing.
        std::sort(numbers.begin(), numbers.end());
        QList<int> all(23);
        std::iota(all.begin(), all.end(), 1);
        QVERIFY2(numbers == all, qPrintable(it.key()));
        QVERIFY2(keepers == 3, qPrintable(it.key()));
    }
}

void TestContent::squadPositionsAreTheRecords()
{
    // A scorer found by shirt number is the right kind of player: each squad member's position
    // is the real one of that number.
    QList<QStringList> record;
    QString error;
    // Each record row is a team in list spelling, a shirt number and a position, under a fixed
    // header that takeFirst removes before the rows are mapped.
    QVERIFY2(csv::readFile(QStringLiteral(VANTARO_SOURCE_DIR "/data/seed/record2002/positions.csv"), &record, &error),
             qPrintable(error));
    QCOMPARE(record.takeFirst(), (QStringList{"Team", "ShirtNumber", "Position"}));
    QHash<QString, QString> real;
    for (const QStringList &r : std::as_const(record))
        real.insert(*content::squadTableName(r[0]) + u'#' + r[1], r[2]);
    QCOMPARE(real.size(), 32 * 23);
    for (const SquadRow &row : std::as_const(m_squads)) {
        const QString key = row.table + u'#' + QString::number(row.number);
        // A seed row with no record entry compares against the empty string that value() returns,
        // and fails.
        QVERIFY2(real.value(key) == row.position, qPrintable(key + ": " + row.position));
    }
}

// QTEST_MAIN runs the private slots in the order they are declared. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestContent)
#include "tst_content.moc"
