#pragma once
// The state of a run at one moment as a hash: the game record and every entity of
// the scene, active or not, with its timers, and the camera. The runner folds it
// after every tick, so that two runs hash alike only when they went alike all the
// way (docs/runner.md, `--state-hash`).
#include "platform/engine/run_hash.h"
#include "state/bugstage_game.h"

namespace bs {

void addGameState(RunHash& hash, const GameState& s);
// The scene's name, its camera and its entities in creation order; nothing when
// the game has no scene.
void addScene(RunHash& hash, BugstageGame& game);

}  // namespace bs
