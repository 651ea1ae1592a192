#pragma once
// The engine's game with this game's own record and helpers: GameState, the kind
// ids every rule tests, where content and saves live, and sound by role.
#include <functional>
#include <string>

#include "platform/engine/game.h"
#include "state/dialog_host.h"
#include "state/game_hooks.h"
#include "state/game_state.h"
#include "state/kind_ids.h"
#include "state/notice_board.h"

namespace bs {

class BugstageGame : public Game {
public:
    BugstageGame(const SpriteCatalogue& sprites, Audio& audio, uint64_t seed)
        : Game(sprites, audio, seed) {}

    GameState state;
    // What the lower layers of the game call up through; the app fills them in.
    GameHooks hooks;
    KindIds kindIds;
    std::string contentDir;  // the content folder beside the executable

    bool softFlashing() const override { return state.flashsoft == 1; }

    // An effect: started once, its gain set to the effect volume at once.
    void sfx(std::string_view name);
    // Music: started looping at the music volume, its handle kept in `bgm`.
    int music(std::string_view name);
    void stopAllSound() { audio().stopAll(); }

    // The one open dialog (or notice) of the scene.
    DialogHost dialogs;
    bool dialogOpen() { return hasScene() && dialogs.isOpen(scene()); }
    // Opens a dialog at the camera's centre with the `pop2` sound; false while one is open.
    bool openDialog(DialogRequest request);
    void closeDialog() {
        if (hasScene()) dialogs.close(scene());
    }

    // The stage scene a death sends the stage intro back to: the scene that was
    // being played, a layout of one's own (the runner's `layout`) included. Set by
    // the stage controller, taken by the intro; empty on every other way in.
    std::string restartScene;

    // Notices over whatever scene is on (state/notice_board.h).
    NoticeBoard notices;
    // A stage whose layout file is missing or damaged ("file: what is wrong"):
    // the player is told in a notice and stays on (or goes back to) the list; the
    // runner names the file and stops. Empty while every stage played could be read.
    std::string stageFault;
    void stageUnreadable(const std::string& why);
    void drawOverScene(Canvas& canvas) override {
        drawGamepadFocus(canvas);
        notices.tickAndDraw(canvas);
    }
    // The gamepad's focus in menus and dialogs, which the shell keeps
    // (shell/gamepad_focus.h): what it adds to a tick's input, and its frame.
    std::function<void(InputState&)> readGamepad = [](InputState&) {};
    std::function<void(Canvas&)> drawGamepadFocus = [](Canvas&) {};
    void readInput(InputState& input) override { readGamepad(input); }
    // Every save's answer comes here: the first that could not be written tells the
    // player, once per run, that progress and settings are not being kept. Play goes
    // on either way. Returns `written`.
    bool saved(bool written);
    // Hands a store page to the device; when nothing takes it, a notice says so.
    void openLink(const std::string& url);

    // The store pages the game links to, read from the content folder.
    struct StorePages {
        std::string game;   // this game's own page, where it is rated
        std::string maker;  // every game of its maker
        std::string other;  // the maker's other game
    } storePages;
};

}  // namespace bs
