// National kits and looks of the 32 teams, as the pictures draw them.
#pragma once

#include "art.h"

#include <QColor>
#include <QList>
#include <QString>

namespace art {

enum class Pattern { Plain, Stripes, Checks, Sash };

struct Kit {
    QColor shirt;
    QColor second;   // stripes, checks or sash
    QColor trim;     // collar, cuffs
    QColor shorts;
    QColor socks;
    QColor number;
    Pattern pattern = Pattern::Plain;
    bool sleeveless = false;
};

struct TeamLook {
    Kit home;
    Kit keeper;
    QList<QColor> fans;   // colours worn in the stands
    int skinLow, skinHigh; // index range into skinTones()
    bool darkHairOnly;
};

// Falls back to a neutral look for a name that is not on the team list.
const TeamLook &teamLook(const QString &team);

const QList<QColor> &skinTones(); // light to dark
QColor hairColour(Rng &rng, const TeamLook &look, bool allowGrey);

} // namespace art
