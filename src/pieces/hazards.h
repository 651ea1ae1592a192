#pragma once
// Spikes: every member of the `gasi` group costs the hero a heart.
#include "state/actor.h"

namespace bs {

// The still spike.
class Spike : public Actor {
public:
    void onCreate() override;
};

// The pulsing spike bulges sideways and back, then upward and back, once every
// 120 ticks. `start` is its random wait before the first pulse, so that neighbours
// beat out of step; `delay` counts through one pulse.
class PulsingSpike : public Actor {
public:
    double size = 1.1;
    int start = 0;
    int delay = 0;
    void onCreate() override;
    void onUpdate() override;
};

// The spinning spike turns 2.5 degrees a tick.
class SpinningSpike : public Actor {
public:
    void onCreate() override;
    void onUpdate() override { setRotation(rotation() + 2.5); }
};

}  // namespace bs
