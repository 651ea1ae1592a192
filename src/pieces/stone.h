#pragma once
// A pushable stone: solid, falls, and creeps along when the hero pushes it.
#include "core/actor.h"

namespace bs {

class Stone : public Actor {
public:
    double hsp = 0;
    double vsp = 0;
    void onCreate() override { setSprite("stone"); }
};

}  // namespace bs
