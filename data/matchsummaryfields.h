// The fields of a match-summary table in DB2.mdb ("1" ... "64"), in table order, each with the
// Match Summary box that shows it. The database builder, the window and the tests read this table.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct MatchSummaryField {
    QString name; // "Team1", "1F" ... "17F", "1S" ... "17S", "Sc1", "Sc2", "Ref", "Stad", "Att"
    int box;      // the box Text<box> that shows and edits it
};

namespace matchsummary {

inline constexpr int playersPerTeam = 17; // eleven starters, six substitutes
inline constexpr int starters = 11;
inline constexpr int finalScoreBox = 35;  // the result, shown but never stored
inline constexpr int firstKnockoutMatch = 49; // from here on the team names are typed in
inline constexpr int lastMatch = 64;

// Every field of a match table in table order.
const QList<MatchSummaryField> &fields();
QStringList fieldNames();
// The fields Clear All empties: players and the score sheet, referee, stadium and attendance.
bool isClearedByClearAll(const QString &field);

} // namespace matchsummary
