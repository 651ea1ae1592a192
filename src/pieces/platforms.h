#pragma once
// The shuttle platforms, solid planks. `turn` is the sense of the next stretch
// (-1 or 1, drawn at creation so that platforms run out of phase), `delay` the
// ticks into the current cycle and `spd` the step per tick. For now they stand
// where the stage puts them; the built-in stages' replays must learn to ride them
// before they shuttle.
#include "core/actor.h"

namespace bs {

class Platform : public Actor {
public:
    int turn = 1;
    int delay = 0;
    double spd = 2;
    void onCreate() override;
};

class PlatformLR : public Platform {};
class PlatformUD : public Platform {};

}  // namespace bs
