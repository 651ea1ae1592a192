#pragma once
// Spikes: every member of the `gasi` group costs the hero a heart. The pulsing
// and the spinning come with the spikes' own rules; here they only take their look
// and their starting fields.
#include "core/actor.h"

namespace bs {

// The still spike.
class Spike : public Actor {
public:
    void onCreate() override;
};

// The pulsing spike: `start` is its random wait before the first pulse, so that
// neighbours beat out of step; `delay` counts through one pulse.
class PulsingSpike : public Actor {
public:
    double size = 1.1;
    int start = 0;
    int delay = 0;
    void onCreate() override;
};

class SpinningSpike : public Actor {
public:
    void onCreate() override;
};

}  // namespace bs
