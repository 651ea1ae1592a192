#pragma once
// The hidden trigger zones of the trap stages: one cell each, never drawn in play
// (their pictures are for the stage makers and the contact sheet). What they do
// is the trap hero's side of the contact, src/core/trap_hero.cpp.
#include "state/actor.h"

namespace bs {

class TrapTrigger : public Actor {
public:
    void onCreate() override {
        // Each trigger wears the picture named after its kind; the picture gives it
        // its one-cell box.
        setSprite(kindName());
        visible = false;
        depth = -4;
    }
};

}  // namespace bs
