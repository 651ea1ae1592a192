// The stage controller: music, hearts, clouds, where a clear leads, and the
// culling that freezes what lies far from the camera.
#include <map>

#include "core/stage_controller.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

using StageControl = StageFixture;

const std::vector<std::string> kSmall = {"..............", "..@...........", "##############"};

TEST_F(StageControl, OddStagesPlayOneTuneEvenStagesTheOther) {
    withController = true;
    for (auto [stage, tune] : {std::pair{1, "bgm2"}, {2, "bgm1"}, {7, "bgm2"}}) {
        state().stage = stage;
        sounds.clear();
        build(kSmall);
        for (auto& s : g().audio().takeStarted()) sounds.push_back(s);
        EXPECT_TRUE(played(tune)) << stage;
        EXPECT_TRUE(g().audio().isPlaying(state().bgm));
    }
}

// The runner lets in stage numbers up to one below the largest whole number, so
// that the clear of the highest stage moves on to it without wrapping around.
TEST_F(StageControl, ClearOfTheHighestStageTheRunnerTakesMovesOnWithoutAWrap) {
    withController = true;
    state().mode = MODE_NORMAL2;
    state().stage = state().load = 2147483646;
    build({"..............", "..@F..........", "##############"});
    for (int i = 0; i < 5; ++i) tick(keys({Key::D}));
    EXPECT_EQ(state().goal, 1);
    EXPECT_EQ(state().stage, 2147483647);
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
        state().hp = c.hp;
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

// When the camera moves, the front layer goes along by 0.6 of its move, the middle
// one by 0.8, the back one by all of it, and every cloud by 0.6, on top of what
// each drifts by itself.
TEST_F(StageControl, LayersAndCloudsFollowTheCameraByTheirShares) {
    withController = true;
    std::vector<std::string> map(30, std::string(60, '.'));
    map[15][30] = '@';
    map[16].replace(26, 9, "#########");
    map[12].replace(33, 9, "#########");
    build(map);
    ticks(5);  // the hero stands still: the camera rests
    struct Look {
        Camera camera;
        std::vector<Vec> layers;
        std::map<uint64_t, Vec> clouds;
    };
    auto look = [&] {
        Look l{scene().camera, {}, {}};
        for (LayerId id : {state().layer1, state().layer2, state().layer3})
            l.layers.push_back({scene().layer(id).offsetX, scene().layer(id).offsetY});
        for (Entity* c : scene().all("cloud")) l.clouds[c->ref().serial] = {c->x(), c->y()};
        return l;
    };
    const Look a = look();
    tick();
    const Look b = look();  // what each moves by itself in a tick
    ASSERT_EQ(b.camera.left, a.camera.left);
    hero()->setPosition(38 * 32 + 16, 11 * 32 + 16);  // onto the upper ledge
    tick();
    const Look c = look();
    const double dl = c.camera.left - b.camera.left, dt = c.camera.top - b.camera.top;
    ASSERT_GT(dl, 100);
    ASSERT_LT(dt, -50);
    const double shares[] = {0.6, 0.8, 1.0};
    for (int i = 0; i < 3; ++i) {
        const Vec own = {b.layers[i].x - a.layers[i].x, b.layers[i].y - a.layers[i].y};
        EXPECT_NEAR(c.layers[i].x - b.layers[i].x - own.x, shares[i] * dl, 1e-9) << "layer " << i;
        EXPECT_NEAR(c.layers[i].y - b.layers[i].y - own.y, shares[i] * dt, 1e-9) << "layer " << i;
    }
    int followed = 0;
    for (auto [serial, at] : c.clouds) {
        if (!a.clouds.count(serial) || !b.clouds.count(serial)) continue;
        const Vec p0 = a.clouds.at(serial), p1 = b.clouds.at(serial);
        EXPECT_NEAR(at.x - p1.x - (p1.x - p0.x), 0.6 * dl, 1e-9);
        EXPECT_NEAR(at.y - p1.y - (p1.y - p0.y), 0.6 * dt, 1e-9);
        ++followed;
    }
    EXPECT_GT(followed, 0);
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
