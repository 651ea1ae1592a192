// The trap hero against the trap pieces and trigger zones: hidden blocks shown as
// it comes near, hiding blocks hidden and shown again, fake ground, the triggers
// that change its size and look, and what a checkpoint restart keeps of them.
#include <gtest/gtest.h>

#include <set>

#include "core/stage_layout.h"
#include "support/piece_stage.h"

namespace bs::testing {
namespace {

class TrapHero : public PieceStage {
protected:
    void SetUp() override {
        PieceStage::SetUp();
        heroKind = "hero3";
    }
    void walkRight() { tick(keys({Key::D})); }
    // Walks right until the hero's origin has reached x.
    void walkTo(double x) {
        for (int i = 0; i < 200 && hero() && hero()->x() < x; ++i) walkRight();
        ASSERT_TRUE(hero());
        ASSERT_GE(hero()->x(), x);
    }
    std::vector<bool> shown(const char* group) {
        std::vector<bool> out;
        for (Entity* e : scene().all(group)) out.push_back(e->visible);
        return out;
    }
    bool allShown(std::initializer_list<const char*> groups, bool visible) {
        for (const char* g : groups)
            for (Entity* e : scene().all(g))
                if (e->visible != visible) return false;
        return true;
    }
};

const PieceLegend kLegend = {{'#', {"dirt"}},       {'i', {"invisible"}},   {'w', {"inviwater"}},
                             {'B', {"beinviwall"}}, {'W', {"beinviwater"}}, {'^', {"beinvigasi"}},
                             {'v', {"bevi"}},       {'f', {"fake"}},        {'2', {"fake2"}},
                             {'S', {"save"}},       {'m', {"fakemob"}},     {'@', {}}};

const std::initializer_list<const char*> kHiding = {"beinvi", "beinvi2", "beinvigasi"};

TEST_F(TrapHero, HiddenBlocksShowOneByOneAsTheHeroComesNear) {
    place({"@..........",  //
           "#iiiiiiiii#"},
          kLegend);
    const double startY = hero()->y();
    step();
    EXPECT_EQ(shown("invisible"), std::vector<bool>(9, false)) << "the first is 45 px away";
    // Over the fourth block the blocks walked over are shown, those ahead are not,
    // and the hidden ones still carry the hero.
    walkTo(cellX(4));
    EXPECT_EQ(shown("invisible"),
              (std::vector<bool>{true, true, true, true, false, false, false, false, false}));
    EXPECT_EQ(hero()->y(), startY);
    walkTo(cellX(9));
    EXPECT_EQ(shown("invisible"), std::vector<bool>(9, true));
}

TEST_F(TrapHero, OnlyTheNearestHiddenPieceOfEachKindShowsInATick) {
    // The hero stands still on the line between two hidden blocks, as near to the
    // one as to the other, and in reach of a hidden pool cell beside them.
    place({"....w",  //
           "#ii##"},
          kLegend);
    const double between = (cellX(1) + cellX(2)) / 2;
    scene().create("hero3", between, cellY(0));
    step(10);
    EXPECT_EQ(shown("invisible"), (std::vector<bool>{true, false})) << "the first made wins a tie";
    place({".w...",  //
           "#####"},
          kLegend);
    scene().create("hero3", cellX(1) - 39, cellY(1) - 32);
    step();
    EXPECT_EQ(shown("invisible2"), std::vector<bool>{true}) << "39 px from the water's centre";
    place({".w...",  //
           "#####"},
          kLegend);
    scene().create("hero3", cellX(1) - 40, cellY(1) - 32);
    step();
    EXPECT_EQ(shown("invisible2"), std::vector<bool>{false}) << "40 px is out of reach";
}

TEST_F(TrapHero, HidingPiecesHideTogetherAndAZoneShowsThemAgain) {
    place({"@....v.........W^",  //
           "###B##BB#########"},
          kLegend);
    step();
    EXPECT_TRUE(allShown(kHiding, true));
    // Near the first hiding block, all of them hide, the far water and spike too.
    walkTo(cellX(3) - 23);
    EXPECT_TRUE(allShown(kHiding, false));
    // Inside the zone they show, and stay shown while the hero stays, though it
    // stands within reach of the block under the zone.
    walkTo(cellX(5) - 4);
    for (int i = 0; i < 5; ++i) {
        step();
        EXPECT_TRUE(allShown(kHiding, true)) << "tick " << i;
    }
    // Out of the zone, still near a hiding block: hidden again.
    walkTo(cellX(5) + 27);
    EXPECT_TRUE(allShown(kHiding, false));
}

TEST_F(TrapHero, HidingPiecesAreDrawnAgainWhenTheHeroEnds) {
    struct Case {
        const char* how;
        std::vector<std::string> rows;
        bool lastHeart;
    };
    const Case cases[] = {
        {"its last heart lost", {"@......W^", "#B#######"}, true},
        {"a fall out of the stage", {"@......W^", "#B..#####"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        place(c.rows, kLegend);
        walkTo(cellX(1) - 20);
        ASSERT_TRUE(allShown(kHiding, false));
        if (c.lastHeart) state().hp = 0;
        for (int i = 0; i < 100 && hero(); ++i) walkRight();
        ASSERT_EQ(hero(), nullptr);
        EXPECT_TRUE(allShown(kHiding, true));
    }
}

TEST_F(TrapHero, FakeGroundOfTheFirstKindGoesAllAtOnceButNotWhereFrozen) {
    // A far block, beyond the culling's reach of the camera, is frozen when the
    // hero drops through the fake floor.
    std::string floor = "##ff#" + std::string(60, '.') + "f";
    place({"@....", floor, "#####"}, kLegend);
    Entity* far = scene().all("fake").back();
    step(3);
    EXPECT_FALSE(far->active());
    auto fakesLeft = [&] {
        int n = 0;
        for (Entity* e : scene().everyEntity()) n += e->is("fake1all") && !e->removed() ? 1 : 0;
        return n;
    };
    // The first touch of the nearer block takes the farther one with it.
    for (int i = 0; i < 60 && fakesLeft() == 3; ++i) walkRight();
    EXPECT_EQ(fakesLeft(), 1);
    EXPECT_FALSE(far->removed());
    for (int i = 0; i < 30; ++i) walkRight();
    EXPECT_EQ(hero()->y(), cellY(1)) << "the hero fell through onto the ground below";
}

TEST_F(TrapHero, FakeGroundOfTheSecondKindGoesBlockByBlock) {
    place({".@..", "#222#", "#####"}, kLegend);
    step(3);
    EXPECT_EQ(scene().count("fake2all"), 2) << "only the block under the hero went";
    EXPECT_EQ(at(1, 1), "");
    EXPECT_EQ(at(2, 1), "fake2");
}

// One trigger in the hero's cell, touched in the first tick.
TEST_F(TrapHero, TriggersChangeTheHero) {
    struct Case {
        const char* trigger;
        const char* sprite;
        bool visible;
        double scale, jumpspeed, cameraWidth, cameraHeight;
        bool triggerStays;  // shown where it stood
    };
    const Case cases[] = {
        {"makeinvi", "hero", false, 1, 20, 480, 270, false},
        {"makevi", "hero", true, 1, 20, 480, 270, false},
        {"makebig", "hero", true, 4, 30, 1920, 1080, false},
        {"makesmall", "hero", true, 0.25, 20, 120, 67.5, false},
        {"fakemob", "mob1", true, 1, 20, 480, 270, false},
        {"legs_trap", "hero_legs", true, 1, 20, 480, 270, true},
    };
    place({"@.", "##"}, kLegend);
    const double joystickScale = first("btn1")->yscale();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        place({"........", "...t....", "########"}, {{'#', {"dirt"}}, {'t', {c.trigger}}});
        scene().create("hero3", cellX(3), cellY(1));
        const double y0 = hero()->y();
        hero()->visible = std::string(c.trigger) != "makevi";  // makevi meets an unseen hero
        step();
        Hero& h = *hero();
        EXPECT_EQ(lookOf(&h), c.sprite);
        EXPECT_EQ(h.visible, c.visible);
        EXPECT_EQ(h.yscale(), c.scale);
        EXPECT_EQ(std::abs(h.xscale()), c.scale);
        EXPECT_EQ(h.jumpspeed, c.jumpspeed);
        EXPECT_EQ(scene().camera.width, c.cameraWidth);
        EXPECT_EQ(scene().camera.height, c.cameraHeight);
        Entity* t = first(c.trigger);
        EXPECT_EQ(t != nullptr, c.triggerStays);
        if (t) {
            EXPECT_TRUE(t->visible);
        }
        if (std::string(c.trigger) == "makebig") {
            EXPECT_EQ(h.y(), y0 - 48) << "lifted";
        }
        // The controls keep their size on the screen: they follow the camera's.
        step();
        EXPECT_DOUBLE_EQ(first("btn1")->yscale() / scene().camera.height, joystickScale / 270);
    }
}

TEST_F(TrapHero, TwoBigTriggersMakeTheHeroSixteenTimesBiggerAndNormalUndoesBoth) {
    place({"....", "....", "####"}, {{'#', {"dirt"}}});
    scene().create("makebig", cellX(1), cellY(1));
    scene().create("makebig", cellX(1) + 6, cellY(1));
    scene().create("hero3", cellX(1), cellY(1));
    step();
    Hero& h = *hero();
    EXPECT_EQ(h.yscale(), 16);
    EXPECT_EQ(h.jumpspeed, 30);
    EXPECT_EQ(scene().camera.width, 480 * 16);
    EXPECT_EQ(scene().camera.height, 270 * 16);
    scene().create("makenormal", h.x(), h.y());
    step();
    EXPECT_EQ(h.yscale(), 1);
    EXPECT_EQ(h.jumpspeed, 20);
    EXPECT_EQ(scene().camera.width, 480);
    EXPECT_EQ(scene().camera.height, 270);
    // A restored look: the whole hero again.
    scene().create("fakemob", h.x(), h.y());
    step();
    scene().create("hero_restore", h.x(), h.y());
    step();
    EXPECT_EQ(lookOf(&h), "hero");
}

// The controls and the dialogs are laid out over the camera, so a grown camera
// leaves them where the player's fingers expect them.
TEST_F(TrapHero, AGrownHeroIsSteeredAndAnswersDialogsWhereTheyAlwaysWere) {
    place({"..................", "..................", "##################"}, kLegend);
    scene().create("makebig", cellX(2), cellY(1));
    scene().create("hero3", cellX(2), cellY(1));
    step(5);
    ASSERT_EQ(scene().camera.width, 1920);
    const double x0 = hero()->x();
    for (int i = 0; i < 10; ++i) tick(touches({stickAt(0, 0)}));
    EXPECT_GT(hero()->x(), x0 + 60) << "the stick, touched where it always is, runs the hero";
    ASSERT_TRUE(g().openDialog({.code = 7, .destination = "list_b"}));
    tick();
    EXPECT_DOUBLE_EQ(first("pop")->xscale(), 1920.0 / 1280);
    ticks(6);
    tick(touches({{0, 640 + 150, 432}}));  // "아니오", where it always is
    EXPECT_FALSE(g().dialogOpen());
    EXPECT_EQ(scene().name(), "fixture");
}

TEST_F(TrapHero, ARestartAtACheckpointKeepsTheLookButNotTheSizeOrHiding) {
    place({"@mS.....", "########"}, kLegend);
    scene().create("makebig", cellX(1), cellY(0));
    scene().create("makeinvi", cellX(1), cellY(0));
    walkTo(cellX(2) + 20);
    ASSERT_EQ(state().savezone, 1);
    ASSERT_EQ(lookOf(hero()), "mob1");
    // The stage is built again, as after a death.
    ASSERT_TRUE(g().start("fixture"));
    Hero& h = *hero();
    EXPECT_EQ(lookOf(&h), "mob1");
    EXPECT_EQ(h.x(), cellX(2));
    EXPECT_TRUE(h.visible);
    EXPECT_EQ(h.yscale(), 1);
    EXPECT_EQ(h.jumpspeed, 20);
    EXPECT_EQ(scene().camera.width, 480);
}

// Every trap piece and trigger zone is met somewhere in the four trap stages.
TEST_F(TrapHero, TheTrapStagesHoldEveryTrapPieceAndTrigger) {
    std::set<std::string> placed;
    for (int i = 1; i <= 4; ++i) {
        StageLayout layout;
        std::string error;
        ASSERT_TRUE(loadStageLayout(BUGSTAGE_CONTENT_DIR, "r_b" + std::to_string(i), g().kinds(),
                                    &layout, &error))
            << error;
        for (const LayoutPiece& p : layout.pieces) placed.insert(p.kind);
    }
    for (const char* kind :
         {"fakebroken",      "invibroken", "inviwall",       "autoinvi",      "beinviwall",
          "autobeinviwall",  "image",      "autoimage",      "fake",          "autofake",
          "fake2",           "autofake2",  "fakeheart",      "fakewater",     "autofakewater",
          "glass",           "autoglass",  "inviwater",      "autoinviwater", "beinviwater",
          "autobeinviwater", "fakewater2", "autofakewater2", "fakegasi",      "beinvigasi",
          "legs_trap",       "bevi",       "makevi",         "makeinvi",      "makebig",
          "makesmall",       "makenormal", "fakemob",        "hero_restore"})
        EXPECT_TRUE(placed.count(kind)) << kind << " is in none of the trap stages";
}

}  // namespace
}  // namespace bs::testing
