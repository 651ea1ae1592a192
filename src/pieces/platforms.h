#pragma once
// The shuttle platforms, solid planks that carry the hero. `turn` is the sense of
// the next stretch (-1 or 1, drawn at creation so that platforms run out of
// phase), `delay` the ticks into the current cycle and `spd` the step per tick.
// With a first `turn` t a platform runs 59 ticks towards t, then 120 back and 120
// forward again: a track of 240 px reaching 118 px towards t and 122 px the other way.
#include "state/actor.h"

namespace bs {

class Platform : public Actor {
public:
    int turn = 1;
    int delay = 0;
    double spd = 2;
    void onCreate() override;
    void onUpdate() override;

protected:
    // Moves a hero standing on the platform along with it.
    virtual void carry(Entity& hero, double step) = 0;
    virtual Vec stepOf(double step) const = 0;
};

// Shuttles left and right; a hero riding it stops at a wall and the plank slides
// on under it.
class PlatformLR : public Platform {
    void carry(Entity& hero, double step) override;
    Vec stepOf(double step) const override { return {step, 0}; }
};

// Shuttles up and down, and the hero on it goes with it.
class PlatformUD : public Platform {
    void carry(Entity& hero, double step) override { hero.moveBy(0, step); }
    Vec stepOf(double step) const override { return {0, step}; }
};

}  // namespace bs
