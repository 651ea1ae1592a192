// The trap stages, each played by bugstage-sim from its start with a recorded
// input script (tests/replays/), must still reach the flag. A change to a stage,
// a piece or the hero that leaves a stage uncleared by its replay fails here; a
// stage changed on purpose gets its replay recorded again (docs/traps.md).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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
        bool cleared = false, died = false;
        for (const std::string& line : run.lines) {
            cleared |= line.find("\"goal\":1") != std::string::npos;
            died |= line.find("\"dead\":1") != std::string::npos;
        }
        EXPECT_TRUE(cleared) << "the replay no longer reaches the flag";
        EXPECT_FALSE(died) << "the replay loses the hero on the way";
    }
}

}  // namespace
}  // namespace bs::testing
