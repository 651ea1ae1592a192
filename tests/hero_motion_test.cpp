// The hero's motion: running by stick angle, jumps, strokes, ladders, walls,
// stones, knock-back and the ends of life, on small stages of a few cells.
#include <cmath>

#include "core/stage_extras.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

using HeroMotion = StageFixture;

const std::vector<std::string> kFlat = {
    "...............",
    "...............",
    "......@........",
    "###############",
};

TEST(RunSpeedLaw, TableOfLeans) {
    struct Case {
        double lean, speed;
    };
    const Case cases[] = {{0, 7},    {46.5, 7}, {46.6, 6}, {61.2, 6}, {61.3, 5},
                          {69.6, 4}, {75.6, 4}, {75.7, 3}, {80.6, 2}, {84.7, 2},
                          {84.8, 1}, {88.3, 1}, {88.4, 0}, {90, 0}};
    for (const Case& c : cases) EXPECT_EQ(runSpeed(7, c.lean), c.speed) << "lean " << c.lean;
}

TEST_F(HeroMotion, StickAngleSetsRunSpeedAndFacing) {
    struct Case {
        double degrees, hsp;
        bool facesLeft;
    };
    const Case cases[] = {{45, 7, false}, {60, 6, false},  {85, 1, false},  {90, 0, false},
                          {270, 0, true}, {180, -7, true}, {135, -7, true}, {0, 7, false}};
    for (const Case& c : cases) {
        build(kFlat);
        ticks(3);  // settle on the ground; the joystick takes its place
        tick(touches({stickAt(0, c.degrees)}));
        EXPECT_EQ(hero()->hsp, c.hsp) << c.degrees;
        EXPECT_EQ(hero()->facingLeft(), c.facesLeft) << c.degrees;
    }
}

TEST_F(HeroMotion, KeysSteerAndALaterKeyWins) {
    build(kFlat);
    ticks(3);
    tick(keys({Key::A}));
    EXPECT_EQ(hero()->hsp, -7);
    tick(keys({Key::A, Key::W}));  // W comes after A: straight up
    EXPECT_EQ(hero()->hsp, 0);
    EXPECT_EQ(hero()->direction, 90);
    tick(keys({Key::D}));
    EXPECT_EQ(hero()->hsp, 7);
    tick();
    EXPECT_EQ(hero()->hsp, 0);
    EXPECT_EQ(hero()->direction, 0);  // kept after the stick is let go
}

TEST_F(HeroMotion, JumpUnderGravityAndAJumpInMidAirIsLost) {
    build(kFlat);
    ticks(5);
    ASSERT_EQ(hero()->landing, 1);
    const double ground = hero()->y();
    sounds.clear();
    tick(keys({Key::Space}));
    EXPECT_EQ(hero()->vsp, -20);
    EXPECT_DOUBLE_EQ(hero()->y(), ground - 20);
    EXPECT_TRUE(played("jump"));
    tick();
    EXPECT_EQ(hero()->vsp, -18);
    tick(keys({Key::Space}));  // in mid-air: consumed, nothing happens
    EXPECT_EQ(hero()->vsp, -16);
    EXPECT_EQ(hero()->jumping, 0);
    ticks(30);
    EXPECT_DOUBLE_EQ(hero()->y(), ground);  // landed flush again
}

TEST_F(HeroMotion, JumpDuringKnockBackWaitsUntilItEnds) {
    build(kFlat);
    ticks(5);
    hero()->damaged = 3;
    hero()->damaged2 = 3;
    tick(keys({Key::Space}));
    EXPECT_EQ(hero()->jumping, 1);
    EXPECT_EQ(hero()->vsp, 0);
    ticks(2);
    EXPECT_EQ(hero()->jumping, 1);
    EXPECT_EQ(hero()->damaged, 0);
    tick();  // knock-back over: the carried jump goes off
    EXPECT_EQ(hero()->jumping, 0);
    EXPECT_EQ(hero()->vsp, -20);
}

