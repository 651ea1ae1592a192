// Stage layouts: reading the format, its faults, building a stage scene in the
// right order, and every stage of the game loading and being playable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "core/stage_layout.h"
#include "editor/map_kinds.h"
#include "platform/text/text_file.h"
#include "shell/kind_catalogue.h"
#include "support/game_kinds.h"
#include "support/stage_fixture.h"
#include "support/stage_reach.h"

namespace bs::testing {
namespace {

// Reads a legend against the game's real kinds. A fault fails the test through EXPECT but does not
// stop it, since the function has to return a legend.
Legend legendOf(const std::string& text) {
    Legend legend;
    std::string error;
    EXPECT_TRUE(parseLegend(text, "test.legend", gameKinds(), &legend, &error)) << error;
    return legend;
}

// The order of these lines matters: pieces are made entry by entry in legend order, so dirt comes
// first in the lists and scenes expected below, and the save comes after the water.
const char* const kDefaults =
    "# shared\n"
    "legend # dirt\n"
    "legend ~ waters\n"
    "legend S save\n"
    "legend @ hero\n";

struct Placed {
    std::string kind;
    double x, y;
    // Lets whole lists be compared with one EXPECT_EQ. Exact comparison of the doubles is sound
    // here because cell centres and the halves used in the tests have exact binary values.
    bool operator==(const Placed&) const = default;
};
// Keeps only the kind and the place of each piece, in the layout's own order, so a comparison of
// two lists checks the order as well.
std::vector<Placed> placed(const StageLayout& l) {
    std::vector<Placed> v;
    for (const LayoutPiece& p : l.pieces) v.push_back({p.kind, p.x, p.y});
    return v;
}

TEST(StageLayoutFormat, SizeLegendOverridesPlacementsAndOrder) {
    const std::string text =
        "# a stage\n"
        "size 160 100\n"
        "legend ~ lava\n"           // takes the place of the default's water
        "legend h waters heart2\n"  // a new symbol comes after the defaults
        "grid\n"
        "S.~h\n"
        "#@##\n"
        "end\n"
        "at flag 150.5 3\n"
        "at gasi2 -10 0\n";
    StageLayout l;
    std::string error;
    ASSERT_TRUE(parseStageLayout(text, "s.stage", legendOf(kDefaults), gameKinds(), &l, &error))
        << error;
    EXPECT_EQ(l.width, 160);
    EXPECT_EQ(l.height, 100);
    // Entry by entry in legend order, row by row within one; free placements after
    // the grid in file order.
    const std::vector<Placed> want = {
        {"dirt", 16, 48},    {"dirt", 80, 48},   {"dirt", 112, 48},
        {"lava", 80, 16},    {"save", 16, 16},   {"waters", 112, 16},
        {"heart2", 112, 16}, {"flag", 150.5, 3}, {"gasi2", -10, 0},
    };
    // A cell's centre is 32 times its column or row plus 16, so the '#' in column 2 of row 1 lies
    // at 80, 48. The lava keeps the second place that '~' had in the defaults, ahead of the save,
    // and the one 'h' cell gives two pieces at the same spot.
    EXPECT_EQ(placed(l), want);
    // The hero is kept apart from the pieces. Its '@' in column 1 of row 1 gives 48 both ways.
    EXPECT_EQ(l.heroX, 48);
    EXPECT_EQ(l.heroY, 48);
}

TEST(StageLayoutFormat, HeroByPlacementAndGridEdges) {
    StageLayout l;
    std::string error;
    // Blank cells are '.' or ' ', rows may be short; the last row may hang half
    // below a stage whose height is not a whole number of cells.
    const std::string text =
        "size 96 48\n"
        "at hero 40 20\n"
        "grid\n"
        " .#\n"
        "\n"
        "end\n";
    ASSERT_TRUE(parseStageLayout(text, "s.stage", legendOf(kDefaults), gameKinds(), &l, &error))
        << error;
    // The '#' follows a space and a dot, so it is in column 2 and its centre is at 80. The hero's
    // placement may stand before the grid, and the empty second row places nothing.
    EXPECT_EQ(placed(l), (std::vector<Placed>{{"dirt", 80, 16}}));
    EXPECT_EQ(l.heroX, 40);
    EXPECT_EQ(l.heroY, 20);
    // The second row covers 32 to 64 in a stage 40 high, so only its top 8 pixels lie inside, and
    // it is still accepted. A row that starts at or below the bottom edge is a fault, as the next
    // test has it for a third row in a stage 64 high.
    ASSERT_TRUE(parseStageLayout("size 32 40\ngrid\n@\n#\nend\n", "s.stage", legendOf(kDefaults),
                                 gameKinds(), &l, &error))
        << error;
}

TEST(StageLayoutFormat, FaultsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Faults tied to a line carry its number, counted over the whole file with blank lines and
    // notes; a missing size or hero belongs to no line and has none. Columns count from 1, and a
    // grid left open is reported at the line that opened it. Giving a symbol twice is a fault
    // within one file, though a stage may replace a symbol of the defaults.
    const Case cases[] = {
        {"size 64 64\nlegend q nosuchkind\n", "s.stage:2: unknown kind 'nosuchkind'"},
        {"size 64 64\nlegend q water\n", "s.stage:2: 'water' is a group"},
        {"size 64 64\nlegend q hero2\n", "s.stage:2: 'hero2' is placed as 'hero'"},
        {"size 64 64\nat sys 0 0\n", "s.stage:2: the stage controller is made by the loader"},
        {"size 64 64\nlegend qq dirt\n", "s.stage:2: a legend symbol is one character"},
        {"size 64 64\nlegend . dirt\n", "s.stage:2: a legend symbol is one character"},
        {"size 64 64\nlegend q\n", "s.stage:2: a legend line is"},
        {"size 64 64\nlegend q dirt\nlegend q brick\n",
         "s.stage:3: symbol 'q' was given on line 2"},
        {"size 64\n", "s.stage:1: a size line is"},
        {"size 64 0\n", "s.stage:1: a size line is"},
        {"size 32769 720\n", "s.stage:1: a size line is"},
        {"size 3200 2e122\n", "s.stage:1: a size line is"},
        {"size 64 64\nsize 64 64\n", "s.stage:2: a second 'size' line"},
        {"legend q dirt\n", "s.stage: no 'size' line"},
        {"size 64 64\n\nwibble 3\n", "s.stage:3: unknown line 'wibble'"},
        {"size 64 64\nat flag x 3\n", "s.stage:2: a placement is 'at <kind> <x> <y>'"},
        {"size 64 64\nat nosuch 1 3\n", "s.stage:2: unknown kind 'nosuch'"},
        {"size 64 64\ngrid\n@.\n.Q\nend\n", "s.stage:4: 'Q' (column 2) is not in the legend"},
        {"size 64 64\ngrid\n@..#\nend\n", "s.stage:3: the grid reaches beyond the stage's size"},
        {"size 64 64\ngrid\n@\n.\n#\nend\n", "s.stage:5: the grid reaches beyond the stage's size"},
        {"size 64 64\n# note\ngrid\n@\n", "s.stage:3: the grid is not closed"},
        {"size 64 64\ngrid\n@\nend\ngrid\nend\n", "s.stage:5: a second grid"},
        {"size 64 64\ngrid\n@@\nend\n", "s.stage:3: a second hero"},
        {"size 64 64\ngrid\n@\nend\nat hero 3 3\n", "s.stage:5: a second hero"},
        {"size 64 64\ngrid\n#\nend\n", "s.stage: no hero"},
    };
    for (const Case& c : cases) {
        StageLayout l;
        std::string error;
        EXPECT_FALSE(
            parseStageLayout(c.text, "s.stage", legendOf(kDefaults), gameKinds(), &l, &error))
            << c.text;
        // The expected text only has to open the message, so the rest of the wording may change
        // without touching the table.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n gave: " << error;
        // A fault has to stay on one line, whatever the input was.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    Legend legend;
    std::string error;
    EXPECT_FALSE(
        parseLegend("legend # dirt\n\nsize 3 3\n", "d.legend", gameKinds(), &legend, &error));
    EXPECT_EQ(error, "d.legend:3: a legend file holds only legend lines");
    EXPECT_FALSE(
        parseLegend("legend # dirt\nlegend ~ lavaa\n", "d.legend", gameKinds(), &legend, &error));
    EXPECT_EQ(error, "d.legend:2: unknown kind 'lavaa'");
}

// ---- building stage scenes with the game's own kinds ---------------------------

class StageBuild : public StageFixture {
protected:
    // A content folder of the test's own. It has no effect until the test sets the game's
    // contentDir to its path.
    TempDir content;

    // Making the folder again does no harm when it already exists. The stream is a temporary that
    // closes at the end of the statement, so the text is on disk before the game reads it.
    void writeContent(const std::string& file, const std::string& text) {
        std::filesystem::create_directories(content.path() + "/stages");
        std::ofstream(content.path() + "/stages/" + file) << text;
    }
    // The kinds in the order everyEntity() gives them, which the test below reads as the order in
    // which they were made.
    std::vector<std::string> kindsInOrder() {
        std::vector<std::string> v;
        for (Entity* e : scene().everyEntity()) v.push_back(e->kindName());
        return v;
    }
};

TEST_F(StageBuild, PiecesThenHeroThenController) {
    writeContent("default.legend", kDefaults);
    writeContent("r_n1.stage",
                 "size 640 320\n"
                 "legend b bugbutton\n"
                 "legend X bugblock\n"
                 "grid\n"
                 "..........\n"
                 ".S@.b..X..\n"
                 "##########\n"
                 "end\n");
    g().contentDir = content.path();
    for (int mode : {MODE_NORMAL, MODE_BUG}) {
        // Both are set before start() because they bear on the build: the mode decides whether the
        // hero is hero3 or hero2, and savezone 0 means no checkpoint has been reached.
        state().mode = mode;
        state().savezone = 0;
        ASSERT_TRUE(g().start("r_n1"));
        const std::vector<std::string> order = kindsInOrder();
        const auto at = [&](const std::string& k) {
            // A kind that is not there gets the length of the list, past every real place. A
            // missing save or hero thus fails the comparison in which it should come first.
            return std::find(order.begin(), order.end(), k) - order.begin();
        };
        const std::string hero = mode == MODE_BUG ? "hero3" : "hero2";
        EXPECT_EQ(order.front(), "dirt");
        EXPECT_LT(at("save"), at(hero));
        EXPECT_LT(at(hero), at("sys"));
        // Outside the endless bug series the controller removed the switch and the
        // bug block, so both were there before it.
        EXPECT_EQ(scene().count("bugbutton"), 0);
        EXPECT_EQ(scene().count("bugblock"), 0);
        EXPECT_EQ(scene().width(), 640);
        EXPECT_EQ(scene().height(), 320);
        EXPECT_EQ(scene().camera.width, 480);
        EXPECT_EQ(scene().camera.height, 270);
        EXPECT_EQ(scene().count(hero), 1);
    }
}

TEST_F(StageBuild, RestartFindsItsCheckpointAlreadyThere) {
    writeContent("default.legend", kDefaults);
    writeContent("r_n2.stage", "size 320 96\ngrid\n.@.S.\n#####\nend\n");
    g().contentDir = content.path();
    state().mode = MODE_NORMAL;
    state().savezone = 1;
    // The centre of the 'S' cell, column 3 of row 0. The '@' lies at 48, so a hero found at 112
    // shows that the saved place won over the one in the layout.
    state().savezonex = 112;
    state().savezoney = 16;
    state().savehp = 3;
    ASSERT_TRUE(g().start("r_n2"));
    EXPECT_EQ(scene().count("save"), 0);  // the hero took it away on arrival
    EXPECT_EQ(hero()->x(), 112);
}

TEST_F(StageBuild, MissingStageOrBadLineIsOneLine) {
    writeContent("default.legend", kDefaults);
    writeContent("r_n3.stage", "size 320 96\ngrid\n.@.\nend\nat ghost 1 1\n");
    std::string error;
    // The scene is made directly and handed to buildStage, so that the test can read both the
    // error text and what was left in the scene.
    Scene s(g(), "r_n3");
    g().contentDir = content.path();
    EXPECT_FALSE(buildStage(g(), "r_n3", s, &error));
    EXPECT_EQ(error, content.path() + "/stages/r_n3.stage:5: unknown kind 'ghost'");
    EXPECT_EQ(s.entityCount(), 0);  // nothing made from a faulty layout
    EXPECT_FALSE(buildStage(g(), "r_n99", s, &error));
    // A file that cannot be found is named by its path without a line number.
    EXPECT_EQ(error, content.path() + "/stages/r_n99.stage: no such file");
}

// The game starts only with sound kinds: its own declarations have no problem, and
// every id the rules need is found.
TEST(GameKinds, DeclaredWithoutProblemsAndEveryNeededIdFound) {
    KindRegistry k;
    EXPECT_EQ(declareAllKinds(k), std::vector<std::string>{});
    KindIds ids;
    EXPECT_EQ(ids.resolve(k), std::vector<std::string>{});
    EXPECT_EQ(ids.flag, k.id("flag"));

    // With just these two groups declared, every other needed name is reported as missing, one
    // line for each.
    KindRegistry without;
    without.group("wall");
    without.group("hero");
    const auto& names = KindIds::names();
    const auto needed = std::count_if(names.begin(), names.end(), [](auto& n) { return n.needed; });
    // The count relies on wall and hero both being marked as needed; the cast matches the signed
    // type that count_if returns.
    EXPECT_EQ(static_cast<long>(ids.resolve(without).size()), needed - 2);  // all but the two
    EXPECT_EQ(ids.resolve(without).front(), "the game needs a kind named 'water'");
    // A name that is found gets its id even when resolve() reports others as missing.
    EXPECT_EQ(ids.wall, without.id("wall"));
}

// Every kind the game names by its name: the pieces of the default legend and of
// a custom map can be made and wear a sprite of the real catalogue; so can the
// kinds the rules test by id, and a group among those has kinds that can be made.
TEST_F(StageBuild, EveryKindTheGameNamesCanBeMadeAndWearsASprite) {
    // A tiny stage, built only to have a scene in which the pieces below can be created.
    build({"...", ".@.", "###"});
    Legend legend;
    std::string text, error;
    const std::string legendPath = std::string(BUGSTAGE_CONTENT_DIR) + "/stages/default.legend";
    ASSERT_TRUE(bs::text::readWholeFile(legendPath, &text, &error)) << error;
    ASSERT_TRUE(parseLegend(text, "default.legend", g().kinds(), &legend, &error)) << error;
    struct Named {
        std::string where;
        bool piece;  // placed by a layout or a map: it must wear a sprite itself
    };
    // The order of filling matters. emplace keeps the entry already there, so a name found both in
    // a legend and among the kind ids stays a piece and gets the stricter check. The kind ids must
    // therefore come last.
    std::map<std::string, Named> named = {{"save2", {"a checkpoint's popup", true}}};
    for (const LegendEntry& e : legend)
        for (const std::string& k : e.kinds)
            if (k != kHeroWord) named.emplace(k, Named{"the default legend", true});
    for (const MapPieceKind& m : kMapPieceKinds)
        named.emplace(m.playingKind, Named{"the custom map table", true});
    for (const KindIds::Name& n : KindIds::names())
        if (n.needed) named.emplace(n.name, Named{"the kind ids", false});

    // The stage controller draws the hearts row, not a sprite of its own.
    const std::set<std::string> drawnWithoutSprite = {"sys"};
    const KindRegistry& kinds = g().kinds();
    for (const auto& [name, from] : named) {
        SCOPED_TRACE(name + " from " + from.where);
        const KindId id = kinds.id(name);
        EXPECT_NE(id, kNoKind) << "no kind bears the name";
        // A missing name is noted and skipped, not made to end the test, so one run lists all the
        // names at fault.
        if (id == kNoKind) continue;
        const std::vector<KindId>& below = kinds.descendants(id);
        // The descendants include the kind itself, so more than one means that other kinds lie
        // below it. A name known only by id may then be a pure group, and one makeable kind below
        // is enough. A piece has to be makeable itself, whatever lies below it.
        if (!from.piece && below.size() > 1) {
            EXPECT_TRUE(std::any_of(below.begin(), below.end(), [&](KindId k) {
                return k != id && bool(kinds.info(k).make);
            })) << "a group with no kind that can be made";
            continue;
        }
        Entity* e = scene().create(id, 300, 300);
        EXPECT_NE(e, nullptr) << "cannot be made";
        if (!e || drawnWithoutSprite.count(name)) continue;
        // Sprite numbers start at 0, so only a negative one means that there is no sprite.
        EXPECT_GE(e->sprite(), 0);
        EXPECT_FALSE(e->box().empty());
    }
}

// ---- every stage of the game ----------------------------------------------------

struct Series {
    const char* prefix;
    // The stages are numbered from 1 to this count without a gap. A new stage is not tested until
    // the count is raised.
    int count;
    // The mode the stages are started in; it has to be in the state before start().
    int mode;
};
constexpr Series kSeries[] = {
    {"r_b", 4, MODE_BUG}, {"r_n", 10, MODE_NORMAL}, {"r_nb", 30, MODE_NORMAL2}};

TEST_F(StageBuild, EveryStageLoadsWithOneHeroAndOneFlag) {
    for (const Series& series : kSeries) {
        for (int i = 1; i <= series.count; ++i) {
            const std::string name = series.prefix + std::to_string(i);
            SCOPED_TRACE(name);
            state().mode = series.mode;
            // Cleared for each stage, so that the hero begins at the stage's own start and not at
            // a checkpoint.
            state().savezone = 0;
            ASSERT_TRUE(g().start(name));
            const Scene& s = scene();
            EXPECT_EQ(s.camera.width, 480);
            EXPECT_EQ(s.camera.height, 270);
            // Counted by the id of the hero group, which takes in whichever hero kind the mode
            // calls for. It is an ASSERT because the lines below use the hero's pointer.
            ASSERT_EQ(scene().count(g().kindIds.hero), 1);
            EXPECT_EQ(scene().count("flag"), 1);
            EXPECT_EQ(scene().count("sys"), 1);
            const Entity* h = hero();
            EXPECT_GE(h->x(), 0);
            EXPECT_LE(h->x(), s.width());
            EXPECT_GE(h->y(), 0);
            EXPECT_LE(h->y(), s.height());
            // Offsets of 0 test the hero exactly where it stands.
            EXPECT_FALSE(scene().meets(*h, 0, 0, g().kindIds.wall)) << "the hero starts in a wall";
        }
    }
}

TEST_F(StageBuild, EveryStageCanBePlayedToTheFlag) {
    for (const Series& series : kSeries) {
        for (int i = 1; i <= series.count; ++i) {
            const std::string name = series.prefix + std::to_string(i);
            SCOPED_TRACE(name);
            StageLayout layout;
            std::string error;
            ASSERT_TRUE(loadStageLayout(BUGSTAGE_CONTENT_DIR, name, g().kinds(), &layout, &error))
                << error;
            // The last argument of StageReach says whether bug blocks bar the way. Here it is
            // false, as if the switch had been pressed, so this asks only whether the ground, gaps
            // and ladders allow a way to the flag.
            EXPECT_TRUE(StageReach(layout, g().kinds(), false).reaches(layout.pieces, "flag"));
            // In the endless bug series the bug blocks stand until the switch is
            // pressed: the switch must lie on the near side of them.
            const bool hasBlocks =
                std::any_of(layout.pieces.begin(), layout.pieces.end(),
                            [](const LayoutPiece& p) { return p.kind == "bugblock"; });
            // Stages without bug blocks have nothing more to prove here.
            if (hasBlocks) {
                const StageReach barred(layout, g().kinds(), true);
                EXPECT_TRUE(barred.reaches(layout.pieces, "bugbutton"));
                // ...and the blocks bar the way to the flag until it is pressed.
                EXPECT_FALSE(barred.reaches(layout.pieces, "flag"));
            }
        }
    }
}

// The test above skips its switch checks when a stage has no bug blocks. Asking for both pieces in
// each r_nb stage makes sure that none of this series slips past it that way.
TEST_F(StageBuild, EveryEndlessSeriesStageHasABugSwitchAndBugBlocks) {
    // The same 30 as the r_nb entry of kSeries; the two have to change together.
    for (int i = 1; i <= 30; ++i) {
        StageLayout layout;
        std::string error;
        ASSERT_TRUE(loadStageLayout(BUGSTAGE_CONTENT_DIR, "r_nb" + std::to_string(i), g().kinds(),
                                    &layout, &error))
            << error;
        for (const char* kind : {"bugbutton", "bugblock"}) {
            EXPECT_TRUE(std::any_of(layout.pieces.begin(), layout.pieces.end(),
                                    [&](const LayoutPiece& p) { return p.kind == kind; }))
                << i << " " << kind;
        }
    }
}

// The reach model itself, on small cases whose answer is plain.
TEST(StageReachModel, KnowsWhatTheHeroCanAndCannotDo) {
    // Many cases come in pairs about a limit of the model: three cells are cleared and four are
    // not, for gaps, for ledges and for rows of spikes. If the hero's jump changes, these cases
    // show where the model has to follow.
    struct Case {
        std::vector<std::string> rows;
        bool reaches;
        const char* why;
    };
    // Three free rows above the hero leave room for a jump.
    const Case cases[] = {
        {{"....", "....", "....", "@..F", "####"}, true, "walk"},
        {{".....", ".....", ".....", "@...F", "##.##"}, true, "a one-cell gap"},
        {{".....", ".....", ".....", "@...F", "#...#"}, true, "a gap of three is jumped"},
        {{"......", "......", "......", "@....F", "#....#"}, false, "a gap of four is not"},
        {{".....", ".....", ".....", "...F.", "...#.", "...#.", "@..#.", "#####"},
         true,
         "three cells up"},
        {{".....", ".....", ".....", "...F.", "...#.", "...#.", "...#.", "@..#.", "#####"},
         false,
         "four cells up"},
        {{"....", ".HF.", ".H##", ".H##", ".H##", ".H##", "@H##", "####"},
         true,
         "a ladder that reaches above the ledge"},
        {{"....", "..F.", ".H##", ".H##", ".H##", ".H##", "@H##", "####"},
         false,
         "a ladder level with the ledge (the model keeps off it)"},
        {{"........", "........", "@......F", "#~~~~~~#", "#~~~~~~#", "########"},
         true,
         "a swim between level banks"},
        {{"......", "......", ".....F", ".....#", "@....#", "#~~~~#", "######"},
         false,
         "no climbing out of the water up a bank"},
        {{".....", ".....", ".....", "@^^^F", "#####"}, true, "three spikes jumped"},
        {{"......", "......", "......", "@^^^^F", "######"}, false, "four spikes not"},
        {{"......", "......", "######", "@....F", "##..##"},
         false,
         "no jumping under a low ceiling"},
        {{"...X..", "...X..", "...X..", "@..X.F", "######"}, false, "a wall of bug blocks"},
    };
    for (const Case& c : cases) {
        // The size comes from the first row, so the rows of a case should be equally long. The
        // extra symbols are given in the layout itself and add to the shared defaults.
        std::string text = "size " + std::to_string(32 * c.rows[0].size()) + " " +
                           std::to_string(32 * c.rows.size()) +
                           "\nlegend H ladder\nlegend F flag\nlegend X bugblock\nlegend ^ gasi2\n"
                           "grid\n";
        for (const std::string& r : c.rows) text += r + "\n";
        text += "end\n";
        StageLayout l;
        std::string error;
        ASSERT_TRUE(parseStageLayout(text, "case", legendOf(kDefaults), gameKinds(), &l, &error))
            << error;
        // Bug blocks count as walls here. That matters for the last case alone, as no other has an
        // 'X'.
        EXPECT_EQ(StageReach(l, gameKinds(), true).reaches(l.pieces, "flag"), c.reaches) << c.why;
    }
}

}  // namespace
}  // namespace bs::testing
