#include "pieces/liquids.h"

#include "pieces/piece_look.h"

namespace bs {

// Liquids are drawn in front of the hero, who is seen through them.
constexpr double kLiquidDepth = -10;

void Water::onCreate() {
    setSprite("water");
    depth = kLiquidDepth;
    frameSpeed = 0.1;  // a slow ripple
    lava = 0;
}

void Lava::onCreate() {
    setSprite("lava");
    depth = kLiquidDepth;
    randomMirror(*this);
    alpha = 0.85;
    // Neighbouring cells glow out of step.
    frame = rng().below(4);
    frameSpeed = 0.2;
    lava = 1;
}

}  // namespace bs
