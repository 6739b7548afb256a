// Footballers and the ball, drawn from a small skeleton in figure units
// (1.0 = the height of a standing player; origin at the hips, y down).
#pragma once

#include "kits.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QString>

class QPainter;

namespace art {

enum class View { Front, Back, Side };

struct Pose {
    View view = View::Front;
    double lean = 0;                 // torso tilt, positive towards +x
    double arm[2]{-0.14, 0.14};      // upper arms, absolute: 0 = hanging, positive towards +x
    double elbow[2]{0.05, -0.05};    // forearms, relative to the upper arm
    double leg[2]{-0.05, 0.05};      // thighs, absolute
    double knee[2]{0, 0};            // shins, relative to the thigh
    double thighLength[2]{1, 1};     // foreshortening of limbs that point at the camera
    double shinLength[2]{1, 1};
    double headTilt = 0;
    double lift = 0;                 // feet above the ground (jumps)
    bool mouthOpen = false;
};
// Limb index: front and back views, 0 = the limb on the picture's left;
// side view, 0 = the near limb (the figure faces +x unless mirrored).

struct Person {
    Kit kit;
    QColor skin;
    QColor hair;
    int hairStyle = 0;      // 0 short, 1 cropped, 2 long, 3 curly, 4 bald, 5 receding
    int number = 0;         // 0: none shown
    QString name;           // printed above the number on the back
    bool keeper = false;    // long sleeves and gloves
};

Person makePlayer(Rng &rng, const QString &team, int number, const QString &name, bool keeper = false);

// Draws `who` standing on `ground` (the bottom of the boots), `height` pixels for 1.0 unit.
// `mirror` flips a side view so the figure faces -x; front and back views mirror their pose
// instead, so numbers stay readable.
void drawFigure(QPainter &p, QPointF ground, double height, const Person &who, Pose pose, bool mirror = false);

// Where parts of a drawn figure land in the picture, for placing the ball.
struct FigureMarks {
    QPointF head;     // centre of the head
    QPointF foot[2];  // toes in a side view, middle of the boot otherwise
};
FigureMarks figureMarks(const Pose &pose, QPointF ground, double height, bool mirror = false);

// A classic black-and-white ball; `turn` rotates its panels.
struct BallGeometry {
    QPolygonF middle;
    QList<QPolygonF> outer; // cut by the ball's outline
    QList<QLineF> seams;
};
BallGeometry ballGeometry(QPointF centre, double radius, double turn);
void drawBall(QPainter &p, QPointF centre, double radius, double turn, bool seams = true);

// Named poses used by the photo compositions.
Pose standPose();
Pose handsOnHipsPose();
Pose celebrateFrontPose();   // arms spread, mouth open
Pose armsUpPose(View view);  // both arms raised in a V
Pose runPose(double phase);  // side view, phase 0..1 picks the stride
Pose kickPose();             // side view, striking the ball
Pose headerPose();           // side view, jumping
Pose crouchPose();           // front view, team photo front row
Pose clapPose();             // front view, hands together above the head
Pose pointUpPose(View view); // one arm pointing to the sky
Pose walkBackPose();

} // namespace art