const std::vector<std::string> kPool = {
    "...........", "#.........#", "#~~~~~~~~~#", "#~~~~a~~~~#", "#~~~~~~~~~#", "###########",
};

TEST_F(HeroMotion, StrokesInALiquidAndSlowSinking) {
    build(kPool);
    sounds.clear();
    tick();
    EXPECT_EQ(hero()->inwater, 1);
    EXPECT_TRUE(played("water"));
    double deepest = 0;
    for (int i = 0; i < 200 && hero()->landing == 0; ++i) {
        tick();
        deepest = std::max(deepest, hero()->vsp);
    }
    EXPECT_LE(deepest, 2.5);
    ASSERT_EQ(hero()->landing, 1);  // on the pool's floor
    sounds.clear();
    tick(keys({Key::Space}));  // a stroke even on the ground, and silent
    EXPECT_NEAR(hero()->vsp, -20.0 / 9, 1e-12);
    EXPECT_FALSE(played("jump"));
}

// The walls' left edges (x 288) lie inside an index cell, not on a cell line: an
// edge on the line would keep the wall out of the cells the hero's box is looked
// up in, so a box test that wrongly counted touching edges could not show.
TEST_F(HeroMotion, WallStopsFlushOutOfLiquidAndTestsTheFullStepInIt) {
    build({"...........", "...@.....#.", "###########"});
    ticks(3);
    Entity* wall = scene().firstAtPoint(9 * 32 + 16, 48, g().kindIds.wall);
    ASSERT_NE(wall, nullptr);
    for (int i = 0; i < 40; ++i) tick(keys({Key::D}));
    EXPECT_DOUBLE_EQ(hero()->box().right, wall->box().left);

    // In a liquid the hero moves 3.5 a tick but stops in the tick in which the full
    // step of 7 would reach the wall, then approaches it pixel by pixel: it ends
    // less than a pixel short (flush when the gap left was whole), never inside.
    build({"...........", "~~~a~~~~~#~", "###########"});
    ticks(3);
    wall = scene().firstAtPoint(9 * 32 + 16, 48, g().kindIds.wall);
    int stoppedAt = 0;
    double gapBefore = 0;
    for (int t = 1; t <= 60 && !stoppedAt; ++t) {
        gapBefore = wall->box().left - hero()->box().right;
        tick(keys({Key::D}));
        if (hero()->hsp == 0)
            stoppedAt = t;
        else
            EXPECT_EQ(hero()->hsp, 3.5);
    }
    ASSERT_GT(stoppedAt, 0);
    EXPECT_LT(gapBefore, 7);
    EXPECT_GE(gapBefore, 3.5);  // a half step would still have fitted
    const double gap = wall->box().left - hero()->box().right;
    EXPECT_GE(gap, 0);
    EXPECT_LT(gap, 1);
}

const std::vector<std::string> kLadder = {
    "..........", "....H#....", "....H.....", "...@H.....", "##########",
};

TEST_F(HeroMotion, LadderClimbsAlongTheNearerAxisAndRefusesWalls) {
    build(kLadder);
    ticks(3);
    tick(keys({Key::D}));  // walk onto the ladder
    for (int i = 0; i < 10 && !scene().meets(*hero(), 0, 0, g().kindIds.ladder); ++i)
        tick(keys({Key::D}));
    ASSERT_TRUE(scene().meets(*hero(), 0, 0, g().kindIds.ladder));
    const double x0 = hero()->x(), y0 = hero()->y();
    tick(touches({stickAt(0, 80)}));  // nearly straight up: climbs up by exactly 7
    EXPECT_DOUBLE_EQ(hero()->x(), x0);
    EXPECT_DOUBLE_EQ(hero()->y(), y0 - 7);
    EXPECT_EQ(hero()->direction, 90);
    for (int i = 0; i < 30; ++i) tick();  // no falling, no sliding on a ladder
    EXPECT_DOUBLE_EQ(hero()->y(), y0 - 7);
    for (int i = 0; i < 30; ++i) tick(keys({Key::W}));
    // The block over the ladder's right stops a move right into it outright.
    const double xs = hero()->x(), ys = hero()->y();
    if (scene().meets(*hero(), 7, 0, g().kindIds.wall)) {
        tick(keys({Key::D}));
        EXPECT_DOUBLE_EQ(hero()->x(), xs);
        EXPECT_DOUBLE_EQ(hero()->y(), ys);
    }
}

