/*
 * Writes an ExportDocument as a single HTML page. The page holds an embedded style sheet, the
 * document's tables laid out in a grid of tablesAcross columns, and, when present, the bracket
 * drawn as columns of match boxes. Every text taken from data passes through esc, and flags are
 * inlined as data URLs, so the page needs no other files. Column widths reuse the shares the table
 * data carries for paper, and the output is encoded as UTF-8 to match the charset it declares.
 */
#include "htmlexport.h"

#include "bracketpicture.h"
#include "flags.h"


namespace exporting {

using namespace tournament;

namespace {

// The .across rule gives side-by-side tables a fixed layout so they share column widths. .new-page
// starts the bracket on a new printed page, and --across is set per document to size the grid.
const char kStyle[] = R"(
body { font-family: "Liberation Sans", Arial, Helvetica, sans-serif; font-size: 10pt; color: #111;
       margin: 1.5em auto; max-width: 80em; padding: 0 1em; }
h1 { font-size: 16pt; margin: 0 0 0.8em; }
h2 { font-size: 12pt; margin: 1.2em 0 0.4em; }
table { border-collapse: collapse; width: 100%; margin-bottom: 0.3em; }
.across table { table-layout: fixed; }
caption { text-align: left; font-weight: bold; font-size: 11pt; padding: 0.4em 0; }
th, td { border-bottom: 1px solid #bbb; padding: 0.25em 0.45em; text-align: left; white-space: nowrap;
         overflow: hidden; text-overflow: ellipsis; }
th { background: #e1e6f0; border-top: 1px solid #999; }
.c { text-align: center; }
tr.marked td { background: #def2de; }
td.b, span.b { font-weight: bold; }
img.flag { height: 0.9em; vertical-align: -0.05em; margin-right: 0.35em; border: 1px solid #999; }
p.note { font-style: italic; color: #444; margin: 0.1em 0; white-space: normal; }
.tables { display: grid; grid-template-columns: repeat(var(--across), minmax(0, 1fr)); gap: 0.5em 2em; }
.tables section { break-inside: avoid; page-break-inside: avoid; }
.bracket { display: flex; gap: 1.6em; height: 40em; margin-top: 0.5em; }
.round { flex: 1; display: flex; flex-direction: column; min-width: 0; }
.round h3 { font-size: 10pt; text-align: center; margin: 0 0 0.3em; }
.matches { flex: 1; display: flex; flex-direction: column; justify-content: space-around; }
.match { border: 1px solid #888; background: #fff; }
.match div { display: flex; padding: 0.2em 0.4em; overflow: hidden; }
.match div + div { border-top: 1px solid #ccc; }
.match .team { flex: 1; overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }
.match .slot { color: #777; font-style: italic; }
.match .goals { margin-left: 0.5em; }
.match .no { color: #555; background: #e1e6f0; margin: -0.2em 0.4em -0.2em -0.4em; padding: 0.2em 0;
             width: 1.8em; flex: none; text-align: center; }
.decided { font-size: 8.5pt; font-style: italic; color: #555; text-align: right; min-height: 1.2em; }
.champions { border: 2px solid #b48c14; background: #fff4c8; text-align: center; padding: 0.4em;
             margin: 0 0 1em; font-weight: bold; }
.new-page { break-before: page; page-break-before: always; }
@media print { body { margin: 0; max-width: none; } .bracket { height: 34em; } }
@page { margin: 12mm; }
)";

QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

QString flagTag(const QString &team)
{
    const QString url = flagDataUrl(team);
    return url.isEmpty() ? QString() : QStringLiteral("<img class=\"flag\" src=\"%1\" alt=\"\">").arg(url);
}

QString tableHtml(const DocumentTable &t)
{
    QString html = QStringLiteral("<section><table>\n<caption>%1</caption>\n<colgroup>").arg(esc(t.title));
    // Each width is the column's share of the total. The fixtures' shares sum to 10.95, so Stadium
    // at 2.3 gets 21.0% and Match at 0.5 gets 4.6%.
    double total = 0;
    for (const TableColumn &c : t.columns)
        total += c.width;
    for (const TableColumn &c : t.columns) // the same shares as on paper
        html += QStringLiteral("<col style=\"width: %1%\">").arg(100 * c.width / total, 0, 'f', 1);
    html += QStringLiteral("</colgroup>\n<thead><tr>");
    for (const TableColumn &c : t.columns)
        html += QStringLiteral("<th%1>%2</th>").arg(c.centred ? QStringLiteral(" class=\"c\"") : QString(), esc(c.header));
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const TableRow &r : t.rows) {
        html += r.marked ? QStringLiteral("<tr class=\"marked\">") : QStringLiteral("<tr>");
        // Cells beyond the column count are dropped, and a row with fewer cells simply ends early.
        // The centred class comes from the column and the bold class from the cell.
        for (int i = 0; i < r.cells.size() && i < t.columns.size(); ++i) {
            const TableCell &cell = r.cells[i];
            QStringList classes;
            if (t.columns[i].centred)
                classes << QStringLiteral("c");
            if (cell.bold)
                classes << QStringLiteral("b");
            html += classes.isEmpty() ? QStringLiteral("<td>")
                                      : QStringLiteral("<td class=\"%1\">").arg(classes.join(u' '));
            // A cell with an empty flag gets no image, because flagDataUrl returns empty when
            // flagPath finds no file.
            html += flagTag(cell.flag) + esc(cell.text) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody></table>\n");
    for (const QString &note : t.notes)
        html += QStringLiteral("<p class=\"note\">%1</p>\n").arg(esc(note));
    return html + QStringLiteral("</section>\n");
}

QString sideHtml(const Slot &slot, const std::optional<int> &goals, bool won)
{
    // A known slot shows the team with its flag, while an undecided one shows its slot text in the
    // grey italic slot style. The winner's name is bold, and the goals stay blank until a score
    // exists.
    const QString name = slot.isKnown() ? flagTag(slot.team) + esc(slot.team)
                                        : QStringLiteral("<span class=\"slot\">%1</span>").arg(esc(slot.text));
    return QStringLiteral("<span class=\"team%1\">%2</span><span class=\"goals\">%3</span>")
        .arg(won ? QStringLiteral(" b") : QString(), name, goals ? QString::number(*goals) : QString());
}

QString matchHtml(const KnockoutMatch &m)
{
    const std::optional<Score> &s = m.score;
    const Side winner = m.winningSide();
    // The id lets a link point at one match. The second line's number cell holds non-breaking
    // spaces, so both team names start at the same indent.
    return QStringLiteral("<div class=\"match\" id=\"match-%1\">"
                          "<div><span class=\"no\">%1</span>%2</div><div><span class=\"no\">&nbsp;&nbsp;</span>%3</div>"
                          "</div><div class=\"decided\">%4</div>\n")
        .arg(QString::number(m.number),
             sideHtml(m.first, s ? std::optional<int>(s->team) : std::nullopt, winner == Side::Team),
             sideHtml(m.second, s ? std::optional<int>(s->opponent) : std::nullopt, winner == Side::Opponent),
             esc(decidedNote(m)));
}

QString bracketHtml(const Bracket &bracket, bool onNewPage)
{
    // After the tables, on a page of its own under a heading; alone, the page's title names it.
    QString html = onNewPage ? QStringLiteral("<section class=\"new-page\">\n<h2>Knockout bracket</h2>\n")
                             : QStringLiteral("<section>\n");
    if (!bracket.champion().isEmpty())
        html += QStringLiteral("<div class=\"champions\">Champions: %1%2</div>\n")
                    .arg(flagTag(bracket.champion()), esc(bracket.champion()));
    html += QStringLiteral("<div class=\"bracket\">\n");
    // bracketColumns gives the match numbers of each column, and each column's heading is the
    // round name of its first match.
    const QList<QList<int>> columns = bracketColumns(bracket);
    for (int c = 0; c < columns.size(); ++c) {
        const KnockoutMatch *first = bracket.match(columns[c].first());
        html += QStringLiteral("<div class=\"round\"><h3>%1</h3><div class=\"matches\">\n")
                    .arg(esc(first ? roundName(first->round) : QString()));
        for (int n : columns[c]) {
            // Numbers that do not resolve to a match are skipped rather than drawn as empty boxes.
            if (const KnockoutMatch *m = bracket.match(n))
                html += QStringLiteral("<div>%1</div>").arg(matchHtml(*m));
        }
        // The third-place match goes under the final.
        if (c == columns.size() - 1) {
            for (const KnockoutMatch &m : bracket.matches) {
                // The third-place match is recognised by a first slot text beginning "Loser ", so
                // it is appended under the last column whatever its number.
                if (m.first.text.startsWith(QLatin1String("Loser ")))
                    html += QStringLiteral("<div><h3>%1</h3>%2</div>").arg(esc(roundName(m.round)), matchHtml(m));
            }
        }
        html += QStringLiteral("</div></div>\n");
    }
    return html + QStringLiteral("</div>\n</section>\n");
}

} // namespace

QByteArray htmlDocument(const ExportDocument &document)
{
    // The multi-argument arg fills both placeholders in one pass, so a percent sign in the title,
    // or the style sheet's "100%", is never read as a placeholder. The escaped title fills both
    // the window title and the heading.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                                  "<title>%1</title>\n<style>%2</style>\n</head>\n<body>\n<h1>%1</h1>\n")
                       .arg(esc(document.title), QString::fromLatin1(kStyle));
    if (!document.tables.isEmpty()) {
        // Tables side by side share one layout of their columns.
        html += QStringLiteral("<div class=\"tables%1\" style=\"--across: %2\">\n")
                    .arg(document.tablesAcross > 1 ? QStringLiteral(" across") : QString())
                    .arg(document.tablesAcross);
        for (const DocumentTable &t : document.tables)
            html += tableHtml(t);
        html += QStringLiteral("</div>\n");
    }
    if (document.bracket)
        html += bracketHtml(*document.bracket, !document.tables.isEmpty());
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

} // namespace exporting
