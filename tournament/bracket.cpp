/*
 * Works out the knockout bracket from the group tables and the typed knockout results. readPlan
 * loads the fixture rows from match 49 on, and knockoutPlan keeps that list for the life of the
 * program. A Resolver indexes the caller's rows and groups by pointer, then walks the plan in
 * match order. It turns each slot text into a team, taken from a finished group or from a knockout
 * match already added to m_bracket, then decides that match's winner and loser from its result.
 * Where a slot or a winner cannot be settled, the match holds a reason instead of a team, and
 * later slots that name that match pass the reason on.
 */
#include "bracket.h"

#include "seed.h"

#include <QHash>
#include <QRegularExpression>

namespace tournament {

namespace {

// Rows numbered below this are group matches and stay out of the plan.
constexpr int kFirstKnockoutMatch = 49;

QList<PlannedMatch> readPlan()
{
    QList<PlannedMatch> plan;
    // The Grp column fills the round, and Team and Oponent hold the slot texts, in the order of
    // PlannedMatch's fields.
    const QStringList columns{QStringLiteral("Nu"), QStringLiteral("Grp"), QStringLiteral("Team"), QStringLiteral("Oponent")};
    for (const QStringList &r : seedTable(QStringLiteral("matches.csv"), columns)) {
        if (r[0].toInt() >= kFirstKnockoutMatch)
            plan << PlannedMatch{r[0].toInt(), r[1], r[2], r[3]};
    }
    // Sorting by number lets resolve() meet every match after the earlier matches its slots name.
    std::sort(plan.begin(), plan.end(), [](const PlannedMatch &a, const PlannedMatch &b) { return a.number < b.number; });
    return plan;
}

class Resolver {
public:
    Resolver(const QList<MatchRow> &rows, const QList<GroupTable> &groups);
    Bracket resolve();

private:
    Slot resolveSlot(const QString &text) const;
    Slot fromGroup(const QString &text, const QString &group, int place) const;
    Slot fromMatch(const QString &text, int number, bool winner) const;
    void decide(KnockoutMatch &m) const;

