// Steady play asks the heap next to nothing: a stage standing still, drawn every
// tick as a window draws it, allocates less than once in ten ticks, and so does
// play that moves: monsters, fire, stones, moving platforms, traps, the bugs. The
// rules run every tick go through lists the scene keeps or lends instead of fresh
// ones, and a piece made takes the memory of one that went. (This test binary
// counts every allocation, so it stands on its own.)
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>

#include "core/stage_layout.h"
#include "shell/input_script.h"
#include "support/stage_fixture.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// The replacements below are one matched pair, malloc for new and free for
// delete; the compiler cannot see that across them and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace bs::testing {
namespace {

// Takes every drawing call as a window's canvas does and keeps none of them.
class NullCanvas : public BlankCanvas {
public:
    double textWidth(std::string_view s, FontRole) override { return 8.0 * s.size(); }
};

TEST_F(StageFixture, AStageStandingStillAllocatesLessThanOnceInTenTicks) {
    withController = true;
    origin = {8, 8};
    build({"..............................", "....@.........................",
           "..............................", "##############################"});
    NullCanvas window;
    // A first while, for the index's cells to see what stands and drifts round them.
    for (int i = 0; i < 120; ++i) g().tick(RawInput{}, window);
    const long before = allocations.load();
    for (int i = 0; i < 300; ++i) g().tick(RawInput{}, window);
    const long during = allocations.load() - before;
    EXPECT_LT(during, 30) << during << " allocations in 300 ticks";
}

// A hero pacing to and fro over the same ground, a jump each way: from the second
// round on it walks where it has walked, among monsters and pieces that move.
std::string pacing(int rounds) {
    std::string script;
    for (int r = 0; r < rounds; ++r) {
        const int t = 120 * r;
        for (auto [at, keys] : {std::pair{1, "d"},
                                {20, "d space"},
                                {21, "d"},
                                {61, "a"},
                                {80, "a space"},
                                {81, "a"}}) {
            script += std::to_string(t + at) + " " + keys + "\n";
        }
    }
    return script;
}

struct MovingPlay {
    const char* what;
    // A built-in stage, or a layout of the test's own under tests/steady/ (played
    // as a normal stage) when `layout` is set.
    const char* scene;
    const char* layout;
    int mode, stage;
    // The bug types armed (bit n for type n); none leaves the stage as it is.
    unsigned bugs;
    // The stage's recorded clear (tests/replays) as the input; else the hero paces.
    bool replay;
    // Allocations allowed in the measured ticks, the pieces made included.
    long bound;
    // Pieces that must be made in the measured ticks, for the play to be what the
    // case says (a stomp makes a puff and the stomped one's body).
    long made;
};

void PrintTo(const MovingPlay& c, std::ostream* os) {
    *os << c.what;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Counts what `ticks` more ticks ask of the heap, leaving out what the test itself
// asks for (taking the sounds' names, as the runner does).
long allocationsOver(BugstageGame& g, const InputScript& input, long* t, long ticks) {
    NullCanvas window;
    const long before = allocations.load();
    for (const long end = *t + ticks; *t < end; ++*t) {
        g.tick(input.at(*t), window);
        const long a = allocations.load();
        g.audio().takeStarted();
        allocations.store(a);
    }
    return allocations.load() - before;
}

// A sanitized build gives every piece made a block of its own: each asks once.
long forOwnBlocks(long piecesMade) {
    return Entity::kKeepsBlocks ? 0 : piecesMade;
}

class SteadyPlayTest : public ::testing::TestWithParam<MovingPlay> {};

TEST_P(SteadyPlayTest, AsksTheHeapNextToNothing) {
    const MovingPlay& c = GetParam();
    const TempDir folder("steady-play");
    App app;
    std::string error;
    ASSERT_TRUE(app.open({.contentDir = BUGSTAGE_CONTENT_DIR,
                          .storageDir = folder.path(),
                          .seed = 1,
                          .audioDevice = false},
                         &error))
        << error;
    BugstageGame& g = app.game();
    g.state.mode = c.mode;
    g.state.stage = g.state.load = c.stage;
    g.state.hp = 2;
    g.state.grav = 2;
    if (c.layout) {
        StageLayout layout;
        ASSERT_TRUE(loadStageLayoutFile(
            BUGSTAGE_CONTENT_DIR, std::string(BUGSTAGE_SOURCE_DIR "/tests/steady/") + c.layout,
            g.kinds(), &layout, &error))
            << error;
        g.setSceneBuilder([&g, layout](const std::string& name, Scene& sc) {
            if (name != "layout") return buildScene(g, name, sc);
            buildStageFrom(g, layout, sc);
            return true;
        });
    }
    ASSERT_TRUE(app.start(c.layout ? "layout" : c.scene));
    if (c.layout) g.state.hp = 1000;  // the beetles hit; the hero stays to be hit again
    if (c.bugs) {
        g.state.bug = 1;  // as if the switch had just been pressed
        for (int t = 1; t <= kBugTypes; ++t) g.state.bugtype[t] = (c.bugs >> t) & 1;
    }
    InputScript input;
    const std::string script =
        c.replay ? readFile(std::string(BUGSTAGE_SOURCE_DIR "/tests/replays/") + c.scene + ".input")
                 : pacing(6);
    ASSERT_TRUE(input.parse(script, &error)) << error;
    long t = 1;
    allocationsOver(g, input, &t, 240);  // a first while, for the lists to grow to fit
    const uint64_t serialBefore = g.lastSerial();
    const EntityRef hero = g.scene().all(g.kindIds.hero).front()->ref();
    constexpr long kMeasured = 360;
    const long during = allocationsOver(g, input, &t, kMeasured);
    const long made = static_cast<long>(g.lastSerial() - serialBefore);
    // The same hero on the same stage: no fall or fall-back was measured.
    EXPECT_GE(made, c.made) << c.what << ": the play measured is not the one meant";
    ASSERT_NE(g.scene().find(hero), nullptr)
        << "the hero left the stage: nothing steady was measured";
    EXPECT_LE(during - forOwnBlocks(made), c.bound)
        << c.what << ": " << during << " allocations in " << kMeasured << " ticks, " << made
        << " pieces made";
}

constexpr unsigned kAllBugs = 0x7fe;  // types 1 to 10
// All but the water swaps and the afterimages, which make new pieces.
constexpr unsigned kBugsThatMakeNothing = kAllBugs & ~(1u << 5 | 1u << 7);

const MovingPlay kMovingPlay[] = {
    // The run's first stomps fall in the measured ticks: the puff and the body
    // each take a block of a size nothing gave back yet (two allocations, one
    // more to spare), and every list they join, and the sounds', has its room
    // from the start. The stage is the test's own, so that where a stage's
    // designer puts a beetle changes nothing here.
    {"the first ground of a normal stage, beetles stomped", "beetle_field", "beetle-field.stage",
     MODE_NORMAL, 1, 0, false, 3, 2},
    // The replay walks into the stage: clouds come and go, the hero grows 4 times
    // over and the camera with it, and a few lists grow to fit.
    {"a trap stage played through, traps going off", "r_b4", nullptr, MODE_BUG, 4, 0, true, 40, 0},
    // The rainbow swells every piece, which so comes to cover more cells.
    {"the bugs that only move and tint", "r_nb19", nullptr, MODE_BUG2, 2719, kBugsThatMakeNothing,
     false, 15, 0},
    // The swaps make 700 pieces in the while, a few hundred at a time: the kept
    // lists (and the kept blocks, in a test run alone) grow to fit them.
    {"every bug, the swaps making new pieces", "r_nb19", nullptr, MODE_BUG2, 2719, kAllBugs, false,
     120, 0},
};

INSTANTIATE_TEST_SUITE_P(MovingPlay, SteadyPlayTest, ::testing::ValuesIn(kMovingPlay),
                         [](const auto& info) {
                             return std::string(info.param.scene) + "_" +
                                    std::to_string(info.index);
                         });

// Every kind of monster walking, hopping, swimming and flying round a hero pacing
// among them, stones and both moving platforms: what they ask the scene every tick
// comes in lent lists, and the puffs of the stomped take the memory of the ones
// before them.
TEST_F(StageFixture, MonstersStonesAndPlatformsRoundAPacingHeroAskTheHeapNothing) {
    withController = true;
    origin = {8, 8};
    // Walled in, so that the knocks never throw the hero off the stage.
    build({"#..................................#", "#..................................#",
           "#..................................#", "#.........9.............9..........#",
           "#..................................#", "#...@...1...2...3...4...6...7....o.#",
           "####################~~~~~###########", "####################~~q~~###########",
           "####################################"});
    Entity* across = scene().create("moveLR", origin.x + 32 * 12 + 16, origin.y + 32 * 3 + 16);
    Entity* upAndDown = scene().create("moveUD", origin.x + 32 * 28 + 16, origin.y + 32 * 2 + 16);
    ASSERT_NE(across, nullptr);
    ASSERT_NE(upAndDown, nullptr);
    state().hp = 1000;  // the monsters hit; the hero stays to be hit again
    InputScript input;
    std::string error;
    ASSERT_TRUE(input.parse(pacing(6), &error)) << error;
    long t = 1;
    allocationsOver(g(), input, &t, 240);
    const EntityRef heroBefore = hero()->ref();
    const Vec platformWas{across->x(), upAndDown->y()};
    const uint64_t serialBefore = g().lastSerial();
    const long during = allocationsOver(g(), input, &t, 360);
    const long made = static_cast<long>(g().lastSerial() - serialBefore);
    ASSERT_NE(scene().find(heroBefore), nullptr)
        << "the hero left the stage: nothing steady was measured";
    EXPECT_NE(across->x(), platformWas.x);
    EXPECT_NE(upAndDown->y(), platformWas.y);
    EXPECT_GE(scene().count(g().kindIds.mob), 6) << "the monsters should still be about";
    EXPECT_LE(during - forOwnBlocks(made), 5)
        << during << " allocations in 360 ticks, " << made << " pieces made";
}

// A fire-breather sends fireballs at a hero within reach every ninety ticks, a
// monster walks to and fro beyond it, a stone stands by: each fireball and the
// puff it leaves take the memory of the ones before them.
TEST_F(StageFixture, FireAndWalkingMonstersAskTheHeapNothing) {
    withController = true;
    origin = {8, 8};
    // The hero stands against a wall, which stops the fireballs' knocks.
    build({"#..................................#", "#..................................#",
           "#.@......8.......1.......o.........#", "####################################"});
    state().hp = 1000;  // the fireballs hit; the hero stays to be hit again
    InputScript input;  // nothing held
    long t = 1;
    allocationsOver(g(), input, &t, 240);
    const uint64_t serialBefore = g().lastSerial();
    const EntityRef heroBefore = hero()->ref();
    const long during = allocationsOver(g(), input, &t, 360);
    const long made = static_cast<long>(g().lastSerial() - serialBefore);
    ASSERT_NE(scene().find(heroBefore), nullptr)
        << "the hero left the stage: nothing steady was measured";
    EXPECT_GE(made, 3) << "the fire-breather never fired";
    EXPECT_LE(during - forOwnBlocks(made), 5)
        << during << " allocations, " << made << " pieces made";
}

}  // namespace
}  // namespace bs::testing
