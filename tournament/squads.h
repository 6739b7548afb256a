// The squads as DB1.mdb holds them (one table per team, the user may edit them) and how a name
// typed into a Match Summary is found in a squad.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

namespace tournament {

struct SquadPlayer {
    int shirt = 0;
    QString name;
    QString position; // "Goalkeeper", "Defender", "Midfielder", "Forward"
};

class Squad {
public:
    QString team; // team-list name ("U.S.A")
    QList<SquadPlayer> players;

    const SquadPlayer *byShirt(int shirt) const;
    // The player a typed name stands for: the whole name, or the part after the first name when
    // only one player has it, compared ignoring case, accents and extra spaces; "#9" is shirt 9.
    const SquadPlayer *find(const QString &typed) const;
};

using Squads = QHash<QString, Squad>; // by team-list name

// Every team's squad; a team whose table is missing or lacks No and Name is left out and named
// in *problems. False only when the file cannot be read at all.
bool readSquads(Database &db1, Squads *squads, QStringList *problems, QString *error);

// The form names are compared in: no accents, lower case, single spaces.
QString nameKey(const QString &name);

// Goalkeeper first, then defenders, midfielders, forwards; unknown positions last.
int positionOrder(const QString &position);

} // namespace tournament
