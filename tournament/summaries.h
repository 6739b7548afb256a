// The Match Summaries of DB2.mdb read as values: the first record of each table "1" .. "64".
#pragma once

#include <QHash>
#include <QList>
#include <QString>

class Database;

namespace tournament {

struct MatchSummary {
    int match = 0;
    QHash<QString, QString> fields; // by field name: "Team1", "1F", "Sc1", ...

    QString field(const QString &name) const { return fields.value(name); }
};

// Every match table that holds a record, in match order; a missing table or an empty one is
// left out. False with a message when the file cannot be read.
bool readSummaries(Database &db2, QList<MatchSummary> *summaries, QString *error);

// The team-list name a typed team name stands for ("u.s.a ", "USA" -> "U.S.A"); empty for none.
QString teamListName(const QString &typed);

} // namespace tournament
