/*
 * Turns a GroundLook into a working block. build sets the look, settles when the surface rule runs
 * and fills the column below if asked; onUpdate later keeps the tuft in step with the block. The
 * kinds differ only in the look they pass. Grass picks its own sprite by chance.
 */
#include "pieces/ground.h"

#include "pieces/piece_look.h"

namespace bs {

// The sprite is set before surface() can run, since the rule may replace it with dirt2. rule_ is
// stored first too, because surface() reads it, at once or from the timer.
void GroundBlock::build(const GroundLook& look) {
    setSprite(look.sprite);
    depth = kGroundDepth;
    visible = !look.hidden;
    rule_ = look.rule;
    follows_ = look.grass;
    if (look.surface == SurfaceWhen::AtCreation) surface();
    if (look.mirror) randomMirror(*this);
    if (look.surface == SurfaceWhen::NextTick) setTimer(kSurfaceTimer, 1);
    switch (look.fill) {
        case Fill::Ground:
            groundFill(*this, look.filler, look.rule.probeEveryKind);
            break;
        case Fill::HidingWall:
            hidingWallFill(*this);
            break;
        case Fill::Brick:
            brickFill(*this);
            break;
        case Fill::None:
            break;
    }
}

void GroundBlock::surface() {
    if (Entity* tuft = applySurfaceRule(*this, rule_)) grass_ = tuft->ref();
}

void GroundBlock::onTimer(int timer) {
    if (timer == kSurfaceTimer) surface();
}

void GroundBlock::onUpdate() {
    if (follows_ == GrassFollows::No || !grass_) return;
    // The tuft is looked up anew through its reference, so one that has gone is simply skipped.
    Entity* tuft = scene().find(grass_);
    if (!tuft) return;
    if (follows_ == GrassFollows::BothWays)
        tuft->visible = visible;
    else if (visible)
        tuft->visible = true;
}

void Dirt::onCreate() {
    build({});
}
void Brick::onCreate() {
    // The surface rule would turn an uncovered brick into dirt2, so it is off.
    build({.sprite = "brick", .mirror = false, .surface = SurfaceWhen::Never});
}
void AutoWall::onCreate() {
    build({.surface = SurfaceWhen::AtCreation, .fill = Fill::Ground, .filler = "dirt"});
}
void AutoBrick::onCreate() {
    build({.sprite = "brick", .mirror = false, .surface = SurfaceWhen::Never, .fill = Fill::Brick});
}

void Grass::onCreate() {
    depth = -3;
    // Mostly plain grass; the finer the flower, the rarer.
    const int r = 1 + rng().below(200);
    // Numbers outside the ranges below, such as 116 to 170, stay plain: 170 of 200, against 15 for
    // grass2 and 1 for grass7.
    const char* look = "grass";
    if (r >= 101 && r <= 115)
        look = "grass2";
    else if (r >= 171 && r <= 174)
        look = "grass3";
    else if (r >= 181 && r <= 184)
        look = "grass4";
    else if (r >= 191 && r <= 194)
        look = "grass5";
    else if (r == 198 || r == 199)
        look = "grass6";
    else if (r == 200)
        look = "grass7";
    setSprite(look);
    randomMirror(*this);
}

}  // namespace bs
