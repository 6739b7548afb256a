/*
 * Draws the photographs: each content photo row becomes a stadium scene with players in one of a
 * few fixed compositions, and three 800 x 600 backgrounds are drawn the same way. drawPhoto seeds
 * one Rng from the row's file name and image number. It picks a composition from the row's subject
 * and its variant, which is how many earlier rows share that subject, then passes the image and
 * that Rng through the stadium, the figures and finishPhoto. Every random choice comes from that
 * one generator in a fixed order, so adding, removing or reordering a draw shifts every later
 * value in the picture. Named players take their looks from a seed of their own.
 */
#include "photos.h"

#include "figure.h"
#include "kits.h"
#include "scene.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Fields holding several names or teams separate them with '|'. Empty pieces are dropped, so
// "A||B" gives two entries and an empty field gives none.
QStringList splitField(const char *field)
{
    return QString::fromUtf8(field).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

// The name printed on the back of the shirt.
QString shirtName(const QString &name, const QString &team)
{
    // A name that is empty or only spaces gives an empty shirt name; otherwise a name of three
    // words prints its third word.
    const QStringList parts = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    // Korean names are written family name first.
    if (team == QLatin1String("South Korea"))
        return parts.first();
    return parts.last();
}

// A player keeps his number in every photo he appears in.
int shirtNumber(const QString &name, const QString &team)
{
    // Scans the photo rows in order and takes the first positive shirt listed for this player
    // name; the team is not compared here. With no such row the number is 2 plus the seed modulo
    // 21, so it falls between 2 and 22.
    for (const content::PhotoRow &row : content::photos()) {
        if (row.shirt > 0 && name == QString::fromUtf8(row.player))
            return row.shirt;
    }
    return 2 + int(seedFor(name + team, 3) % 21);
}

// Looks depend on the name only, so the same player looks the same in every photo.
Person personFor(const QString &name, const QString &team, int number, bool keeper = false)
{
    // Seeded from name and team only, not from the photo's generator, so the same player gets the
    // same looks in every picture and drawing him takes nothing from the photo's Rng.
    Rng rng(seedFor(name + QLatin1Char('/') + team));
    return makePlayer(rng, team, number, shirtName(name, team), keeper);
}

Person anonymous(Rng &rng, const QString &team, bool keeper = false)
{
    // Number 1 is kept for goalkeepers; other players get 2 plus rng.below(21).
    const int number = keeper ? 1 : 2 + rng.below(21);
    // The looks come from a fresh generator seeded by a single draw, so the photo's Rng advances
    // by that one draw however many values makePlayer uses.
    Rng looks(std::uint32_t(rng.below(1 << 30)));
    return makePlayer(looks, team, number, QString(), keeper);
}

QString opponentFor(const QString &team, Rng &rng)
{
    const QStringList &all = content::teamList();
    QString other = team;
    // Draws again until a team other than this one comes up; with an empty team list the team
    // itself is returned.
    while (other == team && !all.isEmpty())
        other = all[rng.below(int(all.size()))];
    return other;
}

QList<QColor> fansOf(const QStringList &teams)
{
    QList<QColor> fans;
    // Colours are appended team by team, so a team listed twice, as playerPhoto does, appears
    // twice in the crowd list.
    for (const QString &t : teams)
        fans += teamLook(t).fans;
    return fans;
}

Stadium photoStadium(Rng &rng, const QList<QColor> &fans, Light light, double horizon, double blur)
{
    Stadium st;
    st.light = light;
    st.fans = fans;
    static const QList<QColor> seats{QColor(60, 80, 150), QColor(160, 40, 40), QColor(120, 120, 124),
                                     QColor(220, 140, 40), QColor(40, 110, 70)};
    st.seats = seats[rng.below(int(seats.size()))];
    st.standTop = 0.0;
    st.horizon = horizon;
    st.tiers = 1 + rng.below(2);
    st.rowHeight = rng.range(9, 13);
    st.crowdBlur = blur;
    // The view covers span units around centre: a centre of 50 and a span of 30 give viewX0 35 and
    // viewX1 65.
    const double centre = rng.range(12, 93);
    const double span = rng.range(26, 42);
    st.viewX0 = centre - span / 2;
    st.viewX1 = centre + span / 2;
    st.depthRatio = rng.range(3.0, 4.5);
    st.nearWorldY = rng.range(22, 34);
    st.skew = rng.range(-0.35, 0.35);
    return st;
}

// Players far behind the subject, out of focus.
void backgroundPlayers(QImage &img, Rng &rng, const QString &teamA, const QString &teamB, double horizon, int count)
{
    const double W = img.width(), H = img.height();
    QRect dirty;
    QPainter p(&img);
    for (int i = 0; i < count; ++i) {
        // y lies 6% to 16% of the height below the horizon, and the figure height grows with that
        // distance, so lower players are larger. With H 480, horizon 0.5 and an offset of 0.1, y
        // is 288, and a factor of 2.5 gives h 120.
        const double y = horizon * H + rng.range(0.06, 0.16) * H;
        const double h = (y - horizon * H) * rng.range(2.2, 3.0);
        const double x = rng.range(0.05, 0.95) * W;
        const Person who = anonymous(rng, rng.chance(0.5) ? teamA : teamB);
        Pose pose = rng.chance(0.6) ? runPose(rng.uniform()) : standPose();
        drawShadow(p, QPointF(x, y), h * 0.35, 0.35);
        drawFigure(p, QPointF(x, y), h, who, pose, rng.chance(0.5));
        // dirty gathers a box around each figure; the first union with the null QRect yields just
        // the first box.
        dirty = dirty.united(QRect(int(x - h * 0.6), int(y - h * 1.3), int(h * 1.2), int(h * 1.4)));
    }
    // The painter is ended before blurRect changes the image, so one blur covers all the figures,
    // reaching 4 pixels past their boxes.
    p.end();
    blurRect(img, dirty.adjusted(-4, -4, 4, 4), 1.8);
}

void confetti(QImage &img, Rng &rng, const QList<QColor> &colours)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // 260 pieces, kept in the top three quarters of the picture. colours must not be empty,
    // because a colour is picked by index.
    for (int i = 0; i < 260; ++i) {
        const QPointF at(rng.uniform() * img.width(), rng.uniform() * img.height() * 0.75);
        const double s = rng.range(2.0, 5.0);
        p.save();
        p.translate(at);
        p.rotate(rng.range(0, 180));
        p.setBrush(withAlpha(colours[rng.below(int(colours.size()))], 220));
        p.drawRect(QRectF(-s, -s * 0.4, 2 * s, s * 0.8));
        p.restore();
    }
}

