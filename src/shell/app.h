#pragma once
// Puts the game together: the sprite catalogue, the sounds, an audio back end and
// the game with every kind declared. The window and the headless runner both
// start here.
#include <memory>
#include <string>

#include "platform/engine/sprite_catalogue.h"
#include "platform/sound/sound_bank.h"
#include "shell/gamepad_focus.h"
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
    // Makes the next sound the mixer has not made yet, in a page, which has no
    // thread to make them in; false when there is none left (or no mixer).
    bool loadNextSound();
    // Where the gamepad's focus rests in menus and dialogs.
    const GamepadFocus& gamepadFocus() const { return focus_; }
    const SpriteCatalogue& sprites() const { return sprites_; }

    // The content that came with the running executable (contentFolderFrom its
    // folder).
    static std::string contentBesideExecutable();
    // The content for an executable in `exeDir` (ending in '/'): the build folder's
    // `content` beside it, else an installed tree's `../share/bugstage`, so an
    // installed or unpacked game works wherever it lies. When neither is there, the
    // first, so that the error names where the content was looked for.
    static std::string contentFolderFrom(const std::string& exeDir);
    // The player's storage folder, made if missing. Where it cannot be made, the
    // path it would have had: the game then plays on and tells that nothing is kept.
    static std::string playerStorageFolder();

private:
    SpriteCatalogue sprites_;
    std::unique_ptr<SoundBank> sounds_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<BugstageGame> game_;
    GamepadFocus focus_;
};

}  // namespace bs
