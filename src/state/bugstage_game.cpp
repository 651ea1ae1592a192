#include "state/bugstage_game.h"

namespace bs {

void BugstageGame::sfx(std::string_view name) {
    const int h = audio().play(name, false);
    audio().setGain(h, gs.sfxv);
}

int BugstageGame::music(std::string_view name) {
    const int h = audio().play(name, true);
    audio().setGain(h, gs.bgmv);
    gs.bgm = h;
    return h;
}

bool BugstageGame::openDialog(DialogRequest request) {
    if (!hasScene() || !dialogs.open(scene(), std::move(request))) return false;
    sfx("pop2");
    return true;
}

}  // namespace bs
