#pragma once
// The engine's game with this game's own record and helpers: GameState, the kind
// ids every rule tests, where content and saves live, and sound by role.
#include <string>

#include "platform/engine/game.h"
#include "state/game_state.h"
#include "state/kind_ids.h"

namespace bs {

class BugstageGame : public Game {
public:
    BugstageGame(const SpriteCatalogue& sprites, Audio& audio, uint64_t seed)
        : Game(sprites, audio, seed) {}

    GameState gs;
    KindIds k;
    std::string contentDir;  // the content folder beside the executable

    // An effect: started once, its gain set to the effect volume at once.
    void sfx(std::string_view name);
    // Music: started looping at the music volume, its handle kept in `bgm`.
    int music(std::string_view name);
    void stopAllSound() { audio().stopAll(); }
    bool dialogOpen() { return hasScene() && k.pop != kNoKind && scene().count(k.pop) > 0; }
};

}  // namespace bs
