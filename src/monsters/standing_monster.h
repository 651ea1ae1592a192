#pragma once
// A monster that only stands where the stage put it, wearing its kind's look, so
// that stages and custom maps with monsters load and play before the monsters
// walk, swim and fly.
#include "monsters/monster.h"

namespace bs {

class StandingMonster : public Monster {
public:
    void onCreate() override { setSprite(kindName()); }
};

}  // namespace bs
