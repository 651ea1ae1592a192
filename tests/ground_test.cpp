// The ground's own rules: the surface look and its tufts, the column fills, and
// the tufts of the hiding and showing walls.
#include <gtest/gtest.h>

#include <set>

#include "core/stage_layout.h"
#include "pieces/pieces_kinds.h"
#include "platform/text/text_file.h"
#include "support/piece_stage.h"

namespace bs::testing {
namespace {

using Ground = PieceStage;

// Ground first, then what stands on it, then the column tops, as stage layouts go.
const PieceLegend kLegend = {
    {'#', {"dirt"}},       {'B', {"brick"}},          {'+', {"heart2"}},
    {'~', {"waters"}},     {'o', {"stone"}},          {'s', {"gasi2"}},
    {'f', {"fakewater"}},  {'i', {"inviwall"}},       {'b', {"beinviwall"}},
    {'k', {"fakebroken"}}, {'h', {"inviwater"}},      {'W', {"autowall"}},
    {'Q', {"autobrick"}},  {'V', {"autobeinviwall"}}, {'N', {"autoinvi"}},
    {'G', {"autoglass"}},  {'Y', {"autofakewater2"}}, {'w', {"autowater"}},
    {'l', {"autolava"}},   {'E', {"autofakewater"}},  {'I', {"autoimage"}},
    {'F', {"autofake"}},   {'2', {"autofake2"}}};

// What the surface rule makes of one piece, a tick after the stage is made.
TEST_F(Ground, SurfaceRuleByWhatLiesAbove) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // the piece looked at is in column 0 of the last row
        const char* look;
        const char* above;  // what the cell above holds afterwards; " hidden" for a hidden tuft
    };
    const std::vector<Case> cases = {
        {"a single dirt under nothing", {".", "#"}, "dirt2", "grass"},
        {"a dirt under a dirt", {"#", "#"}, "dirt", "dirt"},
        {"a dirt under a heart", {"+", "#"}, "dirt2", "heart2+grass"},
        {"a dirt under a brick", {"B", "#"}, "dirt2", "brick+grass"},
        {"a dirt under water", {"~", "#"}, "dirt2", "waters+grass"},
        {"an autoinvi under nothing", {".", "N"}, "dirt", ""},
        {"an autoinvi under a brick", {"B", "N"}, "dirt2", "brick+grass hidden"},
        {"an autoinvi under a dirt", {"#", "N"}, "dirt", "dirt"},
        {"an inviwall under nothing", {".", "i"}, "dirt2", "grass hidden"},
        {"a fakewater under hidden water", {"h", "f"}, "dirt2", "inviwater+grass"},
        {"a fakebroken under nothing", {".", "k"}, "dirt2", "grass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.rows, kLegend);
        step();
        const int row = static_cast<int>(c.rows.size()) - 1;
        Entity* piece = scene().firstAtPoint(cellX(0), cellY(row), kAnyKind);
        EXPECT_EQ(lookOf(piece), c.look);
        std::string tuft = at(0, row - 1);
        if (Entity* grass = firstAt(0, row - 1, "grass"); grass && !grass->visible)
            tuft += " hidden";
        EXPECT_EQ(tuft, c.above);
    }
}

// What a column's top piece builds below itself, cell by cell down to one row
// below the bottom edge, the last a fill may reach.
TEST_F(Ground, ColumnFills) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // the generator is in column 0 of the first row
        std::vector<std::string> column;
    };
    const std::vector<Case> cases = {
        {"an autowall fills a gap down to the ground",
         {"W", ".", ".", "#", "#"},
         {"autowall", "dirt", "dirt", "dirt", "dirt", ""}},
        {"an autowall fills down to the bottom edge",
         {"W", ".", "."},
         {"autowall", "dirt", "dirt", "dirt"}},
        {"an autowall builds over a spike and a brick down to the ground",
         {"W", "s", "B", "#"},
         {"autowall", "gasi2+dirt", "brick+dirt", "dirt", ""}},
        {"an autobeinviwall passes the ground and fills the cave below it",
         {"V", "#", "#", ".", ".", "B", "."},
         {"autobeinviwall", "dirt", "dirt", "beinviwall", "beinviwall", "brick", "", ""}},
        {"an autobrick stacks bricks down to a brick",
         {"Q", ".", "#", "B", "."},
         {"autobrick", "brick", "dirt+brick", "brick", "", ""}},
        {"a liquid column skips water and stops at a wall",
         {"G", ".", "~", ".", "#", "."},
         {"autoglass", "glass", "waters", "glass", "dirt", "", ""}},
        {"a vanishing pool's column stops at a stone",
         {"Y", ".", "o", "."},
         {"autofakewater2", "fakewater2", "stone", "", ""}},
        {"a pour passes a stone and stops at the ground under it",
         {"w", ".", "o", "#", "."},
         {"autowater", "waters", "stone+waters", "dirt", "", ""}},
        {"a lava pour skips a pool of water",
         {"l", "~", "~", ".", "."},
         {"autolava", "waters", "waters", "lava", "lava", "lava"}},
        {"an autofakewater's fill ends at ground-looking water",
         {"E", ".", "f", "."},
         {"autofakewater", "fakewater", "fakewater", "", ""}},
        {"an autofake fills with fake ground, an autofake2 with the other fake",
         {"F", "."},
         {"autofake", "fake", "fake"}},
        {"an autoimage fills with pictures of ground", {"I", "."}, {"autoimage", "image", "image"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.rows, kLegend);
        EXPECT_EQ(column(0), c.column);
    }
}

