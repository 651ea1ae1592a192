// The map editor played tick by tick: the palette, painting by tool, the minimap,
// the fling, the zoom, the bug type chooser, saving, and the map file it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "editor/editor_controller.h"
#include "editor/map_reader.h"
#include "editor/map_writer.h"
#include "editor/placed_pieces.h"
#include "platform/storage/ini_file.h"
#include "shell/app.h"
#include "support/fakes.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace bs::testing {
namespace {

// Where the palette's buttons are on the screen: the editor starts with a
// 640 x 360 camera, so a point of the palette's frame is twice as far out.
struct ScreenPoint {
    double x, y;
};
constexpr ScreenPoint button(double fx, double fy) {
    return {2 * fx, 2 * fy};
}
constexpr ScreenPoint kHero = button(64, 288), kWall = button(24, 336), kWater = button(224, 336),
                      kFlag = button(224, 288), kEraser = button(24, 288), kMob1 = button(504, 336),
                      kBugSwitch = button(24, 24), kSave = button(600, 320);
// A bug type choice of the chooser, type 1 to 10.
constexpr ScreenPoint choice(int type) {
    return button(24 + 40 * (type - 1), 74);
}

class EditorTest : public GameFixture {
protected:
    EditorController& editor() {
        return *dynamic_cast<EditorController*>(scene().all("custom_make").front());
    }

