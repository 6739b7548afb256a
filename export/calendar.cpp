/*
 * Builds calendar events from match rows, numbers them against a table in the database, and writes
 * them as iCalendar text. calendarEvents makes the events, and assignSequences comes next: it
 * compares a SHA-256 of each event's contentKey with the stored hash to keep or raise its
 * sequence. icsDocument then writes the lines, with icsText escaping the values and icsFold
 * wrapping every line. When the table cannot be written, the numbers are worked out from whatever
 * can be read and are not stored.
 */
#include "calendar.h"

#include "data/content.h"
#include "data/database.h"
#include "matchtext.h"
#include "tournament/bracket.h"
#include "tournament/kickoff.h"
#include "tournament/result.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>

namespace exporting {

using namespace tournament;

namespace {

// Lines are folded at 75 octets, not counting the CRLF, as RFC 5545 sets.
constexpr qsizetype kLineOctets = 75;
constexpr int kMatchHours = 2;
constexpr int kKnockoutHours = 3; // extra time and penalties

// Texts are looked up in the "Calendar" translation context.
QString tr(const char *text)
{
    return QCoreApplication::translate("Calendar", text);
}

// This is the UTC basic form iCalendar uses: yyyyMMdd, a literal T, HHmmss and a literal Z.
QByteArray utcText(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

// The slot texts of a knockout match ("Winner 61"), for a calendar that must not tell who went through.
std::pair<QString, QString> slotsOf(int match)
{
    // With no such match in the plan the pair is empty, and calendarEvents keeps the row's teams.
    for (const PlannedMatch &p : knockoutPlan()) {
        if (p.number == match)
            return {p.slot1, p.slot2};
    }
    return {};
}

// One table row: the hex hash of the match's exported content and its last sequence.
struct Stored {
    QByteArray content;
    int sequence = 0;
};

QByteArray contentHash(const CalendarEvent &e)
{
    return QCryptographicHash::hash(e.contentKey(), QCryptographicHash::Sha256).toHex();
}

// A missing table is no error: nothing is read and every event counts as new. A failure to prepare
// or step is reported through error when one is given.
bool readStored(Database &db, QHash<int, Stored> *stored, QString *error)
{
    const QString table = QString::fromLatin1(calendarSequencesTable);
    if (!db.tableExists(table))
        return true;
    Statement st(db.handle(), QStringLiteral("SELECT Nu, Content, Sequence FROM %1").arg(table));
    int rc = st.isValid() ? SQLITE_ROW : st.errorCode();
    // rc == SQLITE_ROW is tested first, so step() is never called on a statement that did not
    // prepare.
    while (rc == SQLITE_ROW && (rc = st.step()) == SQLITE_ROW)
        stored->insert(int(st.int64(0)), Stored{st.value(1).toString().toLatin1(), int(st.int64(2))});
    if (rc == SQLITE_DONE)
        return true;
    if (error)
        *error = st.error();
    return false;
}

// Kept for an unchanged event, one more for a changed one, 0 for a new one. The events whose
// number must be stored are listed in *changed.
void numberEvents(QList<CalendarEvent> &events, const QHash<int, Stored> &stored, QList<int> *changed = nullptr)
{
    for (int i = 0; i < events.size(); ++i) {
        CalendarEvent &e = events[i];
        const auto it = stored.constFind(e.match);
        // With match 61 stored at sequence 2, an unchanged hash keeps 2 and is not listed, while
        // another hash gives 3. A match not stored gets 0. Both of these last cases are listed.
        if (it == stored.cend()) {
            e.sequence = 0;
        } else if (it->content == contentHash(e)) {
            e.sequence = it->sequence;
            continue;
        } else {
            e.sequence = it->sequence + 1;
        }
        if (changed)
            *changed << i;
    }
}

bool storeSequences(Database &db, QList<CalendarEvent> &events, QString *error)
{
    const QString table = QString::fromLatin1(calendarSequencesTable);
    // Creating, reading, numbering and writing all happen in one transaction call, so the numbers
    // written come from the rows read in it. A failure at any step makes the call return false.
    return db.transaction(error, [&](QString *failure) {
        if (!db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Nu INTEGER PRIMARY KEY, Content TEXT NOT NULL, "
                                    "Sequence INTEGER NOT NULL)")
                         .arg(table),
                     {}, failure))
            return false;
        QHash<int, Stored> stored;
        if (!readStored(db, &stored, failure))
            return false;
        QList<int> changed;
        numberEvents(events, stored, &changed);
        for (const int i : std::as_const(changed)) {
            const CalendarEvent &e = events[i];
            // INSERT OR REPLACE on the Nu key overwrites a changed match's row and adds a row for
            // a new match.
            if (!db.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Nu, Content, Sequence) VALUES (?, ?, ?)").arg(table),
                         {e.match, QString::fromLatin1(contentHash(e)), e.sequence}, failure))
                return false;
        }
        return true;
    });
}

} // namespace

