#pragma once
// Progress between runs: for each mode with fixed stages the highest unlocked stage
// and the clear count of every stage, and the number of custom map slots. Every
// call opens its file, reads or writes its own keys only and closes it again, so
// the map keys of slot 1, which shares the file "save1", are never touched.
// Values are used as read; a missing file or key reads as stage 1, count 0, one slot.
#include <string>

#include "state/game_state.h"

namespace bs {

// How the endless bug list picks its page.
enum class BugPage {
    FromMaxStage,  // the page that holds the highest unlocked stage, as the list opens
    AsSet,         // `stagepage` as it stands, after a page turn
};

// Reads `maxstage` and the clear counts of the stages the list of `state.mode`
// shows: 4 stages, 10, the 30 of page `stagepage`, or 30. Does nothing for the
// custom maps, which keep no progress.
void readListProgress(const std::string& folder, GameState& state,
                      BugPage page = BugPage::FromMaxStage);

// The clear of `state.stage` in `state.mode`: its count rises, `stage` moves on,
// `maxstage` is raised to it, and both are stored at once. In the endless series
// the stored count of the next stage is read too, as its page may never have been
// loaded. A custom map clear changes and stores nothing here. False when the
// write failed; the values in memory stay as updated.
bool recordClear(const std::string& folder, GameState& state);

// The first stage on page `page` of the endless bug list, and the page that holds
// the stage `maxstage` (non-whole values and values below 1 included).
int firstStageOfPage(int page);
int pageHolding(double maxstage);

// `loadnum`, the number of custom map slots.
// The most map slots the list keeps: far more than anyone makes by hand, few
// enough that the list of them stays quick.
inline constexpr double kMostMapSlots = 999;
void readSlotCount(const std::string& folder, GameState& state);
bool storeSlotCount(const std::string& folder, const GameState& state);

}  // namespace bs
