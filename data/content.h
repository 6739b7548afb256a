// Built-in content of the guide: fixed tables the pages show.
// Each table lives in one place (content.cpp); pages and the artwork tool read it from here.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace content {

// The program's name as the user sees it: window and message titles, the PDF's creator.
QString displayName();

// The 32 team names in team-list (group) order, spelled exactly as the program compares them.
const QStringList &teamList();

// The flag picture of a team-list name, in Images/: "Italy.gif".
QString flagFile(const QString &team);

// Squad table name for a team-list name ("U.S.A" -> "USA", "South Africa" -> "Africa"),
// or nullopt for a name that is not on the team list.
std::optional<QString> squadTableName(const QString &team);

struct GroupFrame {
    const char *caption;              // " Group A "
    std::array<const char *, 4> teams; // labels top to bottom, display text only
    std::array<int, 4> places;         // each team's place in the team list's group order, 1-4
};
// The eight group frames of the Teams page, A to H: which team is in which group. The team list
// is built from them.
const std::array<GroupFrame, 8> &groupFrames();

struct HistoryRow {
    const char *year;
    const char *place;
    const char *winner;
    const char *runnerUp;
    const char *finalResult;
    const char *third;
    const char *fourth;
    const char *topScorer; // full label text, e.g. "Name (Brazil), 8 Goals"
};
const std::array<HistoryRow, 16> &history();
QStringList historyYears();

struct ManagerRow {
    const char *team;
    const char *manager;  // name or "???"
    const char *portrait; // file in Images/
};
const std::array<ManagerRow, 32> &managers();
const ManagerRow *findManager(const QString &team);

enum class PhotoSubject { Player, Match, Team, Group };
struct PhotoRow {
    int image;             // thumbnail number: Image<N>
    int galleryPage;       // 1..4
    const char *file;      // large photo in Images/
    const char *caption;   // picture window caption
    PhotoSubject subject;  // what the artwork shows
    const char *teams;     // team-list name(s) shown, "Italy|England" for a match
    const char *player;    // player name shown (empty for team photos)
    int shirt;             // shirt number drawn on a player (0 if none)
};
const std::array<PhotoRow, 36> &photos();
const PhotoRow *findPhoto(int imageNumber);

// Welcome text of the Home page: six lines joined by CR LF.
// startup == true: "This program was made ..."; false: "This program is made ...".
QString welcomeText(bool startup);

// Address box start list: news site, host nation's site, governing body's site (the initial text).
const QStringList &startAddresses();

// Home background photo in Images/.
inline constexpr const char *homeBackgroundFile = "home.jpg";

} // namespace content
