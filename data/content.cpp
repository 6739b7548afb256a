// Built-in content of the guide. QtCore only: the artwork tool compiles this file on its own.
// Every string here is plain ASCII, so any conversion to QString gives the same text.
#include "content.h"

#include <QLatin1StringView>

namespace content {

// Builds a new QString from the literal on every call; nothing is cached.
QString displayName()
{
    return QStringLiteral("Vantaro 2002");
}

// Built on the first call, with thread-safe static initialization, from groupFrames(). Each
// frame's four labels move to the slots their places name, so frame A, with France, Denmark,
// Uruguay, Senegal at places 1, 4, 3, 2, adds France, Senegal, Uruguay, Denmark. Eight frames give
// 32 names, and later calls return this same list.
const QStringList &teamList()
{
    // Group order, four a group, each group's teams by their place; lookups compare these
    // spellings exactly.
    static const QStringList teams = [] {
        QStringList list;
        for (const GroupFrame &frame : groupFrames()) {
            // Four empty strings are made first so that each name can be written straight into its
            // slot. A frame's places must each be 1 to 4, used once, or a slot stays empty.
            QStringList group(4);
            // Place p fills index p - 1.
            for (int i = 0; i < 4; ++i)
                group[frame.places[i] - 1] = QString::fromLatin1(frame.teams[i]);
            // Groups are appended in frame order starting with A, so a team's index divided by
            // four gives its group: index 5, Slovenia, is in group B.
            list += group;
        }
        return list;
    }();
    return teams;
}

// There is no check against the team list; the caller's spelling is used exactly as the file name
// stem.
QString flagFile(const QString &team)
{
    return team + QStringLiteral(".gif");
}

// The two special names are tested before the list lookup, because both are on the team list and
// would otherwise come back unchanged. Comparisons are exact and case-sensitive: "U.S.A" gives
// "USA", while "usa" is not listed and gives nullopt.
std::optional<QString> squadTableName(const QString &team)
{
    // Two squad tables carry names of their own in DB1.mdb.
    if (team == QLatin1StringView("U.S.A"))
        return QStringLiteral("USA");
    if (team == QLatin1StringView("South Africa"))
        return QStringLiteral("Africa");
    // Every other listed name is its own table name, spaces included, as with "Costa Rica", so SQL
    // built from it needs quoting such as Database::quoteIdentifier.
    if (teamList().contains(team, Qt::CaseSensitive))
        return team;
    return std::nullopt;
}

// Group membership is set here alone and teamList is derived from it. Moving a team to another
// frame or place therefore changes teamList, and a name dropped from here stops being found by
// squadTableName.
const std::array<GroupFrame, 8> &groupFrames()
{
    // Display text of the Teams page, in each frame's own order, with each team's place in the
    // group's order of the team list.
    static const std::array<GroupFrame, 8> frames = {{
        {" Group A ", {"France", "Denmark", "Uruguay", "Senegal"}, {1, 4, 3, 2}},
        {" Group B ", {"Spain", "Slovenia", "Paraguay", "South Africa"}, {1, 2, 3, 4}},
        {" Group C ", {"Brazil", "Turkey", "China", "Costa Rica"}, {1, 2, 3, 4}},
        {" Group D ", {"South Korea", "Portugal", "U.S.A", "Poland"}, {1, 4, 3, 2}},
        {" Group E ", {"Germany", "Republic of Ireland", "Saudi Arabia", "Cameroon"}, {1, 3, 2, 4}},
        {" Group F ", {"Argentina", "England", "Sweden", "Nigeria"}, {1, 2, 4, 3}},
        {" Group G ", {"Italy", "Croatia", "Mexico", "Ecuador"}, {1, 3, 4, 2}},
        {" Group H ", {"Japan", "Belgium", "Russia", "Tunisia"}, {1, 2, 3, 4}},
    }};
    // A function-local static built on the first call; the reference and the literal pointers
    // inside it stay valid for the rest of the program.
    return frames;
}

// Sixteen rows in ascending order of their year text. Every field points to a literal that is
// shown as written, with "N/A" kept as text.
const std::array<HistoryRow, 16> &history()
{
    // Country names as the page shows them ("W.Germany" for the years it played); nothing compares them.
    static const std::array<HistoryRow, 16> rows = {{
        {"1930", "Uruguay", "Uruguay", "Argentina", "4-2", "N/A", "N/A", "Pedro Arrechea (Argentina),8 Goals"},
        {"1934", "Italy", "Italy", "Czechoslovakia", "1-1 (2-1 extra time)", "Germany", "Austria", "Frantisek Kolarik (Czechoslovakia), 5 Goals"},
        {"1938", "France", "Italy", "Hungary", "4-2", "Brazil", "Sweden", "Osvaldo Teixeira (Brazil), 7 Goals"},
        {"1950", "Brazil", "Uruguay", "Brazil", "N/A (Group Stage)", "Sweden", "Spain", "Geraldo Moreira (Brazil), 8 Goals"},
        {"1954", "Switzerland", "W.Germany", "Hungary", "3-2", "Austria", "Uruguay", "Gyula Varhegyi (Hungary), 11 Goals"},
        {"1958", "Sweden", "Brazil", "Sweden", "5-2", "France", "W.Germany", "Marcel Vautrin (France), 13 Goals"},
        {"1962", "Chile", "Brazil", "Czechoslovakia", "3-1", "Chile", "Yugoslavia", "Ferenc Boroszlai (Hungary), 4 Goals"},
        {"1966", "England", "England", "W.Germany", "2-2 (4-2 extra time)", "Portugal", "Soviet Union", "Armindo Valadares (Portugal), 9 Goals"},
        {"1970", "Mexico", "Brazil", "Italy", "4-1", "W.Germany", "Uruguay", "Klaus Rohrbach (W.Germany), 10 Goals"},
        {"1974", "W.Germany", "W.Germany", "Netherlands", "2-1", "Poland", "Brazil", "Zbigniew Lasota (Poland), 7 Goals"},
        {"1978", "Argentina", "Argentina", "Netherlands", "1-1 (3-1 extra time)", "Brazil", "Italy", "Ricardo Olmedo (Argentina), 6 Goals"},
        {"1982", "Spain", "Italy", "W.Germany", "3-1", "Poland", "France", "Franco Bellandi (Italy), 6 Goals"},
        {"1986", "Mexico", "Argentina", "W.Germany", "3-2", "France", "Belgium", "Paul Ashworth (England), 6 Goals"},
        {"1990", "Italy", "W.Germany", "Argentina", "1-0", "Italy", "England", "Salvatore Cangemi (Italy), 6 Goals"},
        {"1994", "United States of America", "Brazil", "Italy", "0-0 (0-0 extra time) (3-2 penalties)", "Sweden", "Bulgaria",
         "Krasimir Vodenicharov (Bulgaria), 6 Goals"},
        {"1998", "France", "France", "Brazil", "3-0", "Croatia", "Netherlands", "Goran Vidakovic (Croatia), 6 Goals"},
    }};
    return rows;
}

// Makes a new list on every call, in table order, so index i of the result names history()[i] and
// a chosen index can be used directly on the table.
QStringList historyYears()
{
    QStringList years;
    // Reserved for all sixteen rows so that the loop never has to grow the list.
    years.reserve(int(history().size()));
    for (const HistoryRow &row : history())
        years << QLatin1StringView(row.year);
    return years;
}

const std::array<ManagerRow, 32> &managers()
{
    // Team-list order. "unman.jpg" stands in wherever no portrait of our own exists.
    static const std::array<ManagerRow, 32> rows = {{
        {"France", "Jean-Claude Mervaux", "framan.jpg"},
        {"Senegal", "???", "unman.jpg"},
        {"Uruguay", "Julio Ruben Arbelo", "uruman.jpg"},
        {"Denmark", "Henrik Lauridsen", "denman.jpg"},
        {"Spain", "Jose Manuel Urrutia", "spaman.jpg"},
        {"Slovenia", "Bojan Kranjc", "slovman.jpg"},
        {"Paraguay", "???", "unman.jpg"},
        {"South Africa", "Themba Ngubane", "southman.jpg"},
        {"Brazil", "Luiz Carlos Marinho", "braman.jpg"},
        {"Turkey", "Ahmet Yildirim", "unman.jpg"},
        {"China", "Zhang Weiguo", "chinaman.jpg"},
        {"Costa Rica", "???", "unman.jpg"},
        {"South Korea", "Lee Sang-hoon", "korman.jpg"},
        {"Poland", "Jerzy Malinowski", "unman.jpg"},
        {"U.S.A", "Steve Hollander", "usaman.jpg"},
        {"Portugal", "???", "unman.jpg"},
        {"Germany", "Rainer Vossberg", "german.jpg"},
        {"Saudi Arabia", "Abdulaziz Al-Mutlaq", "unman.jpg"},
        {"Republic of Ireland", "Seamus Hennessy", "ireman.jpg"},
        {"Cameroon", "Jean-Paul Essomba", "camman.jpg"},
        {"Argentina", "Carlos Alberto Vidal", "argman.jpg"},
        {"England", "Graham Whitfield", "engman.jpg"},
        {"Nigeria", "Emeka Okonkwo", "unman.jpg"},
        {"Sweden", "Bengt Holmqvist", "swedman.jpg"},
        {"Italy", "Giancarlo Ferretti", "unman.jpg"},
        {"Ecuador", "???", "unman.jpg"},
        {"Croatia", "Zlatko Horvat", "croman.jpg"},
        {"Mexico", "Javier Olvera", "mexman.jpg"},
        {"Japan", "Takeshi Morimoto", "japman.jpg"},
        {"Belgium", "Marc Vandevelde", "belman.jpg"},
        {"Russia", "Valery Sorokin", "rusman.jpg"},
        {"Tunisia", "???", "unman.jpg"},
    }};
    return rows;
}

// A linear search over the 32 rows that compares whole names exactly and with case, so it expects
// teamList spellings: "U.S.A" matches but "USA" gives nullptr. The pointer refers into the static
// table and stays valid.
const ManagerRow *findManager(const QString &team)
{
    for (const ManagerRow &row : managers()) {
        if (team == QLatin1StringView(row.team))
            return &row;
    }
    return nullptr;
}

// Thumbnail numbers go by page, ten to a page: page p covers 10p - 9 to 10p. Numbers 23, 25 and 38
// have no row, so a row's position is not its number. Match and group rows join several names with
// '|', and a match lists its players in the same order as its teams. Team and match rows without
// players have an empty player and shirt 0. The same player can appear in two rows with different
// files.
const std::array<PhotoRow, 36> &photos()
{
    using S = PhotoSubject;
    // Players named here are members of their squads in data/seed/squads.csv, with the same
    // shirt number, so the artwork shows the right kit and number.
    static const std::array<PhotoRow, 36> rows = {{
        {1, 1, "julianoferrazb.jpg", "Juliano Ferraz (Brazil)", S::Player, "Brazil", "Juliano Ferraz", 14},
        {2, 1, "darrenwhitmoreb.jpg", "Darren Whitmore (England)", S::Player, "England", "Darren Whitmore", 15},
        {3, 1, "carlosvillalbab.jpg", "Carlos Villalba (Paraguay)", S::Player, "Paraguay", "Carlos Villalba", 9},
        {4, 1, "alessandroferranteb.jpg", "Alessandro Ferrante (Italy)", S::Player, "Italy", "Alessandro Ferrante", 15},
        {5, 1, "pablomarchettib.jpg", "Pablo Marchetti (Argentina)", S::Player, "Argentina", "Pablo Marchetti", 14},
        {6, 1, "kevinbrennanb.jpg", "Kevin Brennan (Republic of Ireland)", S::Player, "Republic of Ireland", "Kevin Brennan", 9},
        {7, 1, "diegoferrariob.jpg", "Diego Ferrario (Argentina)", S::Player, "Argentina", "Diego Ferrario", 16},
        {8, 1, "jenshartwigb.jpg", "Jens Hartwig (Germany)", S::Player, "Germany", "Jens Hartwig", 11},
        {9, 1, "crovsslovb.jpg", "Croatia vs. Slovenia", S::Match, "Croatia|Slovenia", "", 0},
        {10, 1, "engvsitab.jpg", "Andrea Sartori vs. Gary Pickering (Italy vs. England)", S::Match, "Italy|England",
         "Andrea Sartori|Gary Pickering", 0},
        {11, 2, "leandrogorositob.jpg", "Leandro Gorosito (Argentina)", S::Player, "Argentina", "Leandro Gorosito", 15},
        {12, 2, "julienmercadierb.jpg", "Julien Mercadier (France)", S::Player, "France", "Julien Mercadier", 7},
        {13, 2, "mortenlindholmb.jpg", "Morten Lindholm (Denmark)", S::Player, "Denmark", "Morten Lindholm", 14},
        {14, 2, "markusbrandlb.jpg", "Markus Brandl (Germany)", S::Player, "Germany", "Markus Brandl", 10},
        {15, 2, "marianobernardib.jpg", "Mariano Bernardi (Argentina)", S::Player, "Argentina", "Mariano Bernardi", 2},
        {16, 2, "junghyun-woob.jpg", "Jung Hyun-woo (South Korea)", S::Player, "South Korea", "Jung Hyun-woo", 16},
        {17, 2, "davidalcarazb.jpg", "David Alcaraz (Spain)", S::Player, "Spain", "David Alcaraz", 9},
        {18, 2, "derlisferreirab.jpg", "Derlis Ferreira (Paraguay)", S::Player, "Paraguay", "Derlis Ferreira", 7},
        {19, 2, "stephendelaneyb.jpg", "Stephen Delaney (Republic of Ireland)", S::Player, "Republic of Ireland",
         "Stephen Delaney", 22},
        {20, 2, "pablomarchettib2.jpg", "Pablo Marchetti (Argentina)", S::Player, "Argentina", "Pablo Marchetti", 14},
        {21, 3, "nicolasgarnierb.jpg", "Nicolas Garnier (France)", S::Player, "France", "Nicolas Garnier", 9},
        {22, 3, "japanb.jpg", "Japan National Team", S::Team, "Japan", "", 0},
        {24, 3, "brunotavaresb.jpg", "Bruno Tavares (Portugal)", S::Player, "Portugal", "Bruno Tavares", 10},
        {26, 3, "france98b.jpg", "Lavergne, Duval, Mercadier (France)", S::Group, "France",
         "Yannick Lavergne|Christophe Duval|Julien Mercadier", 0},
        {27, 3, "kristensenb.jpg", "Kristensen (Denmark)", S::Player, "Denmark", "Jesper Kristensen", 9},
        {28, 3, "franceb2.jpg", "Garnier, Fontanel, Roussel (France)", S::Group, "France",
         "Nicolas Garnier|Olivier Fontanel|Laurent Roussel", 0},
        {29, 3, "renatinhob.jpg", "Renatinho (Brazil)", S::Player, "Brazil", "Renatinho", 7},
        {30, 3, "costaricab.jpg", "Costa Rica", S::Team, "Costa Rica", "", 0},
        {31, 4, "renatinhob2.jpg", "Renatinho (Brazil)", S::Player, "Brazil", "Renatinho", 7},
        {32, 4, "thomaslehnertb.jpg", "Thomas Lehnert (Germany)", S::Player, "Germany", "Thomas Lehnert", 3},
        {33, 4, "franceb.jpg", "Mercadier, Lavergne, Roussel (France)", S::Group, "France",
         "Julien Mercadier|Yannick Lavergne|Laurent Roussel", 0},
        {34, 4, "mikaellindqvistb.jpg", "Mikael Lindqvist (Sweden)", S::Player, "Sweden", "Mikael Lindqvist", 13},
        {35, 4, "stefanolombardib.jpg", "Stefano Lombardi (Italy)", S::Player, "Italy", "Stefano Lombardi", 19},
        {36, 4, "waltercabrerab.jpg", "Walter Cabrera (Argentina)", S::Player, "Argentina", "Walter Cabrera", 20},
        {37, 4, "mexicob.jpg", "Mexico National Team", S::Team, "Mexico", "", 0},
        {39, 4, "leehadfieldb.jpg", "Lee Hadfield (England)", S::Player, "England", "Lee Hadfield", 10},
    }};
    return rows;
}

// Matches on the image field instead of position, since the gaps shift positions: photos()[22] is
// image 24. Returns nullptr for a number without a row, such as 23.
const PhotoRow *findPhoto(int imageNumber)
{
    for (const PhotoRow &row : photos()) {
        if (row.image == imageNumber)
            return &row;
    }
    return nullptr;
}

// Only the opening words of the second line depend on startup; all other text is fixed.
QString welcomeText(bool startup)
{
    const QStringList lines = {
        QStringLiteral("Hello!"),
        (startup ? QStringLiteral("This program was made") : QStringLiteral("This program is made"))
            + QStringLiteral(" for all the people who love football and waiting the most important event "
                             "this year; Vantaro 2002, in South Korea and Japan, from 31st. May to 30th. June."),
        QStringLiteral("I hope that this program will help you to see everything you need about Vantaro 2002.."),
        QStringLiteral("For any information or suggestions please e-mail: vantaro2002@example.org"),
        QStringLiteral("Thanks for using this program.."),
        QStringLiteral("Karim Mansour - May 2002"),
    };
    // Six lines joined by CR LF give five separators and no trailing line break.
    return lines.join(QStringLiteral("\r\n"));
}

// Built on the first call; every call returns the same three entries in the same order.
const QStringList &startAddresses()
{
    // News site, host nations' tournament site, then the tournament's own site (the box's first text).
    static const QStringList addresses = {
        QStringLiteral("http://www.footballnews.example.com"),
        QStringLiteral("http://www.korea-japan2002.example.org"),
        QStringLiteral("http://www.vantaro2002.example.net"),
    };
    return addresses;
}

} // namespace content
