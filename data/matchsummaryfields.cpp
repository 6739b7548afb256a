/*
 * Builds, once on first use, the ordered list of a match table's fields with the box each is shown
 * in. From this list it answers which field names exist and which fields Clear All empties.
 */
#include "matchsummaryfields.h"

namespace matchsummary {

const QList<MatchSummaryField> &fields()
{
    static const QList<MatchSummaryField> table = [] {
        QList<MatchSummaryField> f{{QStringLiteral("Team1"), 41}, {QStringLiteral("Team2"), 42}};
        // Boxes 1 to 17: the first team's players; 18 to 34: the second team's.
        for (int n = 1; n <= playersPerTeam; ++n)
            f.append({QString::number(n) + u'F', n});
        for (int n = 1; n <= playersPerTeam; ++n)
            f.append({QString::number(n) + u'S', playersPerTeam + n});
        f.append({QStringLiteral("Sc1"), 36});
        f.append({QStringLiteral("Sc2"), 37});
        f.append({QStringLiteral("Ref"), 38});
        f.append({QStringLiteral("Stad"), 39});
        f.append({QStringLiteral("Att"), 40});
        return f;
    }();
    return table;
}

QStringList fieldNames()
{
    QStringList names;
    for (const MatchSummaryField &f : fields())
        names << f.name;
    return names;
}

bool isClearedByClearAll(const QString &field)
{
    return field != QLatin1String("Team1") && field != QLatin1String("Team2");
}

} // namespace matchsummary
