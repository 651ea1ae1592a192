/*
 * Gives water and lava their look; a column top takes its plain cell's look, then pours plain
 * cells, which do not pour in turn.
 */
#include "pieces/liquids.h"

#include "pieces/ground_rules.h"
#include "pieces/piece_look.h"

namespace bs {

void Water::onCreate() {
    setSprite("water");
    depth = kLiquidDepth;
    frameSpeed = 0.1;  // a slow ripple
    lava = 0;
}

void AutoWater::onCreate() {
    Water::onCreate();
    pourColumn(*this, "waters");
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

void AutoLava::onCreate() {
    Lava::onCreate();
    // Cells already holding water or lava are left as they are.
    pourColumn(*this, "lava");
}

}  // namespace bs
