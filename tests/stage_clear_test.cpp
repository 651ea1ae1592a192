// The built-in stages, monsters and all, played to the flag by the simple scripted
// player of support/scripted_player.h, or by a stage's recorded replay
// (tests/replays/NAME.plain.input) where the player cannot clear it by itself. If a change to the
// monsters, the hero or a stage leaves one of these stages beyond such a player, this test says so.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/built_in_stages.h"
#include "support/fakes.h"
#include "support/scripted_player.h"
#include "support/stage_replays.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

namespace bs::testing {
namespace {

TEST(StageClear, AScriptedPlayerClearsTheStages) {
    // A stage that comes to need more than this player knows (a trap it must see
    // through) either teaches the player the move or is left out here with its reason.
    // The trap stages are played by their own recorded replays (stage_replay_test.cpp).
    for (const StagePlay& p : builtInStages()) {
        SCOPED_TRACE(p.scene);
        TempDir storage;
        App app;
        std::string error;
        ASSERT_TRUE(openTestGame(app, storage.path(), &error)) << error;
        ASSERT_TRUE(startStage(app, p));
        RecordingCanvas canvas;
        const std::string replay = replayOf(p.scene);
        SCOPED_TRACE(replay.empty() ? "played by the scripted player" : "played by " + replay);
        const PlayOutcome out = playByReplayOrPlayer(app.game(), canvas, replay, 6000, &error);
        ASSERT_EQ(error, "");
        EXPECT_TRUE(out.cleared) << "got as far as x " << out.farthest;
        // Every stage is cleared from its start without a single death.
        EXPECT_EQ(out.deaths, 0) << "got as far as x " << out.farthest;
    }
}

}  // namespace
}  // namespace bs::testing
