// Reading a custom map's slot file for play: keys, order, defaults, and the
// custom play scene built from it.
#include <gtest/gtest.h>

#include <set>

#include "editor/map_reader.h"
#include "platform/storage/ini_file.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

// Writes numbers into section "save<slot>" of slot file "save<slot>".
void writeSlot(const std::string& folder, int slot,
               std::initializer_list<std::pair<const char*, double>> keys) {
    const std::string name = slotFileName(slot);
    IniFile f = IniFile::open(folder, name);
    for (const auto& [key, value] : keys) f.setNumber(name, key, value);
    ASSERT_TRUE(f.commit());
}

struct Read {
    std::string kind;
    double x, y;
    bool operator==(const Read&) const = default;
};
std::vector<Read> kindsAndPlaces(const CustomMap& map) {
    std::vector<Read> v;
    for (const MapPiece& p : map.pieces)
        v.push_back({std::string(kMapPieceKinds[p.kind].playingKind), p.x, p.y});
    return v;
}

TEST(MapKinds, OneTableOfTwentyEightWithDistinctKeys) {
    std::set<std::string_view> prefixes, counts, editor, playing;
    for (const MapPieceKind& k : kMapPieceKinds) {
        prefixes.insert(k.prefix);
        counts.insert(k.countKey);
        editor.insert(k.editorPiece);
        playing.insert(k.playingKind);
    }
    EXPECT_EQ(prefixes.size(), 28u);
    EXPECT_EQ(counts.size(), 28u);
    EXPECT_EQ(editor.size(), 28u);
    EXPECT_EQ(playing.size(), 28u);
    EXPECT_EQ(kMapPieceKinds[4].countKey, "eenum");
    EXPECT_EQ(xKey(kMapPieceKinds[4], 0), "ex0");
    EXPECT_EQ(yKey(kMapPieceKinds[27], 12), "zby12");
    EXPECT_EQ(slotFileName(3), "save3");
}

TEST(MapReader, PiecesInTableOrderThenIndexOrder) {
    TempDir dir;
    // Written out of table order on purpose: the reader goes by the table.
    writeSlot(dir.path(), 2,
              {{"bugtypesave", 7}, {"nnum", 1},   {"nx0", 64},  {"ny0", 96},   {"gnum", 2},
               {"gx0", 320},       {"gy0", 96},   {"gx1", 160}, {"gy1", 128},  {"anum", 2},
               {"ax0", 0},         {"ay0", 640},  {"ax1", 32},  {"ay1", 640},  {"zbnum", 1},
               {"zbx0", 500},      {"zby0", 600}, {"zanum", 1}, {"zax0", 400}, {"zay0", 608},
               {"lnum", 1},        {"lx0", 5},    {"ly0", 6},   {"mnum", 1},   {"mx0", 7},
               {"my0", 8}});
    const CustomMap map = readCustomMap(dir.path(), 2);
    EXPECT_EQ(map.bugtypesave, 7);
    const std::vector<Read> want = {
        {"dirt", 0, 640}, {"dirt", 32, 640}, {"save", 320, 96},  {"save", 160, 128}, {"mob5", 5, 6},
        {"mob4", 7, 8},   {"hero2", 64, 96}, {"mob8", 400, 608}, {"mob9", 500, 600},
    };
    EXPECT_EQ(kindsAndPlaces(map), want);
}

TEST(MapReader, SpikesCountUnderTheDoubledE) {
    TempDir dir;
    // "enum" is not the spikes' count: only "eenum" is.
    writeSlot(dir.path(), 4, {{"enum", 3}, {"ex0", 10}, {"ey0", 20}});
    EXPECT_TRUE(readCustomMap(dir.path(), 4).pieces.empty());
    writeSlot(dir.path(), 4, {{"eenum", 2}, {"ex1", 30}, {"ey1", 40}});
    EXPECT_EQ(kindsAndPlaces(readCustomMap(dir.path(), 4)),
              (std::vector<Read>{{"gasi2", 10, 20}, {"gasi2", 30, 40}}));
}

TEST(MapReader, DefaultsAndLeftoverRecords) {
    TempDir dir;
    // A slot never saved: bug type 1, no pieces.
    const CustomMap empty = readCustomMap(dir.path(), 9);
    EXPECT_EQ(empty.bugtypesave, 1);
    EXPECT_TRUE(empty.pieces.empty());
    // A count with a missing coordinate reads it as 1; records beyond the count (an
    // older, bigger save) are never read.
    writeSlot(dir.path(), 5,
              {{"hnum", 1},
               {"hy0", 300},
               {"fnum", 1},
               {"fx0", 50},
               {"fy0", 60},
               {"fx1", 70},
               {"fy1", 80}});
    EXPECT_EQ(kindsAndPlaces(readCustomMap(dir.path(), 5)),
              (std::vector<Read>{{"heart2", 50, 60}, {"flag", 1, 300}}));
    EXPECT_EQ(readCustomMap(dir.path(), 5).bugtypesave, 1);
}

