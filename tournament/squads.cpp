/*
 * Loads each team's squad from its own table in the DB1 database, and finds the player that a
 * typed scorer name stands for. nameKey folds a name into a comparable key, and Squad::find
 * applies it both to the typed text and to every stored name. readSquads first lists the file's
 * tables. It then reads each team's table, using the name content::squadTableName gives, and skips
 * with a note any team whose table or No/Name columns are absent. A row that cannot be read aborts
 * the whole load.
 */
#include "squads.h"

#include "data/content.h"
#include "data/database.h"

#include <sqlite3.h>

namespace tournament {

QString nameKey(const QString &name)
{
    // Compatibility decomposition splits an accented letter into its base letter plus combining
    // marks, and the loop then drops those marks. For example, "é" becomes "e" plus a non-spacing
    // mark, so the key holds just "e".
    const QString decomposed = name.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // Letters that do not decompose into a base letter and an accent.
        switch (c.unicode()) {
        case 0x00D8: case 0x00F8: key += u'o'; continue; // Ø ø
        case 0x0141: case 0x0142: key += u'l'; continue; // Ł ł
        case 0x00D0: case 0x00F0: case 0x0110: case 0x0111: key += u'd'; continue; // Ð ð Đ đ
        // These letters have no decomposition, so they are spelled out by hand; "ß" gives two
        // characters.
        case 0x00DF: key += QStringLiteral("ss"); continue;
        case 0x00C6: case 0x00E6: key += QStringLiteral("ae"); continue;
        case 0x0131: key += u'i'; continue;
        default: break;
        }
        // Case folding lets "SILVA" and "Silva" share a key.
        key += c.toCaseFolded();
    }
    // simplified() trims both ends and turns each run of whitespace into one space, so "  Ana
    // Silva " and "ana silva" give the same key.
    return key.simplified();
}

int positionOrder(const QString &position)
{
    static const QStringList order{QStringLiteral("Goalkeeper"), QStringLiteral("Defender"),
                                   QStringLiteral("Midfielder"), QStringLiteral("Forward")};
    const qsizetype i = order.indexOf(position.trimmed());
    // An empty or unknown position gets 4, the list's size, so it sorts after the forwards.
    return i < 0 ? int(order.size()) : int(i);
}

const SquadPlayer *Squad::byShirt(int shirt) const
{
    for (const SquadPlayer &p : players) {
        // When two players share a shirt number, the first one in table order wins.
        if (p.shirt == shirt)
            return &p;
    }
    return nullptr;
}

const SquadPlayer *Squad::find(const QString &typed) const
{
    const QString t = typed.trimmed();
    if (t.startsWith(u'#')) {
        bool ok = false;
        // "# 9" is accepted because the text after '#' is trimmed. A '#' followed by a non-number
        // gives null, with no fallback to a name search.
        const int shirt = t.mid(1).trimmed().toInt(&ok);
        return ok ? byShirt(shirt) : nullptr;
    }
    const QString key = nameKey(t);
    if (key.isEmpty())
        return nullptr;
    // A full-name match is tried on every player before any surname match, so it always takes
    // precedence.
    for (const SquadPlayer &p : players) {
        if (nameKey(p.name) == key)
            return &p;
    }
    // A surname alone (all but the first name), when it is one player's.
    const SquadPlayer *found = nullptr;
    for (const SquadPlayer &p : players) {
        const QString full = nameKey(p.name);
        const qsizetype space = full.indexOf(u' ');
        // The surname is the whole key after the first space. Single-word names are excluded
        // (space > 0) and only match in full. For "ana de souza" the surname is "de souza", so
        // typing just "souza" does not match.
        if (space > 0 && full.mid(space + 1) == key) {
            // A second player with the same surname makes the typed name ambiguous, so the result
            // is null rather than a guess.
            if (found)
                return nullptr;
            found = &p;
        }
    }
    return found;
}

bool readSquads(Database &db1, Squads *squads, QStringList *problems, QString *error)
{
    squads->clear();
    QStringList tables;
    {
        Statement st(db1.handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        // rc starts as an error code, so a statement that failed to prepare falls into the error
        // branch below.
        int rc = SQLITE_ERROR;
        if (st.isValid()) {
            while ((rc = st.step()) == SQLITE_ROW)
                tables << st.value(0).toString();
        }
        // Any end other than SQLITE_DONE fails the whole read, including a step that fails partway
        // through.
        if (rc != SQLITE_DONE) {
            *error = QStringLiteral("The squads could not be read from %1: %2").arg(db1.path(), st.error());
            return false;
        }
    }
    for (const QString &team : content::teamList()) {
        const QString table = *content::squadTableName(team);
        if (!tables.contains(table)) {
            *problems << QStringLiteral("The squad of %1 (table \"%2\") is missing from %3.").arg(team, table, db1.path());
            continue;
        }
        const QStringList columns = db1.columnNames(table);
        if (!columns.contains(QStringLiteral("No")) || !columns.contains(QStringLiteral("Name"))) {
            *problems << QStringLiteral("The squad of %1 has no No or no Name column.").arg(team);
            continue;
        }
        // When there is no Position column, selecting the literal '' keeps three result columns,
        // so value(2) is an empty position.
        const bool hasPosition = columns.contains(QStringLiteral("Position"));
        Statement st(db1.handle(), QStringLiteral("SELECT No, Name, %1 FROM %2 ORDER BY rowid")
                                       .arg(hasPosition ? QStringLiteral("Position") : QStringLiteral("''"),
                                            Database::quoteIdentifier(table)));
        Squad squad;
        squad.team = team;
        int rc = SQLITE_ERROR;
        if (st.isValid()) {
            while ((rc = st.step()) == SQLITE_ROW) {
                bool ok = false;
                // The shirt number is read as text and parsed, so both numeric and text No columns
                // work. A value like "9a" fails and skips the row.
                const int shirt = st.value(0).toString().trimmed().toInt(&ok);
                const QString name = st.value(1).toString().trimmed();
                if (!ok || name.isEmpty())
                    continue; // an unnumbered or unnamed row names nobody
                squad.players << SquadPlayer{shirt, name, st.value(2).toString().trimmed()};
            }
        }
        // A table that is present but cannot be read stops the whole load, unlike a missing table,
        // which is only noted in problems.
        if (rc != SQLITE_DONE) {
            *error = QStringLiteral("The squad of %1 could not be read from %2: %3").arg(team, db1.path(), st.error());
            return false;
        }
        // Squads are keyed by their team-list name. The map was cleared on entry, so only teams
        // read in this call remain.
        squads->insert(team, squad);
    }
    return true;
}

} // namespace tournament
