// Latest News' own page: the guide's news made from its own data (latest results, today's matches
// or the final, the group tables, the top scorers, a photo of the day), served by the program to
// its news browser. Every value put into the page is escaped; the page loads nothing from outside.
#pragma once

#include "data/content.h"
#include "tournament/scorers.h"
#include "tournament/tournament.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

namespace exporting {

struct NewsHomeInput {
    QList<tournament::MatchRow> matches; // Table1, in match order
    tournament::Standings standings;
    QList<tournament::ScorerRow> scorers; // most goals first
    QDateTime now;                        // the user's clock
    const content::PhotoRow *photo = nullptr;
    bool photoMissing = false; // its file is not in the Images folder
    QString problem; // why the results could not be read; shown in their place
};

QByteArray newsHomePage(const NewsHomeInput &input);

// One photo of the gallery a day, in turn.
const content::PhotoRow &photoOfTheDay(const QDate &day);

} // namespace exporting