TEST_F(HeroMotion, StonePushSpeeds) {
    struct Case {
        std::vector<std::string> map;
        double angle;    // stick direction
        double perTick;  // how far the stone creeps each tick
    };
    const Case cases[] = {
        {{"..........", ".@o.......", "##########"}, 0, 1},
        {{"..........", ".@o.......", "##########"}, 82, 0},  // |hsp| 2: stays
        {{"..........", "~aO~~~~~~~", "##########"}, 0, 0.5},
    };
    for (const Case& c : cases) {
        build(c.map);
        ticks(4);
        Entity* stone = first("stone");
        ASSERT_NE(stone, nullptr);
        for (int i = 0; i < 8; ++i) tick(touches({stickAt(0, c.angle)}));  // reach it
        const double before = stone->x();
        sounds.clear();
        ticks(4, touches({stickAt(0, c.angle)}));
        EXPECT_DOUBLE_EQ(stone->x() - before, 4 * c.perTick) << c.angle;
        EXPECT_TRUE(played("stone"));
    }
}

TEST_F(HeroMotion, FallingOutLeavesNothingLosingTheLastHeartLeavesABody) {
    build({"......", "..@...", "......", "......"});
    sounds.clear();
    for (int i = 0; i < 30 && hero(); ++i) tick();
    EXPECT_EQ(hero(), nullptr);
    EXPECT_EQ(state().dead, 1);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(scene().count("hero_dead"), 0);
    EXPECT_EQ(scene().count("button"), 0);

    build(kFlat);
    tick();
    state().hp = 0;
    sounds.clear();
    tick();
    EXPECT_EQ(hero(), nullptr);
    EXPECT_EQ(scene().count("hero_dead"), 1);
    EXPECT_EQ(scene().count("effect"), 1);
    EXPECT_TRUE(played("dead"));
    const double y0 = first("hero_dead")->y();
    ticks(3);
    EXPECT_GE(first("hero_dead")->y(), y0);  // the body falls (or rests on the floor)
}

TEST_F(HeroMotion, RedFlashAndKnockBackTimers) {
    build(kFlat);
    ticks(3);
    hero()->damaged = 10;
    hero()->damaged2 = 30;
    hero()->flashRed();
    int white = 0, free = 0, safe = 0;
    for (int t = 1; t <= 40; ++t) {
        tick();
        if (!white && hero()->g == 255) white = t;
        if (!free && hero()->damaged == 0) free = t;
        if (!safe && hero()->damaged2 == 0) safe = t;
    }
    EXPECT_EQ(white, 7);
    EXPECT_EQ(free, 10);
    EXPECT_EQ(safe, 30);
}

// ---- speed limits, knock-back and the stage's bounds ------------------------

