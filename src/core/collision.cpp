/*
 * Brings an actor up to a wall in small steps, or knocks it out of one it overlaps.
 */
#include "core/collision.h"

namespace bs {

int approachWall(Actor& a, double sx, double sy) {
    int steps = 0;
    // The look-ahead precedes the move, so a blocked actor returns 0.
    while (steps < kApproachSteps && !a.meetsWall(sx, sy)) {
        a.moveBy(sx, sy);
        ++steps;
    }
    return steps;
}

bool pushOutOfWalls(Actor& a) {
    Entity* wall = a.scene().firstMeeting(a, 0, 0, a.k().wall);
    if (!wall) return false;
    const double away = directionTo(wall->x(), wall->y(), a.x(), a.y());
    const Vec step = along(6, away + a.rng().uniform(-90, 90));
    a.moveBy(step.x, step.y);
    return true;
}

}  // namespace bs
