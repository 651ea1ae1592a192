// Fire: the fire lizard's aim and period, the fireball's flight and its hit.
#include "monsters/monster.h"
#include "platform/sound/silent_audio.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

class Fire : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        origin = {16, 16};  // every block edge off the index's 64-pixel lines
    }
    Monster* lizard() { return as<Monster>(first("mob8")); }
    // Puts a ladder where the hero is, so that it hangs there without falling.
    void hangHeroOnALadder() { scene().create("ladder", hero()->x(), hero()->y()); }
    // The ticks (from 1) on which a fireball was made, over `n` ticks.
    std::vector<int> shots(int n) {
        std::vector<int> at;
        int before = scene().count("fire");
        for (int t = 1; t <= n; ++t) {
            const double x0 = lizard()->x();
            tick();
            EXPECT_EQ(lizard()->x(), x0);  // it never moves sideways
            const int now = scene().count("fire");
            if (now > before) at.push_back(t);
            before = now;
        }
        return at;
    }
};

TEST_F(Fire, ShootsALevelOrLowerHeroInRangeAndSightEveryNinetyTicks) {
    const std::vector<int> every90 = {1, 91, 181};
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool onLadder;
        std::vector<int> expected;
        int facing;  // after the first shot
    } cases[] = {
        {"level, to the right",
         {"#............#", "#.8..@.......#", "##############"},
         false,
         every90,
         1},
        {"level, to the left",
         {"#............#", "#.......@..8.#", "##############"},
         false,
         every90,
         -1},
        {"below it, down to the right",
         {"#............#", "#.8..........#", "#.#..........#", "#....@.......#", "##############"},
         false,
         every90,
         1},
        {"a little above it, 18 degrees",
         {"#............#", "#.....@......#", "#..8.........#", "##############"},
         true,
         every90,
         1},
        {"straight above it",
         {"#.@..........#", "#............#", "#............#", "#.8..........#", "##############"},
         true,
         {},
         0},
        {"above it at 56 degrees",
         {"#....@.......#", "#............#", "#............#", "#..8.........#", "##############"},
         true,
         {},
         0},
        {"behind a wall", {"#............#", "#.8.#.@......#", "##############"}, false, {}, 0},
        {"out of reach, 320 pixels away",
         {"#............#", "#.8.........@#", "##############"},
         false,
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.rows);
        if (c.onLadder) hangHeroOnALadder();
        state().hp = 10;  // the hero outlasts the test
        const int turnBefore = lizard()->turn;
        EXPECT_EQ(shots(200), c.expected);
        EXPECT_EQ(lizard()->turn, c.facing != 0 ? c.facing : turnBefore);
    }
}

TEST_F(Fire, TheMouthOpensAtAShotAndClosesThirtyTicksLater) {
    build({"#............#", "#.8..@.......#", "##############"});
    state().hp = 10;
    std::vector<int> open;
    for (int t = 1; t <= 100; ++t) {
        tick();
        open.push_back(static_cast<int>(lizard()->frame));
    }
    for (int t : {1, 30, 91, 100}) EXPECT_EQ(open[t - 1], 1) << t;
    for (int t : {31, 60, 90}) EXPECT_EQ(open[t - 1], 0) << t;
}

// A miss (the hero behind a wall) still waits the whole period before the next look.
TEST_F(Fire, AMissedLookWaitsAWholePeriod) {
    build({"#............#", "#.8.#.@......#", "##############"});
    state().hp = 10;
    EXPECT_EQ(shots(50), std::vector<int>{});
    for (Entity* e : scene().all("dirt"))
        if (e->y() < hero()->y() + 16) e->remove();  // the wall goes
    EXPECT_EQ(shots(100), std::vector<int>{41});     // tick 91 from the start
}

// The sound fades with the lizard's distance from the camera's centre.
TEST_F(Fire, TheSoundIsQuieterFarFromTheCamera) {
    for (int col : {2, 8}) {
        SCOPED_TRACE(col);
        std::string row = "#............#";
        row[col] = '8';
        row[col < 6 ? col + 3 : col - 3] = '@';
        build({"#............#", row, "##############"});
        state().sfxv = 0.8;
        tick();
        auto& audio = dynamic_cast<SilentAudio&>(g().audio());
        double gain = -1;
        for (int h = 1; h < 1000; ++h)
            if (const std::string* n = audio.nameOf(h); n && *n == "fire") gain = audio.gain(h);
        const Camera& cam = scene().camera;
        ASSERT_EQ(cam.left, 0);  // a small stage holds the camera still
        const double s = distance(cam.centerX(), cam.centerY(), lizard()->x(), lizard()->y());
        EXPECT_NEAR(gain, 0.8 * (1 - s / 600), 1e-12);
    }
}

// A fireball flies through walls, knocks the hero back away from it and costs a
// heart; during the hero's invulnerability it is spent without harm.
TEST_F(Fire, AFireballFliesThroughWallsAndKnocksTheHeroBack) {
    for (bool invulnerable : {false, true}) {
        SCOPED_TRACE(invulnerable);
        build({"#............#", "#..#.@.......#", "##############"});
        state().hp = 2;
        if (invulnerable) hero()->damaged2 = 30;
        Entity* ball = scene().create("fire", hero()->x() - 96, hero()->y());
        ball->speed = 4;
        ball->direction = 0;
        sounds.clear();
        for (int i = 0; i < 40 && scene().count("fire") > 0; ++i) tick();
        ASSERT_EQ(scene().count("fire"), 0);
        EXPECT_EQ(scene().count("effect"), 1);
        if (invulnerable) {
            EXPECT_EQ(state().hp, 2);
            EXPECT_FALSE(played("fire2"));
        } else {
            EXPECT_EQ(state().hp, 1);
            EXPECT_TRUE(played("fire2"));
            EXPECT_FALSE(played("hit"));
            EXPECT_NEAR(hero()->hsp, 20.0 / 3, 1e-12);  // away from the ball, to the right
            EXPECT_NEAR(hero()->vsp, -20 / 1.2, 1e-12);
            EXPECT_EQ(hero()->damaged, 10);
            EXPECT_EQ(hero()->damaged2, 30);
        }
    }
}

TEST_F(Fire, AFireballLivesNinetyTicks) {
    build({"#............#", "#..........@.#", "##############"});
    Entity* ball = scene().create("fire", 40, 20);
    ball->speed = 4;
    ball->direction = 0;
    ticks(89);
    ASSERT_EQ(scene().count("fire"), 1);
    EXPECT_NEAR(ball->x(), 40 + 89 * 4, 1e-9);
    tick();
    EXPECT_EQ(scene().count("fire"), 0);
}

}  // namespace
}  // namespace bs::testing
