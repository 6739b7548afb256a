/*
 * Assembles the format-independent ExportDocument for each kind of export from the table builders.
 * Each one sets the title, the tables, the layout hints (landscape pages, tables per row) and the
 * optional bracket that the HTML and PDF writers read.
 */
#include "document.h"

namespace exporting {

using namespace tournament;

ExportDocument fixturesDocument(const QList<MatchRow> &rows)
{
    ExportDocument d;
    d.title = QStringLiteral("Vantaro 2002: Fixtures and Results");
    d.tables << fixturesTable(rows);
    d.wideTables = true;
    return d;
}

ExportDocument standingsDocument(const Standings &standings)
{
    ExportDocument d;
    d.title = QStringLiteral("Vantaro 2002: Group tables");
    for (const GroupTable &g : standings.groups)
        d.tables << groupTable(g);
    d.tablesAcross = 2;
    return d;
}

ExportDocument bracketDocument(const Standings &standings)
{
    ExportDocument d;
    d.title = QStringLiteral("Vantaro 2002: Knockout bracket");
    d.bracket = standings.bracket;
    return d;
}

ExportDocument standingsAndBracketDocument(const Standings &standings)
{
    // Built on the group-tables document so the tables and the two-across layout carry over; only
    // the title is replaced and the bracket added.
    ExportDocument d = standingsDocument(standings);
    d.title = QStringLiteral("Vantaro 2002: Group tables and knockout bracket");
    d.bracket = standings.bracket;
    return d;
}

ExportDocument scorersDocument(const Scorers &scorers)
{
    ExportDocument d;
    d.title = QStringLiteral("Vantaro 2002: Top scorers");
    d.tables << scorersTable(scorers);
    // With no own goals the document holds the scorers table alone.
    if (!scorers.ownGoals.isEmpty())
        d.tables << ownGoalsTable(scorers);
    return d;
}

} // namespace exporting
