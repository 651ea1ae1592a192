// The built-in stages, monsters and all, played to the flag by the simple scripted
// player of support/scripted_player.h. If a change to the monsters, the hero or a
// stage leaves one of these stages beyond such a player, this test says so.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/fakes.h"
#include "support/scripted_player.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

namespace bs::testing {
namespace {

// The stages laid out by hand to the fairness rules (stage_fairness_test.cpp) are
// cleared from their start without a single death; the rest may still cost a few.
bool clearedWithoutADeath(const std::string& scene) {
    static const std::set<std::string> redone = {"r_n1", "r_n2", "r_n3", "r_n4", "r_n5"};
    return redone.count(scene) > 0;
}

TEST(StageClear, AScriptedPlayerClearsTheStages) {
    // A stage that comes to need more than this player knows (a trap it must see
    // through) either teaches the player the move or is left out here with its reason.
    // The trap stages are played by their own recorded replays (stage_replay_test.cpp).
    const StagePlay stages[] = {
        {"r_n1", MODE_NORMAL, 1},     {"r_n2", MODE_NORMAL, 2},     {"r_n3", MODE_NORMAL, 3},
        {"r_n4", MODE_NORMAL, 4},     {"r_n5", MODE_NORMAL, 5},     {"r_n6", MODE_NORMAL, 6},
        {"r_n7", MODE_NORMAL, 7},     {"r_n8", MODE_NORMAL, 8},     {"r_n9", MODE_NORMAL, 9},
        {"r_n10", MODE_NORMAL, 10},   {"r_nb1", MODE_NORMAL2, 1},   {"r_nb2", MODE_NORMAL2, 2},
        {"r_nb3", MODE_NORMAL2, 3},   {"r_nb4", MODE_NORMAL2, 4},   {"r_nb5", MODE_NORMAL2, 5},
        {"r_nb6", MODE_NORMAL2, 6},   {"r_nb7", MODE_NORMAL2, 7},   {"r_nb8", MODE_NORMAL2, 8},
        {"r_nb9", MODE_NORMAL2, 9},   {"r_nb10", MODE_NORMAL2, 10}, {"r_nb11", MODE_NORMAL2, 11},
        {"r_nb12", MODE_NORMAL2, 12}, {"r_nb13", MODE_NORMAL2, 13}, {"r_nb14", MODE_NORMAL2, 14},
        {"r_nb15", MODE_NORMAL2, 15}, {"r_nb16", MODE_NORMAL2, 16}, {"r_nb17", MODE_NORMAL2, 17},
        {"r_nb18", MODE_NORMAL2, 18}, {"r_nb19", MODE_NORMAL2, 19}, {"r_nb20", MODE_NORMAL2, 20},
        {"r_nb21", MODE_NORMAL2, 21}, {"r_nb22", MODE_NORMAL2, 22}, {"r_nb23", MODE_NORMAL2, 23},
        {"r_nb24", MODE_NORMAL2, 24}, {"r_nb25", MODE_NORMAL2, 25}, {"r_nb26", MODE_NORMAL2, 26},
        {"r_nb27", MODE_NORMAL2, 27}, {"r_nb28", MODE_NORMAL2, 28}, {"r_nb29", MODE_NORMAL2, 29},
        {"r_nb30", MODE_NORMAL2, 30},
    };
    for (const StagePlay& p : stages) {
        SCOPED_TRACE(p.scene);
        TempDir storage;
        App app;
        std::string error;
        ASSERT_TRUE(openTestGame(app, storage.path(), &error)) << error;
        ASSERT_TRUE(startStage(app, p));
        RecordingCanvas canvas;
        ScriptedPlayer player(app.game());
        const PlayOutcome out = playToFlag(app.game(), canvas, player, 6000);
        EXPECT_TRUE(out.cleared) << "got as far as x " << out.farthest;
        if (clearedWithoutADeath(p.scene)) {
            EXPECT_EQ(out.deaths, 0) << "got as far as x " << out.farthest;
        }
    }
}

}  // namespace
}  // namespace bs::testing
