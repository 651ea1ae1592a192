// The bug engine and its arming: the schedule, the switch, the checkpoint
// restart, and what each of the ten types does to a small running stage.
#include <algorithm>
#include <map>
#include <set>

#include "bugs/bug_schedule.h"
#include "core/controls.h"
#include "core/stage_controller.h"
#include "platform/sound/silent_audio.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

// Beyond the shared fixture's characters: the switch, bug blocks, spinning and
// pulsing spikes, shuttle platforms, checkpoint popups and puffs.
const std::map<char, std::string>& bugLegend() {
    static const std::map<char, std::string> legend = {
        {'b', "bugbutton"}, {'X', "bugblock"}, {'*', "gasi4"}, {'A', "gasi3"},
        {'=', "moveLR"},    {'I', "moveUD"},   {'p', "save2"}, {'e', "effect"}};
    return legend;
}

class Bugs : public StageFixture {
protected:
    // Builds the rows in the endless bug series at `stage`, whose schedule
    // decides the types, with the stage controller made last.
    void buildAt(int stage, std::vector<std::string> map, int mode = MODE_BUG2) {
        gs().mode = mode;
        gs().stage = stage;
        rows = std::move(map);
        g().setSceneBuilder([this](const std::string& name, Scene& s) {
            if (name != "fixture") return buildScene(g(), name, s);
            s.setSize(32.0 * rows[0].size(), 32.0 * rows.size());
            s.camera = {0, 0, 480, 270};
            double hx = -1, hy = -1;
            for (size_t r = 0; r < rows.size(); ++r) {
                for (size_t c = 0; c < rows[r].size(); ++c) {
                    const char ch = rows[r][c];
                    const double x = 32.0 * c + 16, y = 32.0 * r + 16;
                    if (ch == '@' || ch == 'w' || ch == 'l') hx = x, hy = y;
                    for (const auto* legend : {&fixtureLegend(), &bugLegend()}) {
                        if (auto it = legend->find(ch); it != legend->end()) {
                            EXPECT_NE(s.create(it->second, x, y), nullptr) << it->second;
                        }
                    }
                    if (ch == 'O') s.create("stone", x, y);
                }
            }
            if (hx >= 0) s.create(heroKind, hx, hy);
            s.create("sys", 0, 0);
            return true;
        });
        ASSERT_TRUE(g().start("fixture"));
    }

    StageController& controller() { return as<StageController>(*scene().all("sys").front()); }
    SilentAudio& audio() { return dynamic_cast<SilentAudio&>(g().audio()); }

    // Arms the bugs so that the next tick is a working one.
    void armNow() {
        gs().bug = 1;
        controller().delay = 1;
    }
    // Only these types on (the sprite pool follows, as at a stage start).
    void onlyTypes(std::initializer_list<int> types) {
        BugTypes on{};
        for (int t : types) on[t] = 1;
        int delay = 0;
        readyBugs(gs(), delay, on, g().sprites());
    }

    std::vector<Entity*> allOf(const char* kind) { return scene().all(kind); }
    int spriteOf(const char* name) { return g().sprites().numberOf(name); }
};

