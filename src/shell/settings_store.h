#pragma once
// The player's settings, kept between runs: music and effect volume in "save1.ini"
// and whether the game was rated in "option.ini". Read once at launch; stored
// values are used as read, a missing file or key gives full volume and "not rated".
#include <string>

#include "state/game_state.h"

namespace bs {

// Fills `bgmv`, `sfxv` (default 1 each) and `rate` (default 0) from `folder`.
void loadSettings(const std::string& folder, GameState& state);
// Stores `bgmv` and `sfxv`. False when the write failed; nothing else tells.
bool saveVolumes(const std::string& folder, const GameState& state);
// Stores the rating flag as 1; the game never clears it.
bool saveRated(const std::string& folder);

}  // namespace bs
