#pragma once
// Puts the game together: the sprite catalogue, the sounds, an audio back end and
// the game with every kind declared. The window and the headless runner both
// start here.
#include <memory>
#include <string>

#include "platform/engine/sprite_catalogue.h"
#include "platform/sound/sound_bank.h"
#include "state/bugstage_game.h"

namespace bs {

class App {
public:
    struct Options {
        std::string contentDir;  // the content folder beside the executable
        std::string storageDir;  // where the INI files live
        uint64_t seed = 1;
        bool audioDevice = false;  // false: the silent back end, which plays the same
    };

    // False, with one line in `error`, when the content cannot be read.
    bool open(const Options& options, std::string* error);
    // Builds the first scene; false when there is no scene of that name.
    bool start(const std::string& scene);

    BugstageGame& game() { return *game_; }
    const SpriteCatalogue& sprites() const { return sprites_; }

    // The content folder next to the running executable.
    static std::string contentBesideExecutable();

private:
    SpriteCatalogue sprites_;
    std::unique_ptr<SoundBank> sounds_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<BugstageGame> game_;
};

}  // namespace bs