// One tick of gravity from a given vertical speed. In the open air a fall is
// capped at 60 a tick; in a liquid the hero sinks at most 2.5 a tick and rises at
// most a ninth of the jump strength (2.22).
TEST_F(HeroMotion, FallSinkAndRiseSpeedsAreCapped) {
    const std::vector<std::string> air = {"...", ".@.", "...", "...", "...", "...", "...", "###"};
    const std::vector<std::string> pool = {"#...#", "#~~~#", "#~a~#", "#~~~#", "#~~~#", "#####"};
    struct Case {
        const std::vector<std::string>& map;
        double before, after;
    };
    const Case cases[] = {
        {air, 40, 42},   {air, 58, 60},       {air, 59, 60},          {air, 60, 60},
        {air, -20, -18}, {pool, 1, 1.05},     {pool, 2.45, 2.5},      {pool, 2.5, 2.5},
        {pool, 5, 2.5},  {pool, -2.2, -2.15}, {pool, -10, -20.0 / 9},
    };
    for (const Case& c : cases) {
        build(c.map);
        hero()->vsp = c.before;
        tick();
        EXPECT_DOUBLE_EQ(hero()->vsp, c.after) << (&c.map == &air ? "air " : "pool ") << c.before;
    }
}

// The fallen hero's body falls under the same cap of 60 in the air; in a liquid its
// speed is capped at 2.5 before the liquid's pull is added, so it sinks at 2.55.
TEST_F(HeroMotion, TheBodysFallIsCappedToo) {
    const std::vector<std::string> air = {"...", "...", "...", "...", "...", "...", "...", "###"};
    const std::vector<std::string> pool = {"#...#", "#~~~#", "#~~~#", "#~~~#", "#~~~#", "#####"};
    struct Case {
        const std::vector<std::string>& map;
        double before, after;
    };
    const Case cases[] = {{air, 40, 42},   {air, 59, 60},     {air, 60, 60},
                          {pool, 1, 1.05}, {pool, 2.5, 2.55}, {pool, 5, 2.55}};
    for (const Case& c : cases) {
        build(c.map);
        auto* body = scene().create<HeroBody>("hero_dead", 2 * 32 + 16, 2 * 32 + 16);
        ASSERT_NE(body, nullptr);
        body->setSprite("hero_dead");
        body->vsp = c.before;
        tick();
        EXPECT_DOUBLE_EQ(body->vsp, c.after) << (&c.map == &air ? "air " : "pool ") << c.before;
    }
}

// A knock-back's speed carries the hero and fades by 1.05 a tick for as long as the
// knock-back lasts; the stick is ignored meanwhile and steers again after it.
TEST_F(HeroMotion, KnockBackSpeedFadesEveryTickItLasts) {
    build(kFlat);
    ticks(3);
    hero()->hsp = 5;
    hero()->damaged = 10;
    hero()->damaged2 = 30;
    double want = 5;
    for (int t = 1; t <= 10; ++t) {
        const double x0 = hero()->x();
        tick(keys({Key::A}));
        EXPECT_NEAR(hero()->x() - x0, want, 1e-9) << t;  // moved first, then faded
        want /= 1.05;
        EXPECT_DOUBLE_EQ(hero()->hsp, want) << t;
    }
    EXPECT_EQ(hero()->damaged, 0);
    tick(keys({Key::A}));
    EXPECT_EQ(hero()->hsp, -7);
}

// The sides hold the hero's origin inside the stage; the top lets it out by 8
// pixels, so a jump from the top row is cut off there.
TEST_F(HeroMotion, TheSidesHoldTheOriginAndTheTopEightPixelsAbove) {
    build({"@.....", "######"});
    ticks(3);
    ticks(5, keys({Key::A}));
    EXPECT_EQ(hero()->x(), 0);
    build({".....@", "######"});
    ticks(3);
    ticks(5, keys({Key::D}));
    EXPECT_EQ(hero()->x(), 6 * 32);

    build({"..@...", "######"});
    ticks(3);
    tick(keys({Key::Space}));
    double highest = hero()->y();
    for (int i = 0; i < 25; ++i) {
        tick();
        highest = std::min(highest, hero()->y());
    }
    EXPECT_EQ(highest, -8);
}

