// Type 5, water_bug: every thirty working ticks solids turn to water and liquids
// to walls, and back. Nothing that the hero or a monster stands on or swims in
// is taken from under it, and nothing near a stone turns to water.
#include "bugs/bug_engine.h"
#include "bugs/bug_pieces.h"

namespace bs {

namespace {
// A new piece in the old one's place and draw order, with its sprite and scales;
// the old one goes.
Entity* replaceWith(Scene& sc, Entity& old, KindId kind) {
    return sc.replace(old, kind, Scene::Carry::SpriteAndScales);
}

int lavaFlagOf(const Entity& liquid, KindId lavaGroup) {
    if (auto* l = dynamic_cast<const Liquid*>(&liquid)) return l->lava;
    return liquid.is(lavaGroup) ? 1 : 0;
}
}  // namespace

void BugEngine::swapWallsAndWater() {
    if (--s_->bugtype5delay > 0) return;
    s_->bugtype5delay = 30;
    // Each step sees what the steps before it made.
    solidsToWater();
    waterBackToWalls();
    liquidsToWalls();
    wallsBackToLiquids();
}

void BugEngine::solidsToWater() {
    Scene& sc = controller_->scene();
    for (Entity* e : around(k_.wall)) {
        if (isPlatform(*e) || e->kind() == k_.bugwall || e->kind() == k_.stone) continue;
        if (!rng_->oneIn(5)) continue;
        // Nobody stands on it: nothing meets its box raised by a pixel.
        if (sc.meets(*e, 0, -1, k_.hero) || sc.meets(*e, 0, -1, k_.mob)) continue;
        if (near(*e, k_.stone, 250)) continue;
        if (Entity* water = replaceWith(sc, *e, k_.bugwater)) water->tint = {192, 192, 192};
    }
}

void BugEngine::waterBackToWalls() {
    Scene& sc = controller_->scene();
    for (Entity* e : around(k_.bugwater)) {
        if (!rng_->oneIn(2) || sc.meets(*e, 0, 0, k_.mob)) continue;
        // It comes back as a plain wall, whatever it was, that stones still land on;
        // a hero caught inside is pushed out by its own rule.
        replaceWith(sc, *e, k_.plainwall);
    }
}

void BugEngine::liquidsToWalls() {
    Scene& sc = controller_->scene();
    for (Entity* e : around(k_.water)) {
        if (e->kind() == k_.bugwater || !rng_->oneIn(5)) continue;
        if (sc.meets(*e, 0, 0, k_.hero) || sc.meets(*e, 0, 0, k_.mob)) continue;
        const int lava = lavaFlagOf(*e, k_.lava);
        const double frameSpeed = e->frameSpeed, frame = e->frame, alpha = e->alpha;
        if (auto* wall = as<BugWall>(replaceWith(sc, *e, k_.bugwall))) {
            wall->tint = {64, 64, 64};
            wall->lava = lava;
            wall->frameSpeed = frameSpeed;
            wall->frame = frame;
            wall->alpha = alpha;
        }
    }
}

void BugEngine::wallsBackToLiquids() {
    Scene& sc = controller_->scene();
    for (Entity* e : around(k_.bugwall)) {
        if (!rng_->oneIn(2)) continue;
        const int lava = as<BugWall>(*e).lava;
        // The liquid makes itself as it always does, then wears the wall's look.
        replaceWith(sc, *e, lava == 1 ? k_.lava : k_.waters);
    }
}

}  // namespace bs
