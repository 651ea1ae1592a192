#pragma once
// Collision resolution shared by the hero, monsters, bodies and falling pieces.
#include "state/actor.h"

namespace bs {

constexpr int kApproachSteps = 30;

enum class Axis { X, Y };

// A body about to move by `speed` along one axis. When that move would take its
// box into a wall, it steps up to the wall one pixel at a time instead, at most 30
// pixels, and `speed` becomes 0; the caller then makes the (now zero) move as
// always. When the way is free nothing changes. Returns the pixels stepped.
int stopAtWall(Actor& body, Axis axis, double& speed);

// An actor found inside a wall moves 6 pixels away from the first such wall's
// origin, turned by a random angle between -90 and 90 degrees. Returns whether it moved.
bool pushOutOfWalls(Actor& a);

inline double signOf(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace bs