QString CalendarEvent::uid() const
{
    // The UID depends only on the match number, so every export names the event the same way.
    return QStringLiteral("match-%1@vantaro2002.invalid").arg(match);
}

QByteArray CalendarEvent::contentKey() const
{
    // The stamp and the sequence are left out, so unchanged content hashes the same each export. A
    // change to the times or texts changes the hash and raises the sequence.
    return QStringList{utcText(start), utcText(end), summary, location, description}.join(u'\n').toUtf8();
}

QList<CalendarEvent> calendarEvents(const QList<MatchRow> &rows, bool withResults, QStringList *leftOut)
{
    QList<CalendarEvent> events;
    for (const MatchRow &row : rows) {
        const QDateTime start = kickoffUtc(row.date, row.kickoff);
        // An unread date or kick-off gives an invalid time, and the row is left out and named in
        // leftOut.
        if (!start.isValid()) {
            if (leftOut)
                *leftOut << tr("Match %1 is not in the calendar: its date (%2) or kick-off (%3) is not read.")
                                .arg(QString::number(row.number), row.date, row.kickoff);
            continue;
        }
        MatchRow shown = row;
        // Group matches keep their teams. Knockout matches show the plan's slot texts unless the
        // plan has no entry for that number.
        if (!withResults && !isGroup(row.round)) {
            const auto [slot1, slot2] = slotsOf(row.number);
            if (!slot1.isEmpty()) {
                shown.team = slot1;
                shown.opponent = slot2;
            }
        }
        CalendarEvent e;
        e.match = row.number;
        e.start = start;
        // A 13:30 UTC kick-off ends at 15:30 for a group match and 16:30 for a knockout match.
        e.end = start.addSecs(3600 * (isGroup(row.round) ? kMatchHours : kKnockoutHours));
        const QString round = matchRoundName(row.round);
        e.summary = tr("%1 (%2)").arg(matchTeams(shown), round);
        const QString stadium = stadiumOf(row.number), city = cityOf(row.number);
        e.location = city.isEmpty() ? stadium : tr("%1, %2").arg(stadium, city);
        e.description = tr("%1, match %2").arg(round, QString::number(row.number));
        if (withResults) {
            // A result that cannot be read adds no line.
            if (const std::optional<Score> score = readResult(row.result))
                e.description += u'\n' + tr("Result: %1").arg(resultLine(row, *score));
        }
        events << e;
    }
    return events;
}