void playerPhoto(QImage &img, const content::PhotoRow &row, int variant, Rng &rng)
{
    const double W = img.width(), H = img.height();
    const bool landscape = W > H;
    const QString team = QString::fromUtf8(row.teams);
    const QString name = QString::fromUtf8(row.player);
    const Person who = personFor(name, team, row.shirt > 0 ? row.shirt : shirtNumber(name, team));
    const QString other = opponentFor(team, rng);
    const bool mirror = rng.chance(0.5);
    // Off-centre in wide pictures, leaving room to breathe on the side the player faces.
    const double cx = landscape ? W * (mirror ? rng.range(0.58, 0.68) : rng.range(0.32, 0.42))
                                : W * rng.range(0.44, 0.56);
    const double ground = H * rng.range(0.93, 0.97);
    // dir is -1 when mirrored and +1 otherwise, and it puts ball positions and offsets on the
    // matching side of the figure.
    const double dir = mirror ? -1.0 : 1.0;

    struct Plan {
        Light light;
        double horizon;
        double blur;
        int extras;
    };
    // Ten plans, one per value of variant modulo 10, matched case by case by the switch below.
    // extras is the number of blurred players behind the subject, and one more is added in
    // landscape.
    const Plan plans[] = {
        {Light::Night, 0.50, 3.5, 0},   {Light::Day, 0.46, 3.0, 2},     {Light::Overcast, 0.58, 5.0, 0},
        {Light::Dusk, 0.48, 3.0, 1},    {Light::Night, 0.52, 4.0, 1},   {Light::Day, 0.50, 3.5, 0},
        {Light::Night, 0.62, 3.0, 0},   {Light::Day, 0.48, 4.0, 1},     {Light::Dusk, 0.46, 3.0, 3},
        {Light::Overcast, 0.50, 3.0, 2},
    };
    const Plan &plan = plans[variant % 10];
    Stadium st = photoStadium(rng, fansOf({team, team, other}), plan.light, plan.horizon, plan.blur);
    drawStadium(img, st, rng);
    if (plan.extras > 0)
        backgroundPlayers(img, rng, team, other, plan.horizon, plan.extras + (landscape ? 1 : 0));

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The ball radius is 6.2% of the figure height, the same ratio used by the other compositions
    // here, and the ball rests on the ground line.
    auto ballOnGround = [&](double x, double h) {
        const double r = h * 0.062;
        drawShadow(p, QPointF(x + r * 0.3, ground), r * 2.6, 0.45);
        drawBall(p, QPointF(x, ground - r), r, rng.range(0, 1.2));
    };
    switch (variant % 10) {
    case 0: { // Back to the camera, arms up to the crowd.
        const double h = H * 0.80 / 1.15;
        drawShadow(p, QPointF(cx, ground), h * 0.45, 0.5);
        drawFigure(p, QPointF(cx, ground), h, who, armsUpPose(View::Back), mirror);
        break;
    }
    case 1: { // Running with the ball.
        const double h = H * 0.84;
        drawShadow(p, QPointF(cx, ground), h * 0.5, 0.45);
        drawFigure(p, QPointF(cx, ground), h, who, runPose(rng.range(0.15, 0.35)), mirror);
        ballOnGround(cx + dir * h * 0.30, h);
        break;
    }
    case 2: { // Close up, hands on hips; the legs run out of the picture.
        const double h = H * 1.45;
        drawFigure(p, QPointF(cx, H + h * 0.36), h, who, handsOnHipsPose(), mirror);
        break;
    }
    case 3: { // Striking the ball.
        const double h = H * 0.78;
        const double r = h * 0.062;
        const Pose pose = kickPose();
        // Keep the ball in the picture: move the player back if it would leave it.
        double x = cx;
        auto ballAt = [&](double at) {
            return figureMarks(pose, QPointF(at, ground), h, mirror).foot[0] + QPointF(dir * r * 1.5, -r * 0.5);
        };
        // The ball must stay at least margin inside the edge on the side given by dir, and over is
        // how far it would cross that line. For example, W 640 and H 480 give h 374.4, r about
        // 23.2 and margin about 55.2; a ball at x 610 with dir +1 is 25.2 over, so the player
        // moves 25.2 to the left.
        const double margin = W * 0.05 + r;
        const double over = dir > 0 ? ballAt(x).x() + margin - W : margin - ballAt(x).x();
        if (over > 0)
            x -= dir * over;
        // The ball is measured again at the moved position, from the same pose marks.
        const QPointF ball = ballAt(x);
        drawShadow(p, QPointF(x, ground), h * 0.5, 0.45);
        drawFigure(p, QPointF(x, ground), h, who, pose, mirror);
        drawShadow(p, QPointF(ball.x() + dir * r, ground), r * 2.2, 0.3);
        drawBall(p, ball, r, 0.7);
        break;
    }
    case 4: { // Running at the camera, arms spread, shouting.
        const double h = std::min(H * 0.86, W * 0.9 / 0.9);
        drawShadow(p, QPointF(cx, ground), h * 0.45, 0.5);
        drawFigure(p, QPointF(cx, ground), h, who, celebrateFrontPose(), mirror);
        break;
    }
    case 5: { // Walking away, pointing to the sky.
        const double h = H * 0.80 / 1.12;
        drawShadow(p, QPointF(cx, ground), h * 0.45, 0.5);
        drawFigure(p, QPointF(cx, ground), h, who, pointUpPose(View::Back), mirror);
        break;
    }
    case 6: { // A header, off the ground.
        const double h = H * 0.74;
        const Pose pose = headerPose();
        drawShadow(p, QPointF(cx, ground), h * 0.4, 0.35);
        drawFigure(p, QPointF(cx, ground), h, who, pose, mirror);
        const double r = h * 0.062;
        const QPointF head = figureMarks(pose, QPointF(cx, ground), h, mirror).head;
        // The ball sits above and ahead of the head mark, which is taken from the same pose,
        // position and mirror as the drawn figure.
        drawBall(p, head + QPointF(dir * h * 0.08, -h * 0.065), r, 0.3);
        break;
    }
    case 7: { // Applauding the supporters.
        const double h = H * 0.80 / 1.08;
        drawShadow(p, QPointF(cx, ground), h * 0.45, 0.5);
        drawFigure(p, QPointF(cx, ground), h, who, clapPose(), mirror);
        break;
    }
    case 8: { // Walking back to position.
        const double h = H * 0.84;
        drawShadow(p, QPointF(cx, ground), h * 0.45, 0.5);
        drawFigure(p, QPointF(cx, ground), h, who, walkBackPose(), mirror);
        break;
    }
    default: { // Waiting for the kick-off, ball at his feet.
        const double h = H * 0.84;
        drawShadow(p, QPointF(cx, ground), h * 0.45, 0.5);
        // Here the ball is drawn before the figure, so the figure covers it where they overlap; in
        // the running case it is drawn after.
        ballOnGround(cx + dir * h * 0.17, h);
        drawFigure(p, QPointF(cx, ground), h, who, standPose(), mirror);
        break;
    }
    }
    p.end();
}

