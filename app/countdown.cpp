/*
 * Builds the status bar's tournament line from a date. Before the opening day it counts the days
 * down; during the tournament it names the day's matches or the next one; after it, the champions
 * or the dates of play. plannedKickoffs reads the bundled fixture table and puts in the knockout
 * teams the bracket knows. countdownFor picks the text from the days left and passes the
 * tournament days, with that list, to duringTheTournament.
 */
#include "countdown.h"

#include "tournament/kickoff.h"
#include "tournament/seed.h"

#include <QLocale>

namespace {

QString teams(const PlannedKickoff &m)
{
    // "Team1 – Team2", with an en dash between the names.
    return QStringLiteral("%1 \u2013 %2").arg(m.team1, m.team2);
}

// The day's matches in the user's time, or the next one.
QString duringTheTournament(const QDate &today, QList<PlannedKickoff> matches)
{
    // The list is taken by value, so sorting by UTC leaves the caller's copy alone, and the first
    // later match met below is the earliest.
    std::sort(matches.begin(), matches.end(), [](const PlannedKickoff &a, const PlannedKickoff &b) { return a.utc < b.utc; });
    QStringList todays;
    const PlannedKickoff *next = nullptr;
    for (const PlannedKickoff &m : std::as_const(matches)) {
        const QDateTime local = tournament::yourTime(m.utc);
        // Compared in the user's own time, so a match late in the evening in UTC may fall on the
        // next local day.
        if (local.date() == today)
            todays << QStringLiteral("%1 %2").arg(teams(m), local.toString(QStringLiteral("HH:mm")));
        else if (!next && local.date() > today)
            next = &m;
    }
    if (!todays.isEmpty())
        return QStringLiteral("Today: ") + todays.join(QStringLiteral(", "));
    if (next) {
        const QDateTime local = tournament::yourTime(next->utc);
        return QStringLiteral("No match today; next: %1 %2")
            .arg(QLocale::c().toString(local, QStringLiteral("ddd d MMM HH:mm")), teams(*next));
    }
    // No match today or later: an empty text, which countdownFor turns into shown = false.
    return {};
}

} // namespace

QList<PlannedKickoff> plannedKickoffs(const tournament::Bracket &bracket)
{
    QList<PlannedKickoff> list;
    const QStringList columns{QStringLiteral("Nu"), QStringLiteral("Date"), QStringLiteral("GMT"),
                              QStringLiteral("Team"), QStringLiteral("Oponent")};
    for (const QStringList &r : tournament::seedTable(QStringLiteral("matches.csv"), columns)) {
        // Columns in the order asked for: the match number, date, GMT time, team and opponent.
        PlannedKickoff m{tournament::kickoffUtc(r[1], r[2]), r[3], r[4]};
        // Matches the bracket does not know, such as group matches, keep the teams of the table.
        if (const tournament::KnockoutMatch *k = bracket.match(r[0].toInt())) {
            m.team1 = k->first.shown();
            m.team2 = k->second.shown();
        }
        // Rows whose kick-off does not parse are left out.
        if (m.utc.isValid())
            list << m;
    }
    return list;
}

Countdown countdownFor(const QDate &today, const QString &champion, const QList<PlannedKickoff> &matches)
{
    Countdown c;
    // Negative once the opening day has passed. Three days before it: "Only 3 days left to Vantaro
    // 2002", 2750 twips wide.
    c.daysLeft = int(today.daysTo(tournament::kOpeningDay));
    const int n = c.daysLeft;
    if (n == 1) {
        c.text = QStringLiteral("Only 1 day left to Vantaro 2002");
        c.widthTwips = 2650;
    } else if (n == 0) {
        c.text = QStringLiteral("Today is the opening day for Vantaro 2002");
        c.widthTwips = 3450;
    } else if (n > 1) {
        c.text = QStringLiteral("Only %1 days left to Vantaro 2002").arg(n);
        c.widthTwips = 2750;
    } else if (!champion.isEmpty() && today >= tournament::kFinalDay) {
        c.text = QStringLiteral("Champions: ") + champion;
    } else if (today > tournament::kFinalDay) {
        c.text = QStringLiteral("Vantaro 2002 was played from %1 to %2")
                     .arg(QLocale::c().toString(tournament::kOpeningDay, QStringLiteral("d MMMM")),
                          QLocale::c().toString(tournament::kFinalDay, QStringLiteral("d MMMM yyyy")));
    } else {
        // Reached from the day after the opening day through the final's day, when no champion is
        // known.
        c.text = duringTheTournament(today, matches);
    }
    // An empty text leaves the panel in its design state.
    c.shown = !c.text.isEmpty();
    return c;
}
