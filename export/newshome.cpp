/*
 * Builds the Latest News page as a single UTF-8 HTML string from a NewsHomeInput. Matches with a
 * readable kickoff first become Kickoff entries sorted by the user's local time. The day section
 * and the latest results read that list, while the group tables and the top scorers come straight
 * from the input. A set input.problem replaces those four sections, and the photo section is added
 * either way. Text from the data goes through esc, directly or through link, and a
 * Content-Security-Policy meta lets the page use only its inline styles and images on the
 * program's own scheme.
 */
#include "newshome.h"

#include "data/ownpages.h"
#include "matchtext.h"
#include "tournament/kickoff.h"
#include "tournament/result.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

namespace exporting {

using namespace tournament;

namespace {

constexpr int kLatestResults = 8;
constexpr int kTopScorers = 10;

// n feeds the %n plural form; -1 is passed when the text has no count.
QString tr(const char *text, int n = -1)
{
    return QCoreApplication::translate("NewsHome", text, nullptr, n);
}

QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

QString link(const QUrl &url, const QString &text)
{
    // The URL is percent-encoded first and then HTML-escaped, so an & in a query becomes &amp;
    // inside the attribute.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(esc(QString::fromLatin1(url.toEncoded())), esc(text));
}

// row points into the caller's match list, which has to stay alive while the Kickoff list is used;
// newsHomePage keeps it in input.
struct Kickoff {
    const MatchRow *row;
    QDateTime local; // the user's time
};

QList<Kickoff> kickoffs(const QList<MatchRow> &rows)
{
    QList<Kickoff> list;
    for (const MatchRow &r : rows) {
        // Matches whose kickoff does not read are dropped here, so they appear in neither the day
        // section nor the latest results.
        const QDateTime utc = kickoffUtc(r.date, r.kickoff);
        if (utc.isValid())
            list << Kickoff{&r, yourTime(utc)};
    }
    // Stable, so matches at the same local time keep Table1's order.
    std::stable_sort(list.begin(), list.end(), [](const Kickoff &a, const Kickoff &b) { return a.local < b.local; });
    return list;
}

QString dayText(const QDate &day)
{
    return QLocale().toString(day, QLocale::LongFormat);
}

// "13:30 France – Senegal" linked to its Match Summary, then the round, and the result once known.
QString matchItem(const Kickoff &k)
{
    const MatchRow &r = *k.row;
    QString item = link(ownpages::matchUrl(r.number),
                        tr("%1 %2").arg(QLocale().toString(k.local.time(), QLocale::ShortFormat), matchTeams(r)));
    item += QStringLiteral(" <span class=\"round\">%1</span>").arg(esc(matchRoundName(r.round)));
    if (const std::optional<Score> score = readResult(r.result))
        item += QStringLiteral(" <span class=\"result\">%1</span>").arg(esc(resultLine(r, *score)));
    return QStringLiteral("<li>%1</li>").arg(item);
}

// Matching is on the user's local date, so a match kicking off after local midnight is listed on
// the next day.
QString matchList(const QList<Kickoff> &all, const QDate &day)
{
    QString list;
    for (const Kickoff &k : all) {
        if (k.local.date() == day)
            list += matchItem(k);
    }
    return QStringLiteral("<ul class=\"matches\">%1</ul>").arg(list);
}

// Before the tournament, the opening day; during it, today's matches (or the next day's); after
// it, the final and the champions.
QString daySection(const NewsHomeInput &input, const QList<Kickoff> &all)
{
    // With no readable kickoffs there is no day section at all.
    if (all.isEmpty())
        return {};
    const QDate today = input.now.toLocalTime().date();
    const QDate first = all.first().local.date();
    QDate last = all.last().local.date();
    // The last day is the final's day when the final is listed, otherwise the day of the latest
    // kickoff.
    const auto final = std::find_if(all.cbegin(), all.cend(), [](const Kickoff &k) { return k.row->number == kFinalMatch; });
    if (final != all.cend())
        last = final->local.date();

    // Before the first match day the text counts the days, so today the 10th and the first match
    // on the 14th gives "in 4 days".
    if (today < first) {
        return QStringLiteral("<section id=\"today\"><h2>%1</h2><p>%2</p>%3</section>")
            .arg(esc(tr("Coming up")),
                 esc(tr("The tournament begins on %1, in %n days.", int(today.daysTo(first))).arg(dayText(first))),
                 matchList(all, first));
    }
    // From the first day up to the last, days without a match included.
    if (today <= last) {
        const bool matchToday = std::any_of(all.cbegin(), all.cend(), [&](const Kickoff &k) { return k.local.date() == today; });
        if (matchToday) {
            return QStringLiteral("<section id=\"today\"><h2>%1</h2><p>%2</p>%3</section>")
                .arg(esc(tr("Today's matches")), esc(tr("Kick-off in your time, %1.").arg(dayText(today))),
                     matchList(all, today));
        }
        // Always found: today is before last, and a kickoff falls on last, which is the final's
        // day or the latest kickoff's day.
        const auto next = std::find_if(all.cbegin(), all.cend(), [&](const Kickoff &k) { return k.local.date() > today; });
        return QStringLiteral("<section id=\"today\"><h2>%1</h2><p>%2</p>%3</section>")
            .arg(esc(tr("Today's matches")), esc(tr("No match today. Next, on %1:").arg(dayText(next->local.date()))),
                 matchList(all, next->local.date()));
    }

    // Past the last day, the section shows the final's result, or its teams while no result is
    // typed in, and the champion once the standings name one.
    QString body;
    if (final != all.cend()) {
        const MatchRow &r = *final->row;
        if (const std::optional<Score> score = readResult(r.result))
            body += QStringLiteral("<p class=\"final\">%1</p>").arg(link(ownpages::matchUrl(r.number), resultLine(r, *score)));
        else
            body += QStringLiteral("<p class=\"final\">%1 %2</p>")
                        .arg(link(ownpages::matchUrl(r.number), matchTeams(r)), esc(tr("(no result typed in yet)")));
    }
    const QString champion = input.standings.champion();
    if (!champion.isEmpty())
        body += QStringLiteral("<p class=\"champions\">%1 %2</p>")
                    .arg(esc(tr("Champions:")), link(ownpages::teamUrl(champion), champion));
    return QStringLiteral("<section id=\"final\"><h2>%1</h2>%2</section>").arg(esc(tr("The final")), body);
}

QString latestResults(const QList<Kickoff> &all)
{
    QString list;
    int shown = 0;
    // Walks back from the latest kickoff, skips matches without a result and stops after
    // kLatestResults shown, so at most 8 appear, newest first.
    for (auto it = all.crbegin(); it != all.crend() && shown < kLatestResults; ++it) {
        const MatchRow &r = *it->row;
        const std::optional<Score> score = readResult(r.result);
        if (!score)
            continue;
        list += QStringLiteral("<li>%1 <span class=\"round\">%2, %3</span></li>")
                    .arg(link(ownpages::matchUrl(r.number), resultLine(r, *score)), esc(matchRoundName(r.round)),
                         esc(QLocale().toString(it->local.date(), QLocale::ShortFormat)));
        ++shown;
    }
    const QString body = shown ? QStringLiteral("<ul>%1</ul>").arg(list)
                               : QStringLiteral("<p>%1</p>").arg(esc(tr("No results yet: type them in on Fixtures and Results.")));
    return QStringLiteral("<section id=\"results\"><h2>%1</h2>%2</section>").arg(esc(tr("Latest results")), body);
}

QString groupTables(const QList<GroupTable> &groups)
{
    QString tables;
    // The header row is built once and repeated in each group's table.
    const QString head = QStringLiteral("<tr><th class=\"team\">%1</th><th>%2</th><th>%3</th><th>%4</th><th>%5</th>"
                                        "<th>%6</th><th>%7</th><th>%8</th></tr>")
                             .arg(esc(tr("Team")), esc(tr("P")), esc(tr("W")), esc(tr("D")), esc(tr("L")),
                                  esc(tr("GF")), esc(tr("GA")), esc(tr("Pts")));
    for (const GroupTable &g : groups) {
        QString rows;
        for (const tournament::TableRow &r : g.rows) {
            rows += QStringLiteral("<tr%1><td class=\"team\">%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td>"
                                   "<td>%7</td><td>%8</td><td>%9</td></tr>")
                        .arg(r.qualified ? QStringLiteral(" class=\"through\"") : QString(),
                             link(ownpages::teamUrl(r.team), r.team), QString::number(r.played), QString::number(r.won),
                             QString::number(r.drawn), QString::number(r.lost), QString::number(r.goalsFor),
                             QString::number(r.goalsAgainst), QString::number(r.points()));
        }
        tables += QStringLiteral("<table><caption>%1</caption>%2%3</table>")
                      .arg(esc(matchRoundName(g.group)), head, rows);
    }
    return QStringLiteral("<section id=\"groups\"><h2>%1</h2><div class=\"tables\">%2</div></section>")
        .arg(esc(tr("Group tables")), tables);
}

QString topScorers(const QList<ScorerRow> &scorers)
{
    QString list;
    // mid gives fewer than ten when there are fewer scorers; ranks are printed as the input holds
    // them, so ties keep their shared rank.
    for (const ScorerRow &s : scorers.mid(0, kTopScorers)) {
        list += QStringLiteral("<li><span class=\"rank\">%1</span> %2 (%3): %4</li>")
                    .arg(QString::number(s.rank), esc(s.player.name), link(ownpages::teamUrl(s.player.team), s.player.team),
                         esc(tr("%n goals", s.player.goals)));
    }
    const QString body = list.isEmpty()
        ? QStringLiteral("<p>%1</p>").arg(esc(tr("No goals yet: the Match Summaries' score sheets are empty.")))
        : QStringLiteral("<ul class=\"scorers\">%1</ul>").arg(list);
    return QStringLiteral("<section id=\"scorers\"><h2>%1</h2>%2</section>").arg(esc(tr("Top scorers")), body);
}

// No photo gives no section; a photo whose file is missing shows its caption and file name as a
// problem instead of an image.
QString photoSection(const content::PhotoRow *photo, bool missing)
{
    if (!photo)
        return {};
    const QString caption = QString::fromUtf8(photo->caption);
    if (missing) {
        return QStringLiteral("<section id=\"photo\"><h2>%1</h2><p class=\"problem\">%2</p></section>")
            .arg(esc(tr("Photo of the day")),
                 esc(tr("%1: its picture, Images/%2, is missing.").arg(caption, QString::fromUtf8(photo->file))));
    }
    return QStringLiteral("<section id=\"photo\"><h2>%1</h2><figure><img src=\"%2\" alt=\"%3\">"
                          "<figcaption>%3</figcaption></figure></section>")
        .arg(esc(tr("Photo of the day")), esc(QString::fromLatin1(ownpages::photoUrl(photo->image).toEncoded())),
             esc(caption));
}

// Inlined into the page's style element, which the policy's style-src 'unsafe-inline' allows.
const char *const kStyle =
    "body{font-family:sans-serif;margin:1em;color:#111;background:#fff}"
    "h1{font-size:1.5em;margin:0 0 .5em}h2{font-size:1.15em;margin:1em 0 .4em;border-bottom:1px solid #ccc}"
    "ul{padding-left:1.2em}li{margin:.15em 0}.round{color:#555}.result{font-weight:bold}"
    ".champions{font-size:1.2em;font-weight:bold}"
    ".tables{display:flex;flex-wrap:wrap;gap:1em}table{border-collapse:collapse}caption{font-weight:bold;text-align:left}"
    "th,td{padding:.1em .4em;text-align:center}.team{text-align:left}tr.through{background:#e6f2e6}"
    "figure{margin:0}img{max-width:100%;height:auto}.problem{color:#a00}";

} // namespace

const content::PhotoRow &photoOfTheDay(const QDate &day)
{
    const auto &photos = content::photos();
    // The Julian day modulo the gallery size steps one photo a day in turn. With 10 photos, day
    // 2460000 picks photo 0 and the next day photo 1.
    return photos[size_t(day.toJulianDay() % qint64(photos.size()))];
}

QByteArray newsHomePage(const NewsHomeInput &input)
{
    const QList<Kickoff> all = kickoffs(input.matches);
    const QString title = tr("%1: Latest News").arg(content::displayName());
    QString body = QStringLiteral("<h1>%1</h1>").arg(esc(title));
    if (!input.problem.isEmpty()) {
        body += QStringLiteral("<p class=\"problem\">%1</p>").arg(esc(input.problem));
    } else {
        body += daySection(input, all);
        body += latestResults(all);
        body += groupTables(input.standings.groups);
        body += topScorers(input.scorers);
    }
    body += photoSection(input.photo, input.photoMissing);
    // Nothing but the program's own pictures and the styles written here.
    const QString policy =
        QStringLiteral("default-src 'none'; img-src %1:; style-src 'unsafe-inline'").arg(QLatin1String(ownpages::scheme()));
    const QString page = QStringLiteral("<!DOCTYPE html><html lang=\"%1\"><head><meta charset=\"utf-8\">"
                                        "<meta http-equiv=\"Content-Security-Policy\" content=\"%2\">"
                                        "<title>%3</title><style>%4</style></head><body>%5</body></html>")
                             .arg(esc(QLocale().bcp47Name()), esc(policy), esc(title),
                                  QLatin1String(kStyle), body);
    return page.toUtf8();
}

} // namespace exporting
