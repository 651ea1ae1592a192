#pragma once
// A pushable stone: solid, falls, and creeps along when the hero pushes it.
#include "core/actor.h"

namespace bs {

class Stone : public Actor {
public:
    double hsp = 0;
    double vsp = 0;
    double grav = 2;
    void onCreate() override {
        setSprite("stone");
        // Mirrored both ways at random, so that stones do not all look alike.
        const int sx = rng().sign();
        const int sy = rng().sign();
        setScale(sx, sy);
    }
};

}  // namespace bs
