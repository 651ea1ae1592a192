#include "editor/custom_play.h"

#include "editor/map_reader.h"

namespace bs {

void CustomStageController::onCreate() {
    GameState& s = gs();
    rng().reseed();
    bg().stopAllSound();
    // Unlike a built-in stage's controller, this one keeps its own draw order.
    buildLayers();
    bg().music(s.load % 2 == 1 ? "bgm2" : "bgm1");
    s.dead = 0;
    s.goal = 0;
    s.goal2 = 0;
    dead = 0;
    makeClouds();
    s.stage = 0;
    s.revroom = scene().name();
    s.bug = 0;
    s.bug2 = 0;
    s.pausebgm = 0;
    s.bugtype.fill(0);
    // A restart at a checkpoint touched after the switch comes back armed, with
    // the banner shown again.
    if (s.savezone == 1) {
        s.bug = s.savebug;
        if (s.bug == 1) s.bug2 = 90;
    }
    s.bugtype1delay = s.bugtype5delay = s.bugtype8delay = s.bugtype10delay = 0;
    s.bugtype9set = 0;
    const CustomMap map = readCustomMap(game().storageFolder, s.load);
    s.bugtypesave = bugTypeOf(map.bugtypesave);
    if (s.bugtypesave >= 1) s.bugtype[s.bugtypesave] = 1;
    // Checkpoints come before the hero in the map's order, so a hero restarting at
    // one finds it; the switch and the bug walls stay and play their part.
    createPlayingPieces(bg(), scene(), map);
}

bool CustomStageController::ratingDue() const {
    const GameState& s = gs();
    return s.rate == 0 && s.rate2 >= 1;
}

std::string CustomStageController::nextSceneAfterClear() const {
    // The hero's clear has already moved `load` on to the next slot.
    const GameState& s = gs();
    return slotPlayable(game().storageFolder, s.load, false) ? "intro" : "list_custom";
}

}  // namespace bs