void matchPhoto(QImage &img, const content::PhotoRow &row, int variant, Rng &rng)
{
    const double W = img.width(), H = img.height();
    const QStringList teams = splitField(row.teams);
    // b falls back to a when the field holds one team, and both are empty when it holds none, in
    // which case teamLook returns the neutral look.
    const QString a = teams.value(0), b = teams.value(1, teams.value(0));
    const QStringList names = splitField(row.player);
    // Row names map to the two players in order; a missing name gives an anonymous player, which
    // draws from the photo's Rng.
    const Person pa = names.size() > 0 ? personFor(names[0], a, shirtNumber(names[0], a)) : anonymous(rng, a);
    const Person pb = names.size() > 1 ? personFor(names[1], b, shirtNumber(names[1], b)) : anonymous(rng, b);
    // Odd variants are night chases, and even ones are daytime duels.
    const Light light = variant % 2 ? Light::Night : Light::Day;
    const double horizon = 0.42;
    Stadium st = photoStadium(rng, fansOf({a, b}), light, horizon, 3.0);
    drawStadium(img, st, rng);
    backgroundPlayers(img, rng, a, b, horizon, 2);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double h = H * 0.66;
    const double ground = H * 0.95;
    if (variant % 2 == 0) {
        // Face to face for a loose ball.
        const double gb = ground - H * 0.05;
        drawShadow(p, QPointF(W * 0.66, gb), h * 0.45, 0.4);
        drawFigure(p, QPointF(W * 0.66, gb), h * 0.94, pb, runPose(0.7), true);
        drawShadow(p, QPointF(W * 0.34, ground), h * 0.5, 0.45);
        drawFigure(p, QPointF(W * 0.34, ground), h, pa, runPose(0.25), false);
        const double r = h * 0.062;
        drawShadow(p, QPointF(W * 0.52, ground - H * 0.02), r * 2.6, 0.4);
        drawBall(p, QPointF(W * 0.52, ground - H * 0.02 - r), r, 1.1);
    } else {
        // A chase: the defender closes in from behind.
        const double gb = ground - H * 0.07;
        drawShadow(p, QPointF(W * 0.70, gb), h * 0.45, 0.4);
        drawFigure(p, QPointF(W * 0.70, gb), h * 0.92, pb, runPose(0.6), true);
        drawShadow(p, QPointF(W * 0.42, ground), h * 0.5, 0.45);
        drawFigure(p, QPointF(W * 0.42, ground), h, pa, runPose(0.1), true);
        const double r = h * 0.062;
        drawShadow(p, QPointF(W * 0.16, ground), r * 2.6, 0.4);
        drawBall(p, QPointF(W * 0.16, ground - r), r, 0.4);
    }
    p.end();
}