    void open(int slot = 1) {
        state().load = slot;
        ASSERT_TRUE(g().start("editor"));
        tick();  // the palette takes its places in its first late update
    }
    static RawInput at(std::initializer_list<ScreenPoint> fingers) {
        RawInput raw;
        int i = 0;
        for (ScreenPoint p : fingers) {
            raw.touchDown[i] = true;
            raw.touchX[i] = p.x;
            raw.touchY[i] = p.y;
            ++i;
        }
        return raw;
    }
    // One finger down for a tick, then up: a tap.
    void tap(ScreenPoint p) {
        tick(at({p}));
        tick();
    }
    // The screen point of map point (x, y) with the camera as it stands.
    ScreenPoint onScreen(double x, double y) {
        const Camera& c = scene().camera;
        return {(x - c.left) * 1280 / c.width, (y - c.top) * 720 / c.height};
    }
    // Paints with the selected tool on the cell of map point (x, y).
    void paint(double x, double y) {
        tick(at({onScreen(x, y)}));
        tick();
    }
    std::vector<std::string> kindsAt(double x, double y) {
        std::vector<std::string> kinds;
        for (Entity* e : scene().atPoint(x, y, kAnyKind))
            if (e->kindName().rfind("custom_", 0) == 0 && e->kindName().back() != '1')
                kinds.push_back(e->kindName());
        std::sort(kinds.begin(), kinds.end());
        return kinds;
    }
    int count(const char* kind) { return scene().count(kind); }
};

TEST_F(EditorTest, ATapOnTheButtonChoosesTheToolWithoutPaintingUnderIt) {
    open();
    tick(at({kWall}));
    EXPECT_EQ(state().block, 2);
    EXPECT_EQ(state().blocking, 0);
    // Held on the button for a while: still nothing painted beneath it.
    for (int i = 0; i < 10; ++i) tick(at({kWall}));
    EXPECT_EQ(count("custom_wall2"), 0);
    tick();
    EXPECT_EQ(state().blocking, 1);
    // Held still on one cell: one wall there, however long.
    for (int i = 0; i < 20; ++i) tick(at({onScreen(100, 90)}));
    EXPECT_EQ(count("custom_wall2"), 1);
    EXPECT_EQ(kindsAt(96, 96), std::vector<std::string>{"custom_wall2"});
}

TEST_F(EditorTest, ASecondTapDeselectsAndAnotherButtonMovesTheSelection) {
    open();
    tap(kWall);
    EXPECT_EQ(state().block, 2);
    tap(kWater);
    EXPECT_EQ(state().block, 4);
    int bright = 0;
    for (Entity* b : scene().all("button")) bright += b->alpha == 1;
    EXPECT_EQ(bright, 1);
    tap(kWater);
    EXPECT_EQ(state().block, 0);
    for (Entity* b : scene().all("button")) EXPECT_EQ(b->alpha, 0.5) << b->kindName();
}

TEST_F(EditorTest, OneHeroOneFlagOneSwitch) {
    struct Case {
        ScreenPoint tool;
        const char* piece;
    };
    for (Case c : {Case{kHero, "custom_hero2"}, Case{kFlag, "custom_flag2"}}) {
        open();
        tap(c.tool);
        paint(96, 96);
        paint(288, 160);
        EXPECT_EQ(count(c.piece), 1) << c.piece;
        EXPECT_EQ(kindsAt(288, 160), std::vector<std::string>{c.piece});
    }
    open();
    tap(kBugSwitch);
    tap(choice(4));
    paint(96, 96);
    paint(288, 160);
    EXPECT_EQ(count("custom_bug3"), 1);
    EXPECT_EQ(kindsAt(288, 160), std::vector<std::string>{"custom_bug3"});
}

TEST_F(EditorTest, WaterSharesItsCellWithAllButWallsAndBricks) {
    using Kinds = std::vector<std::string>;
    struct Case {
        const char* what;
        ScreenPoint first, then;
        Kinds left;
    };
    const Case cases[] = {
        {"water over a monster keeps the monster",
         kMob1,
         kWater,
         {"custom_mob1_2", "custom_water2"}},
        {"water over a wall replaces it", kWall, kWater, {"custom_water2"}},
        {"a wall over water replaces it", kWater, kWall, {"custom_wall2"}},
    };
    for (const Case& c : cases) {
        open();
        tap(c.first);
        paint(160, 160);
        tap(c.then);
        paint(160, 160);
        EXPECT_EQ(kindsAt(160, 160), c.left) << c.what;
    }
    // The eraser takes the water and the monster in one tick.
    open();
    tap(kMob1);
    paint(160, 160);
    tap(kWater);
    paint(160, 160);
    tap(kEraser);
    paint(160, 160);
    EXPECT_TRUE(kindsAt(160, 160).empty());
}

TEST_F(EditorTest, TheChooserSetsTheBugTypeAndRelabelsAPlacedSwitch) {
    open();
    tap(kBugSwitch);
    EXPECT_EQ(count("custom_bug2"), 10);
    EXPECT_EQ(state().block, 0);  // opening it chooses no tool
    tap(choice(6));
    EXPECT_EQ(state().bugtypesave, 6);
    EXPECT_EQ(state().block, 21);
    EXPECT_EQ(count("custom_bug2"), 0);
    paint(224, 160);
    tap(kBugSwitch);  // deselects: the chooser is gone again
    tap(kBugSwitch);
    tap(choice(9));
    EXPECT_EQ(state().bugtypesave, 9);
    // The placed switch draws the map's type above itself, whatever it was placed with.
    canvas.texts.clear();
    tick();
    EXPECT_EQ(std::count(canvas.texts.begin(), canvas.texts.end(), "버튼이동"), 2);
    EXPECT_EQ(std::count(canvas.texts.begin(), canvas.texts.end(), "시야"), 0);
    // Another palette tap closes an open chooser.
    tap(kBugSwitch);
    tap(kBugSwitch);
    EXPECT_EQ(count("custom_bug2"), 10);
    tap(kWall);
    EXPECT_EQ(count("custom_bug2"), 0);
}

// The chooser's and the switch's words for the ten types, letter for letter; no
// other number has one.
TEST(BugTypeLabels, TheTenTypesByTheirWords) {
    const char* words[] = {"",     "벽투명",     "캐릭터랜덤", "벽랜덤",   "점프",   "물",
                           "시야", "주인공투명", "벽이동",     "버튼이동", "무지개", ""};
    for (int type = 0; type <= 11; ++type) EXPECT_EQ(bugTypeLabel(type), words[type]) << type;
    EXPECT_EQ(bugTypeLabel(-1), "");
}

TEST_F(EditorTest, TheMinimapSteersTheCameraByItsTopLeftCorner) {
    open();
    const Box mm = editor().minimap();
    // Within the ten-unit margin above the minimap still counts as the minimap.
    const double k = scene().camera.height / 360;
    tick(at({onScreen(mm.left + mm.width() / 2, mm.top - 9 * k)}));
    EXPECT_EQ(editor().minimap_click, 1);
    tick();
    // Ten units out on every side still steer; eleven out is the map.
    struct Edge {
        const char* side;
        double x, y;  // in frame units from the minimap's edge
    };
    const Edge edges[] = {{"above", 0, -1}, {"left", -1, 0}, {"right", 1, 0}, {"below", 0, 1}};
    for (const Edge& e : edges) {
        for (const double units : {9.5, 10.5}) {
            scene().camera.left = scene().camera.top = 0;  // where mm was measured
            SCOPED_TRACE(std::string(e.side) + " " + std::to_string(units));
            const double x = e.x < 0 ? mm.left : e.x > 0 ? mm.right : mm.left + mm.width() / 2;
            const double y = e.y < 0 ? mm.top : e.y > 0 ? mm.bottom : mm.top + mm.height() / 2;
            tick(at({onScreen(x + e.x * units * k, y + e.y * units * k)}));
            EXPECT_EQ(editor().minimap_click, units < 10 ? 1 : 2);
            tick();
        }
    }
    // Half way along: the camera's left edge at half the map's width; the far end is
    // clamped so the camera stays inside the map.
    const ScreenPoint mid = onScreen(mm.left + mm.width() / 2, mm.top + 1);
    tick(at({mid}));
    EXPECT_NEAR(scene().camera.left, 3500, 1);
    tick();
    const Box mm2 = editor().minimap();
    tick(at({onScreen(mm2.right - 1, mm2.bottom - 1)}));
    EXPECT_EQ(scene().camera.left, 7000 - scene().camera.width);
    EXPECT_EQ(scene().camera.top, 720 - scene().camera.height);
}

TEST_F(EditorTest, ADragFlingsTheCameraOnSlowingByAFifth) {
    open();
    tick();  // the finger that opened the editor has been up
    tick(at({{700, 300}}));
    tick(at({{660, 300}}));
    // The grabbed map point stays under the finger, so the camera has come 40 map
    // pixels while the finger, measured on the moving map, is 20 from its grab.
    tick(at({{620, 300}}));
    EXPECT_EQ(scene().camera.left, 40);
    tick();
    // Released: the glide starts at twice that distance, slowed by 1.2 at once.
    EXPECT_NEAR(editor().speed, 40 / 1.2, 1e-9);
    const double before = scene().camera.left;
    tick();
    EXPECT_NEAR(scene().camera.left, before + 40 / 1.2, 1e-9);
    EXPECT_NEAR(editor().speed, 40 / 1.2 / 1.2, 1e-9);
    // A new touch stops the glide at once.
    tick(at({{300, 300}}));
    EXPECT_EQ(editor().speed, 0);
}

TEST_F(EditorTest, ZoomStaysWithinItsBoundsAndTheCameraInsideTheMap) {
    open();
    // Fingers spread far apart zoom in, but never past half the camera's size.
    tick(at({{600, 300}, {680, 300}}));
    tick(at({{100, 300}, {1180, 300}}));
    EXPECT_EQ(editor().v_scale, 0.5);
    EXPECT_EQ(scene().camera.width, 320);
    // Pinched together they zoom out to twice, where the camera is the map's height.
    tick();
    tick(at({{100, 300}, {1180, 300}}));
    tick(at({{630, 300}, {650, 300}}));
    EXPECT_EQ(editor().v_scale, 2);
    EXPECT_EQ(scene().camera.height, 720);
    // The wheel on a desktop keeps to the same bounds.
    RawInput wheel;
    for (int i = 0; i < 50; ++i) {
        wheel.wheel = 1;
        tick(wheel);
    }
    EXPECT_EQ(editor().v_scale, 0.5);
    const Camera& c = scene().camera;
    EXPECT_GE(c.left, 0);
    EXPECT_GE(c.top, 0);
    EXPECT_LE(c.left + c.width, 7000);
    EXPECT_LE(c.top + c.height, 720);
}

TEST_F(EditorTest, TheSkyCoversTheWholeViewAtEveryZoom) {
    open();
    const double skyHeight = g().sprites().at(g().sprites().numberOf("layer_back")).height;
    const auto covered = [&] {
        const Camera& c = scene().camera;
        const BackgroundLayer& sky = scene().layer(0);
        return sky.offsetY <= c.top && sky.offsetY + skyHeight * sky.scale >= c.top + c.height;
    };
    // Zoomed in, as opened, and zoomed out as far as it goes (the whole map's height).
    for (int notch : {1, -1}) {
        RawInput wheel;
        for (int i = 0; i < 30; ++i) {
            wheel.wheel = notch;
            tick(wheel);
            EXPECT_TRUE(covered()) << "camera height " << scene().camera.height;
        }
    }
    EXPECT_EQ(scene().camera.height, 720);
}

TEST_F(EditorTest, ARightDragPansOnADesktop) {
    open();
    RawInput drag;
    drag.rightButton = true;
    drag.pointerX = 800;
    drag.pointerY = 400;
    tick(drag);
    drag.pointerX = 600;
    tick(drag);
    EXPECT_EQ(scene().camera.left, 100);  // 200 screen pixels are 100 map pixels here
}

TEST_F(EditorTest, BackWhilePaintingDeselectsAndNoLeavesTheMapAsItWas) {
    open();
    tap(kWall);
    paint(96, 96);
    RawInput back;
    back.back = true;
    tick(back);
    EXPECT_EQ(state().block, 0);
    EXPECT_TRUE(g().dialogOpen());
    for (int i = 0; i < 8; ++i) tick();
    tap({790, 432});  // "아니오"
    EXPECT_FALSE(g().dialogOpen());
    EXPECT_EQ(count("custom_wall2"), 1);
    EXPECT_EQ(scene().name(), "editor");
}

TEST_F(EditorTest, TheSaveDialogWritesTheMapAndKeepsTheEditorOpen) {
    open(2);
    tap(kWall);
    paint(96, 96);
    paint(128, 96);
    tap(kSave);
    EXPECT_EQ(state().block, 0);
    ASSERT_TRUE(g().dialogOpen());
    for (int i = 0; i < 8; ++i) tick();
    tap({490, 432});  // "예"
    EXPECT_FALSE(g().dialogOpen());
    EXPECT_EQ(scene().name(), "editor");
    const CustomMap map = readCustomMap(storage.path(), 2);
    EXPECT_EQ(map.pieces.size(), 2u);
    // Opened again, the editor shows what was saved, where the camera stood.
    open(2);
    EXPECT_EQ(count("custom_wall2"), 2);
}

// ---- the custom map list -------------------------------------------------------

TEST_F(EditorTest, TheListBuildsARowPerSlotOfAStoredCountHeldWithinItsBounds) {
    struct Case {
        const char* stored;
        int rows;
    };
    const Case cases[] = {{nullptr, 1}, {"3", 3},     {"2.7", 2}, {"0", 1},           {"-5", 1},
                          {"nan", 1},   {"1e300", 1}, {"abc", 1}, {"1000000000", 999}};
    for (const Case& c : cases) {
        std::filesystem::remove(storage.path() + "/save1");
        if (c.stored) {
            std::ofstream(storage.path() + "/save1")
                << "[save1]\nglobal.loadnum=" << c.stored << "\n";
        }
        ASSERT_TRUE(g().start("list_custom"));
        EXPECT_EQ(count("custom_stage"), c.rows) << (c.stored ? c.stored : "none");
        EXPECT_EQ(state().mode, MODE_CUSTOM);
    }
}

TEST_F(EditorTest, AMapIsPlayableWithAHeroAndAFlag) {
    struct Case {
        std::vector<int> kinds;  // table kinds of the pieces
        double opacity;
        bool notice;
    };
    constexpr int kFlag = 7, kHeroKind = 13, kWallKind = 0;
    const Case cases[] = {
        {{}, 0.5, true},
        {{kHeroKind}, 0.5, true},
        {{kHeroKind, kFlag, kWallKind}, 1, false},
    };
    for (const Case& c : cases) {
        CustomMap map;
        for (int k : c.kinds) map.pieces.push_back({k, 64.0 + 32 * k, 96});
        ASSERT_TRUE(storeCustomMap(storage.path(), 1, map));
        ASSERT_TRUE(g().start("list_custom"));
        tick();
        tick();
        Entity* play = scene().all("custom_play").front();
        EXPECT_EQ(play->alpha, c.opacity);
        tap({744, 350});
        ASSERT_TRUE(g().dialogOpen());
        EXPECT_EQ(g().dialogs.request().notice, c.notice);
        EXPECT_EQ(g().dialogs.request().code, c.notice ? 1 : 2);
    }
}

// Each row names its slot above itself, "Stage" and the number, in the list's
// display face.
TEST_F(EditorTest, EachRowOfTheListIsLabelledStageAndItsSlot) {
    std::ofstream(storage.path() + "/save1") << "[save1]\nglobal.loadnum=3\n";
    ASSERT_TRUE(g().start("list_custom"));
    tick();
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        const auto drawn = std::find_if(canvas.textsDrawn.begin(), canvas.textsDrawn.end(),
                                        [&](const RecordingCanvas::Text& t) {
                                            return t.text == "Stage" + std::to_string(slot);
                                        });
        ASSERT_NE(drawn, canvas.textsDrawn.end());
        EXPECT_EQ(drawn->x, 544);
        EXPECT_EQ(drawn->y, 300 + 300 * (slot - 1) - 60);
        EXPECT_EQ(drawn->style.scale, 0.3);
    }
}

