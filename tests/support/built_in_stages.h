#pragma once
// The forty stages of the normal and endless series in the order they are played,
// and whether a stage has been laid out by hand: a stage drafted by the old
// generator says so on its second line, and the stage guide's test fails on it.
#include <fstream>
#include <string>
#include <vector>

#include "state/game_state.h"
#include "support/scripted_player.h"

namespace bs::testing {

// r_n1..r_n10 in the normal mode, then the thirty shared layouts as the normal list
// of the second series plays them.
inline std::vector<StagePlay> builtInStages() {
    std::vector<StagePlay> stages;
    for (int i = 1; i <= 10; ++i) stages.push_back({"r_n" + std::to_string(i), MODE_NORMAL, i});
    for (int i = 1; i <= 30; ++i) stages.push_back({"r_nb" + std::to_string(i), MODE_NORMAL2, i});
    return stages;
}

inline bool laidOutByHand(const std::string& scene) {
    std::ifstream in(std::string(BUGSTAGE_CONTENT_DIR) + "/stages/" + scene + ".stage");
    for (std::string line; std::getline(in, line);)
        if (line.find("Made by tools/stagegen.py") != std::string::npos) return false;
    return static_cast<bool>(in.eof());
}

// The number of the endless series' stage that plays shared layout `layout` (1..30)
// with bug type `type` (1..10) alone: the layout is the stage's place in its page of
// thirty, and the type moves on by one a stage and one more a page, so the page
// (0..9) picks the type; the first three hundred stages have one type each.
inline int endlessStageOf(int layout, int type) {
    const int page = ((type - layout) % 10 + 10) % 10;
    return page * 30 + layout;
}

}  // namespace bs::testing