// On a ladder the stick goes to the nearer axis. A diagonal exactly between two
// goes to the one before it counter-clockwise: 45 climbs right, 135 up, 225 left,
// 315 down; a hair past each goes to the next.
TEST_F(HeroMotion, ClimbingSnapsTheStickToTheNearerAxisAtExactDiagonals) {
    struct Case {
        double degrees, snapped, dx, dy;
    };
    const Case cases[] = {{0, 0, 7, 0},         {45, 0, 7, 0},         {45.001, 90, 0, -7},
                          {135, 90, 0, -7},     {135.001, 180, -7, 0}, {225, 180, -7, 0},
                          {225.001, 270, 0, 7}, {315, 270, 0, 7},      {315.001, 0, 7, 0}};
    for (const Case& c : cases) {
        build({".....", "..H..", "..H..", "..H..", "..H..", "..H..", "#####"});
        scene().create(heroKind, 2 * 32 + 16, 3 * 32 + 16);  // on the ladder's middle rung
        const double x0 = hero()->x(), y0 = hero()->y();
        hero()->moving = 1;  // as the stick would set them
        hero()->direction = c.degrees;
        tick();
        EXPECT_EQ(hero()->direction, c.snapped) << c.degrees;
        EXPECT_EQ(hero()->x() - x0, c.dx) << c.degrees;
        EXPECT_EQ(hero()->y() - y0, c.dy) << c.degrees;
    }
}

// ---- the controls ---------------------------------------------------------

TEST_F(HeroMotion, TwoThumbsWhateverTheirIndices) {
    build(kFlat);
    ticks(5);
    auto [i, sx, sy] = stickAt(3, 0);
    RawInput raw = touches({{3, sx, sy}});
    tick(raw);
    raw.touchDown[1] = true, raw.touchX[1] = kJumpX, raw.touchY[1] = kJumpY;
    tick(raw);
    EXPECT_EQ(hero()->hsp, 7);
    EXPECT_EQ(hero()->vsp, -20);
    tick(raw);  // holding the button gives one jump only
    EXPECT_EQ(hero()->vsp, -18);
}

TEST_F(HeroMotion, JoystickCatchesAHeldTouchThatComesNearAndLetsGoInTheRightHalf) {
    build(kFlat);
    ticks(5);
    tick(touches({{0, 400, 200}}));  // left half, far from the stick: not caught
    EXPECT_EQ(hero()->hsp, 0);
    tick(touches({stickAt(0, 0)}));  // slid within reach while held: caught
    EXPECT_EQ(hero()->hsp, 7);
    tick(touches({{0, 600, 560}}));  // wanders far but stays in the left half
    EXPECT_EQ(hero()->hsp, 7);
    tick(touches({{0, 700, 560}}));  // into the right half: let go
    EXPECT_EQ(hero()->hsp, 0);
    // The jump button wants a touch that goes down within its reach.
    tick(touches({{2, 1000, 400}}));
    tick(touches({{2, kJumpX, kJumpY}}));
    EXPECT_EQ(hero()->vsp, 0);
}

}  // namespace
}  // namespace bs::testing

namespace bs::testing {
namespace {

TEST_F(HeroMotion, DeathSequenceRestartsThroughTheIntro) {
    state().mode = MODE_NORMAL;
    state().stage = 1;
    withController = true;
    build({"......", "..@...", "......", "......"});
    std::vector<std::pair<int, std::string>> changes;
    std::string last = scene().name();
    int lose = 0;
    for (int t = 1; t <= 260; ++t) {
        sounds.clear();
        tick();
        if (played("lose") && lose == 0) lose = t;
        if (scene().name() != last) changes.push_back({t, last = scene().name()});
    }
    const int died = lose - 29;  // the controller counts 1 in the tick of the fall
    ASSERT_GT(lose, 0);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::make_pair(died + 120, std::string("intro")));
    // The stage that was played comes again, though the record names stage 1.
    EXPECT_EQ(changes[1], std::make_pair(died + 120 + 60, std::string("fixture")));
}

}  // namespace
}  // namespace bs::testing
