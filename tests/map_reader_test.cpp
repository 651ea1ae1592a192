// Reading a custom map's slot file for play: keys, order, defaults, and the
// custom play scene built from it.
#include <gtest/gtest.h>

#include <cmath>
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

TEST(MapKinds, OneTableWithDistinctKeys) {
    std::set<std::string_view> prefixes, counts, editor, playing;
    for (const MapPieceKind& k : kMapPieceKinds) {
        prefixes.insert(k.prefix);
        counts.insert(k.countKey);
        editor.insert(k.editorPiece);
        playing.insert(k.playingKind);
    }
    EXPECT_EQ(prefixes.size(), kMapPieceKinds.size());
    EXPECT_EQ(counts.size(), kMapPieceKinds.size());
    EXPECT_EQ(editor.size(), kMapPieceKinds.size());
    EXPECT_EQ(playing.size(), kMapPieceKinds.size());
    EXPECT_EQ(kMapPieceKinds.size(), 28u);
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
               {"lnum", 1},        {"lx0", 5},    {"ly0", 6},   {"mnum", 1},   {"mx0", 37},
               {"my0", 8}});
    const CustomMap map = readCustomMap(dir.path(), 2);
    EXPECT_EQ(map.bugtypesave, 7);
    const std::vector<Read> want = {
        {"dirt", 0, 640}, {"dirt", 32, 640}, {"save", 320, 96},  {"save", 160, 128}, {"mob5", 5, 6},
        {"mob4", 37, 8},  {"hero2", 64, 96}, {"mob8", 400, 608}, {"mob9", 500, 600},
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
        const char* kind;
        double stored;
        size_t pieces;
    };
    const Case cases[] = {
        {"n", 4000, 1},
        {"n", 2, 1},
        {"a", 1e6, kMapGridPoints},
        {"a", 1e300, kMapGridPoints},
        {"a", kMapGridPoints, kMapGridPoints},
        {"zb", kMapGridPoints + 1, kMapGridPoints},
        {"a", 2.75, 2},
        {"a", -7, 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // A piece on every grid point, row by row, and a few more past the last.
        const std::string name = slotFileName(2);
        IniFile f = IniFile::open(dir.path(), name);
        f.setNumber(name, std::string(c.kind) + "num", c.stored);
        for (int i = 0; i < kMapGridPoints + 3; ++i) {
            f.setNumber(name, c.kind + ("x" + std::to_string(i)), 32.0 * (i % kMapGridColumns));
            f.setNumber(name, c.kind + ("y" + std::to_string(i)), 32.0 * (i / kMapGridColumns));
        }
        ASSERT_TRUE(f.commit());
        const CustomMap map = readCustomMap(dir.path(), 2);
        EXPECT_EQ(map.pieces.size(), c.pieces) << c.kind << "num=" << c.stored;
        if (!map.pieces.empty()) {
            EXPECT_EQ(map.pieces[0].x, 0);
        }
    }
}