void teamPhoto(QImage &img, const content::PhotoRow &row, int variant, Rng &rng)
{
    const double W = img.width(), H = img.height();
    const QString team = QString::fromUtf8(row.teams);
    static const Light lights[] = {Light::Day, Light::Night, Light::Dusk};
    Stadium st = photoStadium(rng, fansOf({team}), lights[variant % 3], 0.50, 1.6);
    // Set after photoStadium, so its own tiers draw still happens and every later value stays in
    // step; a team picture always has two tiers.
    st.tiers = 2;
    drawStadium(img, st, rng);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Eleven players: six standing at the back (the goalkeeper among them), five crouching in front.
    const int keeperAt = rng.below(6);
    QList<int> numbers;
    for (int n = 2; n <= 23; ++n)
        numbers.append(n);
    // Fisher-Yates shuffle of the numbers 2..23. The back row takes numbers[0..5], with the
    // keeper's slot wearing 1 instead, and the front row takes numbers[6..10], so no two players
    // share a number.
    for (int i = int(numbers.size()) - 1; i > 0; --i)
        std::swap(numbers[i], numbers[rng.below(i + 1)]);
    const double backH = H * 0.55;
    // The front row is 2% taller and stands lower in the picture, and it is drawn after the back
    // row so it covers it.
    const double frontH = backH * 1.02;
    const double spacing = W * 0.145;
    const double backY = H * 0.83;
    const double frontY = H * 0.985;
    for (int i = 0; i < 6; ++i) {
        const bool keeper = i == keeperAt;
        Person who = anonymous(rng, team, keeper);
        who.number = keeper ? 1 : numbers[i];
        Pose pose = standPose();
        pose.arm[0] = -0.10;
        pose.arm[1] = 0.10;
        // Back-row offsets run from -2.5 to 2.5 spacings and front-row offsets from -2 to 2, so
        // the five in front sit between the six behind.
        const double x = W / 2 + (i - 2.5) * spacing + rng.range(-3, 3);
        drawShadow(p, QPointF(x, backY), backH * 0.3, 0.35);
        drawFigure(p, QPointF(x, backY + rng.range(-2, 2)), backH * rng.range(0.97, 1.03), who, pose);
    }
    for (int i = 0; i < 5; ++i) {
        Person who = anonymous(rng, team);
        who.number = numbers[6 + i];
        const double x = W / 2 + (i - 2) * spacing + rng.range(-3, 3);
        drawShadow(p, QPointF(x, frontY), frontH * 0.35, 0.4);
        drawFigure(p, QPointF(x, frontY), frontH * rng.range(0.97, 1.03), who, crouchPose());
    }
    p.end();
}

