// The pieces that move or change by themselves: crumbling blocks, shuttle
// platforms, stones, pulsing and spinning
// spikes, checkpoint flags and their popups, ladders lying down, and the trap pieces that change at
// a touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "monsters/monster.h"
#include "pieces/checkpoint.h"
#include "pieces/deceptive.h"
#include "pieces/hazards.h"
#include "pieces/platforms.h"
#include "pieces/stone.h"
#include "support/piece_stage.h"

namespace bs::testing {
namespace {

using Pieces = PieceStage;

const PieceLegend kLegend = {{'#', {"dirt"}},       {'~', {"waters"}},   {'k', {"fakebroken"}},
                             {'i', {"invibroken"}}, {'K', {"broken"}},   {'o', {"stone"}},
                             {'m', {"mob1"}},       {'=', {"moveLR"}},   {'I', {"moveUD"}},
                             {'A', {"gasi3"}},      {'*', {"gasi4"}},    {'S', {"save"}},
                             {'H', {"ladder"}},     {'g', {"fakegasi"}}, {'Y', {"autofakewater2"}},
                             {'y', {"fakewater2"}}, {'^', {"gasi2"}}};

// A single touch starts the count; the block falls on the 16th working tick after
// the tick it was stood on, and slow ticks count nothing.
TEST_F(Pieces, CrumblingBlocksFallAfterTheirCount) {
    struct Case {
        const char* kind;
        char cell;
        const char* lookAfterTouch;
        int slowTicks;  // ticks at 35 frames a second in the middle of the count
    };
    for (const Case& c : std::vector<Case>{{"fakebroken", 'k', "broken", 0},
                                           {"invibroken", 'i', "dirt", 0},
                                           {"broken", 'K', "broken", 0},
                                           {"fakebroken", 'k', "broken", 10}}) {
        SCOPED_TRACE(std::string(c.kind) + " with slow ticks " + std::to_string(c.slowTicks));
        place({"@", std::string(1, c.cell), ".", ".", "#"}, kLegend);
        auto* block = as<CrumblingBlock>(first(c.kind));
        ASSERT_NE(block, nullptr);
        const double y0 = block->y();
        step();  // stood on for this one tick only
        hero()->remove();
        EXPECT_EQ(lookOf(block), c.lookAfterTouch);
        EXPECT_EQ(block->col, 1);
        step(7);
        fps_ = 35;
        step(c.slowTicks);
        fps_ = 60;
        step(8);  // 16 working ticks in all
        EXPECT_EQ(block->y(), y0);
        step();
        EXPECT_GT(block->y(), y0);
        step(10);
        EXPECT_EQ(block->y(), cellY(3)) << "it comes to rest on the ground below";
    }
}

// Something falling into water sinks no faster than 2.55 px a tick; falling onto a
// monster, it kills it with a puff between the two and both sounds.
TEST_F(Pieces, FallingBlocksAndStonesSinkInWaterAndCrushMonsters) {
    for (char faller : {'k', 'o'}) {
        SCOPED_TRACE(faller);
        place({std::string("@") + faller, std::string(".") + faller, "..", "~~", "~~", "~~", "##"},
              kLegend);
        // The hero stands on the left block long enough to start it; the stone falls anyway.
        Entity* thing = scene().firstAtPoint(cellX(1), cellY(1), kAnyKind);
        ASSERT_NE(thing, nullptr);
        hero()->setPosition(cellX(1), cellY(0));
        step();
        hero()->remove();
        double deepest = 0;
        for (int t = 0; t < 120; ++t) {
            const double y = thing->y();
            step();
            if (scene().firstAtPoint(thing->x(), y + 15, g().kindIds.water))
                deepest = std::max(deepest, thing->y() - y);
        }
        EXPECT_GT(deepest, 2.5);
        EXPECT_LE(deepest, 2.55 + 1e-9);
    }
    for (char faller : {'k', 'o'}) {
        SCOPED_TRACE(faller);
        sounds.clear();
        place({std::string(".") + faller + ".", "...", "#m#", "###"}, kLegend);
        auto* mob = as<Monster>(first("mob1"));
        auto* body = scene().firstAtPoint(cellX(1), cellY(0), kAnyKind);
        if (faller == 'k') as<CrumblingBlock>(body)->col2 = 16;  // already crumbled
        const double mx = mob->x(), my = mob->y();
        Entity* puff = nullptr;
        for (int t = 0; t < 30 && !puff; ++t) {
            step();
            puff = first("effect");
        }
        ASSERT_NE(puff, nullptr);
        EXPECT_NEAR(puff->x(), (body->x() + mx) / 2, 1);
        EXPECT_LT(puff->y(), my);
        EXPECT_TRUE(played("dead") && played("dead2"));
        Entity* still = first("mob1");
        EXPECT_TRUE(!still || as<Monster>(*still).hp == 0) << "the monster is crushed";
    }
}

// A platform with a first turn t runs 59 ticks towards t, then 120 back, then 120
// forward: 118 px one way and 122 px the other.
TEST_F(Pieces, ShuttlePlatformsTrack) {
    struct Case {
        const char* kind;
        int turn;
        int ticks;
        double along;  // px from the start, along the platform's axis
    };
    const std::vector<Case> cases = {
        {"moveLR", 1, 59, 118},   {"moveLR", 1, 179, -122}, {"moveLR", 1, 299, 118},
        {"moveLR", -1, 59, -118}, {"moveLR", -1, 179, 122}, {"moveUD", 1, 59, 118},
        {"moveUD", -1, 59, -118}, {"moveUD", -1, 179, 122}, {"moveLR", 1, 60, 116},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " turn " + std::to_string(c.turn) + " after " +
                     std::to_string(c.ticks));
        place({".........", ".........", "........", "....",
               std::string(c.kind == std::string("moveLR") ? "....=" : "....I"), ".........",
               "........", "........", "........"},
              kLegend);
        auto* p = as<Platform>(first(c.kind));
        p->turn = c.turn;
        const double x0 = p->x(), y0 = p->y();
        step(c.ticks);
        const bool lr = c.kind == std::string("moveLR");
        EXPECT_DOUBLE_EQ(lr ? p->x() - x0 : p->y() - y0, c.along);
        EXPECT_DOUBLE_EQ(lr ? p->y() - y0 : p->x() - x0, 0);
    }
}

// A sideways platform stops carrying the hero at a wall and slides on under it; an
// upright one carries the hero up and down without a test.
TEST_F(Pieces, PlatformsCarryTheHero) {
    place({"......", "..@..#", "......", "......", "......", "......"}, kLegend);
    auto* lr = as<Platform>(scene().create("moveLR", cellX(2), cellY(1) + 24));
    lr->turn = 1;
    const double x0 = lr->x();
    step(40);
    const Entity* wall = first("dirt");
    EXPECT_GE(hero()->box().right, wall->box().left - 2);
    EXPECT_LE(hero()->box().right, wall->box().left);
    EXPECT_DOUBLE_EQ(lr->x(), x0 + 80);

    std::vector<std::string> tall(14, "......");
    tall[6] = "..@...";
    place(tall, kLegend);
    auto* ud = as<Platform>(scene().create("moveUD", cellX(2), cellY(6) + 24));
    ud->turn = -1;
    const double gap = ud->y() - hero()->y();
    for (int t : {30, 29, 60}) {  // up, then down again past the start
        step(t);
        EXPECT_DOUBLE_EQ(ud->y() - hero()->y(), gap) << ud->y();
    }
}

// Beyond the camera's range a stone over a deep gap hangs, at full speed, until the
// camera comes near; over a floor nearer than its speed it steps down onto it.
TEST_F(Pieces, StonesHangBeyondTheCamerasRange) {
    std::vector<std::string> rows(12, std::string(60, '.'));
    rows[11] = std::string(60, '#');
    place(rows, kLegend);
    scene().camera = {0, 0, 480, 270};
    auto* near = as<Stone>(scene().create("stone", 900, cellY(1)));  // < 960
    auto* far = as<Stone>(scene().create("stone", 1000, cellY(1)));  // > 960
    auto* low = as<Stone>(scene().create("stone", 1100, cellY(10) - 20));
    step(40);
    EXPECT_GT(near->y(), cellY(1));
    EXPECT_EQ(far->y(), cellY(1));
    EXPECT_EQ(far->vsp, 60);
    EXPECT_EQ(low->y(), cellY(10)) << "stepped down onto the floor";
    scene().camera.left = 100;
    step();
    EXPECT_GT(far->y(), cellY(1)) << "in range, it drops";
}

// A pulsing spike widens and narrows, then grows taller and back, every 120 ticks.
TEST_F(Pieces, PulsingSpikeRestAndPeakSizes) {
    place({"A*", "##"}, kLegend);
    auto* spike = first("gasi3");
    as<PulsingSpike>(spike)->start = 0;  // beats from the first tick
    const double rest = 1.1 / 1.01, wide = rest * std::pow(1.01, 10),
                 tall = 1.1 * std::pow(1.01, 10);
    struct Size {
        int tick;
        double x, y;
    };
    int now = 0;
    for (const Size& s : std::vector<Size>{{9, 1.1 * std::pow(1.01, 9), 1.1},
                                           {19, rest, 1.1},
                                           {69, rest, tall},
                                           {79, rest, 1.1},
                                           {129, wide, 1.1},
                                           {139, rest, 1.1},
                                           {189, rest, tall},
                                           {239, rest, 1.1}}) {
        step(s.tick - now);
        now = s.tick;
        EXPECT_NEAR(spike->xscale(), s.x, 1e-9) << s.tick;
        EXPECT_NEAR(spike->yscale(), s.y, 1e-9) << s.tick;
    }
    EXPECT_NEAR(wide, 1.2030, 1e-4);
    EXPECT_NEAR(tall, 1.2151, 1e-4);
    EXPECT_DOUBLE_EQ(first("gasi4")->rotation(), 239 * 2.5);
}

// Each pulsing spike waits a draw of 0 to 60 ticks before its first beat, so that
// a row of them never beats as one: over many spikes the first beats come from
// the first tick to the sixty-first, both ends included.
TEST_F(Pieces, PulsingSpikesWaitUpToSixtyTicksForTheirFirstBeat) {
    place({"...", "###"}, kLegend);
    std::vector<Entity*> spikes;
    for (int i = 0; i < 400; ++i) spikes.push_back(scene().create("gasi3", cellX(1), cellY(0)));
    std::vector<int> firstBeat(spikes.size(), 0);
    for (int t = 1; t <= 70; ++t) {
        step();
        for (size_t i = 0; i < spikes.size(); ++i)
            if (!firstBeat[i] && spikes[i]->xscale() != 1.1) firstBeat[i] = t;
    }
    EXPECT_EQ(*std::min_element(firstBeat.begin(), firstBeat.end()), 1);
    EXPECT_EQ(*std::max_element(firstBeat.begin(), firstBeat.end()), 61);
}

// Lava is made a little see-through, water not at all.
TEST_F(Pieces, LiquidsAreMadeWithTheirOwnOpacity) {
    place({"...", "###"}, kLegend);
    const std::pair<const char*, double> liquids[] = {{"lava", 0.85}, {"waters", 1}};
    for (const auto& [kind, alpha] : liquids)
        EXPECT_EQ(scene().create(kind, cellX(1), cellY(0))->alpha, alpha) << kind;
}

// The flag rests 30 ticks, hops 21 px and falls back by the 60th; taken in the
// air, its popup is made where the flag is drawn, and the popup is gone after 95
// updates.
TEST_F(Pieces, CheckpointBobsAndItsPopupFades) {
    place({"......", "S.....", "######"}, kLegend);
    auto* flag = as<Checkpoint>(first("save"));
    double highest = 0;
    for (int t = 1; t <= 60; ++t) {
        step();
        if (t <= 30) {
            EXPECT_EQ(flag->a, 0) << t;
        }
        highest = std::min(highest, flag->a);
    }
    EXPECT_EQ(flag->a, 0);
    EXPECT_NEAR(highest, -21, 0.5);

    step(45);  // high in its next hop
    const double drawnY = flag->y() + flag->a;
    EXPECT_LT(flag->a, -15);
    scene().create("hero2", flag->x(), flag->y());
    step();
    Entity* popup = first("save2");
    ASSERT_NE(popup, nullptr);
    // Drawn in the tick that made it, its text starts at an eighth of its scale.
    auto said = [&] {
        for (const auto& t : canvas.textsDrawn)
            if (t.text == "세이브!") return t;
        return RecordingCanvas::Text{"", 0, 0, {}};
    };
    EXPECT_DOUBLE_EQ(said().style.scale, 1.0 / 8);
    EXPECT_DOUBLE_EQ(said().y, popup->y() - 64.0 / 5);
    EXPECT_EQ(said().x, popup->x());
    step(10);
    EXPECT_DOUBLE_EQ(said().style.scale, popup->yscale() / 8);
    EXPECT_NEAR(popup->yscale(), std::pow(1.05, 10), 1e-9);
    EXPECT_NEAR(popup->y(), drawnY, 1) << "where the flag was drawn in that tick";
    EXPECT_EQ(first("save"), nullptr);
    step(84);  // its first update comes in the tick after the one that made it
    ASSERT_NE(first("save2"), nullptr);
    EXPECT_TRUE(std::find(canvas.texts.begin(), canvas.texts.end(), "세이브!") !=
                canvas.texts.end());
    step();
    EXPECT_EQ(first("save2"), nullptr);
}

// Ladder cells with a neighbour beside them lie down; columns stay upright.
TEST_F(Pieces, LaddersLieDownBesideANeighbour) {
    place({"H...H.", "HHH.H.", "......", "HH...H", "######"}, kLegend);
    step();
    std::string turned;
    for (int r : {0, 1, 3})
        for (int c = 0; c < 6; ++c)
            if (Entity* l = firstAt(c, r, "ladder")) turned += l->rotation() == 90 ? '-' : '|';
    // Row by row: the L's upright top and the lone column; the L's foot and a pair lie.
    EXPECT_EQ(turned, "||---|--|");
}

// The disguised spike turns into a plain spike at the first touch and stays one;
// the vanishing pool goes, every active cell of it, at the first touch of any.
TEST_F(Pieces, TrapPiecesChangeAtATouch) {
    place({"........", ".g......", "########"}, kLegend);
    Entity* disguise = first("fakegasi");
    EXPECT_EQ(disguise->xscale(), 1.5);
    scene().create("hero2", disguise->x(), disguise->y());
    step();
    hero()->remove();
    step(5);
    EXPECT_EQ(lookOf(disguise), "gasi");
    EXPECT_EQ(disguise->xscale(), 1);
    EXPECT_EQ(disguise->yscale(), 1);

    place({"Y....y", ".....y", "......", "######"}, kLegend);
    const int pool = scene().count("fakewater2all");
    EXPECT_EQ(pool, 5);  // the column top, two below it, and two more cells
    Entity* far = firstAt(5, 1, "fakewater2");
    scene().deactivateAllExcept({});
    scene().activateInside({0, 0, 100, 200});
    scene().create("hero2", cellX(0), cellY(1));
    step();
    EXPECT_EQ(scene().count("fakewater2all"), 0);
    scene().activateInside({0, 0, 1000, 1000});
    EXPECT_EQ(scene().count("fakewater2all"), 2) << "the far cells were not active";
    (void)far;
}

}  // namespace
}  // namespace bs::testing