// The new-map button keeps its place on the screen, 180 from the right edge and 67
// from the top, however far the list has scrolled.
TEST_F(EditorTest, TheNewMapButtonStaysInItsCornerOfTheScreen) {
    std::ofstream(storage.path() + "/save1") << "[save1]\nglobal.loadnum=3\n";
    ASSERT_TRUE(g().start("list_custom"));
    for (const double top : {0.0, 250.0, 500.0}) {
        scene().camera.top = top;
        tick();
        const Entity* button = scene().all("custom_new").front();
        EXPECT_EQ(button->x(), scene().camera.left + 1280 - 180) << top;
        EXPECT_EQ(button->y(), scene().camera.top + 67) << top;
    }
}

// Custom play plays the second tune for odd slots and the first for even ones.
TEST_F(EditorTest, EachSlotPlaysTheTuneOfItsNumber) {
    const std::pair<int, const char*> tunes[] = {
        {1, "bgm2"}, {2, "bgm1"}, {3, "bgm2"}, {4, "bgm1"}};
    for (const auto& [slot, tune] : tunes) {
        SCOPED_TRACE(slot);
        state().load = slot;
        state().mode = MODE_CUSTOM;
        g().audio().takeStarted();
        ASSERT_TRUE(g().start("custom"));
        const std::vector<std::string> started = g().audio().takeStarted();
        EXPECT_NE(std::find(started.begin(), started.end(), tune), started.end());
        const char* other = std::string(tune) == "bgm1" ? "bgm2" : "bgm1";
        EXPECT_EQ(std::find(started.begin(), started.end(), other), started.end());
    }
}

