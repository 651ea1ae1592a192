// Sharing maps: a slot exported to a file and imported into a new slot, by the
// editor's Ctrl+E, by a file dropped on the map list, and by hand-edited or
// damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "editor/map_reader.h"
#include "editor/map_sharing.h"
#include "editor/map_writer.h"
#include "editor/sharing_actors.h"
#include "platform/storage/ini_file.h"
#include "shell/app.h"
#include "shell/input_script.h"
#include "shell/progress_records.h"
#include "support/fakes.h"
#include "support/game_fixture.h"
#include "support/sim_run.h"
#include "support/temp_dir.h"

namespace bs::testing {
namespace {

namespace fs = std::filesystem;

// A map of the pieces; the reader gives them kind by kind in table order.
struct Piece {
    // Compared with each table entry's countKey in mapOf, such as "anum". A key that matches no
    // entry adds no piece and gives no error, so a misspelt one shows up only as a wrong piece
    // count.
    const char* countKey;
    double x, y;
};
// Builds the expected map for a comparison. The vertical view is not a parameter and keeps
// CustomMap's default, so a map with another viewy has to be built by hand, as everyKind does.
CustomMap mapOf(double viewx, double bugtype, std::initializer_list<Piece> pieces) {
    CustomMap map;
    map.viewx = viewx;
    map.bugtypesave = bugtype;
    // The kind stored in a piece is its index in kMapPieceKinds, so each key is looked up there
    // and the coordinates are passed on as they are, even off the grid or off the map.
    for (const Piece& p : pieces)
        for (size_t k = 0; k < kMapPieceKinds.size(); ++k)
            if (kMapPieceKinds[k].countKey == p.countKey)
                map.pieces.push_back({static_cast<int>(k), p.x, p.y});
    // Puts the pieces in the order the reader returns them, because expectSameMap compares index
    // by index. In the pool case below "hnum" is given after "nnum" but sorts ahead of it. The
    // sort must be stable: two pieces of one kind, such as the walls at 96 and 160, have to keep
    // the order they were given in.
    std::stable_sort(map.pieces.begin(), map.pieces.end(),
                     [](const MapPiece& a, const MapPiece& b) { return a.kind < b.kind; });
    return map;
}

// Compares exactly, with no tolerance, so coordinates such as 100.5 and -40 must survive being
// written as text and read back.
void expectSameMap(const CustomMap& got, const CustomMap& want) {
    EXPECT_EQ(got.viewx, want.viewx);
    EXPECT_EQ(got.viewy, want.viewy);
    EXPECT_EQ(got.bugtypesave, want.bugtypesave);
    // Guards the loop below from indexing past the end of want. As an ASSERT in a helper it leaves
    // only this function; the calling test carries on, already marked as failed.
    ASSERT_EQ(got.pieces.size(), want.pieces.size());
    for (size_t i = 0; i < got.pieces.size(); ++i) {
        EXPECT_EQ(got.pieces[i].kind, want.pieces[i].kind) << "piece " << i;
        EXPECT_EQ(got.pieces[i].x, want.pieces[i].x) << "piece " << i;
        EXPECT_EQ(got.pieces[i].y, want.pieces[i].y) << "piece " << i;
    }
}

// Reads in binary so that line ends and junk bytes compare exactly as stored. A file that does not
// exist gives an empty string, which the paste test relies on to notice that no slot was made.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lists files and folders alike, by name only and without going into subfolders. Directory order
// is unspecified, hence the sort, which lets callers compare against a fixed list. A missing
// folder makes the iterator throw.
std::vector<std::string> entriesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// One of every kind, each on its own grid point off the index's cell lines.
CustomMap everyKind() {
    CustomMap map;
    map.viewx = 2240;
    map.viewy = 96;
    map.bugtypesave = 10;
    // Kind k stands at x = 96 + 64k, so the 28 kinds run from 96 to 1824 on one row and none
    // shares a grid point with another. They are added in table order already and need no sorting
    // to match what the reader returns.
    for (size_t k = 0; k < kMapPieceKinds.size(); ++k)
        map.pieces.push_back({static_cast<int>(k), 96 + 64.0 * static_cast<double>(k), 416});
    return map;
}

// Takes each map through the whole chain: stored in slot 3 of one folder, read, exported, imported
// into a second folder and read again. The result is compared with the map the case started from,
// so a loss in storing or reading fails here just as one in sharing does.
TEST(MapSharing, ExportThenImportGivesTheSameMap) {
    const struct {
        const char* what;
        CustomMap map;
    } cases[] = {
        {"empty", {}},
        {"every kind", everyKind()},
        {"a pool, the hero, the flag", mapOf(320, 6,
                                             {{"anum", 96, 544},
                                              {"anum", 160, 544},
                                              {"cnum", 224, 480},
                                              {"cnum", 224, 512},
                                              {"inum", 224, 480},
                                              {"nnum", 96, 480},
                                              {"hnum", 1952, 480}})},
        {"off the grid and off the map", mapOf(0, 1, {{"dnum", 100.5, -40}, {"nnum", 9000, 3}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Two separate folders: in the first one slot 3 is in use, while the importing side must
        // start with nothing saved for slot 1 to be the expected answer.
        TempDir mine("mine"), theirs("theirs");
        ASSERT_TRUE(storeCustomMap(mine.path(), 3, c.map));
        const std::string file = exportSharedMap(mine.path(), 3, readCustomMap(mine.path(), 3));
        ASSERT_EQ(file, mine.path() + "/exports/Stage3.ini");
        // The file is the map's keys under [map], and nothing else.
        const IniFile shared = IniFile::open("", file);
        EXPECT_TRUE(shared.has("map", "bugtypesave"));
        // This holds for the empty map as well, so the file carries a count key even for kinds
        // that have no pieces. The importer needs such keys to tell a map without pieces from a
        // text that is no map.
        EXPECT_TRUE(shared.has("map", "zbnum"));
        EXPECT_EQ(readAll(file).find("[save"), std::string::npos);

        // A fresh folder's one slot holds no map yet: the import takes it.
        GameState s;
        const ImportResult r = importSharedMap(theirs.path(), file, s);
        ASSERT_EQ(r.fault, ImportFault::None);
        EXPECT_EQ(r.slot, 1);
        EXPECT_EQ(s.loadnum, 1);
        expectSameMap(readCustomMap(theirs.path(), 1), c.map);
    }
}

// Covers what a text editor may leave in a file: a byte order mark before the first line, a
// comment, carriage returns and spaces around some of the equals signs. No view keys are given, so
// the view is expected at its defaults.
TEST(MapSharing, AHandEditedFileWithCrLfAndAByteOrderMarkImports) {
    TempDir dir, storage;
    const std::string file = writeFile(dir, "pool.ini",
                                       "\xEF\xBB\xBF; my pool, for you\r\n"
                                       "[map]\r\n"
                                       "bugtypesave = 5\r\n"
                                       "anum=2\r\n"
                                       "ax0 = 96\r\n"
                                       "ay0=544\r\n"
                                       "ax1=160\r\n"
                                       "ay1=544\r\n"
                                       "nnum=1\r\n"
                                       "nx0=96\r\n"
                                       "ny0=480\r\n");
    GameState s;
    ASSERT_EQ(importSharedMap(storage.path(), file, s).fault, ImportFault::None);
    const CustomMap want = mapOf(0, 5, {{"anum", 96, 544}, {"anum", 160, 544}, {"nnum", 96, 480}});
    expectSameMap(readCustomMap(storage.path(), 1), want);
    // And shared on again, the same.
    TempDir other;
    const std::string again = exportSharedMap(storage.path(), 1, readCustomMap(storage.path(), 1));
    ASSERT_EQ(importSharedMap(other.path(), again, s).fault, ImportFault::None);
    expectSameMap(readCustomMap(other.path(), 1), want);
}

// Separates two outcomes. A text without one readable map key is refused with NoMap, while a text
// with a readable but absurd count is accepted and cut down. A count of -5 is therefore still a
// map, just one with no walls.
TEST(MapSharing, ADamagedFileIsBoundedOrRefusedAndWritesNothingElse) {
    const struct {
        const char* what;
        // A std::string and not a plain pointer, because the binary case begins with a zero byte
        // and would otherwise end there; that case gives its length explicitly.
        std::string text;
        ImportFault fault;
        // What is left after the reader's limits. A count of 2.9 is cut to 2, so the third wall is
        // not read. The two walls with NaN and infinite coordinates come out finite and on the
        // same grid point, where only the first stays.
        size_t walls, heroes;
    } cases[] = {
        {"no keys at all", "", ImportFault::NoMap, 0, 0},
        {"another section", "[save1]\nanum=3\nnnum=1\n", ImportFault::NoMap, 0, 0},
        {"coordinates without counts", "[map]\nax0=96\nay0=544\n", ImportFault::NoMap, 0, 0},
        {"words for numbers", "[map]\nanum=many\nnnum=one\n", ImportFault::NoMap, 0, 0},
        {"binary junk", std::string("\0\xff[map\n=\x01", 9), ImportFault::NoMap, 0, 0},
        // Counts past what a map holds: every wall read defaults to the one point (1, 1).
        {"a huge count", "[map]\nanum=1000000000000000000000\nnnum=7\n", ImportFault::None, 1, 1},
        {"a negative count", "[map]\nanum=-5\nax0=96\nay0=544\n", ImportFault::None, 0, 0},
        {"a fractional count",
         "[map]\nanum=2.9\nax0=96\nay0=544\nax1=160\nay1=544\nax2=224\nay2=544\n",
         ImportFault::None, 2, 0},
        {"NaN and infinite coordinates", "[map]\nanum=2\nax0=nan\nay0=NaN\nax1=inf\nay1=1e999\n",
         ImportFault::None, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir, storage;
        const std::string file = writeFile(dir, "shared.ini", c.text);
        GameState s;
        // Set to a known value so that the check after a refusal can show the import left the
        // count in memory alone.
        s.loadnum = 1;
        const ImportResult r = importSharedMap(storage.path(), file, s);
        EXPECT_EQ(r.fault, c.fault);
        if (c.fault != ImportFault::None) {
            // Stronger than checking for slot 1: a refused import must not leave a temporary file
            // or a progress file behind either.
            EXPECT_TRUE(entriesIn(storage.path()).empty());
            EXPECT_EQ(s.loadnum, 1);
            continue;
        }
        // Only the first slot, and it holds the bounded map.
        EXPECT_EQ(entriesIn(storage.path()), std::vector<std::string>{"save1"});
        const CustomMap map = readCustomMap(storage.path(), 1);
        size_t walls = 0, heroes = 0;
        for (const MapPiece& p : map.pieces) {
            walls += kMapPieceKinds[p.kind].countKey == "anum";
            heroes += kMapPieceKinds[p.kind].countKey == "nnum";
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
        EXPECT_EQ(walls, c.walls);
        EXPECT_EQ(heroes, c.heroes);
        const IniFile slot = IniFile::open(storage.path(), "save1");
        // Looks at the raw key on disk, since readCustomMap would cut a bad count down again and
        // hide it. For the huge count the slot must store 1 and not the number from the shared
        // file. The fallback of -1 matches no expected count, so a missing key fails too.
        EXPECT_EQ(slot.number("save1", "anum", -1), static_cast<double>(c.walls));
    }
}

// A path that is a folder, even one named like a map file, and a path with nothing there both give
// NotAFile. An existing file with nothing usable in it is the other fault, NoMap, as the damaged
// cases show.
TEST(MapSharing, WhatIsNoFileIsRefused) {
    TempDir dir, storage;
    fs::create_directory(dir.file("a-folder.ini"));
    GameState s;
    EXPECT_EQ(importSharedMap(storage.path(), dir.file("a-folder.ini"), s).fault,
              ImportFault::NotAFile);
    EXPECT_EQ(importSharedMap(storage.path(), dir.file("missing.ini"), s).fault,
              ImportFault::NotAFile);
    EXPECT_TRUE(entriesIn(storage.path()).empty());
}

// A map of 63 walls, as a player's slot might hold.
CustomMap sixtyThreeWalls() {
    CustomMap map;
    map.bugtypesave = 3;
    // The walls stand 32 apart, from x = 16 to x = 2000, each on its own grid point. The reader
    // drops a second piece on a point, and later checks count on all 63 coming back.
    for (int i = 0; i < 63; ++i) map.pieces.push_back({0, 16 + 32.0 * i, 560});
    return map;
}

// Slot 2 holds a map in every case, though a count of 1 would not show it in the list. The import
// must go by what the slot files hold, not by the count alone, or it would write over those walls.
TEST(MapSharing, ImportTakesTheFirstSlotWithoutAMapAndNeverWritesOverOne) {
    TempDir dir;
    const std::string file = writeFile(dir, "m.ini", "[map]\nnnum=1\nnx0=96\nny0=480\n");
    const std::string junk("\0\xff\x01[save1\n=\xfe", 10);
    const struct {
        const char* what;
        std::function<void(const TempDir&)> save1;  // what slot 1's file holds
        ImportFault fault;
        // The slot the import reports; 0 stands for none when it fails.
        int slot;
        double count;      // as stored afterwards
        std::string kept;  // what slot 1's file still holds afterwards
    } cases[] = {
        {"no save1: the count falls back to 1", [](const TempDir&) {}, ImportFault::None, 1, 1, ""},
        {"save1 with progress only and the count still 1",
         [](const TempDir& d) {
             // Progress keys share the file but are not map keys, so slot 1 still counts as free.
             // The map is added beside maxstage, which has to stay.
             writeFile(d, "save1", "[save1]\nglobal.loadnum=1\nglobal.maxstage=17\n");
         },
         ImportFault::None, 1, 1, "global.maxstage=17\n"},
        {"save1 of junk bytes", [&](const TempDir& d) { writeFile(d, "save1", junk); },
         ImportFault::None, 1, 1, junk},
        {"save1 with a map and a count that does not read",
         [](const TempDir& d) {
             // The count does not read and falls back to 1, but anum makes slot 1 a map. Slot 1
             // and slot 2 are both taken, so the import lands in slot 3 and the stored count
             // becomes 3, replacing the unreadable word.
             writeFile(d, "save1", "[save1]\nglobal.loadnum=two\nglobal.maxstage=17\nanum=1\n");
         },
         ImportFault::None, 3, 3, "global.maxstage=17\nanum=1\n"},
        // What cannot be read may hold anything, and the count in it cannot be raised.
        {"save1 that cannot be read",
         [](const TempDir& d) { fs::create_directory(d.file("save1")); }, ImportFault::WriteFailed,
         0, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir storage;
        ASSERT_TRUE(storeCustomMap(storage.path(), 2, sixtyThreeWalls()));
        const std::string slot2 = readAll(storage.file("save2"));
        c.save1(storage);
        GameState s;
        s.loadnum = 1;
        const ImportResult r = importSharedMap(storage.path(), file, s);
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_EQ(r.slot, c.slot);
        EXPECT_EQ(readAll(storage.file("save2")), slot2);  // the 63 walls, byte for byte
        GameState stored;
        // Read afresh from disk into a new state, because the count in s alone would not show that
        // the raise was saved. In the failed case nothing can be read and the fallback of 1 comes
        // back.
        readSlotCount(storage.path(), stored);
        EXPECT_EQ(stored.loadnum, c.count);
        if (c.fault != ImportFault::None) {
            // Exactly the two entries from the setup: a failed import must not have left a map in
            // slot 3 or a temporary file.
            EXPECT_EQ(entriesIn(storage.path()), (std::vector<std::string>{"save1", "save2"}));
            continue;
        }
        EXPECT_EQ(s.loadnum, c.count);
        // The shared file gives no bug type and no view, so the expected map has the defaults, 1
        // and 0.
        expectSameMap(readCustomMap(storage.path(), c.slot), mapOf(0, 1, {{"nnum", 96, 480}}));
        // Whatever slot 1's file held stays in it: its progress, its junk.
        EXPECT_NE(readAll(storage.file("save1")).find(c.kept), std::string::npos);
    }
}

// The count is raised only when the new slot lies beyond the rows it shows. With 3.5 stored and
// slot 1 taken, the map goes into slot 2, which is already within three rows, and the count must
// stay 3.5 without being rounded or rewritten.
TEST(MapSharing, ImportIntoARowTheCountAlreadyShowsRaisesNothing) {
    TempDir dir, storage;
    const std::string file = writeFile(dir, "m.ini", "[map]\nnnum=1\nnx0=96\nny0=480\n");
    // Slot 1 shares its file with the progress; a count of 3.5 shows three rows.
    IniFile save1 = IniFile::open(storage.path(), "save1");
    save1.setNumber("save1", "global.loadnum", 3.5);
    save1.setNumber("save1", "global.maxstage", 17);
    save1.setNumber("save1", "anum", 1);
    ASSERT_TRUE(save1.commit());
    GameState s;
    const ImportResult r = importSharedMap(storage.path(), file, s);
    ASSERT_EQ(r.fault, ImportFault::None);
    EXPECT_EQ(r.slot, 2);
    const IniFile after = IniFile::open(storage.path(), "save1");
    EXPECT_EQ(after.number("save1", "global.loadnum", 0), 3.5);
    EXPECT_EQ(after.number("save1", "global.maxstage", 0), 17);
    EXPECT_EQ(after.number("save1", "anum", 0), 1);
    EXPECT_EQ(readCustomMap(storage.path(), 2).pieces.size(), 1u);
    // The next one goes on past the rows, and the count follows it.
    ASSERT_TRUE(storeCustomMap(storage.path(), 3, sixtyThreeWalls()));
    // Slots 1 to 3 are now taken, so the map goes to slot 4. That is past 3.5, and this time the
    // stored count moves up to 4.
    EXPECT_EQ(importSharedMap(storage.path(), file, s).slot, 4);
    EXPECT_EQ(IniFile::open(storage.path(), "save1").number("save1", "global.loadnum", 0), 4);
    EXPECT_EQ(readCustomMap(storage.path(), 3).pieces.size(), 63u);
}

TEST(MapSharing, AFullListOrAFailedWriteRaisesNoCount) {
    TempDir dir;
    const std::string file = writeFile(dir, "m.ini", "[map]\nnnum=1\n");
    {
        // Every slot the list can number holds a map.
        TempDir storage;
        // A single viewx key is enough for a slot to count as holding a map, which keeps these
        // files small while leaving no slot free.
        for (int n = 1; n <= static_cast<int>(kMostMapSlots); ++n)
            writeFile(storage, "save" + std::to_string(n),
                      "[save" + std::to_string(n) + "]\nviewx=0\n");
        IniFile save1 = IniFile::open(storage.path(), "save1");
        save1.setNumber("save1", "global.loadnum", kMostMapSlots);
        ASSERT_TRUE(save1.commit());
        GameState s;
        EXPECT_EQ(importSharedMap(storage.path(), file, s).fault, ImportFault::NoSlotLeft);
        // No extra slot file may appear past the last one, and no temporary file may be left.
        EXPECT_EQ(entriesIn(storage.path()).size(), static_cast<size_t>(kMostMapSlots));
        EXPECT_EQ(readAll(storage.file("save999")), "[save999]\nviewx=0\n");
    }
    {
        // The free slot's file cannot be written: a folder stands where its
        // temporary goes.
        TempDir storage;
        writeFile(storage, "save1", "[save1]\nanum=1\n");
        fs::create_directory(storage.file("save2.tmp"));
        GameState s;
        EXPECT_EQ(importSharedMap(storage.path(), file, s).fault, ImportFault::WriteFailed);
        EXPECT_EQ(entriesIn(storage.path()), (std::vector<std::string>{"save1", "save2.tmp"}));
        // The progress file must be byte for byte as before, with no loadnum line added. This
        // fixes the order inside the import: the map is written first and the count raised only
        // after that succeeds, or the list would show a row with no map.
        EXPECT_EQ(readAll(storage.file("save1")), "[save1]\nanum=1\n");
    }
}

// The export compares contents before choosing a name. The same map gives back the existing path,
// a different one moves on to -2, -3 and so on, and a name held by a folder is skipped. The two
// files are read again at the end to show that the later exports left them alone.
TEST(MapSharing, ExportNeverWritesOverADifferentFile) {
    TempDir storage;
    const CustomMap a = mapOf(0, 1, {{"nnum", 96, 480}});
    const CustomMap b = mapOf(0, 2, {{"nnum", 160, 480}});
    const std::string folder = storage.path() + "/exports/";
    EXPECT_EQ(exportSharedMap(storage.path(), 2, a), folder + "Stage2.ini");
    // The same map again is the same file; another one takes the next free name.
    EXPECT_EQ(exportSharedMap(storage.path(), 2, a), folder + "Stage2.ini");
    EXPECT_EQ(exportSharedMap(storage.path(), 2, b), folder + "Stage2-2.ini");
    fs::create_directory(folder + "Stage2-3.ini");  // whatever stands there is left alone
    EXPECT_EQ(exportSharedMap(storage.path(), 2, mapOf(0, 3, {})), folder + "Stage2-4.ini");
    EXPECT_EQ(readAll(folder + "Stage2.ini"), sharedMapText(a));
    EXPECT_EQ(readAll(folder + "Stage2-2.ini"), sharedMapText(b));
    // No exports folder can be made: nothing written, and it says so.
    TempDir blocked;
    std::ofstream(blocked.file("exports")) << "a file where the folder goes";
    // An empty path is how a failed export is reported, so callers must check for it before using
    // the result as a file name.
    EXPECT_EQ(exportSharedMap(blocked.path(), 2, a), "");
}

// ---- in the game -------------------------------------------------------------

class SharingInGame : public GameFixture {};

// The pieces are created directly in the scene and slot 2 is never saved, so a file holding both
// of them can only have come from the live editor scene.
TEST_F(SharingInGame, CtrlEExportsTheMapOnScreenAndSaysSoForAMoment) {
    g().state.load = 2;
    ASSERT_TRUE(g().start("editor"));
    tick();
    // Painted but never saved: the export takes what the player sees.
    scene().create("custom_hero2", 96, 480);
    scene().create("custom_wall2", 160, 544);
    RawInput press;
    press.exportKey = true;
    tick(press);
    const std::string file = storage.path() + "/exports/Stage2.ini";
    ASSERT_TRUE(fs::exists(file));
    CustomMap shared;
    ASSERT_EQ(readSharedMap(file, &shared), ImportFault::None);
    EXPECT_EQ(shared.pieces.size(), 2u);
    EXPECT_FALSE(fs::exists(storage.file("save2")));  // the slot itself is not saved
    EXPECT_TRUE(shows("맵을 내보냈습니다"));
    // The tick with the key press is the first that shows the note, so the loop starts at 1 and
    // runs kNoteTicks - 1 more. The note is up for kNoteTicks ticks in all and gone on the next
    // one. These ticks carry no key, so nothing starts it again.
    for (int i = 1; i < MapExporter::kNoteTicks; ++i) tick();
    EXPECT_TRUE(shows("맵을 내보냈습니다"));
    tick();
    EXPECT_FALSE(shows("맵을 내보냈습니다"));
}

TEST_F(SharingInGame, ExportWaitsForAnOpenDialogAndSaysWhenItFails) {
    // With a file in the folder's place any attempt to export fails and says so. That makes the
    // missing message under the open dialog proof that no export was tried there.
    std::ofstream(storage.file("exports")) << "a file where the folder goes";
    ASSERT_TRUE(g().start("editor"));
    tick();
    RawInput press;
    press.exportKey = true;
    ASSERT_TRUE(g().openDialog({.code = 11}));
    tick(press);
    EXPECT_FALSE(shows("맵을 내보내지 못했습니다"));
    g().closeDialog();
    tick(press);
    EXPECT_TRUE(shows("맵을 내보내지 못했습니다"));
}

TEST_F(SharingInGame, AFileDroppedOnTheListBecomesItsLastRow) {
    TempDir dir;
    const std::string good = writeFile(dir, "m.ini", "[map]\nnnum=1\nnx0=96\nny0=480\n");
    const std::string bad = writeFile(dir, "notes.txt", "shopping: milk\n");
    // Takes slot 1, so that a successful drop has to add a second row instead of filling the
    // first.
    ASSERT_TRUE(storeCustomMap(storage.path(), 1, mapOf(0, 2, {{"anum", 96, 544}})));
    ASSERT_TRUE(g().start("list_custom"));
    tick();
    EXPECT_EQ(scene().count("custom_stage"), 1);
    RawInput drop;
    drop.dropped = bad;
    tick(drop);
    ASSERT_TRUE(g().dialogOpen());
    // A refused file opens a notice in place of importing, and the list stays at one row.
    EXPECT_EQ(g().dialogs.request().code, 2);
    EXPECT_TRUE(g().dialogs.request().notice);
    EXPECT_FALSE(fs::exists(storage.file("save2")));
    // Not while the notice is open.
    drop.dropped = good;
    tick(drop);
    EXPECT_FALSE(fs::exists(storage.file("save2")));
    g().closeDialog();
    tick(drop);
    tick();
    EXPECT_EQ(scene().name(), "list_custom");
    EXPECT_EQ(scene().count("custom_stage"), 2);
    GameState s;
    readSlotCount(storage.path(), s);
    EXPECT_EQ(s.loadnum, 2);
    // Dropped anywhere else, a file is not taken.
    ASSERT_TRUE(g().start("title"));
    // The drop still names the good file, which would have gone into slot 3 on the list scene. The
    // count staying at 2 shows that the title ignores it.
    tick(drop);
    readSlotCount(storage.path(), s);
    EXPECT_EQ(s.loadnum, 2);
}

// ---- from launch, and the runner ----------------------------------------------

TEST(SharingByTaps, FromLaunchDropAMapOnTheListEditItAndExportIt) {
    TempDir dir, data;
    const std::string map = writeFile(dir, "shared.ini",
                                      "[map]\nbugtypesave=4\nanum=1\nax0=160\nay0=544\n"
                                      "nnum=1\nnx0=96\nny0=480\nhnum=1\nhx0=352\nhy0=480\n");
    // Slot 1 holds a map already, so the drop makes a second row. The logo's
    // prompt, the title's map button, the drop, the new row's edit button and "예",
    // then Ctrl+E in the editor.
    ASSERT_TRUE(storeCustomMap(data.path(), 1, mapOf(0, 2, {{"anum", 96, 544}})));
    // Each line is a tick and its inputs. A touch is held until a later line, so the bare 81 lifts
    // the finger put down at 80. Spaces separate inputs, so the path of the dropped map must not
    // contain one. The coordinates depend on the screens' layout and must be changed along with
    // it.
    const std::string script = "80 touch:0:300:200\n81\n90 touch:0:640:590\n91\n100 drop:" + map +
                               "\n101\n110 touch:0:494:650\n111\n120 touch:0:490:432\n121\n"
                               "130 export\n";
    const SimRun r = runSim("--ticks 135 --trace --data " + data.path() + " --input " +
                            writeFile(dir, "in", script) + " --dump custom_stage@100");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.tick(90).find("\"scene\":\"list_custom\""), std::string::npos);
    const std::string kRow = "\"kind\":\"custom_stage\"";
    size_t rows = 0;
    // Counts how often the row kind occurs in the dump of tick 100, the tick of the drop itself,
    // so the new row has to be there at once.
    for (const std::string& l : r.lines)
        if (l.rfind("{\"tick\":100,\"dump\"", 0) == 0)
            for (size_t at = l.find(kRow); at != std::string::npos; at = l.find(kRow, at + 1))
                ++rows;
    EXPECT_EQ(rows, 2u);
    EXPECT_NE(r.tick(120).find("\"scene\":\"editor\""), std::string::npos);
    EXPECT_NE(r.tick(120).find("\"load\":2"), std::string::npos);
    const std::string exported = data.path() + "/exports/Stage2.ini";
    CustomMap back, sent;
    ASSERT_EQ(readSharedMap(exported, &back), ImportFault::None);
    ASSERT_EQ(readSharedMap(map, &sent), ImportFault::None);
    // Compares the maps as read and not the bytes: the export also writes keys the hand-written
    // file leaves out, such as the counts of kinds with no pieces.
    expectSameMap(back, sent);
}

// Two kinds of input are told apart here. Export, drop, copy and paste act on their own tick and
// are gone by tick 4, while a key such as D stays down. If a drop stayed on, one script line would
// import the same file tick after tick.
TEST(SharingRunner, ScriptPressesCtrlEAndDropsAFileOnTheirTickOnly) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("3 export drop:/tmp/a.ini d\n", &error)) << error;
    EXPECT_TRUE(script.at(3).exportKey);
    EXPECT_EQ(script.at(3).dropped, "/tmp/a.ini");
    EXPECT_FALSE(script.at(4).exportKey);
    EXPECT_EQ(script.at(4).dropped, "");
    EXPECT_TRUE(script.at(4).key[static_cast<int>(Key::D)]);  // held on, as keys are
    // An empty path is refused because an empty dropped field already means that nothing was
    // dropped.
    EXPECT_FALSE(script.parse("3 drop:\n", &error));
    EXPECT_EQ(error, "input:1: unknown input 'drop:'");
    ASSERT_TRUE(script.parse("3 copy paste:BUGSTAGE-MAP-1:abc d\n", &error)) << error;
    EXPECT_TRUE(script.at(3).copyKey);
    EXPECT_EQ(script.at(3).pasted, "BUGSTAGE-MAP-1:abc");
    EXPECT_FALSE(script.at(4).copyKey);
    EXPECT_EQ(script.at(4).pasted, "");
    EXPECT_FALSE(script.parse("3 paste:\n", &error));
}

// The runner's clipboard: the editor's Ctrl+C, then Back to the list and its paste
// button, lands the map in a new slot.
TEST(SharingRunner, TheEditorsCodeIsWhatTheListsPasteButtonPastes) {
    TempDir dir, data;
    const std::string map = writeFile(dir, "shared.ini",
                                      "[map]\nbugtypesave=4\nanum=1\nax0=160\nay0=544\n"
                                      "nnum=1\nnx0=96\nny0=480\nhnum=1\nhx0=352\nhy0=480\n");
    // Slot 1 holds a map already. The drop makes slot 2; its edit button and "예"
    // open the editor; Ctrl+C; Back and "예" leave the editor for the list; the
    // paste button makes slot 3.
    ASSERT_TRUE(storeCustomMap(data.path(), 1, mapOf(0, 2, {{"anum", 96, 544}})));
    const std::string script = "80 touch:0:300:200\n81\n90 touch:0:640:590\n91\n100 drop:" + map +
                               "\n101\n110 touch:0:494:650\n111\n120 touch:0:490:432\n121\n"
                               "130 copy\n131\n140 back\n141\n150 touch:0:490:432\n151\n"
                               "170 touch:0:860:67\n171\n";
    const SimRun r = runSim("--ticks 180 --trace --data " + data.path() + " --input " +
                            writeFile(dir, "in", script));
    ASSERT_EQ(r.code, 0) << r.err;
    // Stops here if leaving the editor did not reach the list, since the tap at tick 170 would
    // then hit some other scene and the missing slot 3 would point at the wrong cause.
    ASSERT_NE(r.tick(170).find("\"scene\":\"list_custom\""), std::string::npos) << r.tick(170);
    EXPECT_NE(r.tick(180).find("\"scene\":\"list_custom\""), std::string::npos);
    std::string slot2 = readAll(data.path() + "/save2"), slot3 = readAll(data.path() + "/save3");
    ASSERT_FALSE(slot3.empty()) << "the paste made no slot";
    // A slot file names its section after its own slot. Once the seven characters of that heading
    // are exchanged, the two files must match byte for byte, so nothing of the map was lost on its
    // way through the code.
    slot2.replace(slot2.find("[save2]"), 7, "[save3]");
    EXPECT_EQ(slot3, slot2);
}

TEST(SharingRunner, ImportBeforeTheFirstSceneAndExportAfterTheRun) {
    TempDir dir, data;
    const std::string map = writeFile(dir, "m.ini", "[map]\nbugtypesave=3\nnnum=1\nnx0=96\n");
    // A fresh folder's one slot takes the first, a new slot the second.
    const SimRun r = runSim("--ticks 0 --data " + data.path() + " --import " + map + " --import " +
                            map + " --export 2:" + dir.file("out.ini"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readAll(dir.file("out.ini")), sharedMapText(readCustomMap(data.path(), 2)));
    expectSameMap(readCustomMap(data.path(), 1), readCustomMap(data.path(), 2));
    CustomMap out;
    ASSERT_EQ(readSharedMap(dir.file("out.ini"), &out), ImportFault::None);
    // The shared file has no ny0, so the hero's y is read as 1, and that value is what gets stored
    // and exported.
    expectSameMap(out, mapOf(0, 3, {{"nnum", 96, 1}}));
    // An export names its file exactly, and writes it whole over what was there.
    std::ofstream(dir.file("old.ini")) << "[other]\nkept=1\n";
    // Unlike exportSharedMap, which looks for a free name, the option replaces the file it is
    // given: the old section must be gone, as the comparison with out.ini shows.
    ASSERT_EQ(runSim("--ticks 0 --data " + data.path() + " --export 2:" + dir.file("old.ini")).code,
              0);
    EXPECT_EQ(readAll(dir.file("old.ini")), readAll(dir.file("out.ini")));
}

TEST(SharingRunner, BadImportsAndExportsGiveOneLineAndExitCode2) {
    TempDir dir, data;
    const std::string noMap = writeFile(dir, "n.ini", "[save1]\nanum=1\n");
    // Three imports of something that is no map file, then exports with no colon, no slot, slot 0,
    // no path and a folder that does not exist. The runner does not create that last folder.
    const std::string args[] = {
        "--import " + noMap,
        "--import " + dir.file("missing.ini"),
        "--import " + dir.path(),
        "--export 2",
        "--export :x.ini",
        "--export 0:" + dir.file("x.ini"),
        "--export 2:",
        "--export 2:" + dir.file("no-such-folder/x.ini"),
    };
    for (const std::string& a : args) {
        SCOPED_TRACE(a);
        const SimRun r = runSim("--ticks 0 --data " + data.path() + " " + a);
        EXPECT_EQ(r.code, 2);
        // Counts line ends in the error output: one message for each bad option, and no trace
        // lines on the normal output.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.lines.empty());
    }
    // All the runs share this data folder, so one check at the end shows that none of them left a
    // slot, a count or a temporary file behind.
    EXPECT_TRUE(entriesIn(data.path()).empty());
}

}  // namespace
}  // namespace bs::testing