    // These pointers point into the lists given to the constructor, so those lists must outlive
    // the Resolver.
    QHash<int, const MatchRow *> m_rows;
    QHash<QString, const GroupTable *> m_groups;
    // Grows as resolve() runs; fromMatch sees only the matches appended so far, so a slot naming a
    // later match gets the "not a knockout match before this one" reason.
    Bracket m_bracket;
};

Resolver::Resolver(const QList<MatchRow> &rows, const QList<GroupTable> &groups)
{
    for (const MatchRow &r : rows)
        m_rows.insert(r.number, &r);
    for (const GroupTable &g : groups)
        m_groups.insert(g.group, &g);
}

Bracket Resolver::resolve()
{
    // Each slot names a group or an earlier match, so one pass in match order resolves all.
    for (const PlannedMatch &p : knockoutPlan()) {
        KnockoutMatch m;
        m.number = p.number;
        m.round = p.round;
        m.first = resolveSlot(p.slot1);
        m.second = resolveSlot(p.slot2);
        // A match with no row gets nullptr here and keeps an empty result, which decide reports as
        // having no result yet.
        if (const MatchRow *row = m_rows.value(p.number))
            m.result = row->result;
        // Decided before it is appended, so later slots read its winner, loser and reason.
        decide(m);
        m_bracket.matches << m;
    }
    return m_bracket;
}

Slot Resolver::resolveSlot(const QString &text) const
{
    // "Winner 50" gives fromMatch(50, winner); "Runner-up B" gives fromGroup(B, place 2);
    // "Runner-up 50" and "Loser E" are refused below, since only a group has a runner-up and only
    // a match a loser.
    static const QRegularExpression slotPattern(QStringLiteral("^(Winner|Runner-up|Loser) (\\w+)$"));
    const auto notAPlace = [&text] { return Slot{text, {}, QStringLiteral("\"%1\" is not a place in the bracket").arg(text)}; };
    const QRegularExpressionMatch found = slotPattern.match(text);
    if (!found.hasMatch())
        return notAPlace();
    const QString kind = found.captured(1), what = found.captured(2);
    bool isNumber = false;
    // A number in the second word means an earlier match; anything else is taken as a group name.
    const int number = what.toInt(&isNumber);
    if (isNumber)
        return kind == u"Runner-up" ? notAPlace() : fromMatch(text, number, kind == u"Winner");
    return kind == u"Loser" ? notAPlace() : fromGroup(text, what, kind == u"Winner" ? 1 : 2);
}

Slot Resolver::fromGroup(const QString &text, const QString &group, int place) const
{
    const GroupTable *table = m_groups.value(group);
    if (!table)
        return Slot{text, {}, QStringLiteral("Group %1 has no matches in the fixtures").arg(group)};
    if (!table->isFinished())
        return Slot{text, {}, QStringLiteral("Group %1 is not finished yet").arg(group)};
    const QString team = table->teamInPlace(place);
    // An empty team means the place is not settled by the table; the message carries
    // drawnByLotNote.
    if (team.isEmpty())
        return Slot{text, {}, QStringLiteral("Group %1: places %2").arg(group, QString::fromLatin1(drawnByLotNote))};
    return Slot{text, team, {}};
}

Slot Resolver::fromMatch(const QString &text, int number, bool winner) const
{
    const KnockoutMatch *m = m_bracket.match(number);
    if (!m)
        return Slot{text, {}, QStringLiteral("Match %1 is not a knockout match before this one").arg(number)};
    const QString team = winner ? m->winner : m->loser;
    if (!team.isEmpty())
        return Slot{text, team, {}};
    // An undecided earlier match forwards its own reason, such as "Match 50 has no result yet",
    // into this slot.
    if (!m->reason.isEmpty())
        return Slot{text, {}, m->reason};
    // The winner is known but the losing side's team is not.
    const Slot &losing = m->winningSide() == Side::Team ? m->second : m->first;
    return Slot{text, {}, losing.reason};
}

void Resolver::decide(KnockoutMatch &m) const
{
    // The checks run in order: no result, unreadable result, a draw with no penalties, an unknown
    // winning slot.
    if (isBlankResult(m.result)) {
        m.reason = QStringLiteral("Match %1 has no result yet").arg(m.number);
        return;
    }
    m.score = readResult(m.result);
    if (!m.score) {
        m.reason = unreadMessage(m.number, m.result);
        return;
    }
    const Side side = m.score->winner();
    if (side == Side::None) {
        // For a 1-1 draw the hint reads "1-1 (4-3 pens)", built from the score's own team goals.
        m.reason = QStringLiteral("Match %1 ended %2 with no winner: add the penalty score, as in \"%3-%3 (4-3 pens)\"")
                       .arg(m.number)
                       .arg(m.score->text())
                       .arg(m.score->team);
        return;
    }
    const Slot &won = side == Side::Team ? m.first : m.second;
    const Slot &lost = side == Side::Team ? m.second : m.first;
    // Only the winning slot must be known; the loser may stay empty, which fromMatch handles when
    // it is asked for.
    if (!won.isKnown()) {
        m.reason = won.reason;
        return;
    }
    m.winner = won.team;
    m.loser = lost.team;
}

} // namespace

const QList<PlannedMatch> &knockoutPlan()
{
    // Read on the first call only.
    static const QList<PlannedMatch> plan = readPlan();
    return plan;
}

const KnockoutMatch *Bracket::match(int number) const
{
    // The pointer returned points into matches and stays valid while this Bracket is not changed.
    for (const KnockoutMatch &m : matches) {
        if (m.number == number)
            return &m;
    }
    return nullptr;
}

QString Bracket::champion() const
{
    // Null when the plan holds no match 64; otherwise empty until the final's winner is decided.
    const KnockoutMatch *final = match(kFinalMatch);
    return final ? final->winner : QString();
}

Bracket resolveBracket(const QList<MatchRow> &rows, const QList<GroupTable> &groups)
{
    return Resolver(rows, groups).resolve();
}

} // namespace tournament