void groupPhoto(QImage &img, const content::PhotoRow &row, int variant, Rng &rng)
{
    const double W = img.width(), H = img.height();
    const QString team = QString::fromUtf8(row.teams);
    const QStringList names = splitField(row.player);
    QList<Person> people;
    for (int i = 0; i < 3; ++i) {
        // names.value returns an empty string past the end, so with fewer than three names the
        // remaining places get anonymous players.
        const QString name = names.value(i);
        people.append(name.isEmpty() ? anonymous(rng, team) : personFor(name, team, shirtNumber(name, team)));
    }
    static const Light lights[] = {Light::Night, Light::Day, Light::Dusk};
    const double horizon = 0.47;
    Stadium st = photoStadium(rng, fansOf({team}), lights[variant % 3], horizon, 3.5);
    drawStadium(img, st, rng);
    // Every third variant, starting at 0, adds confetti at night in the team's crowd colours.
    if (variant % 3 == 0)
        confetti(img, rng, teamLook(team).fans);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double ground = H * 0.97;
    const double h = H * 0.70;
    const double xs[] = {W * 0.31, W * 0.5, W * 0.69};
    // Outer two first, the middle one in front.
    const int order[] = {0, 2, 1};
    for (int k : order) {
        const double x = xs[k];
        // The middle figure stands on the ground line at full height; the outer two stand 3% of
        // the height higher and are 5% smaller, and are drawn first so the middle one overlaps
        // them.
        const double gy = k == 1 ? ground : ground - H * 0.03;
        const double hh = k == 1 ? h : h * 0.95;
        Pose pose;
        switch (variant % 3) {
        case 0:
            pose = k == 1 ? armsUpPose(View::Front) : celebrateFrontPose();
            break;
        case 1:
            pose = k == 1 ? standPose() : (k == 0 ? handsOnHipsPose() : clapPose());
            break;
        default:
            pose = k == 1 ? armsUpPose(View::Back) : walkBackPose();
            break;
        }
        drawShadow(p, QPointF(x, gy), hh * 0.4, 0.45);
        // Only the right-hand figure, k 2, is mirrored.
        drawFigure(p, QPointF(x, gy), hh, people[k], pose, k == 2);
    }
    p.end();
}

