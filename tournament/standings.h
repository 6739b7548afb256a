// Group tables A-H from the results in Table1, ordered by the 2002 rules.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tournament {

// One row of Table1 as the tournament reads it.
struct MatchRow {
    int number = 0;   // Nu
    QString round;    // Grp: "A" .. "H", "R16", "QF", "SF", "3rd", "Final"
    QString team;     // Team
    QString opponent; // Oponent
    QString result;   // Result, as typed
    QString date;     // Date, "2002-05-31" (the day in Korea and Japan)
    QString kickoff;  // GMT, "11:30"
};

struct TableRow {
    QString team;
    int position = 0; // 1-4
    int played = 0;
    int won = 0;
    int drawn = 0;
    int lost = 0;
    int goalsFor = 0;
    int goalsAgainst = 0;
    bool qualified = false;  // through to the round of 16 (known once the group is finished)
    bool drawnByLot = false; // level with another team on everything, lot not drawn: the order is name order
    bool placedByLot = false; // level with another team on everything, placed by the lot the user drew

    int goalDifference() const { return goalsFor - goalsAgainst; }
    int points() const { return 3 * won + drawn; }
};

struct GroupTable {
    QString group; // "A"
    QList<TableRow> rows;
    // Why level teams stand where they do: "Paraguay ahead of South Africa on goals scored",
    // "Denmark and France: to be drawn by lot".
    QStringList notes;
    int matches = 0;           // group matches in Table1
    int matchesWithResult = 0; // of which have a result that is read
    // Teams of a finished group level on everything, each run in name order: still to be drawn
    // by lot, and drawn (in the order the lot gave).
    QList<QStringList> toDraw;
    QList<QStringList> drawn;

    bool isFinished() const { return matches > 0 && matchesWithResult == matches; }
    // The team in a place that is settled; empty while the group is not finished or while the
    // place is still to be drawn by lot.
    QString teamInPlace(int position) const;
};

// The order the user drew by lot for teams of a finished group level on everything. It counts
// only while exactly these teams are level on everything.
struct DrawnLot {
    QString group;     // "A"
    QStringList order; // first to last
};

// The note for a group whose teams are level on everything.
inline constexpr const char *drawnByLotNote = "to be drawn by lot";

// Is Grp a group (a single letter A-H)?
bool isGroup(const QString &round);

// The tables of every group found in the rows, in group order. A group's teams are the teams
// of its rows; its results are those readResult() reads; a lot drawn for teams level on
// everything places them.
QList<GroupTable> groupTables(const QList<MatchRow> &rows, const QList<DrawnLot> &lots = {});

// Does the lot stand for exactly this run of level teams?
bool lotFits(const DrawnLot &lot, const QString &group, const QStringList &teams);

} // namespace tournament
