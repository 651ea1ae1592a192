#pragma once
// Collision resolution shared by the hero, monsters, bodies and falling pieces.
#include "core/actor.h"

namespace bs {

constexpr int kApproachSteps = 30;

// Steps `a` by (sx, sy) at a time toward a wall, at most 30 times, while the box one
// step further does not meet a wall. Returns the steps taken.
int approachWall(Actor& a, double sx, double sy);

// An actor found inside a wall moves 6 pixels away from the first such wall's
// origin, turned by a random angle between -90 and 90 degrees. Returns whether it moved.
bool pushOutOfWalls(Actor& a);

inline double signOf(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace bs
