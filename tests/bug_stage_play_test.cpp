// The endless bug series as a player meets it: from launch by taps into its first
// stage, then with the joystick onto the bug switch, which opens the wall of bug
// blocks, shows the banner and arms the bugs.
#include <gtest/gtest.h>

#include "support/sim_run.h"

namespace bs::testing {
namespace {

bool has(const std::string& line, const std::string& text) {
    return line.find(text) != std::string::npos;
}

// The dump line of `kind` after tick `tick`.
std::string dumpOf(const SimRun& r, long tick, const std::string& kind) {
    const std::string head = "{\"tick\":" + std::to_string(tick) + ",\"dump\":\"" + kind + "\"";
    for (const std::string& l : r.lines)
        if (l.rfind(head, 0) == 0) return l;
    return "";
}

int count(const std::string& line, const std::string& text) {
    int n = 0;
    for (size_t at = line.find(text); at != std::string::npos; at = line.find(text, at + 1)) ++n;
    return n;
}

TEST(BugStagePlay, FromLaunchOntoTheSwitchOfTheFirstEndlessStage) {
    TempDir dir;
    // The logo's prompt, the title's start, bug stages, the endless series, the
    // first row's play button, "예"; then the joystick held to the right from the
    // stage's first tick on, with a tap of the jump button up onto the low terrace
    // and another out of the ditch before the switch.
    const std::string script =
        "80 touch:0:300:200\n81\n90 touch:0:640:470\n91\n100 touch:0:400:380\n101\n"
        "110 touch:0:880:380\n111\n120 touch:0:744:350\n121\n130 touch:0:490:432\n131\n"
        "190 touch:0:240:560\n216 touch:0:240:560 touch:1:1120:610\n217 touch:0:240:560\n"
        "298 touch:0:240:560 touch:1:1120:610\n299 touch:0:240:560\n";
    const SimRun r = runSim(
        "--ticks 370 --trace --dump bugblock@190 --dump bugbutton@190 "
        "--dump bugblock@365 --dump bugbutton@365 --dump dirt@355 "
        "--dump dirt@356 --data " +
        dir.path() + " --input " + writeFile(dir, "in", script));
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(has(r.tick(190), "\"scene\":\"r_nb1\"")) << r.tick(190);
    EXPECT_TRUE(has(r.tick(190), "\"mode\":4"));
    EXPECT_TRUE(has(r.tick(190), "\"bug\":0,\"bug2\":0"));
    EXPECT_TRUE(has(r.tick(190), "\"bugtype\":[1,0,0,0,0,0,0,0,0,0]"));
    // The switch and a wall of bug blocks stand on the way.
    EXPECT_EQ(count(dumpOf(r, 190, "bugbutton"), "\"sprite\":\"bug\""), 1);
    EXPECT_GT(count(dumpOf(r, 190, "bugblock"), "\"kind\":\"bugblock\""), 10);

    long pressed = 0;
    for (long t = 191; t < 365 && !pressed; ++t)
        if (has(r.tick(t), "\"bug\":1")) pressed = t;
    ASSERT_GT(pressed, 191) << "the hero never reached the switch";
    EXPECT_TRUE(has(r.tick(pressed), "\"bug2\":89"))
        << r.tick(pressed);  // the banner's first frame
    EXPECT_TRUE(has(r.tick(pressed), "\"sounds\":[\"bug\"]")) << r.tick(pressed);
    EXPECT_TRUE(has(r.tick(pressed + 1), "\"bug2\":88"));
    EXPECT_EQ(count(dumpOf(r, 365, "bugbutton"), "\"sprite\":\"bug_pressed\""), 1);
    EXPECT_EQ(count(dumpOf(r, 365, "bugblock"), "\"kind\""), 0);
    // Blinking, the stage's one type, starts on the fifteenth armed tick.
    ASSERT_EQ(pressed, 342) << "the dumps below assume the press on tick 342";
    EXPECT_EQ(count(dumpOf(r, 355, "dirt"), "\"opacity\":0,"), 0);
    EXPECT_GT(count(dumpOf(r, 356, "dirt"), "\"opacity\":0,"), 10);
}

}  // namespace
}  // namespace bs::testing
