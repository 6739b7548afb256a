/*
 * Holds a fixed colour palette and turns it into a look for each team: home kit, goalkeeper kit,
 * crowd colours, a skin-tone index range and a hair rule. The looks are built into a hash once, on
 * the first teamLook call, and a neutral look answers any name that is not in it. A look's
 * skinLow..skinHigh are indexes into skinTones, and its darkHairOnly flag steers hairColour.
 */
#include "kits.h"

#include <QHash>

namespace art {

namespace {

const QColor kWhite(246, 246, 244);
const QColor kBlack(28, 28, 30);
const QColor kNavy(22, 34, 84);
const QColor kRed(206, 24, 36);
const QColor kDarkRed(140, 18, 34);
const QColor kBlue(24, 64, 168);
const QColor kAzure(32, 96, 196);
const QColor kSky(118, 182, 232);
const QColor kGreen(0, 128, 64);
const QColor kDarkGreen(0, 92, 48);
const QColor kYellow(252, 214, 0);
const QColor kGold(236, 176, 20);
const QColor kOrange(238, 120, 20);
const QColor kGrey(120, 124, 130);

// Builds a Kit. An invalid `second`, which is the default QColor(), makes the second colour equal
// the shirt, so `second` always holds a valid colour.
Kit kit(QColor shirt, QColor trim, QColor shorts, QColor socks, QColor number,
        Pattern pattern = Pattern::Plain, QColor second = QColor(), bool sleeveless = false)
{
    Kit k;
    k.shirt = shirt;
    k.second = second.isValid() ? second : shirt;
    k.trim = trim;
    k.shorts = shorts;
    k.socks = socks;
    k.number = number;
    k.pattern = pattern;
    k.sleeveless = sleeveless;
    return k;
}

// Goalkeeper kit: black shorts, socks matching the shirt, and the number in the trim colour, with
// a plain pattern and sleeves. For example, keeper(kYellow, kBlack) gives a yellow shirt and socks
// with black trim, shorts and number.
Kit keeper(QColor shirt, QColor trim)
{
    return kit(shirt, trim, kBlack, shirt, trim);
}

// Skin tone index ranges: 0 lightest .. 6 darkest.
QHash<QString, TeamLook> buildLooks()
{
    QHash<QString, TeamLook> t;
    // QHash::insert replaces an existing key, so a name added twice keeps only its last look.
    // Names must match teamLook's argument exactly, including spaces, case and dots, or that team
    // falls back to the neutral look.
    auto add = [&](const char *name, Kit home, Kit gk, QList<QColor> fans, int lo, int hi, bool darkHair) {
        t.insert(QString::fromLatin1(name), TeamLook{home, gk, fans, lo, hi, darkHair});
    };
    // Every lo..hi pair below stays within 0..6, the seven entries of skinTones().
    add("France", kit(kBlue, kWhite, kWhite, kRed, kWhite), keeper(kGrey, kWhite), {kBlue, kWhite, kRed}, 0, 6, false);
    add("Senegal", kit(kWhite, kGreen, kWhite, kWhite, kGreen), keeper(kOrange, kBlack), {kGreen, kYellow, kRed, kWhite}, 5, 6, true);
    add("Uruguay", kit(kSky, kWhite, kBlack, kBlack, kBlack), keeper(kYellow, kBlack), {kSky, kWhite}, 1, 3, true);
    add("Denmark", kit(kRed, kWhite, kWhite, kRed, kWhite), keeper(kYellow, kBlack), {kRed, kWhite}, 0, 1, false);
    add("Spain", kit(kRed, kYellow, kNavy, kNavy, kYellow), keeper(kYellow, kBlack), {kRed, kYellow}, 1, 3, true);
    add("Slovenia", kit(kWhite, kGreen, kWhite, kWhite, kGreen), keeper(kBlack, kWhite), {kGreen, kWhite, kBlue}, 0, 1, false);
    add("Paraguay", kit(kRed, kWhite, kBlue, kBlue, kBlack, Pattern::Stripes, kWhite), keeper(kGrey, kBlack),
        {kRed, kWhite, kBlue}, 1, 4, true);
    add("South Africa", kit(kYellow, kGreen, kGreen, kYellow, kGreen), keeper(kBlack, kYellow),
        {kYellow, kGreen, kBlack}, 0, 6, false);
    add("Brazil", kit(kYellow, kGreen, kBlue, kWhite, kGreen), keeper(kBlack, kWhite), {kYellow, kGreen, kBlue}, 1, 6, true);
    add("Turkey", kit(kRed, kWhite, kWhite, kRed, kWhite), keeper(kBlack, kWhite), {kRed, kWhite}, 1, 3, true);
    add("China", kit(kRed, kYellow, kRed, kRed, kYellow), keeper(kBlack, kYellow), {kRed, kYellow}, 0, 1, true);
    add("Costa Rica", kit(kRed, kWhite, kBlue, kWhite, kWhite), keeper(kGrey, kBlack), {kRed, kBlue, kWhite}, 2, 5, true);
    add("South Korea", kit(kRed, kBlack, kBlue, kRed, kWhite), keeper(kYellow, kBlack), {kRed, kWhite}, 0, 1, true);
    add("Poland", kit(kWhite, kRed, kRed, kWhite, kRed), keeper(kGreen, kWhite), {kWhite, kRed}, 0, 1, false);
    add("U.S.A", kit(kWhite, kNavy, kNavy, kWhite, kNavy), keeper(kYellow, kBlack), {kNavy, kRed, kWhite}, 0, 6, false);
    add("Portugal", kit(kDarkRed, kGreen, kDarkGreen, kDarkRed, kWhite), keeper(kBlack, kWhite),
        {kDarkRed, kGreen, kRed}, 1, 4, true);
    add("Germany", kit(kWhite, kBlack, kBlack, kWhite, kBlack), keeper(kGreen, kWhite), {kBlack, kRed, kGold, kWhite},
        0, 2, false);
    add("Saudi Arabia", kit(kWhite, kGreen, kGreen, kWhite, kGreen), keeper(kGrey, kGreen), {kGreen, kWhite}, 2, 5, true);
    add("Republic of Ireland", kit(kGreen, kWhite, kWhite, kGreen, kWhite), keeper(kYellow, kBlack),
        {kGreen, kWhite, kOrange}, 0, 1, false);
    // Pattern::Plain and QColor() are spelled out only to reach the sleeveless argument; QColor()
    // still makes the second colour the shirt's green.
    add("Cameroon", kit(kGreen, kYellow, kRed, kYellow, kYellow, Pattern::Plain, QColor(), true), keeper(kBlack, kYellow),
        {kGreen, kRed, kYellow}, 5, 6, true);
    add("Argentina", kit(kSky, kWhite, kBlack, kWhite, kBlack, Pattern::Stripes, kWhite), keeper(kGreen, kBlack),
        {kSky, kWhite}, 1, 3, true);
    add("Nigeria", kit(kGreen, kWhite, kWhite, kGreen, kWhite), keeper(kOrange, kBlack), {kGreen, kWhite}, 5, 6, true);
    add("England", kit(kWhite, kRed, kNavy, kWhite, kNavy), keeper(kYellow, kBlack), {kWhite, kRed}, 0, 5, false);
    add("Sweden", kit(kYellow, kBlue, kBlue, kYellow, kBlue), keeper(kBlack, kYellow), {kYellow, kBlue}, 0, 1, false);
    add("Italy", kit(kAzure, kWhite, kWhite, kAzure, kWhite), keeper(kYellow, kBlack), {kAzure, kWhite, kGreen, kRed}, 1, 3,
        true);
    add("Ecuador", kit(kYellow, kBlue, kBlue, kRed, kBlue), keeper(kBlack, kWhite), {kYellow, kBlue, kRed}, 2, 6, true);
    add("Croatia", kit(kRed, kBlue, kWhite, kBlue, kBlue, Pattern::Checks, kWhite), keeper(kGrey, kBlack),
        {kRed, kWhite, kBlue}, 0, 1, false);
    add("Mexico", kit(kGreen, kWhite, kWhite, kRed, kWhite), keeper(kOrange, kBlack), {kGreen, kWhite, kRed}, 2, 4, true);
    add("Japan", kit(kBlue, kWhite, kWhite, kBlue, kWhite), keeper(kYellow, kBlack), {kBlue, kWhite}, 0, 1, true);
    add("Belgium", kit(kRed, kBlack, kRed, kRed, kWhite), keeper(kGreen, kWhite), {kRed, kBlack, kYellow}, 0, 5, false);
    add("Russia", kit(kWhite, kBlue, kBlue, kWhite, kRed), keeper(kBlack, kWhite), {kWhite, kBlue, kRed}, 0, 1, false);
    add("Tunisia", kit(kRed, kWhite, kWhite, kRed, kWhite), keeper(kGreen, kWhite), {kRed, kWhite}, 2, 4, true);
    return t;
}

} // namespace

const TeamLook &teamLook(const QString &team)
{
    // Function-local statics are built once, on the first call, and C++ makes that first
    // initialisation thread-safe, which matters because main draws pictures on several threads.
    // The returned reference stays valid for the life of the program.
    static const QHash<QString, TeamLook> looks = buildLooks();
    static const TeamLook neutral{kit(kWhite, kBlack, kBlack, kWhite, kBlack), keeper(kGrey, kBlack),
                                  {kWhite, kBlue, kRed}, 0, 6, false};
    // Lookup is by exact string, so for instance "france" gets the neutral look: a white kit and
    // the full 0..6 skin range.
    const auto it = looks.constFind(team);
    return it == looks.constEnd() ? neutral : *it;
}

const QList<QColor> &skinTones()
{
    // Seven tones, from index 0 (lightest) to 6 (darkest), matching the skinLow/skinHigh ranges in
    // the looks.
    static const QList<QColor> tones{
        QColor(240, 204, 178), QColor(226, 180, 146), QColor(206, 156, 114), QColor(182, 130, 90),
        QColor(146, 98, 64),   QColor(112, 74, 48),   QColor(84, 56, 38),
    };
    return tones;
}

QColor hairColour(Rng &rng, const TeamLook &look, bool allowGrey)
{
    static const QList<QColor> dark{QColor(22, 18, 16), QColor(38, 28, 22), QColor(58, 40, 28)};
    static const QList<QColor> light{QColor(92, 64, 40), QColor(150, 110, 64), QColor(196, 160, 100),
                                     QColor(214, 188, 130), QColor(128, 62, 30)};
    // The grey test comes first, so when allowGrey is set grey hair can appear even for a look
    // with darkHairOnly. Draws from rng happen in a fixed order, so the same generator state gives
    // the same colour.
    if (allowGrey && rng.chance(0.35))
        return rng.chance(0.5) ? QColor(168, 166, 162) : QColor(204, 202, 198);
    // The || short-circuits, so for a darkHairOnly look no coin is tossed, the result is always a
    // dark shade, and one draw fewer is taken from rng.
    if (look.darkHairOnly || rng.chance(0.5))
        return dark[rng.below(int(dark.size()))];
    return light[rng.below(int(light.size()))];
}

} // namespace art
