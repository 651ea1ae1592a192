// The scripted player of the clear test and the stage tool: on hints of its own it
// stands where a hint says to wait and jumps where one says to jump; it goes after a
// flag the bugs have moved, steers a strong jump down onto ground and never swims
// out over a hole.
#include <gtest/gtest.h>

#include <fstream>

#include "support/scripted_player.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

using ScriptedPlayerHints = StageFixture;

TEST_F(ScriptedPlayerHints, WaitsAndJumpsWhereTheHintsSay) {
    TempDir dir;
    std::ofstream(dir.file("hints")) << "wait 100 30\nnonsense 5\njump 300\nhold\n";
    const std::string sky(40, '.');
    build({sky, "." + std::string("@") + sky.substr(2), std::string(40, '#')});
    ScriptedPlayer player(g(), PlayerHints::read(dir.file("hints")));
    int stood = 0;
    double jumpedAt = -1;
    for (int t = 0; t < 600 && hero()->x() < 400; ++t) {
        const RawInput raw = player.next();
        const bool right = raw.key[static_cast<int>(Key::D)];
        const bool jump = raw.key[static_cast<int>(Key::Space)];
        if (!right && !jump && hero()->x() >= 100) ++stood;
        if (jump && jumpedAt < 0) jumpedAt = hero()->x();
        tick(raw);
    }
    EXPECT_EQ(stood, 30);
    // On flat ground only the hint makes it jump: on the first tick past x 300.
    EXPECT_GE(jumpedAt, 300);
    EXPECT_LT(jumpedAt, 310);
}

// The bugs can hop the flag behind the hero or up into the air: the player goes
// back for it, jumps for it within a jump's reach and waits under it beyond.
TEST_F(ScriptedPlayerHints, GoesAfterAFlagBehindItOrAboveIt) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool reached;
    };
    const std::string ground(30, '#'), sky(30, '.');
    const Case cases[] = {
        {"behind", {sky, sky, sky, "..F....@" + sky.substr(8), ground}, true},
        {"two cells up", {sky, "......F" + sky.substr(7), sky, ".@" + sky.substr(2), ground}, true},
        {"five cells up",
         {"......F" + sky.substr(7), sky, sky, sky, sky, ".@" + sky.substr(2), ground},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g().state.goal = 0;  // the case before reached its flag
        build(c.rows);
        ScriptedPlayer player(g());
        for (int t = 0; t < 300 && g().state.goal == 0; ++t) tick(player.next());
        EXPECT_EQ(g().state.goal != 0, c.reached);
        // Out of reach it stands under the flag rather than walk on past it.
        if (!c.reached) {
            EXPECT_NEAR(hero()->x(), 6 * 32 + 16, 24);
        }
    }
}

// Under the jump bug a jump at the first gap would carry the hero over the narrow
// island beyond it and down into the second gap: it stops over the island instead.
TEST_F(ScriptedPlayerHints, ComesDownOnTheIslandAStrongJumpWouldCarryItPast) {
    const std::string sky(40, '.');
    build({sky, sky, sky, sky, sky, sky, sky, ".@" + sky.substr(2),
           "##########..###....#####################", "##########..###....#####################"});
    ScriptedPlayer player(g());
    int deaths = 0;
    for (int t = 0; t < 400 && hero() && hero()->x() < 24 * 32; ++t) {
        hero()->jumpspeed = 30;  // as the jump bug sets it every tick
        tick(player.next());
        deaths += g().state.dead;
    }
    EXPECT_EQ(deaths, 0);
    ASSERT_NE(hero(), nullptr);
    EXPECT_GE(hero()->x(), 24 * 32);
}

// The water bug can turn the ground at a pit's edge to water: a swimmer cannot
// jump, so the player stays in the water rather than swim out over the pit.
TEST_F(ScriptedPlayerHints, NeverSwimsOutOverAHole) {
    const std::string sky(16, '.');
    build({sky, sky, sky, "#a~~......######", "####......######", "####......######"});
    ScriptedPlayer player(g());
    for (int t = 0; t < 300 && hero(); ++t) tick(player.next());
    ASSERT_NE(hero(), nullptr) << "it swam out and fell";
    EXPECT_EQ(hero()->inwater, 1);
}

}  // namespace
}  // namespace bs::testing
