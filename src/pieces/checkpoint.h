#pragma once
// The checkpoint flag and the heart the hero picks up; the hero's contacts read
// their fields.
#include "state/actor.h"

namespace bs {

// A checkpoint flag. It rests 30 ticks, then hops 21 px up and falls back over the
// next 30; `a` is the hop's offset (negative upward), `b` its speed. Only the
// drawing hops: the box stays where the flag stands.
class Checkpoint : public Actor {
public:
    double a = 0;
    double b = 0;
    int delay = 0;
    void onCreate() override;
    void onUpdate() override;
    void onDraw(Canvas& canvas) override;
};

// A heart to pick up; `hp` is how many hearts it gives.
class Heart : public Actor {
public:
    double hp = 1;
    void onCreate() override { setSprite("heart"); }
};

}  // namespace bs