TEST_F(EditorTest, ANewSlotAddsARowStoresTheCountAndShowsTheRow) {
    ASSERT_TRUE(g().start("list_custom"));
    tick();
    tap({1100, 67});  // the new-map button
    ASSERT_TRUE(g().dialogOpen());
    for (int i = 0; i < 8; ++i) tick();
    tap({490, 432});
    EXPECT_FALSE(g().dialogOpen());
    EXPECT_EQ(count("custom_stage"), 2);
    EXPECT_EQ(IniFile::open(storage.path(), "save1").number("save1", "global.loadnum", 0), 2);
    // The new row is in view: the camera moved down to it.
    const Camera& c = scene().camera;
    EXPECT_EQ(c.top, std::clamp(scene().height() - 1000, 0.0, scene().height() - c.height));
    ASSERT_TRUE(g().start("list_custom"));
    EXPECT_EQ(count("custom_stage"), 2);
}

// ---- the map file the writer leaves ---------------------------------------

TEST(MapWriter, ASmallerMapReadsBackSmallerAndKeepsTheOldRecords) {
    TempDir dir;
    CustomMap eight;
    for (int i = 0; i < 8; ++i) eight.pieces.push_back({0, 32.0 * i, 640});
    ASSERT_TRUE(storeCustomMap(dir.path(), 3, eight));
    CustomMap five;
    five.viewx = 320;
    five.bugtypesave = 6;
    for (int i = 0; i < 5; ++i) five.pieces.push_back({0, 32.0 * i, 608});
    ASSERT_TRUE(storeCustomMap(dir.path(), 3, five));
    const CustomMap read = readCustomMap(dir.path(), 3);
    EXPECT_EQ(read.pieces.size(), 5u);
    EXPECT_EQ(read.viewx, 320);
    EXPECT_EQ(read.bugtypesave, 6);
    for (const MapPiece& p : read.pieces) EXPECT_EQ(p.y, 608);
    const IniFile f = IniFile::open(dir.path(), "save3");
    EXPECT_EQ(f.number("save3", "anum", -1), 5);
    EXPECT_EQ(f.number("save3", "ay7", -1), 640);  // never deleted, never read again
}

