#pragma once
// The player's settings, kept between runs: music and effect volume and softened
// flashing in "save1.ini"; whether the game was rated and whether the warning about
// flashing was shown in "option.ini". Read once at launch; stored values are used
// as read, a missing file or key gives full volume, flashing as made, "not rated"
// and "not warned".
#include <string>

#include "state/game_state.h"

namespace bs {

// Fills `bgmv`, `sfxv` (default 1 each), `flashsoft`, `rate` and `flashwarned`
// (default 0 each) from `folder`.
void loadSettings(const std::string& folder, GameState& state);
// Stores `bgmv`, `sfxv` and `flashsoft`. False when the write failed; nothing else tells.
bool saveVolumes(const std::string& folder, const GameState& state);
// Stores that the warning about flashing was shown; the game never clears it.
bool saveFlashWarned(const std::string& folder);
// Stores the rating flag as 1; the game never clears it.
bool saveRated(const std::string& folder);

}  // namespace bs