void assignSequences(const QString &db1Path, int lockWaitMs, QList<CalendarEvent> &events, QString *note)
{
    // Every path that does not return here falls back to numbering without storing; why holds the
    // reason for the note.
    const Database::OpenResult opened = Database::open(db1Path, Database::Access::ReadWrite, lockWaitMs);
    QString why;
    if (opened.status == Database::Status::Ok) {
        if (storeSequences(*opened.db, events, &why))
            return;
    } else if (opened.status == Database::Status::ReadOnly) {
        why = tr("the file cannot be written");
    } else {
        why = opened.message;
    }
    // The numbers it can work out from what is stored, kept nowhere.
    QHash<int, Stored> stored;
    // The open connection is reused when there is one; otherwise a read-only opening is tried.
    // Read errors are ignored, and when nothing is read every event gets 0.
    if (opened.db) {
        readStored(*opened.db, &stored, nullptr);
    } else if (const Database::OpenResult readOnly = Database::open(db1Path, Database::Access::ReadOnly, lockWaitMs);
               readOnly.db) {
        readStored(*readOnly.db, &stored, nullptr);
    }
    // This overwrites any sequences a failed storeSequences had already set on the events.
    numberEvents(events, stored);
    if (note)
        *note = tr("The calendar's sequence numbers could not be kept in %1 (%2): a calendar program that already "
                   "holds these matches may not take the changes in this file.")
                    .arg(QFileInfo(db1Path).fileName(), why);
}

QString icsText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // "a,b" then CR LF then "c" becomes a\,b\nc. A lone CR or LF also becomes \n, and tab is kept.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' || c == u';' || c == u',') {
            out += u'\\';
            out += c;
        } else if (c == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                continue; // CR LF is one line end
            out += QStringLiteral("\\n");
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else if (c.unicode() < 0x20 && c != u'\t') {
            continue; // no other control character is allowed in a TEXT value
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray icsFold(const QByteArray &line)
{
    QByteArray out;
    qsizetype from = 0;
    qsizetype room = kLineOctets;
    // The first line may hold 75 octets and each continuation 74 plus its leading space: a
    // 200-byte ASCII line splits into 75, 74 and 51.
    while (line.size() - from > room) {
        qsizetype cut = from + room;
        // Never inside a UTF-8 sequence: back to the byte that starts one.
        while (cut > from && (uchar(line.at(cut)) & 0xC0) == 0x80)
            --cut;
        // The CRLF ends the line and is not counted; the space starts the next line and is counted
        // through room.
        out += line.mid(from, cut - from) + "\r\n ";
        from = cut;
        room = kLineOctets - 1; // the continuation's leading space counts
    }
    out += line.mid(from) + "\r\n";
    return out;
}

QByteArray icsDocument(const QList<CalendarEvent> &events, const QDateTime &stamp)
{
    QByteArray out;
    // Every property goes through icsFold, so each line is folded and ends in CRLF; values are
    // written as UTF-8.
    const auto line = [&out](const QByteArray &name, const QString &value) {
        out += icsFold(name + ':' + value.toUtf8());
    };
    line("BEGIN", QStringLiteral("VCALENDAR"));
    line("VERSION", QStringLiteral("2.0"));
    line("PRODID", QStringLiteral("-//vantaro2002//Vantaro 2002 fixtures//EN"));
    line("CALSCALE", QStringLiteral("GREGORIAN"));
    line("METHOD", QStringLiteral("PUBLISH"));
    // Text values go through icsText; fixed values, the UID, the times and the numbers are written
    // as they are.
    line("X-WR-CALNAME", icsText(content::displayName()));
    const QString stampText = QString::fromLatin1(utcText(stamp));
    for (const CalendarEvent &e : events) {
        line("BEGIN", QStringLiteral("VEVENT"));
        line("UID", e.uid());
        // Every event carries the same stamp, the one passed in.
        line("DTSTAMP", stampText);
        line("SEQUENCE", QString::number(e.sequence));
        line("DTSTART", QString::fromLatin1(utcText(e.start)));
        line("DTEND", QString::fromLatin1(utcText(e.end)));
        line("SUMMARY", icsText(e.summary));
        // An empty location writes no LOCATION line at all.
        if (!e.location.isEmpty())
            line("LOCATION", icsText(e.location));
        line("DESCRIPTION", icsText(e.description));
        line("END", QStringLiteral("VEVENT"));
    }
    line("END", QStringLiteral("VCALENDAR"));
    return out;
}

} // namespace exporting
