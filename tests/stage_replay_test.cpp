// The trap stages, each played by bugstage-sim from its start with a recorded
// input script (tests/replays/), must still reach the flag. A change to a stage,
// a piece or the hero that leaves a stage uncleared by its replay fails here; a
// stage changed on purpose gets its replay recorded again (docs/traps.md).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/json_lines.h"
#include "support/sim_run.h"

namespace bs::testing {
namespace {

// The tick of the script's last line.
long lastTick(const std::string& path) {
    std::ifstream in(path);
    long last = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        long t;
        if (line.empty() || line[0] == '#' || !(words >> t)) continue;
        last = t;
    }
    return last;
}

TEST(StageReplay, EachTrapStageIsClearedByItsReplay) {
    for (int stage = 1; stage <= 4; ++stage) {
        const std::string name = "r_b" + std::to_string(stage);
        SCOPED_TRACE(name);
        const std::string script =
            std::string(BUGSTAGE_SOURCE_DIR) + "/tests/replays/" + name + ".input";
        const long ticks = lastTick(script);
        ASSERT_GT(ticks, 0) << "no replay at " << script;
        TempDir storage;
        const SimRun run = runSim("--data " + storage.path() + " --scene " + name + " --input " +
                                  script + " --ticks " + std::to_string(ticks) + " --trace");
        ASSERT_EQ(run.code, 0) << run.err;
        const RunEnd end = endOf(run);
        EXPECT_TRUE(end.cleared) << "the replay no longer reaches the flag";
        EXPECT_FALSE(end.died) << "the replay loses the hero on the way";
    }
}

// The way a player comes to the first trap stage: from launch by taps through the
// bug stages' list into it, then its replay to the flag, and on to the second.
TEST(StageReplay, FromLaunchByTapsThroughTheFirstTrapStageToTheSecond) {
    // The logo's prompt, the title's start, the bug stages, the first series, the
    // first row's play button, "예"; the stage comes 60 ticks after the intro.
    const char* taps[] = {"80 touch:0:300:200",  "90 touch:0:640:470",  "100 touch:0:400:380",
                          "110 touch:0:400:380", "120 touch:0:744:350", "130 touch:0:490:432"};
    std::string script;
    for (const char* t : taps)
        script += std::string(t) + "\n" + std::to_string(std::atol(t) + 1) + "\n";
    constexpr long kStageStart = 190;
    std::ifstream replay(std::string(BUGSTAGE_SOURCE_DIR) + "/tests/replays/r_b1.input");
    long last = 0;
    for (std::string line; std::getline(replay, line);) {
        std::istringstream words(line);
        long t;
        if (line.empty() || line[0] == '#' || !(words >> t)) continue;
        std::string rest;
        std::getline(words, rest);
        last = kStageStart + t;
        script += std::to_string(last) + rest + "\n";
    }
    // A while after the clear the game asks once to be rated: "아니요".
    const long clearTick = last - 1, rated = clearTick + 130;
    script += std::to_string(rated) + " touch:0:790:432\n" + std::to_string(rated + 1) + "\n";
    TempDir dir;
    const long ticks = rated + 200;
    const SimRun r = runSim("--ticks " + std::to_string(ticks) + " --trace --data " + dir.path() +
                            " --input " + writeFile(dir, "in", script));
    ASSERT_EQ(r.code, 0) << r.err;
    auto has = [](const std::string& line, const std::string& text) {
        return line.find(text) != std::string::npos;
    };
    EXPECT_TRUE(has(r.tick(110), "\"scene\":\"list_b\"")) << r.tick(110);
    const std::string first = r.tick(kStageStart);
    EXPECT_TRUE(has(first, "\"scene\":\"r_b1\"") && has(first, "\"mode\":1") &&
                has(first, "\"kind\":\"hero3\""))
        << first;
    long clearedAt = 0, secondAt = 0;
    for (long t = kStageStart; t <= ticks && !secondAt; ++t) {
        const std::string line = r.tick(t);
        if (!clearedAt && has(line, "\"goal\":1")) clearedAt = t;
        if (clearedAt && has(line, "\"scene\":\"r_b2\"")) secondAt = t;
    }
    EXPECT_EQ(clearedAt, clearTick) << "the flag is reached on the replay's last held tick";
    EXPECT_TRUE(has(r.tick(rated - 1), "\"dialog\":{\"code\":12")) << r.tick(rated - 1);
    EXPECT_GT(secondAt, clearedAt) << "the second trap stage follows the clear";
}

}  // namespace
}  // namespace bs::testing
