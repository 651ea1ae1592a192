// "깜빡임 줄이기": with it on, what the bugs do to opacities and tints reaches the
// screen at most three times a second, and the play stays exactly as it is.
#include <map>
#include <sstream>
#include <tuple>

#include "bugs/bug_schedule.h"
#include "core/stage_controller.h"
#include "shell/settings_store.h"
#include "support/sim_run.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

// A small room the camera sees whole, so that nothing falls asleep: ground, a
// pool, a ladder and a stone, the hero standing still. Nothing in it that the play
// takes away or changes by itself within the six seconds watched: a monster dies
// among the hopping blocks, a heart is picked up, lava hurts (and the hearts in the
// corner change), and after a while the ground under the hero turns to water.
const std::vector<std::string> kRoom = {
    "###############",  "#...........###",  "#.......H...#.#", "#.......H...###",
    "#.......H......#", "#....@o........#", "#~~~~##########", "###############",
};

class SoftFlashing : public StageFixture {
protected:
    // Builds the room in the endless series with every bug type on but the
    // wandering controls (they change no opacity or tint, they take the fixed
    // controls away), armed so that the next tick is a working one.
    void armedRoom(bool soft) {
        state().flashsoft = soft ? 1 : 0;
        state().mode = MODE_BUG2;
        state().stage = 1;
        withController = true;
        build(kRoom);
        BugTypes all{};
        for (int t = 1; t <= kBugTypes; ++t) all[t] = t == 9 ? 0 : 1;
        int delay = 0;
        readyBugs(state(), delay, all, g().sprites());
        state().bug = 1;
        as<StageController>(*scene().all("sys").front()).delay = 1;
    }

    // What the player sees of the sprites' opacities and tints in the last frame:
    // how many are drawn of each look (a sprite at opacity 0 shows nothing).
    using Looks = std::map<std::tuple<int, int, int, double>, int>;
    Looks drawnLooks() const {
        Looks seen;
        for (const RecordingCanvas::Look& l : canvas.looks)
            if (l.alpha > 0) ++seen[{l.tint.r, l.tint.g, l.tint.b, l.alpha}];
        return seen;
    }

    // Plays `ticks` ticks and gives the most frames in any second (60 ticks in a
    // row) whose looks differ from the frame before.
    int mostChangesInASecond(int ticks) {
        std::vector<int> changedAt;
        tick();
        Looks before = drawnLooks();
        for (int t = 1; t < ticks; ++t) {
            tick();
            Looks now = drawnLooks();
            if (now != before) changedAt.push_back(t);
            before = std::move(now);
        }
        int most = 0;
        for (size_t i = 0; i < changedAt.size(); ++i) {
            size_t j = i;
            while (j < changedAt.size() && changedAt[j] < changedAt[i] + kTicksPerSecond) ++j;
            most = std::max(most, static_cast<int>(j - i));
        }
        return most;
    }
};

TEST_F(SoftFlashing, AnArmedStageFlashesOnTheScreenAtMostThreeTimesASecond) {
    armedRoom(true);
    EXPECT_LE(mostChangesInASecond(360), 3);
}

TEST_F(SoftFlashing, WithoutItTheSameStageFlashesEveryFewTicks) {
    // The count above sees the flashing: left as made, the room changes its looks
    // in nearly every frame.
    armedRoom(false);
    EXPECT_GT(mostChangesInASecond(360), 40);
}

// Every entity's place, look and play fields after each tick, as one text.
std::string playOf(bool soft) {
    TempDir dir;
    App app;
    std::string error;
    if (!openTestGame(app, dir.path(), &error)) return error;
    BugstageGame& g = app.game();
    g.state.flashsoft = soft ? 1 : 0;
    g.state.mode = MODE_BUG2;
    g.state.stage = 2701;  // from here on every bug type is on
    g.state.load = 2701;
    if (!g.start("r_nb1")) return "no stage";
    RecordingCanvas canvas;
    std::ostringstream play;
    for (int t = 0; t < 600; ++t) {
        RawInput in;
        // Right along the floor onto the switch, jumping now and then.
        in.key[static_cast<int>(Key::D)] = true;
        in.key[static_cast<int>(Key::Space)] = t % 90 < 10;
        g.tick(in, canvas);
        play << g.state.bug << ' ' << g.state.hp << ':';
        for (const Entity* e : g.scene().everyEntity())
            play << e->kindName() << ' ' << e->x() << ' ' << e->y() << ' ' << e->sprite() << ' '
                 << e->xscale() << ' ' << e->alpha << ' ' << int(e->tint.r) << ' ' << int(e->tint.g)
                 << ' ' << int(e->tint.b) << ';';
        play << '\n';
    }
    return play.str();
}

TEST(SoftFlashingPlay, TheSameInputGivesTheSameRunWithItOnOrOff) {
    const std::string off = playOf(false);
    ASSERT_NE(off.find("\n1 "), std::string::npos) << "the bugs were never armed";
    EXPECT_TRUE(off == playOf(true)) << "the play differs";
}

TEST(SoftFlashingPlay, TheRunnerPlaysTheSameWithTheStoredSettingOnOrOff) {
    TempDir off, on;
    writeFile(on, "save1.ini", "[save1]\nglobal.flashsoft=1\n");
    // The joystick held right, with a tap of the jump button up onto the low
    // terrace and another out of the ditch on the way to the switch.
    const std::string input =
        writeFile(off, "in",
                  "1 touch:0:240:560\n"
                  "27 touch:0:240:560 touch:1:1120:610\n28 touch:0:240:560\n"
                  "106 touch:0:240:560 touch:1:1120:610\n107 touch:0:240:560\n");
    const std::string args =
        " --scene r_nb1 --ticks 400 --trace --dump wall@300 --dump grass@340 --dump water@380 "
        "--input " +
        input;
    const SimRun a = runSim("--data " + off.path() + args);
    const SimRun b = runSim("--data " + on.path() + args);
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_NE(a.tick(400).find("\"bug\":1"), std::string::npos) << "the bugs were never armed";
    EXPECT_TRUE(a.lines == b.lines) << "the runs differ";
}

}  // namespace
}  // namespace bs::testing
