#pragma once
#include "core/actor.h"

namespace bs {

// A checkpoint flag; `a` is its bobbing offset, where its flag is drawn.
class Checkpoint : public Actor {
public:
    double a = 0;
    void onCreate() override {
        setSprite("save");
        frameSpeed = 0.1;  // the pennant waves
    }
};

// A heart to pick up; `hp` is how many hearts it gives.
class Heart : public Actor {
public:
    double hp = 1;
    void onCreate() override { setSprite("heart"); }
};

}  // namespace bs
