#include "editor/custom_play.h"

#include "bugs/bug_schedule.h"
#include "editor/map_reader.h"

namespace bs {

void CustomStageController::onCreate() {
    GameState& s = state();
    beginStage(s.load);
    s.stage = 0;
    // The map's one bug type; a restart at a checkpoint touched after the switch
    // comes back armed, with the banner shown again, as in the endless series.
    const CustomMap map = readCustomMap(game().storageFolder, s.load);
    s.bugtypesave = bugTypeOf(map.bugtypesave);
    BugTypes types{};
    if (s.bugtypesave >= 1) types[s.bugtypesave] = 1;
    readyBugs(s, delay, types, game().sprites());
    // Checkpoints come before the hero in the map's order, so a hero restarting at
    // one finds it; the switch and the bug walls stay and play their part.
    createPlayingPieces(bugstage(), scene(), map);
}

bool CustomStageController::ratingDue() const {
    const GameState& s = state();
    return s.rate == 0 && s.rate2 >= 1;
}

std::string CustomStageController::nextSceneAfterClear() const {
    // The hero's clear has already moved `load` on to the next slot.
    const GameState& s = state();
    return slotPlayable(game().storageFolder, s.load, false) ? "intro" : "list_custom";
}

}  // namespace bs