TEST(MapReader, SlotOneSharesItsFileWithTheProgress) {
    TempDir dir;
    writeSlot(
        dir.path(), 1,
        {{"global.maxstage", 4}, {"global.loadnum", 3}, {"xnum", 1}, {"xx0", 96}, {"xy0", 32}});
    EXPECT_EQ(kindsAndPlaces(readCustomMap(dir.path(), 1)),
              (std::vector<Read>{{"ladder", 96, 32}}));
}

// A count that lies (a damaged or hand-edited file) never makes more pieces than
// the editor could have placed: one hero, and no more of a kind than the map has
// grid points. The first pieces are the ones kept.
TEST(MapReader, CountsThatLieAreBounded) {
    struct Case {
        const char* key;
        double stored;
        size_t pieces;
    };
    const Case cases[] = {
        {"nnum", 4000, 1},
        {"nnum", 2, 1},
        {"anum", 1e6, kMapGridPoints},
        {"anum", 1e300, kMapGridPoints},
        {"anum", kMapGridPoints, kMapGridPoints},
        {"anum", kMapGridPoints + 1, kMapGridPoints},
        {"zbnum", 1e9, kMapGridPoints},
        {"anum", 2.75, 2},
        {"anum", -7, 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeSlot(dir.path(), 2, {{c.key, c.stored}, {"nx0", 96}, {"nx1", 500}});
        const CustomMap map = readCustomMap(dir.path(), 2);
        EXPECT_EQ(map.pieces.size(), c.pieces) << c.key << "=" << c.stored;
        if (std::string(c.key) == "nnum") {
            EXPECT_EQ(map.pieces[0].x, 96);
        }
    }
}

using CustomPlayBuild = StageFixture;

TEST_F(CustomPlayBuild, PiecesFromTheSlotThenTheController) {
    writeSlot(storage.path(), 3,
              {{"bugtypesave", 8}, {"anum", 3},  {"ax0", 16},  {"ay0", 688}, {"ax1", 48},
               {"ay1", 688},       {"ax2", 80},  {"ay2", 688}, {"gnum", 1},  {"gx0", 80},
               {"gy0", 656},       {"nnum", 1},  {"nx0", 16},  {"ny0", 656}, {"hnum", 1},
               {"hx0", 48},        {"hy0", 656}, {"tnum", 1},  {"tx0", 48},  {"ty0", 600}});
    gs().mode = MODE_CUSTOM;
    gs().load = 3;
    gs().bugtypesave = 1;
    gs().savezone = 0;
    ASSERT_TRUE(g().start("custom"));
    EXPECT_EQ(scene().width(), 7000);
    EXPECT_EQ(scene().height(), 720);
    EXPECT_EQ(scene().camera.width, 480);
    EXPECT_EQ(scene().camera.height, 270);
    EXPECT_EQ(gs().bugtypesave, 8);
    std::vector<std::string> order;
    for (Entity* e : scene().everyEntity())
        if (e->kindName() != "cloud" && !e->is(g().k.button)) order.push_back(e->kindName());
    // The controller comes last; which one it is depends on whether the custom
    // twin is in the game yet.
    ASSERT_FALSE(order.empty());
    const std::string controller = order.back();
    EXPECT_TRUE(controller == "sys" || controller == "custom_sys") << controller;
    order.pop_back();
    std::vector<std::string> want = {"dirt", "dirt", "dirt", "save", "flag", "hero2"};
    if (controller == "custom_sys") want.push_back("bugbutton");  // the plain one removes it
    EXPECT_EQ(order, want);
    EXPECT_EQ(hero()->x(), 16);
    EXPECT_EQ(hero()->y(), 656);
}

TEST_F(CustomPlayBuild, BugTypeThatIsNotAWholeTypeSwitchesNoneOn) {
    for (double stored : {2.5, 0.0, 11.0}) {
        writeSlot(storage.path(), 2, {{"bugtypesave", stored}});
        gs().load = 2;
        ASSERT_TRUE(g().start("custom"));
        EXPECT_EQ(gs().bugtypesave, 0) << stored;
    }
}

// The hostile slot of every count at a million: one hero with one set of controls,
// and no kind past the map's grid points, piled in one index cell at 1, 1.
TEST_F(CustomPlayBuild, MapWhoseCountsAllLiePlaysWithOneHero) {
    const std::string name = slotFileName(2);
    IniFile f = IniFile::open(storage.path(), name);
    for (const MapPieceKind& k : kMapPieceKinds) f.setNumber(name, std::string(k.countKey), 1e6);
    ASSERT_TRUE(f.commit());
    gs().mode = MODE_CUSTOM;
    gs().load = 2;
    ASSERT_TRUE(g().start("custom"));
    EXPECT_EQ(scene().all(g().k.hero).size(), 1u);
    EXPECT_EQ(scene().all("btn1").size(), 1u);
    ticks(3);
    for (const char* kind : {"dirt", "waters", "mob1"})
        EXPECT_LE(scene().all(kind).size(), static_cast<size_t>(kMapGridPoints)) << kind;
}

}  // namespace
}  // namespace bs::testing
