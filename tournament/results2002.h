// The real final scores of the 64 matches of 2002 (bundled from data/seed/results2002.csv) and
// "Fill in the 2002 results".
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "standings.h"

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

// Fills the 2002 result into every empty Result of the rows, never over a typed one. Knockout
// matches are taken in match order and get their 2002 result only when the teams the bracket gives
// them (with the lots drawn) are the teams of 2002: typed results may have sent others through.
// Returns the numbers of the rows filled.
QList<int> fill2002(QList<MatchRow> &rows, const QList<DrawnLot> &lots, FillReport *report);

} // namespace tournament
