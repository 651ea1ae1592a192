// Recorded clears where the scripted player cannot clear a stage by itself: the
// clear tests play a stage's replay instead of the player when there is one, and
// the stage tool's find command searches one out. The small stage here has a pair
// of pulsing spikes the player jumps into on every try; waiting for their beat gets
// past them.
#include <gtest/gtest.h>

#include <string>

#include "support/fakes.h"
#include "support/json_lines.h"
#include "support/replay_search.h"
#include "support/sim_run.h"
#include "support/stage_replays.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

namespace bs::testing {
namespace {

const char* kPulsingSpikes =
    "# two pulsing spikes on flat ground\n"
    "size 1280 320\n"
    "grid\n"
    "........................................\n"
    "........................................\n"
    "........................................\n"
    "........................................\n"
    "........................................\n"
    ".@........**.......................F....\n"
    "########################################\n"
    "########################################\n"
    "########################################\n"
    "########################################\n"
    "end\n";

class ReplaySearchTest : public ::testing::Test {
protected:
    TempDir dir;
    const std::string layout = writeFile(dir, "spikes.stage", kPulsingSpikes);

    // A fresh game on a fresh storage folder with the small stage started in it.
    ReplaySearch::Start starter() {
        return [this](App& app) {
            storage_ = std::make_unique<TempDir>();
            std::string error;
            return openTestGame(app, storage_->path(), &error) &&
                   startLayoutFile(app, layout, MODE_NORMAL, 1, &error);
        };
    }

    PlayOutcome playBy(const std::string& script, std::string* error) {
        App app;
        if (!starter()(app)) return {};
        RecordingCanvas canvas;
        return playByReplayOrPlayer(app.game(), canvas, script, 2000, error);
    }

    std::unique_ptr<TempDir> storage_;
};

TEST_F(ReplaySearchTest, ThePlayerAloneLosesTheHeroAtTheSpikes) {
    std::string error;
    const PlayOutcome out = playBy("", &error);
    EXPECT_FALSE(out.cleared);
    EXPECT_GT(out.deaths, 0);
    EXPECT_LT(out.farthest, 12 * 32) << "it should not get past the spikes";
}

TEST_F(ReplaySearchTest, FindsAClearWithoutADeathThatPlaysBackTheSame) {
    SearchOptions options;
    options.mostDeaths = 0;
    options.mostTicks = 2000;
    ReplaySearch search(starter(), options);
    const SearchResult found = search.find();
    ASSERT_TRUE(found.best.cleared)
        << "farthest x " << found.best.progress << " after " << found.runs << " runs";
    EXPECT_EQ(found.best.deaths, 0);
    const std::string script = writeFile(dir, "found.input", found.best.script);
    std::string error;
    const PlayOutcome again = playBy(script, &error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(again.cleared);
    EXPECT_EQ(again.deaths, 0);
    EXPECT_EQ(again.ticks, found.best.ticks);
}

TEST_F(ReplaySearchTest, TheToolWritesAScriptTheRunnerClearsTheStageWith) {
    const std::string out = dir.path() + "/spikes.input";
    const SimRun tool = runCommand(std::string(BUGSTAGE_STAGE_TOOL) + " find spikes " + out +
                                   " --layout " + layout + " --deaths 0 --ticks 2000");
    ASSERT_EQ(tool.code, 0) << tool.err;
    TempDir storage;
    const SimRun run = runSim("--data " + storage.path() + " --layout " + layout + " --input " +
                              out + " --ticks 400 --trace");
    ASSERT_EQ(run.code, 0) << run.err;
    const RunEnd end = endOf(run);
    EXPECT_TRUE(end.cleared);
    EXPECT_FALSE(end.died);
}

TEST_F(ReplaySearchTest, AReplayIsPlayedInsteadOfThePlayerAndABadOneIsTold) {
    // Standing still is no clear, though the player would walk on.
    const std::string still = writeFile(dir, "still.input", "1\n2000\n");
    std::string error;
    const PlayOutcome stood = playBy(still, &error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(stood.cleared);
    EXPECT_EQ(stood.deaths, 0);
    EXPECT_EQ(stood.farthest, 48);
    const std::string bad = writeFile(dir, "bad.input", "1 d\nten space\n");
    playBy(bad, &error);
    EXPECT_NE(error.find("bad.input:2"), std::string::npos) << error;
}

// In the bug mode the flag alone is no clear: the switch must be pressed on the way.
// Here it lies out of reach on a block high over the way, so no run can count.
TEST_F(ReplaySearchTest, InTheBugModeAClearCountsOnlyWithTheSwitchPressed) {
    const std::string high = writeFile(dir, "high.stage",
                                       "size 640 320\n"
                                       "grid\n"
                                       "....................\n"
                                       "..........b.........\n"
                                       "..........#.........\n"
                                       "....................\n"
                                       "....................\n"
                                       ".@...............F..\n"
                                       "####################\n"
                                       "end\n");
    for (bool mustArm : {false, true}) {
        SCOPED_TRACE(mustArm ? "switch needed" : "switch not needed");
        SearchOptions options;
        options.mustArm = mustArm;
        options.mostTicks = 1500;
        options.rounds = 2;
        ReplaySearch search(
            [&](App& app) {
                storage_ = std::make_unique<TempDir>();
                std::string error;
                return openTestGame(app, storage_->path(), &error) &&
                       startLayoutFile(app, high, MODE_BUG2, 1, &error);
            },
            options);
        EXPECT_EQ(search.find().best.cleared, !mustArm);
    }
}

TEST(StageReplayNames, NameTheStageAndItsBugType) {
    EXPECT_EQ(replayName("r_nb4"), "r_nb4.plain.input");
    EXPECT_EQ(replayName("r_nb4", 10), "r_nb4.type10.input");
}

}  // namespace
}  // namespace bs::testing
