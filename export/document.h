// What one export or print-out holds, whatever its format: a title, tables, and the bracket
// drawn as a bracket.
#pragma once

#include "documenttable.h"

#include <QList>
#include <QString>
#include <optional>

namespace exporting {

struct ExportDocument {
    QString title;
    QList<DocumentTable> tables;
    int tablesAcross = 1;            // group tables go two to a row
    bool wideTables = false;         // the fixtures: landscape pages
    std::optional<tournament::Bracket> bracket; // drawn on a page of its own, after the tables
};

// The fixtures of the rows given.
ExportDocument fixturesDocument(const QList<tournament::MatchRow> &rows);
// The eight group tables.
ExportDocument standingsDocument(const tournament::Standings &standings);
// The bracket.
ExportDocument bracketDocument(const tournament::Standings &standings);
// The Standings page: group tables, then the bracket.
ExportDocument standingsAndBracketDocument(const tournament::Standings &standings);
// The top scorers, then the own goals.
ExportDocument scorersDocument(const tournament::Scorers &scorers);

} // namespace exporting
