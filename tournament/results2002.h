// The real final scores of the 64 matches of 2002 (bundled from data/seed/results2002.csv) and
// "Fill in the 2002 results".
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

namespace tournament {

struct Result2002 {
    int match = 0;
    QString team;     // Team, as Table1 lists it once the knockout teams are known
    QString opponent; // Oponent
    QString result;   // Team first: "1-2 golden goal", "1-1 (3-2 pens)"
};

// All 64, in match order.
const QList<Result2002> &results2002();

struct FillReport {
    int filled = 0;      // empty Result cells that got their 2002 result
    int kept = 0;        // results already typed, left as they were
    QStringList skipped; // empty cells left empty, Match Summaries left as they were, and why
    int boxesFilled = 0; // Match Summary boxes that got the record's text
    int boxesKept = 0;   // boxes that held other text, left as typed
    bool resultsStored = false; // the results were stored, whatever came after
};

// Writes the 2002 result into every empty Result cell of Table1, never over a typed one, and
// brings the knockout teams up to date, all in one transaction. Knockout matches are taken in
// match order and get their 2002 result only when the teams the bracket gives them are the
// teams of 2002 (typed results may have sent others through). Then the Match Summary team
// names in db2 (may be null) follow, and the empty boxes of every Match Summary whose teams are
// those of 2002 get the record: line-ups, score sheets, referee and attendance.
bool fill2002Results(Database &db1, Database *db2, FillReport *report, QString *error);

} // namespace tournament
