#pragma once
// Scenery and the one trap trigger that is drawn mirrored.
#include "state/actor.h"

namespace bs {

// A tree standing in the stage's background row, behind the ground.
class Tree : public Actor {
public:
    void onCreate() override {
        setSprite("image4");
        depth = 6;
    }
};

// Hidden until the hero walks into it (which leaves the hero only its legs);
// then it shows itself and stays.
class LegsTrap : public Actor {
public:
    void onCreate() override {
        setSprite("legs_trap");
        setXScale(-1);
        visible = false;
    }
};

}  // namespace bs
