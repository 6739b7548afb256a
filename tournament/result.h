// Reading the text of a Result cell: the goals of Team and of Oponent, Team first as the row
// shows it, and how the match was decided. The grid accepts any text; what is not read here
// counts nowhere.
#pragma once

#include <QString>
#include <optional>

namespace tournament {

enum class Decided {
    Normal,     // "2-1"
    ExtraTime,  // "2-1 aet"
    GoldenGoal, // "2-1 golden goal"
    Penalties,  // "1-1 (3-2 pens)"
};

enum class Side { None, Team, Opponent };

struct Score {
    int team = 0;     // goals of Team
    int opponent = 0; // goals of Oponent
    Decided decided = Decided::Normal;
    int penaltiesTeam = 0; // the shoot-out, when decided on penalties
    int penaltiesOpponent = 0;

    // Who won, the shoot-out included; None for a draw.
    Side winner() const;
    // The canonical form, read back as the same score: "2-1", "2-1 aet", "2-1 golden goal",
    // "1-1 (3-2 pens)".
    QString text() const;
    bool operator==(const Score &) const = default;
};

// Nothing typed (blanks only): the match has not been played yet.
bool isBlankResult(const QString &text);

// The score a Result text stands for; nullopt for a blank text and for any text that is not
// one of the forms (any letter case, blanks anywhere):
//   2-1   2:1   2 – 1                                   (hyphen, colon, en or em dash)
//   2-1 aet   2-1 a.e.t.   2-1 gg   2-1 golden goal
//   1-1 (3-2 pens)   1-1 (3-2 p)   1-1 (3-2 pen)   1-1 pens 3-2   (optionally "aet" before)
// Impossible scores are not read either: a shoot-out after a match that was not drawn, a
// drawn shoot-out, a golden goal that leaves the match level or more than one goal apart.
std::optional<Score> readResult(const QString &text);

// The sentence a page shows for a text that is not read: Match 12: "2 to 1" is not read as a result
QString unreadMessage(int match, const QString &text);

} // namespace tournament
