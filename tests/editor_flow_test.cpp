// Making a map and playing it, from launch, by touches on bugstage-sim: the title's
// map button, the list, the editor through dialog 1, painting the hero, the flag
// and a floor, a pinch, saving through dialog 11, leaving through dialog 7, the
// play button bright again, dialog 2, the intro, custom play, the clear, and the
// empty next slot that leads back to the list.
#include <gtest/gtest.h>

#include <map>

#include "editor/map_reader.h"
#include "platform/storage/ini_file.h"
#include "support/sim_run.h"
#include "support/tap_script.h"

namespace bs::testing {
namespace {

// On the screens between stages, and the dialogs' answers.
constexpr Tap kAnywhere{300, 200}, kMakeMaps{640, 590}, kEditRow1{494, 350}, kPlayRow1{744, 350},
    kYes{490, 432}, kNo{790, 432};
// In the editor, whose camera starts at 640 x 360: a palette button at frame point
// (x, y) is at (2x, 2y) on the screen, and so is a map point while the camera is at 0.
constexpr Tap kHeroTool{128, 576}, kFlagTool{448, 576}, kWallTool{48, 672}, kSave{1200, 640};
constexpr Tap onMap(double x, double y) {
    return {2 * x, 2 * y};
}

TEST(EditorFlow, FromLaunchAMapIsMadeSavedPlayedAndClearedByTouches) {
    TempDir dir;
    Script s;
    s.tap(80, kAnywhere)      // the logo's prompt
        .tap(90, kMakeMaps)   // the title's "맵 만들기": the custom map list
        .tap(100, kEditRow1)  // edit slot 1: dialog 1
        .tap(110, kYes)       // "예": the editor
        .tap(120, kHeroTool)
        .tap(125, onMap(96, 224))
        .tap(130, kFlagTool)
        .tap(135, onMap(224, 224))
        .tap(140, kWallTool);
    for (int i = 0; i < 8; ++i)
        s.hold(145 + i, {onMap(32 + 32 * i, 256)});  // a floor, cell by cell
    s.lift(153)
        .tap(160, kWallTool)  // no tool: the pinch below paints nothing
        .hold(170, {{600, 300}, {680, 300}})
        .hold(171, {{560, 300}, {720, 300}})
        .hold(172, {{500, 300}, {780, 300}})
        .lift(173)
        .tap(180, kSave)          // dialog 11
        .tap(195, kYes)           // saved; the editor stays
        .back(200)                // dialog 7
        .tap(215, kYes)           // back to the list
        .tap(230, kPlayRow1)      // dialog 2
        .tap(245, kYes)           // the intro, then custom play
        .hold(320, {{247, 560}})  // the joystick pushed right
        .lift(360)
        .tap(470, kNo);  // the rating prompt after the first clear: not now
    const SimRun r = runSim("--ticks 540 --trace --dump custom_play@228 --data " + dir.path() +
                            " --input " + writeFile(dir, "in", s.text()));
    ASSERT_EQ(r.code, 0) << r.err;

    EXPECT_TRUE(has(r.tick(90), sceneIs("list_custom")));
    EXPECT_TRUE(has(r.tick(100), "\"dialog\":{\"code\":1,"));
    EXPECT_TRUE(has(r.tick(110), sceneIs("editor")));
    // The pinch spread the fingers: the camera came closer than its starting 640.
    const std::string pinched = r.tick(172);
    const size_t cam = pinched.find("\"camera\":[");
    ASSERT_NE(cam, std::string::npos);
    const std::string camera = pinched.substr(cam + 10, pinched.find(']', cam) - cam - 10);
    const double width = std::stod(camera.substr(camera.find(',', camera.find(',') + 1) + 1));
    EXPECT_LT(width, 640) << camera;
    EXPECT_GE(width, 320) << camera;
    EXPECT_TRUE(has(r.tick(180), "\"dialog\":{\"code\":11,"));
    EXPECT_TRUE(has(r.tick(195), sceneIs("editor")) && has(r.tick(195), "\"dialog\":null"));
    EXPECT_TRUE(has(r.tick(200), "\"dialog\":{\"code\":7,"));
    EXPECT_TRUE(has(r.tick(215), sceneIs("list_custom")));

    // What the save left in slot 1's file: one hero, one flag, the floor.
    const IniFile slot = IniFile::open(dir.path(), "save1");
    EXPECT_EQ(slot.number("save1", "nnum", 0), 1);
    EXPECT_EQ(slot.number("save1", "hnum", 0), 1);
    EXPECT_EQ(slot.number("save1", "anum", 0), 8);
    EXPECT_EQ(slot.number("save1", "nx0", 0), 96);
    // Back on the list, slot 1's play button is fully bright.
    bool bright = false;
    for (const std::string& l : r.lines)
        if (has(l, "\"dump\":\"custom_play\"")) bright = has(l, "\"opacity\":1,");
    EXPECT_TRUE(bright);

    EXPECT_TRUE(has(r.tick(230), "\"dialog\":{\"code\":2,"));
    EXPECT_TRUE(has(r.tick(250), sceneIs("intro")));
    EXPECT_TRUE(has(r.tick(310), sceneIs("custom")));
    EXPECT_TRUE(has(r.tick(310), "\"hero\":{\"kind\":\"hero2\",\"x\":96,\"y\":224"));
    // The hero reaches the flag; the clear moves on to slot 2, which is empty, so
    // the clear sequence ends on the list instead of another map.
    EXPECT_TRUE(has(r.tick(350), "\"goal\":1") && has(r.tick(350), "\"load\":2"));
    EXPECT_TRUE(has(r.tick(465), "\"dialog\":{\"code\":12,"));
    EXPECT_TRUE(has(r.tick(535), sceneIs("list_custom")));
}

}  // namespace
}  // namespace bs::testing
