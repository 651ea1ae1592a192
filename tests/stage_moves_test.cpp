// The moves the stage rules count on, played with the real hero: if one of
// these stops holding, the stages (and the reach model that checks them) must
// be looked at again.
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

class StageMoves : public StageFixture {
protected:
    // Runs right; jumps once the hero is about to leave the ground's edge at
    // `edge` (pixels) or stands against a wall. Gives up after `limit` ticks.
    void runAndJumpAt(double edge, int limit = 200) {
        bool jumped = false;
        for (int t = 0; t < limit && hero(); ++t) {
            const Hero* h = hero();
            const bool atEdge = h->box().left + 7 >= edge && h->landing;
            const bool againstWall = h->landing && scene().meets(*h, 1, 0, g().kindIds.wall);
            if (!jumped && (atEdge || againstWall)) {
                tick(keys({Key::D, Key::Space}));
                jumped = true;
            } else {
                tick(keys({Key::D}));
            }
        }
    }
    bool standsIn(int col, int row) {
        const Hero* h = hero();
        return h && static_cast<int>(h->x() / 32) == col && static_cast<int>(h->y() / 32) == row &&
               h->landing;
    }
};

// The farthest jumps the stages use: across d cells onto ground h cells higher.
TEST_F(StageMoves, TheFarthestJumpsByHeight) {
    struct Jump {
        int rise, across;
    };
    for (const Jump j : {Jump{0, 4}, Jump{1, 3}, Jump{2, 2}, Jump{3, 1}}) {
        SCOPED_TRACE("rise " + std::to_string(j.rise) + ", across " + std::to_string(j.across));
        // Ground under columns 0 to 2; the far side from column 2 + across on.
        const int far = 2 + j.across, width = far + 4, ground = 7;
        std::vector<std::string> rows(ground + 2, std::string(width, '.'));
        for (int c = 0; c < width; ++c) {
            const int top = c <= 2 ? ground : c >= far ? ground - j.rise : 99;
            for (int r = top; r < static_cast<int>(rows.size()); ++r) rows[r][c] = '#';
        }
        rows[ground - 1][1] = '@';
        build(rows);
        runAndJumpAt(96, 60);
        ASSERT_NE(hero(), nullptr);
        EXPECT_GE(hero()->x(), far * 32);
        EXPECT_TRUE(standsIn(static_cast<int>(hero()->x() / 32), ground - j.rise - 1))
            << hero()->x() << ", " << hero()->y();
    }
}

TEST_F(StageMoves, SwimmingOutOntoALevelBank) {
    build({"..........", "..........", ".@........", "##~~~~~###", "##~~~~~###", "##~~~~~###",
           "##########"});
    // Let the hero sink to the bottom first, then swim right with a stroke every
    // twelve ticks.
    for (int i = 0; i < 20; ++i) tick(keys({Key::D}));
    for (int i = 0; i < 120; ++i) tick();
    ASSERT_EQ(hero()->inwater, 1);
    ASSERT_GT(hero()->y(), 4 * 32);  // near the bottom
    for (int t = 0; t < 300 && !standsIn(7, 2) && !standsIn(8, 2); ++t)
        tick(t % 12 == 0 ? keys({Key::D, Key::Space}) : keys({Key::D}));
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->inwater, 0);
    EXPECT_GE(hero()->x(), 7 * 32);
    EXPECT_TRUE(hero()->landing);
}

TEST_F(StageMoves, ALadderThatReachesAboveTheLedge) {
    build({"........", "..H.....", "..H#####", "..H#####", "..H#####", "..H#####", ".@H#####",
           "########"});
    for (int i = 0; i < 10; ++i) tick(keys({Key::D}));
    for (int i = 0; i < 60; ++i) tick(keys({Key::W}));
    for (int i = 0; i < 30; ++i) tick(keys({Key::D}));
    EXPECT_GE(hero()->x(), 3 * 32);
    EXPECT_TRUE(standsIn(static_cast<int>(hero()->x() / 32), 1)) << hero()->y();
}

}  // namespace
}  // namespace bs::testing
