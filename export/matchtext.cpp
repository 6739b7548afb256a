/*
 * Turns a match's round code, its teams and its read score into translated display text for the
 * calendar and the news page. resultLine builds the "team score-score opponent" line first and
 * then adds how the match was decided.
 */
#include "matchtext.h"

#include <QCoreApplication>

namespace exporting {

using namespace tournament;

// Group codes become "Group X" and the knockout codes get fixed names; any other code is returned
// as given.
QString matchRoundName(const QString &round)
{
    if (isGroup(round))
        return QCoreApplication::translate("MatchText", "Group %1").arg(round);
    if (round == QLatin1String("R16"))
        return QCoreApplication::translate("MatchText", "Round of 16");
    if (round == QLatin1String("QF"))
        return QCoreApplication::translate("MatchText", "Quarter-final");
    if (round == QLatin1String("SF"))
        return QCoreApplication::translate("MatchText", "Semi-final");
    if (round == QLatin1String("3rd"))
        return QCoreApplication::translate("MatchText", "Third place play-off");
    if (round == QLatin1String("Final"))
        return QCoreApplication::translate("MatchText", "Final");
    return round;
}

QString matchTeams(const MatchRow &row)
{
    return QCoreApplication::translate("MatchText", "%1 \u2013 %2").arg(row.team.trimmed(), row.opponent.trimmed());
}

QString resultLine(const MatchRow &row, const Score &score)
{
    const QString line = QCoreApplication::translate("MatchText", "%1 %2-%3 %4")
                             .arg(row.team.trimmed(), QString::number(score.team), QString::number(score.opponent),
                                  row.opponent.trimmed());
    // Normal time returns the bare line. Penalties add the shoot-out, so 1-1 with penalties 4-3
    // reads "A 1-1 B, 4-3 on penalties".
    switch (score.decided) {
    case Decided::Normal:
        break;
    case Decided::ExtraTime:
        return QCoreApplication::translate("MatchText", "%1, after extra time").arg(line);
    case Decided::GoldenGoal:
        return QCoreApplication::translate("MatchText", "%1, golden goal").arg(line);
    case Decided::Penalties:
        return QCoreApplication::translate("MatchText", "%1, %2-%3 on penalties")
            .arg(line, QString::number(score.penaltiesTeam), QString::number(score.penaltiesOpponent));
    }
    return line;
}

} // namespace exporting