TEST(BugSchedule, TypesFollowTheStageNumber) {
    struct Case {
        int stage;
        std::set<int> on;
    };
    const Case cases[] = {
        {1, {1}},      {2, {2}},       {10, {10}},       {11, {1}},
        {30, {10}},    {31, {2}},      {61, {3}},        {300, {9}},
        {301, {1, 2}}, {330, {10, 1}}, {601, {1, 2, 3}}, {2701, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
    for (const Case& c : cases) {
        const BugTypes on = bugTypesOfStage(c.stage);
        std::set<int> got;
        for (int t = 1; t <= kBugTypes; ++t)
            if (on[t]) got.insert(t);
        EXPECT_EQ(got, c.on) << "stage " << c.stage;
        EXPECT_EQ(on[0], 0);
    }
}

TEST_F(Bugs, OnlySwappingStagesHoldASpritePoolOfTheFirstTwoHundred) {
    for (int stage : {1, 2, 3, 4}) {
        buildAt(stage, {"....", ".@..", "####"});
        const bool swaps = stage == 2 || stage == 3;
        EXPECT_EQ(gs().sprlist.empty(), !swaps) << stage;
        if (!swaps) continue;
        EXPECT_TRUE(std::is_sorted(gs().sprlist.begin(), gs().sprlist.end()));
        EXPECT_EQ(gs().sprlist.front(), 0);
        EXPECT_EQ(static_cast<int>(gs().sprlist.size()), std::min(200, g().sprites().size()));
    }
}

TEST_F(Bugs, OutsideTheEndlessSeriesTheSwitchAndBlocksAreGone) {
    for (int mode : {MODE_NORMAL, MODE_NORMAL2, MODE_BUG2}) {
        buildAt(1, {".........", ".@..b..X.", "#########"}, mode);
        const int kept = mode == MODE_BUG2 ? 1 : 0;
        EXPECT_EQ(scene().count("bugbutton"), kept) << mode;
        EXPECT_EQ(scene().count("bugblock"), kept) << mode;
        for (int i = 0; i < 30; ++i) tick(keys({Key::D}));
        EXPECT_EQ(gs().bug, kept) << mode;
        EXPECT_EQ(gs().bugtype[1], kept) << mode;
    }
}

TEST_F(Bugs, SteppingOnTheSwitchArmsTheBugsAfterItsDelay) {
    // Stage 7 has only the invisible hero, which acts every working tick.
    buildAt(7, {"..........", ".@..b..X..", "##########"});
    ASSERT_EQ(scene().count("bugblock"), 1);
    const int bgm = gs().bgm;
    sounds.clear();
    for (int i = 1; i <= 60 && gs().bug == 0; ++i) tick(keys({Key::D}));
    ASSERT_EQ(gs().bug, 1);
    Entity* sw = first("bugbutton");
    EXPECT_EQ(sw->sprite(), spriteOf("bug") + 1);
    EXPECT_EQ(gs().bug2, 89);  // the banner's first frame is drawn at 89/90
    EXPECT_TRUE(std::count(canvas.texts.begin(), canvas.texts.end(), "버그가 가동됩니다!!") > 0);
    EXPECT_EQ(gs().pausebgm, 1);
    EXPECT_TRUE(audio().isPaused(bgm));
    EXPECT_TRUE(played("bug"));
    EXPECT_EQ(scene().count("bugblock"), 0);
    // The press tick counts as the first armed tick; the bugs act on the fifteenth.
    for (int i = 1; i <= 13; ++i) {
        tick();
        EXPECT_EQ(hero()->alpha, 1) << "armed tick " << i + 1;
    }
    tick();
    EXPECT_EQ(hero()->alpha, 0);
    // The music comes back when the alarm has ended.
    for (int i = 0; i < 600 && gs().pausebgm == 1; ++i) tick();
    EXPECT_EQ(gs().pausebgm, 0);
    EXPECT_FALSE(audio().isPlaying("bug"));
    EXPECT_FALSE(audio().isPaused(bgm));
    EXPECT_TRUE(audio().isPlaying(bgm));
}

TEST_F(Bugs, ASecondSwitchPressedLaterRepeatsThePress) {
    buildAt(1, {"..............", ".@..b.....b.X.", "##############"});
    for (int i = 0; i < 60 && gs().bug == 0; ++i) tick(keys({Key::D}));
    ASSERT_EQ(gs().bug, 1);
    // A block put back after the first press stands until the second.
    scene().create("bugblock", 32 * 12 + 16, 48);
    for (int i = 0; i < 200 && gs().pausebgm == 1; ++i) tick();
    ASSERT_EQ(gs().pausebgm, 0);
    sounds.clear();
    for (int i = 0; i < 60 && gs().pausebgm == 0; ++i) tick(keys({Key::D}));
    EXPECT_EQ(gs().pausebgm, 1);
    EXPECT_EQ(gs().bug2, 89);
    EXPECT_TRUE(played("bug"));
    EXPECT_EQ(scene().count("bugblock"), 0);
    for (Entity* sw : allOf("bugbutton")) EXPECT_EQ(sw->sprite(), spriteOf("bug") + 1);
}

TEST_F(Bugs, ACheckpointRestartIsArmedOnlyIfTakenWhileArmed) {
    struct Case {
        const char* why;
        std::string row;
        int armed;
    };
    const Case cases[] = {{"checkpoint after the switch", ".@.b...S....", 1},
                          {"checkpoint before the switch", ".@.S...b....", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        gs().savezone = 0;
        gs().bug = 0;
        const std::vector<std::string> map = {"............", c.row, "############"};
        buildAt(7, map);
        for (int i = 0; i < 60 && gs().savezone == 0; ++i) tick(keys({Key::D}));
        ASSERT_EQ(gs().savezone, 1);
        for (int i = 0; i < 200 && gs().pausebgm == 1; ++i) tick();
        buildAt(7, map);  // the stage rebuilt after a death
        EXPECT_EQ(gs().bug, c.armed);
        EXPECT_EQ(gs().bug2, c.armed ? 90 : 0);
        EXPECT_EQ(gs().pausebgm, 0);
        EXPECT_FALSE(audio().isPaused(gs().bgm));
        EXPECT_EQ(first("bugbutton")->sprite(), spriteOf("bug"));  // unpressed again
        ticks(14);
        EXPECT_EQ(hero()->alpha, 1);
        tick();
        EXPECT_EQ(hero()->alpha, c.armed ? 0 : 1);
    }
}

TEST_F(Bugs, OnSlowTicksNoTypeActsAndNoCountdownMoves) {
    struct Case {
        double fps;
        bool acts;
    };
    for (const Case& c : {Case{40, false}, Case{41, true}, Case{20, false}}) {
        buildAt(1, {"..........", ".@........", "##########"});
        armNow();
        g().setRealFps(c.fps);
        g().tick({}, canvas);
        const std::vector<Entity*> dirt = allOf("dirt");
        const bool blinked =
            std::any_of(dirt.begin(), dirt.end(), [](Entity* e) { return e->alpha == 0; });
        EXPECT_EQ(blinked, c.acts) << c.fps;
        EXPECT_EQ(gs().bugtype1delay, c.acts ? 7 : 0) << c.fps;
        EXPECT_LE(controller().delay, 0);  // the start delay runs down all the same
    }
}

}  // namespace
}  // namespace bs::testing
