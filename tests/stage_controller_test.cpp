// The stage controller: music, hearts, clouds, where a clear leads, and the
// culling that freezes what lies far from the camera.
#include "core/stage_controller.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

using StageControl = StageFixture;

const std::vector<std::string> kSmall = {"..............", "..@...........", "##############"};

TEST_F(StageControl, OddStagesPlayOneTuneEvenStagesTheOther) {
    withController = true;
    for (auto [stage, tune] : {std::pair{1, "bgm2"}, {2, "bgm1"}, {7, "bgm2"}}) {
        gs().stage = stage;
        sounds.clear();
        build(kSmall);
        for (auto& s : g().audio().takeStarted()) sounds.push_back(s);
        EXPECT_TRUE(played(tune)) << stage;
        EXPECT_TRUE(g().audio().isPlaying(gs().bgm));
    }
}

TEST_F(StageControl, HeartsRowDrawsWholeHeartsAndACutLastOne) {
    withController = true;
    build(kSmall);
    tick();
    const int heart = g().sprites().numberOf("heart");
    struct Case {
        double hp;
        int whole;
        int cutWidth;  // pixels of the last heart drawn, 0 when none is cut
    };
    const Case cases[] = {{2.75, 2, 12}, {0.25, 0, 4}, {7, 7, 0}, {2, 2, 0}};
    for (const Case& c : cases) {
        gs().hp = c.hp;
        tick();
        const int drawn = std::count(canvas.sprites.begin(), canvas.sprites.end(), heart);
        EXPECT_EQ(drawn, c.whole + (c.cutWidth ? 1 : 0)) << c.hp;
        int cut = 0;
        for (auto& p : canvas.parts)
            if (p.sprite == heart) cut = p.width;
        EXPECT_EQ(cut, c.cutWidth) << c.hp;
    }
}

TEST_F(StageControl, CloudsNeverPassSixAndComeOneEveryThirtyTicks) {
    withController = true;
    build(kSmall);
    EXPECT_EQ(scene().count("cloud"), 7);  // the set-up makes seven at once
    int most = 0;
    std::vector<int> counts;
    for (int t = 1; t <= 600; ++t) {
        const int before = scene().count("cloud");
        tick();
        const int after = scene().count("cloud");
        if (after > before) {
            EXPECT_LT(before, 6) << t;
            EXPECT_EQ(after, before + 1) << t;
            counts.push_back(t);
        }
        most = std::max(most, after);
    }
    EXPECT_LE(most, 7);
    for (size_t i = 1; i < counts.size(); ++i) EXPECT_GE(counts[i] - counts[i - 1], 30);
}

TEST(StageDestinations, AfterAClear) {
    struct Case {
        int mode, stage;  // `stage` already past the cleared one
        const char* where;
    };
    const Case cases[] = {{MODE_BUG, 4, "intro"},      {MODE_BUG, 5, "list_b"},
                          {MODE_NORMAL, 10, "intro"},  {MODE_NORMAL, 11, "list_n"},
                          {MODE_BUG2, 31, "intro"},    {MODE_BUG2, 500, "intro"},
                          {MODE_NORMAL2, 30, "intro"}, {MODE_NORMAL2, 31, "list_n2"}};
    for (const Case& c : cases) {
        GameState s;
        s.mode = c.mode;
        s.stage = c.stage;
        EXPECT_EQ(StageController::destinationAfterClear(s), c.where) << c.mode << " " << c.stage;
    }
}

TEST_F(StageControl, CullingFreezesWhatLiesFarFromTheCamera) {
    withController = true;
    std::string row(120, '.');
    std::vector<std::string> map = {row, row, row, std::string(120, '#')};
    map[1][2] = '@';
    map[1][30] = '+';  // within the camera's reach
    map[1][60] = '+';  // beyond the 720 pixels past the camera's right edge
    build(map);
    ticks(2);  // the first culling runs in the second tick
    std::vector<Entity*> hearts;
    for (Entity* e : scene().everyEntity())
        if (e->is("heart")) hearts.push_back(e);
    ASSERT_EQ(hearts.size(), 2u);
    EXPECT_TRUE(hearts[0]->active());
    EXPECT_FALSE(hearts[1]->active());
    EXPECT_EQ(scene().count("heart"), 1);  // no query sees a frozen piece
    EXPECT_EQ(scene().count("button"), 2);
    EXPECT_EQ(scene().count("sys"), 1);
    hero()->setX(hearts[1]->x() - 900);  // the camera follows; the next culling wakes it
    ticks(30);
    EXPECT_TRUE(hearts[1]->active());
}

}  // namespace
}  // namespace bs::testing
