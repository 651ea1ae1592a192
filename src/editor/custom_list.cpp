/*
 * Builds the scrolling page of map slots and answers the presses on it. The keeper reads the slot
 * count and has `addRows()` make a panel, an edit button and a play button per slot, and adding a
 * slot later goes through the same function. Each of the three carries its slot number in `load`,
 * set only after `create` returns, so drawing, timers and presses use it but `onCreate()` must
 * not. The buttons change no map themselves: they open dialogs and hand them the slot.
 */
#include "editor/custom_list.h"

#include <algorithm>

#include "editor/map_reader.h"
#include "shell/progress_records.h"
#include "shell/scroller.h"
#include "state/font_roles.h"

namespace bs {

namespace {
constexpr double kRowGap = 300;
constexpr double kRowDepth = 10, kButtonDepth = 0;
}  // namespace

void CustomMapList::addRows(Scene& scene, int first, int last) {
    if (last < first) return;
    // Growing the scene re-files every entity in its index: once for all the rows,
    // or a list of hundreds of slots takes seconds to build.
    scene.setSize(scene.width(), scene.height() + kRowGap * (last - first + 1));
    for (int slot = first; slot <= last; ++slot) {
        // Slots count from 1, so slot 1 has y = 0 and its panel at 300, while slot 3 has y = 600,
        // its panel at 900 and its buttons at 950.
        const double y = kRowGap * (slot - 1);
        if (auto* row = scene.create<CustomMapRow>("custom_stage", 544, 300 + y)) row->load = slot;
        if (auto* edit = scene.create<EditMapButton>("custom_go_make", 494, 350 + y))
            edit->load = slot;
        if (auto* play = scene.create<PlayMapButton>("custom_play", 744, 350 + y))
            play->load = slot;
    }
}

void CustomMapList::onCreate() {
    GameState& s = state();
    Scene& sc = scene();
    s.mode = MODE_CUSTOM;
    readSlotCount(game().storageFolder, s);
    addRows(sc, 1, static_cast<int>(s.loadnum));
    sc.create("map_import", 0, 0);
    sc.create("map_paste", 0, 0);
    // Title music that is already playing is left alone, so coming here does not start it over.
    if (!game().audio().isPlaying("title")) bugstage().music("title");
    s.revroom = sc.name();
    sky_ = sc.addLayer(
        {.sprite = game().sprites().numberOf("layer_back"), .scale = 3, .depth = 10002});
}

void CustomMapList::onLateUpdate() {
    // The sky stays behind the page however far it scrolls.
    if (sky_ >= 0) scene().layer(sky_).offsetY = scene().camera.top;
}

void CustomMapRow::onCreate() {
    setSprite("custom_stage");
    depth = kRowDepth;
}

void CustomMapRow::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    // The picture's window in the panel, from the row's point.
    constexpr double kLeft = -189, kTop = -90, kWidth = 132, kHeight = 96;
    const Camera& c = scene().camera;
    // True while some part of the window's height is in view: a panel at y = 300 has its window
    // from 210 to 306, so it counts until the camera's top reaches 306.
    const bool onScreen = y() + kTop + kHeight > c.top && y() + kTop < c.top + c.height;
    if (!pictured_ && onScreen) {
        // Set before the read, so a slot that yields no picture is not read again at each draw.
        pictured_ = true;
        picture_ =
            pictureOf(readCustomMap(game().storageFolder, load), game().sprites(), kWidth, kHeight);
    }
    if (pictured_ && !picture_.patches.empty())
        drawMapPicture(canvas, picture_, x() + kLeft, y() + kTop, kWidth, kHeight);
    canvas.text("Stage" + std::to_string(load), x(), y() - 60,
                {.font = Font::Display, .scale = 0.3, .color = kWhite});
}

void EditMapButton::onCreate() {
    setSprite("custom_go_make");
    depth = kButtonDepth;
}

void EditMapButton::onPress(int /*touch*/) {
    bugstage().openDialog({.code = 1, .load = load});
}

void PlayMapButton::onCreate() {
    setSprite("custom_play");
    depth = kButtonDepth;
    alpha = 0.5;
    // The check waits a tick because `load` is still 0 here.
    setTimer(0, 1);
}

void PlayMapButton::onTimer(int /*timer*/) {
    // Only the look depends on this; `onPress()` judges the slot again.
    if (slotPlayable(game().storageFolder, load, true)) alpha = 1;
}

void PlayMapButton::onPress(int /*touch*/) {
    if (!slotPlayable(game().storageFolder, load, false))
        bugstage().openDialog({.code = 1, .notice = true});
    else
        bugstage().openDialog({.code = 2, .load = load});
}

void NewMapButton::onCreate() {
    setSprite("custom_new");
    depth = kButtonDepth;
}

void NewMapButton::onLateUpdate() {
    const Camera& c = scene().camera;
    setPosition(c.left + kScreenWidth - 180, c.top + 67);
}

void NewMapButton::onPress(int /*touch*/) {
    Scene& sc = scene();
    GameState& s = state();
    if (s.loadnum >= kMostMapSlots) return;
    // "예" has raised the count by then: the new row is the last one.
    bugstage().openDialog({.code = 6, .onYes = [&sc, &s] {
                               const int slot = static_cast<int>(s.loadnum);
                               CustomMapList::addRows(sc, slot, slot);
                               Camera& c = sc.camera;
                               // Shows the end of the list: a page 3000 high with a camera 720
                               // high gives 2000. The inner `max` keeps the upper bound from
                               // falling below 0 on a page shorter than the camera.
                               c.top = std::clamp(sc.height() - 1000, 0.0,
                                                  std::max(0.0, sc.height() - c.height));
                               for (Entity* e : sc.all("set_scroll"))
                                   if (auto* scroller = dynamic_cast<Scroller*>(e))
                                       scroller->stop();
                           }});
}

}  // namespace bs
