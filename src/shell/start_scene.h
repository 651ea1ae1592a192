#pragma once
// A run that starts somewhere other than at launch (the runner's --scene, the
// window's --scene): the record is set as the way there from launch would have
// left it, so that what is stored is read first and never written over with
// values nobody read.
#include <string>

#include "state/bugstage_game.h"

namespace bs {

// Whether `scene` is named as a stage scene is (r_bN, r_nN, r_nbN), and if so its
// mode and number; the number is 0 when it is too large to be any stage's.
bool stageOfScene(const std::string& scene, int* mode, int* number);

// What launch reads, for every scene: the settings and the number of map slots.
// For a stage scene also its mode, number, hearts and gravity, and the progress
// its list would have read.
void setUpStartingScene(BugstageGame& g, const std::string& scene);

}  // namespace bs