// The editor keeps one piece on a grid point, and a cell of water under any piece
// but a wall, a brick or lava: a file that stacks more keeps the first of them.
TEST(MapReader, OnePieceAndOneWaterOnAGridPoint) {
    struct Case {
        std::vector<std::pair<const char*, double>> keys;
        std::vector<Read> want;
    };
    const Case cases[] = {
        {{{"anum", 2}, {"ax0", 96}, {"ay0", 640}, {"ax1", 96}, {"ay1", 640}}, {{"dirt", 96, 640}}},
        {{{"anum", 1}, {"ax0", 96}, {"ay0", 640}, {"inum", 1}, {"ix0", 110}, {"iy0", 660}},
         {{"dirt", 96, 640}}},
        {{{"anum", 1}, {"ax0", 96}, {"ay0", 640}, {"inum", 1}, {"ix0", 128}, {"iy0", 640}},
         {{"dirt", 96, 640}, {"mob1", 128, 640}}},
        {{{"cnum", 2},
          {"cx0", 96},
          {"cy0", 640},
          {"cx1", 96},
          {"cy1", 640},
          {"inum", 1},
          {"ix0", 96},
          {"iy0", 640}},
         {{"waters", 96, 640}, {"mob1", 96, 640}}},
        // The hero stands wherever the file puts it.
        {{{"gnum", 1}, {"gx0", 96}, {"gy0", 640}, {"nnum", 1}, {"nx0", 96}, {"ny0", 640}},
         {{"save", 96, 640}, {"hero2", 96, 640}}},
        // Off the map is on its nearest edge; missing coordinates are 1, 1.
        {{{"bnum", 3},
          {"bx0", -500},
          {"by0", 300},
          {"bx1", -1e9},
          {"by1", 310},
          {"bx2", 9000},
          {"by2", 300}},
         {{"broken", -500, 300}, {"broken", 9000, 300}}},
        {{{"anum", 3}, {"dnum", 2}}, {{"dirt", 1, 1}}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string name = slotFileName(3);
        IniFile f = IniFile::open(dir.path(), name);
        for (const auto& [key, value] : c.keys) f.setNumber(name, key, value);
        ASSERT_TRUE(f.commit());
        EXPECT_EQ(kindsAndPlaces(readCustomMap(dir.path(), 3)), c.want) << c.keys[0].first;
    }
}

using CustomPlayBuild = StageFixture;

TEST_F(CustomPlayBuild, TheControllerThenThePiecesFromTheSlot) {
    writeSlot(storage.path(), 3,
              {{"bugtypesave", 8}, {"anum", 3},  {"ax0", 16},  {"ay0", 688}, {"ax1", 48},
               {"ay1", 688},       {"ax2", 80},  {"ay2", 688}, {"gnum", 1},  {"gx0", 80},
               {"gy0", 656},       {"nnum", 1},  {"nx0", 16},  {"ny0", 656}, {"hnum", 1},
               {"hx0", 48},        {"hy0", 656}, {"tnum", 1},  {"tx0", 48},  {"ty0", 600}});
    state().mode = MODE_CUSTOM;
    state().load = 3;
    state().bugtypesave = 1;
    state().savezone = 0;
    ASSERT_TRUE(g().start("custom"));
    EXPECT_EQ(scene().width(), 7000);
    EXPECT_EQ(scene().height(), 720);
    EXPECT_EQ(scene().camera.width, 480);
    EXPECT_EQ(scene().camera.height, 270);
    EXPECT_EQ(state().bugtypesave, 8);
    std::vector<std::string> order;
    for (Entity* e : scene().everyEntity())
        if (e->kindName() != "cloud" && !e->is(g().kindIds.button)) order.push_back(e->kindName());
    // The controller comes first and builds the map, kind by kind in table order;
    // the switch stays in play.
    const std::vector<std::string> want = {"custom_sys", "dirt", "dirt",  "dirt",
                                           "save",       "flag", "hero2", "bugbutton"};
    EXPECT_EQ(order, want);
    EXPECT_EQ(hero()->x(), 16);
    EXPECT_EQ(hero()->y(), 656);
}

TEST_F(CustomPlayBuild, BugTypeThatIsNotAWholeTypeSwitchesNoneOn) {
    for (double stored : {2.5, 0.0, 11.0}) {
        writeSlot(storage.path(), 2, {{"bugtypesave", stored}});
        state().load = 2;
        ASSERT_TRUE(g().start("custom"));
        EXPECT_EQ(state().bugtypesave, 0) << stored;
    }
}

// The hostile slot of every count at a million, every piece on every grid point:
// one hero with one set of controls, one piece and one water on each point.
TEST_F(CustomPlayBuild, MapWhoseCountsAllLiePlaysWithOneHero) {
    const std::string name = slotFileName(2);
    IniFile f = IniFile::open(storage.path(), name);
    for (const MapPieceKind& k : kMapPieceKinds) {
        f.setNumber(name, std::string(k.countKey), 1e6);
        for (int i = 0; i < kMapGridPoints; ++i) {
            f.setNumber(name, xKey(k, i), 32.0 * (i % kMapGridColumns));
            f.setNumber(name, yKey(k, i), 32.0 * (i / kMapGridColumns));
        }
    }
    ASSERT_TRUE(f.commit());
    state().mode = MODE_CUSTOM;
    state().load = 2;
    ASSERT_TRUE(g().start("custom"));
    EXPECT_EQ(scene().all(g().kindIds.hero).size(), 1u);
    EXPECT_EQ(scene().all("btn1").size(), 1u);
    EXPECT_EQ(scene().all("dirt").size(), static_cast<size_t>(kMapGridPoints));
    EXPECT_TRUE(scene().all("mob1").empty());
    ticks(3);
}

// Pieces of every kind at the far ends of what a double holds, off every edge of
// the map: the stage plays on, and nothing comes to a place off the numbers (the
// sanitizers, which CI runs this under, catch a conversion that overflows).
TEST_F(CustomPlayBuild, PiecesAtTheEndsOfTheNumbersPlayOn) {
    const std::string name = slotFileName(2);
    IniFile f = IniFile::open(storage.path(), name);
    for (size_t k = 0; k < kMapPieceKinds.size(); ++k) {
        const MapPieceKind& kind = kMapPieceKinds[k];
        const double row = 32.0 * static_cast<double>(k % 23) + 16, col = 32.0 * k + 3016;
        const std::pair<double, double> at[] = {
            {-1e308, row}, {1e308, row}, {col, 1e308}, {col, -1e308}};
        f.setNumber(name, std::string(kind.countKey), 4);
        for (int i = 0; i < 4; ++i) {
            f.setNumber(name, xKey(kind, i), at[i].first);
            f.setNumber(name, yKey(kind, i), at[i].second);
        }
    }
    ASSERT_TRUE(f.commit());
    state().mode = MODE_CUSTOM;
    state().load = 2;
    ASSERT_TRUE(g().start("custom"));
    for (int t = 0; t < 300; ++t) {
        tick();
        for (const Entity* e : scene().everyEntity())
            ASSERT_TRUE(std::isfinite(e->x()) && std::isfinite(e->y()))
                << e->kindName() << " at tick " << t + 1;
    }
}

}  // namespace
}  // namespace bs::testing
