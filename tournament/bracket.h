// The knockout bracket, matches 49-64: each slot ("Winner E", "Runner-up B", "Winner 50",
// "Loser 61") resolves to a team as soon as what decides it is known.
#pragma once

#include "result.h"
#include "standings.h"

#include <QList>
#include <QString>
#include <optional>

namespace tournament {

// One knockout match as the fixture list plans it (the slot texts Table1 starts with).
struct PlannedMatch {
    int number = 0;
    QString round; // "R16", "QF", "SF", "3rd", "Final"
    QString slot1; // Team's slot, "Winner E"
    QString slot2; // Oponent's slot, "Runner-up B"
};

// Matches 49-64 in match order, read from the bundled fixture list.
const QList<PlannedMatch> &knockoutPlan();

struct Slot {
    QString text;   // "Winner E"
    QString team;   // empty while not known
    QString reason; // why it is not known: "Group E is not finished yet"

    bool isKnown() const { return !team.isEmpty(); }
    QString shown() const { return isKnown() ? team : text; } // what Table1 holds
};

struct KnockoutMatch {
    int number = 0;
    QString round;
    Slot first;            // Team
    Slot second;           // Oponent
    QString result;        // as typed
    std::optional<Score> score;
    QString winner;        // empty while not known
    QString loser;
    QString reason;        // why the winner is not known, for the page
    // Why what was typed for the match needs a look: "Match 50: teams changed since this result was
    // typed for Denmark v England"; empty when nothing does.
    QString mark;

    Side winningSide() const { return score ? score->winner() : Side::None; }
    bool teamsKnown() const { return first.isKnown() && second.isKnown(); }
};

struct Bracket {
    QList<KnockoutMatch> matches; // 49-64 in order

    const KnockoutMatch *match(int number) const;
    // The winner of the final, empty until it is known.
    QString champion() const;
};

inline constexpr int kFinalMatch = 64;

// Resolves every slot from the group tables and the knockout results in rows.
Bracket resolveBracket(const QList<MatchRow> &rows, const QList<GroupTable> &groups);

} // namespace tournament
