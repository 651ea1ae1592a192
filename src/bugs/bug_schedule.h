#pragma once
// Which bug types a stage has and how the bugs are made ready as a stage starts.
#include <array>

#include "platform/engine/sprite_catalogue.h"
#include "state/game_state.h"

namespace bs {

using BugTypes = std::array<int, kBugTypes + 1>;  // index 1 to 10, 0 or 1

// The types of stage `stage` of the endless bug series: a base type that moves on
// by one every stage and by one more every thirty, and one more type following it
// for every three hundred stages; from stage 2701 on, all ten.
BugTypes bugTypesOfStage(int stage);

// The bug state as a stage starts with `types` on: armed at once when restarted
// from a checkpoint taken while armed (the banner shows again, the music plays on),
// the start delay, the countdowns, and the sprite pool when a swapping type is on.
// `delay` is the stage controller's own start delay of the engine.
void readyBugs(GameState& s, int& delay, const BugTypes& types, const SpriteCatalogue& sprites);

// Sprite numbers 0 to 199 that exist, in increasing order.
std::vector<int> buildSpritePool(const SpriteCatalogue& sprites);

}  // namespace bs
