/*
 * Both ways of keeping an actor out of walls: shortening a move before it is made, and shoving a
 * body that already overlaps one.
 */
#include "state/collision.h"

namespace bs {

int stopAtWall(Actor& body, Axis axis, double& speed) {
    const bool across = axis == Axis::X;
    if (!body.meetsWall(across ? speed : 0, across ? 0 : speed)) return 0;
    const double step = signOf(speed);
    const double sx = across ? step : 0, sy = across ? 0 : step;
    int steps = 0;
    // With speed 12 and a wall 5 pixels off, five steps pass, the sixth probe meets the wall, and
    // 5 is returned.
    while (step != 0 && steps < kApproachSteps && !body.meetsWall(sx, sy)) {
        body.moveBy(sx, sy);
        ++steps;
    }
    speed = 0;
    return steps;
}

// One call makes one push and does not test the new place, so true means moved, not necessarily
// free.
bool pushOutOfWalls(Actor& a) {
    Entity* wall = a.scene().firstMeeting(a, 0, 0, a.kindIds().wall);
    if (!wall) return false;
    const double away = directionTo(wall->x(), wall->y(), a.x(), a.y());
    const Vec step = along(6, away + a.rng().uniform(-90, 90));
    a.moveBy(step.x, step.y);
    return true;
}

}  // namespace bs