// The n-th row of the same subject, so each gets its own composition.
int variantOf(const content::PhotoRow &row)
{
    int n = 0;
    for (const content::PhotoRow &other : content::photos()) {
        // Counting stops at this row, or at the first row with the same image number, so rows
        // sharing an image number share a variant. For example, subjects Player, Match, Player,
        // Player get variants 0, 0, 1 and 2.
        if (&other == &row || other.image == row.image)
            break;
        if (other.subject == row.subject)
            ++n;
    }
    return n;
}

} // namespace

QSize photoSize(const content::PhotoRow &row)
{
    // Rows on gallery pages up to 2 are portrait 480 x 640; later pages are landscape 640 x 480.
    return row.galleryPage <= 2 ? QSize(480, 640) : QSize(640, 480);
}

QImage drawPhoto(const content::PhotoRow &row)
{
    QImage img(photoSize(row), QImage::Format_RGB32);
    // The seed depends only on the row's file and image number, so a photo keeps its bytes however
    // the jobs are scheduled.
    Rng rng(seedFor(QString::fromUtf8(row.file), std::uint32_t(row.image)));
    const int variant = variantOf(row);
    switch (row.subject) {
    case content::PhotoSubject::Player:
        playerPhoto(img, row, variant, rng);
        break;
    case content::PhotoSubject::Match:
        matchPhoto(img, row, variant, rng);
        break;
    case content::PhotoSubject::Team:
        teamPhoto(img, row, variant, rng);
        break;
    case content::PhotoSubject::Group:
        groupPhoto(img, row, variant, rng);
        break;
    }
    // finishPhoto runs after the subject with the same Rng, so a draw added anywhere above also
    // changes its output.
    finishPhoto(img, rng);
    return img;
}

