// The endless series with its bugs on: every shared layout is played in the bug
// mode once for each of the ten bug types on its own, at the stage number that gives it that type,
// from the stage's start by the scripted player, or by its recorded replay
// (tests/replays/r_nbN.typeT.input) where there is one. It must press the switch, get past the bug
// blocks and reach the flag with at most one death, whatever the bug does to the walls, the water,
// the looks or the controls.
#include <gtest/gtest.h>

#include "bugs/bug_schedule.h"
#include "support/built_in_stages.h"
#include "support/fakes.h"
#include "support/stage_replays.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

namespace bs::testing {
namespace {

TEST(EndlessStageNumbers, EachLayoutMeetsEachTypeAloneOnItsOwnStage) {
    for (int layout = 1; layout <= 30; ++layout)
        for (int type = 1; type <= kBugTypes; ++type) {
            const int stage = endlessStageOf(layout, type);
            EXPECT_EQ((stage - 1) % 30 + 1, layout);
            BugTypes only{};
            only[type] = 1;
            EXPECT_EQ(bugTypesOfStage(stage), only) << "stage " << stage;
        }
}

struct BugClear {
    int layout;
    int type;
};

class EndlessStageWithBugs : public ::testing::TestWithParam<BugClear> {};

TEST_P(EndlessStageWithBugs, IsClearedWithAtMostOneDeath) {
    const BugClear c = GetParam();
    const std::string scene = "r_nb" + std::to_string(c.layout);
    TempDir storage;
    App app;
    std::string error;
    ASSERT_TRUE(openTestGame(app, storage.path(), &error)) << error;
    ASSERT_TRUE(startStage(app, {scene, MODE_BUG2, endlessStageOf(c.layout, c.type)}));
    RecordingCanvas canvas;
    bool pressed = false;
    const std::string replay = replayOf(scene, c.type);
    SCOPED_TRACE(replay.empty() ? "played by the scripted player" : "played by " + replay);
    const PlayOutcome out = playByReplayOrPlayer(
        app.game(), canvas, replay, 9000, &error,
        [&](long, const RawInput&) { pressed = pressed || app.game().state.bug != 0; });
    ASSERT_EQ(error, "");
    EXPECT_TRUE(pressed) << "the switch was never pressed; got as far as x " << out.farthest;
    EXPECT_TRUE(out.cleared) << "got as far as x " << out.farthest << " in " << out.ticks
                             << " ticks with " << out.deaths << " deaths";
    EXPECT_LE(out.deaths, 1) << "got as far as x " << out.farthest;
}

std::vector<BugClear> everyLayoutAndType() {
    std::vector<BugClear> all;
    for (int layout = 1; layout <= 30; ++layout)
        for (int type = 1; type <= kBugTypes; ++type) all.push_back({layout, type});
    return all;
}

INSTANTIATE_TEST_SUITE_P(AllTen, EndlessStageWithBugs, ::testing::ValuesIn(everyLayoutAndType()),
                         [](const ::testing::TestParamInfo<BugClear>& i) {
                             return "r_nb" + std::to_string(i.param.layout) + "_type" +
                                    std::to_string(i.param.type);
                         });

}  // namespace
}  // namespace bs::testing