// A tick after the fill, each new block finds ground above it and keeps its own
// look, while the top shows the surface and its tuft.
TEST_F(Ground, AnAutowallsColumnShowsOneSurface) {
    place({".", "W", ".", ".", "#"}, kLegend);
    step();
    std::vector<std::string> looks;
    for (int r = 1; r <= 4; ++r) looks.push_back(lookOf(firstAt(0, r, "stuff")));
    EXPECT_EQ(looks, (std::vector<std::string>{"dirt2", "dirt", "dirt", "dirt"}));
    EXPECT_EQ(at(0, 0), "grass");
}

// A showing wall's tuft is shown with it and stays; a hiding wall's tuft hides and
// shows again with it.
TEST_F(Ground, TuftsFollowTheHidingAndShowingWalls) {
    place({"..", "ib"}, kLegend);
    step();
    auto* invi = firstAt(0, 1, "inviwall");
    auto* beinvi = firstAt(1, 1, "beinviwall");
    Entity* inviGrass = firstAt(0, 0, "grass");
    Entity* beinviGrass = firstAt(1, 0, "grass");
    ASSERT_TRUE(invi && beinvi && inviGrass && beinviGrass);
    EXPECT_FALSE(invi->visible);
    EXPECT_FALSE(inviGrass->visible);
    step();
    EXPECT_TRUE(beinviGrass->visible);  // the block is shown, so is its tuft

    invi->visible = true;
    beinvi->visible = false;
    step();
    EXPECT_TRUE(inviGrass->visible);
    EXPECT_FALSE(beinviGrass->visible);

    invi->visible = false;
    beinvi->visible = true;
    step();
    EXPECT_TRUE(inviGrass->visible) << "a shown tuft is never hidden again";
    EXPECT_TRUE(beinviGrass->visible);
}

// Tufts are mostly plain grass: 170 in 200 keep the base look and 15 have flowers.
TEST_F(Ground, TuftLooksByTheirOdds) {
    std::vector<std::string> row(1, std::string(400, '#'));
    place(row, kLegend);
    step();
    std::map<std::string, int> looks;
    for (Entity* grass : scene().all("grass")) looks[lookOf(grass)] += 1;
    EXPECT_EQ(scene().count("grass"), 400);
    EXPECT_NEAR(looks["grass"], 340, 40);
    EXPECT_NEAR(looks["grass2"], 30, 15);
    EXPECT_LT(looks["grass7"], 6);
}

}  // namespace
}  // namespace bs::testing

namespace bs::testing {
namespace {

// Every kind of piece this folder declares that a stage places (all but the tufts
// and the popup, which rules make) has a letter in the default legend, and the
// pictures' stage docs/pieces.stage holds one of each, tufts included.
TEST_F(Ground, EveryPieceHasALetterAndStandsInThePicturesStage) {
    KindRegistry own;
    for (const char* g : {"hero", "wall", "water", "mob", "heart", "gasi", "button"}) own.group(g);
    declarePieceKinds(own);
    std::set<std::string> pieces;
    for (KindId id = 0; id < own.size(); ++id)
        if (own.info(id).make) pieces.insert(own.info(id).name);
    ASSERT_GT(pieces.size(), 40u);

    std::string text, error;
    const std::string legendPath = BUGSTAGE_SOURCE_DIR "/content/stages/default.legend";
    ASSERT_TRUE(text::readWholeFile(legendPath, &text, &error)) << error;
    Legend legend;
    ASSERT_TRUE(parseLegend(text, legendPath, g().kinds(), &legend, &error)) << error;
    std::set<std::string> lettered;
    for (const LegendEntry& e : legend) lettered.insert(e.kinds.begin(), e.kinds.end());
    for (const std::string& kind : pieces)
        if (kind != "grass" && kind != "save2") {
            EXPECT_TRUE(lettered.count(kind)) << kind;
        }

    StageLayout layout;
    ASSERT_TRUE(loadStageLayoutFile(BUGSTAGE_CONTENT_DIR, BUGSTAGE_SOURCE_DIR "/docs/pieces.stage",
                                    g().kinds(), &layout, &error))
        << error;
    g().setSceneBuilder([&](const std::string&, Scene& s) {
        buildStageFrom(g(), layout, s);
        return true;
    });
    ASSERT_TRUE(g().start("pieces"));
    step();
    std::set<std::string> made;
    for (Entity* e : scene().everyEntity()) made.insert(e->kindName());
    for (const std::string& kind : pieces)
        if (kind != "save2") {
            EXPECT_TRUE(made.count(kind)) << kind;
        }
}

}  // namespace
}  // namespace bs::testing