namespace {

// Takes the first crowd colour of each listed team; every look in kits.cpp, the neutral one
// included, has at least one.
QList<QColor> everyonesColours()
{
    QList<QColor> all;
    for (const QString &team : content::teamList())
        all += teamLook(team).fans.first();
    return all;
}

// Darkens the band where white text is written, so it stays readable.
void shadeTop(QImage &img, double height, int alpha, int scale = 1)
{
    QPainter p(&img);
    // The painter is scaled so that height and width are in 1x pixels: at scale 2 a 240-pixel band
    // covers 480 real rows.
    p.scale(scale, scale);
    QLinearGradient g(0, 0, 0, height);
    // Alpha falls to two thirds of its value at 70% of the band and then to zero; for example, 120
    // becomes 80 before fading out.
    g.setColorAt(0, QColor(0, 0, 0, alpha));
    g.setColorAt(0.7, QColor(0, 0, 0, alpha * 2 / 3));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, 0, img.width() / double(scale), height), g);
}

} // namespace

QImage drawWindowBackground(int scale)
{
    QImage img(800 * scale, 600 * scale, QImage::Format_RGB32);
    // Fixed seed per background name, so the 2x twin starts from the same seed as the 1x picture.
    Rng rng(seedFor(QStringLiteral("window_background")));
    Stadium st;
    st.light = Light::Day;
    st.fans = everyonesColours();
    st.seats = QColor(60, 80, 150);
    st.standTop = 0.0;
    st.horizon = 0.80;
    st.tiers = 3;
    st.rowHeight = 13;
    st.crowdBlur = 1.0;
    st.viewX0 = 20;
    st.viewX1 = 85;
    st.depthRatio = 2.0;
    st.nearWorldY = 20;
    drawStadium(img, st, rng, scale);
    finishPhoto(img, rng, 2.0, 0.25);
    return img;
}

QImage drawPageBackground(int scale)
{
    QImage img(800 * scale, 600 * scale, QImage::Format_RGB32);
    Rng rng(seedFor(QStringLiteral("page_background")));
    Stadium st;
    st.light = Light::Night;
    st.fans = {QColor(24, 64, 168), QColor(250, 250, 250), QColor(206, 24, 36)};
    st.seats = QColor(50, 60, 90);
    st.standTop = 0.0;
    st.horizon = 0.33;
    st.tiers = 2;
    st.rowHeight = 8;
    st.crowdBlur = 1.6;
    st.viewX0 = 8;
    st.viewX1 = 97;
    st.depthRatio = 1.9;
    st.nearWorldY = 62;
    st.skew = 0.08;
    drawStadium(img, st, rng, scale);
    // The top 240 pixels (in 1x units) are darkened at alpha 120 before finishPhoto, so the
    // finishing pass lies over the shading.
    shadeTop(img, 240, 120, scale);
    finishPhoto(img, rng, 1.8, 0.3);
    return img;
}

QImage drawHomeBackground(int scale)
{
    QImage img(800 * scale, 600 * scale, QImage::Format_RGB32);
    Rng rng(seedFor(QStringLiteral("home")));
    Stadium st;
    st.light = Light::Dusk;
    st.fans = {QColor(206, 24, 36), QColor(250, 250, 250), QColor(24, 64, 168), QColor(252, 214, 0)};
    st.seats = QColor(150, 40, 40);
    st.standTop = 0.25;
    st.horizon = 0.56;
    st.tiers = 2;
    st.rowHeight = 8;
    st.crowdBlur = 1.2;
    st.viewX0 = 30;
    st.viewX1 = 100;
    st.depthRatio = 2.3;
    st.nearWorldY = 55;
    st.skew = -0.12;
    drawStadium(img, st, rng, scale);
    // A 260-pixel band at alpha 110, a little lighter than the page background's band.
    shadeTop(img, 260, 110, scale);
    finishPhoto(img, rng, 1.8, 0.3);
    return img;
}

} // namespace art
