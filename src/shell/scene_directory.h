#pragma once
// Every scene of the game by name: what each holds when it starts.
#include <string>

#include "state/bugstage_game.h"

namespace bs {

// Builds scene `name`; false when the game has no such scene.
bool buildScene(BugstageGame& g, const std::string& name, Scene& scene);

// Whether `name` is one of the stage scenes (r_b1, r_n3, r_nb12, ...).
bool isStageScene(const std::string& name);

// Whether stage scene `name` can be built: its layout file and the default legend
// read and check whole. False with "file: what is wrong" in `why`. Any other
// scene is always readable.
bool stageReadable(BugstageGame& g, const std::string& name, std::string* why);

}  // namespace bs
