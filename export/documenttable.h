// The tables the program prints and exports, as plain data: the fixtures, a group table and the
// scorers. The HTML writer, the PDF writer and the Standings page draw the same ones.
#pragma once

#include "tournament/scorers.h"
#include "tournament/tournament.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace exporting {

struct TableCell {
    QString text;
    QString flag; // the team whose flag stands before the text, if any
    bool bold = false;
};

struct TableColumn {
    QString header;
    double width = 1;      // share of the table's width
    bool centred = false;
};

struct TableRow {
    QList<TableCell> cells;
    bool marked = false;   // shaded: a team through to the round of 16
};

struct DocumentTable {
    QString title;
    QList<TableColumn> columns;
    QList<TableRow> rows;
    QStringList notes;     // lines under the table
};

// The fixtures of the rows given (the current search, or all 64): match, group, kick-off in
// GMT, at the venue and in the user's time zone, teams, result and stadium.
DocumentTable fixturesTable(const QList<tournament::MatchRow> &rows);
// One group: position, team, played ... points; the teams through are marked.
DocumentTable groupTable(const tournament::GroupTable &group);

// The top scorers: rank, player, team (with its flag), goals, penalties, matches.
DocumentTable scorersTable(const tournament::Scorers &scorers);
// The own goals: match, player, his team, for, minute.
DocumentTable ownGoalsTable(const tournament::Scorers &scorers);

// "Round of 16", "Quarter-finals", "Semi-finals", "Third place", "Final".
QString roundName(const QString &round);
// "Your time (BST)": the user's zone as the column heading names it, as it was in June 2002.
QString yourTimeHeader();

} // namespace exporting