TEST(MapWriter, SlotOneKeepsEveryProgressKey) {
    TempDir dir;
    IniFile progress = IniFile::open(dir.path(), "save1");
    progress.setNumber("save1", "global.loadnum", 4);
    progress.setNumber("save1", "maxstage", 7);
    progress.setNumber("save1", "clear3", 2);
    ASSERT_TRUE(progress.commit());
    CustomMap map;
    map.pieces.push_back({13, 64, 96});
    ASSERT_TRUE(storeCustomMap(dir.path(), 1, map));
    const IniFile f = IniFile::open(dir.path(), "save1");
    EXPECT_EQ(f.number("save1", "global.loadnum", 0), 4);
    EXPECT_EQ(f.number("save1", "maxstage", 0), 7);
    EXPECT_EQ(f.number("save1", "clear3", 0), 2);
    EXPECT_EQ(f.number("save1", "nnum", 0), 1);
}

TEST(MapWriter, AnEmptyMapWritesTheHeaderAndEveryCountAsZero) {
    TempDir dir;
    ASSERT_TRUE(storeCustomMap(dir.path(), 5, CustomMap{}));
    const IniFile f = IniFile::open(dir.path(), "save5");
    for (const char* key : {"viewx", "viewy", "bugtypesave"}) EXPECT_TRUE(f.has("save5", key));
    for (const MapPieceKind& k : kMapPieceKinds)
        EXPECT_EQ(f.number("save5", std::string(k.countKey), -1), 0) << k.countKey;
}

}  // namespace
}  // namespace bs::testing
