/*
 * Reads and writes the free-text score sheets of a Match Summary. readScoreSheet splits the text
 * into entries, parses each with readPiece into a name and minutes carrying penalty and own-goal
 * marks, looks the name up in a squad and makes a SheetGoal for each minute. Entries that cannot
 * be parsed or matched become SheetProblems instead. writeScoreSheet goes the other way, grouping
 * goals by player in time order into text that the reader accepts.
 */
#include "scoresheet.h"

#include <QRegularExpression>

namespace tournament {

namespace {

enum class Marker { None, Penalty, OwnGoal };

Marker markerOf(QString word)
{
    // Case, dots and spaces are dropped before comparing, so "O.G." and "Own goal" read as own
    // goal and "P.K." as a penalty.
    word = word.toLower().remove(u'.').remove(u' ');
    if (word == u"pen" || word == u"p" || word == u"penalty" || word == u"pk")
        return Marker::Penalty;
    if (word == u"og" || word == u"owngoal")
        return Marker::OwnGoal;
    return Marker::None;
}

struct Minute {
    int minute = 0;
    int stoppage = 0;
    bool penalty = false;
    bool ownGoal = false;
};

struct Piece {
    QString text;
    QString name;  // empty: more goals of the entry before
    QList<Minute> minutes;
    QString fault; // why it is not read, when it is not
};

// Minutes 1 to 120 are accepted, with stoppage time (up to 30) only after 45, 90, 105 or 120. So
// 45+2 and 90+5 pass, while 60+1 and 121 do not.
bool isRealMinute(int minute, int stoppage)
{
    if (minute < 1 || minute > 120 || stoppage < 0 || stoppage > 30)
        return false;
    return stoppage == 0 || minute == 45 || minute == 90 || minute == 105 || minute == 120;
}

// One comma- or line-separated piece: "Name (og) 30'", "Name 30' (pen)", "67'", "#9 30' 44'".
Piece readPiece(const QString &text)
{
    // \G anchors each match at the offset given to match(), so tokens must follow one another with
    // only spaces between. Groups 1 and 2 are the minute and the stoppage, 3 a bracketed marker,
    // and 4 a bare word.
    static const QRegularExpression token(
        QStringLiteral("\\G\\s*(?:"
                       "(\\d{1,3})\\s*(?:\\+\\s*(\\d{1,2}))?\\s*(?:['\u2019\u2032`\u00b4]|mins?\\b)?" // 1, 2: minute
                       "|\\(\\s*([^()]*?)\\s*\\)"                                 // 3: (pen), (og)
                       "|([A-Za-z][A-Za-z.]*(?:\\s+goal)?)"                       // 4: pen, og, own goal
                       ")"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression trailingMarker(
        QStringLiteral("(?:\\(\\s*([^()]*?)\\s*\\)|\\b(pen|penalty|og|o\\.\\s*g\\.?|own goal))\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression shirt(QStringLiteral("^#\\s*(\\d{1,3})"));

    Piece piece;
    piece.text = text.simplified();
    QString rest = piece.text;
    Marker pending = Marker::None; // written before the first minute: "Name (og) 30'"
    // "#9 30'" keeps "#9" as the name for the squad to look up; a '#' with no digits after it is a
    // fault.
    if (rest.startsWith(u'#')) {
        const QRegularExpressionMatch m = shirt.match(rest);
        if (!m.hasMatch()) {
            piece.fault = QStringLiteral("is not read as a goal: a shirt number follows #");
            return piece;
        }
        piece.name = u'#' + m.captured(1);
        rest = rest.mid(m.capturedLength());
    } else {
        // The name runs up to the first digit, less a marker between it and the minute.
        qsizetype firstDigit = 0;
        while (firstDigit < rest.size() && !rest[firstDigit].isDigit())
            ++firstDigit;
        QString name = rest.left(firstDigit).trimmed();
        rest = rest.mid(firstDigit);
        // For "Smith (og) 30'", this strips "(og)" and leaves "Smith" with a pending own goal. A
        // bracket that is no marker, as in "Smith (capt)", stops the stripping and stays in the
        // name.
        for (QRegularExpressionMatch m = trailingMarker.match(name); m.hasMatch(); m = trailingMarker.match(name)) {
            const Marker marker = markerOf(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
            if (marker == Marker::None)
                break;
            pending = marker;
            name = name.left(m.capturedStart()).trimmed();
        }
        piece.name = name;
    }
    qsizetype at = 0;
    while (at < rest.size()) {
        const QRegularExpressionMatch m = token.match(rest, at);
        // A failed or empty match is a fault unless only spaces remain.
        if (!m.hasMatch() || m.capturedLength() == 0) {
            if (rest.mid(at).trimmed().isEmpty())
                break;
            piece.fault = QStringLiteral("is not read as a goal");
            return piece;
        }
        at = m.capturedEnd();
        // For "30+2' (pen)", the first token gives minute 30 with stoppage 2, and the next token,
        // "(pen)", marks that last minute as a penalty.
        if (m.capturedLength(1)) {
            Minute goal{m.captured(1).toInt(), m.captured(2).toInt()};
            if (!isRealMinute(goal.minute, goal.stoppage)) {
                piece.fault = QStringLiteral("is not read as a goal: %1 is not a minute of a match")
                                  .arg(minuteText(goal.minute, goal.stoppage));
                return piece;
            }
            // A marker written before the name's first minute applies to that minute alone; the
            // exchange leaves later minutes plain.
            const Marker before = std::exchange(pending, Marker::None);
            goal.penalty = before == Marker::Penalty;
            goal.ownGoal = before == Marker::OwnGoal;
            piece.minutes << goal;
            continue;
        }
        const Marker marker = markerOf(m.capturedLength(3) ? m.captured(3) : m.captured(4));
        // A marker before any minute, or a word that is no marker (as in "Smith 30' Jones"),
        // faults the whole entry.
        if (marker == Marker::None || piece.minutes.isEmpty()) {
            piece.fault = QStringLiteral("is not read as a goal");
            return piece;
        }
        (marker == Marker::Penalty ? piece.minutes.last().penalty : piece.minutes.last().ownGoal) = true;
    }
    // A name alone, such as "Smith", is a fault rather than zero goals.
    if (piece.minutes.isEmpty())
        piece.fault = QStringLiteral("is not read as a goal: it has no minute");
    return piece;
}

QStringList splitEntries(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\r\\n]+"));
    QStringList pieces;
    // Commas split too, so "Smith 30', 44'" becomes "Smith 30'" and a name-less "44'", which
    // readScoreSheet gives back to Smith.
    for (const QString &p : text.split(separators, Qt::SkipEmptyParts)) {
        if (!p.trimmed().isEmpty())
            pieces << p.trimmed();
    }
    return pieces;
}

} // namespace

QString SheetProblem::message(int match, const QString &team) const
{
    return QStringLiteral("Match %1, %2: \"%3\" %4").arg(match).arg(team, entry, reason);
}

QString minuteText(int minute, int stoppage)
{
    // Stoppage shows only when positive: "90+3'" or "30'".
    return stoppage > 0 ? QStringLiteral("%1+%2'").arg(minute).arg(stoppage) : QStringLiteral("%1'").arg(minute);
}

ReadSheet readScoreSheet(const QString &text, const Squad *team, const Squad *other)
{
    ReadSheet sheet;
    // The entry before: a minute alone adds a goal to it, or is passed over with it when it was
    // not read (it has been reported).
    enum class Before { Nothing, Read, NotRead } before = Before::Nothing;
    const SquadPlayer *player = nullptr;
    const Squad *playerSquad = nullptr;
    bool ownGoal = false;
    for (const QString &entry : splitEntries(text)) {
        const Piece piece = readPiece(entry);
        if (!piece.fault.isEmpty()) {
            sheet.problems << SheetProblem{piece.text, piece.fault};
            before = Before::NotRead;
            continue;
        }
        if (piece.name.isEmpty()) {
            if (before == Before::Nothing)
                sheet.problems << SheetProblem{piece.text, QStringLiteral("is not read as a goal: it names no player")};
            if (before != Before::Read)
                continue;
        } else {
            // If any minute is marked own goal, every minute of the entry counts as one and the
            // name is looked up in the other squad. player, playerSquad and ownGoal carry over to
            // following name-less entries, so "X 10' (og), 20'" gives two own goals.
            ownGoal = std::any_of(piece.minutes.cbegin(), piece.minutes.cend(), [](const Minute &m) { return m.ownGoal; });
            playerSquad = ownGoal ? other : team;
            player = playerSquad ? playerSquad->find(piece.name) : nullptr;
            if (!player) {
                const QString teamName = playerSquad ? playerSquad->team : QStringLiteral("that team");
                sheet.problems << SheetProblem{piece.text, QStringLiteral("is not a player of %1").arg(teamName)};
                before = Before::NotRead;
                continue;
            }
            before = Before::Read;
        }
        for (const Minute &m : piece.minutes)
            sheet.goals << SheetGoal{player, playerSquad->team, m.minute, m.stoppage, m.penalty && !ownGoal, ownGoal};
    }
    return sheet;
}

QString writeScoreSheet(QList<WrittenGoal> goals)
{
    // The stable sort keeps the given order for goals at the same moment, and an entry's first
    // goal fixes its place.
    std::stable_sort(goals.begin(), goals.end(), [](const WrittenGoal &a, const WrittenGoal &b) {
        return std::pair(a.minute, a.stoppage) < std::pair(b.minute, b.stoppage);
    });
    struct Entry {
        QString name;
        bool ownGoal;
        QStringList minutes;
    };
    QList<Entry> entries;
    for (const WrittenGoal &g : std::as_const(goals)) {
        QString minute = minuteText(g.minute, g.stoppage);
        if (g.penalty)
            minute += QStringLiteral(" (pen)");
        if (g.ownGoal)
            minute += QStringLiteral(" (og)");
        // Entries are keyed by name and own-goal flag, so a player's own goals form an entry apart
        // from his goals. A 10', B 20', A 30' give "A 10', 30', B 20'", which readScoreSheet reads
        // back with the bare 30' going to A.
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const Entry &e) { return e.name == g.name && e.ownGoal == g.ownGoal; });
        if (it == entries.end())
            entries << Entry{g.name, g.ownGoal, {minute}};
        else
            it->minutes << minute;
    }
    QStringList parts;
    for (const Entry &e : std::as_const(entries))
        parts << e.name + u' ' + e.minutes.join(QStringLiteral(", "));
    return parts.join(QStringLiteral(", "));
}

} // namespace tournament
