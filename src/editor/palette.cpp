#include "editor/palette.h"

#include <array>

#include "editor/map_writer.h"
#include "editor/placed_pieces.h"

namespace bs {

namespace {

constexpr double kFrameW = 640, kFrameH = 360;
constexpr double kTilt = 1;  // degrees: the palette leans a little, like stickers

// Creation order after the save button: hero, wall, broken block, water, stone,
// spike, heart, checkpoint, flag, the nine monsters, eraser, pulsing and spinning
// spike, the two platforms, fruit, brick, ladder, lava, bug switch, bug wall.
constexpr std::array<PaletteEntry, 29> kPalette{{
    {.kind = "custom_hero1",
     .icon = "hero",
     .tool = 1,
     .x = 64,
     .y = 288,
     .dx = 1,
     .dy = -1,
     .mirrored = true},
    {.kind = "custom_wall1", .icon = "dirt", .tool = 2, .x = 24, .y = 336, .own = true},
    {.kind = "custom_broken1", .icon = "broken", .tool = 3, .x = 64, .y = 336, .own = true},
    {.kind = "custom_water1",
     .icon = "water",
     .tool = 4,
     .x = 224,
     .y = 336,
     .own = true,
     .frameSpeed = 0.1},
    {.kind = "custom_stone1", .icon = "stone", .tool = 5, .x = 104, .y = 336},
    {.kind = "custom_gasi1", .icon = "gasi", .tool = 6, .x = 304, .y = 336},
    {.kind = "custom_heart1", .icon = "heart", .tool = 7, .x = 144, .y = 288, .iconScale = 1.5},
    {.kind = "custom_save1", .icon = "save", .tool = 8, .x = 184, .y = 288, .own = true},
    {.kind = "custom_flag1", .icon = "flag", .tool = 9, .x = 224, .y = 288},
    {.kind = "custom_mob1_1", .icon = "mob1", .tool = 10, .x = 504, .y = 336},
    {.kind = "custom_mob2_1", .icon = "mob2", .tool = 11, .x = 544, .y = 336, .dx = 2},
    {.kind = "custom_mob3_1",
     .icon = "mob3",
     .tool = 12,
     .x = 544,
     .y = 288,
     .dx = 1,
     .iconScale = 1 / 1.3},
    {.kind = "custom_mob4_1", .icon = "mob4", .tool = 14, .x = 504, .y = 288},
    {.kind = "custom_mob5_1", .icon = "mob5", .tool = 13, .x = 464, .y = 288, .iconScale = 1 / 1.2},
    {.kind = "custom_mob6_1", .icon = "mob6", .tool = 18, .x = 424, .y = 288},
    {.kind = "custom_mob7_1", .icon = "mob7", .tool = 27, .x = 384, .y = 288},
    {.kind = "custom_mob8_1", .icon = "mob8", .tool = 28, .x = 344, .y = 288},
    {.kind = "custom_mob9_1", .icon = "mob9", .tool = 29, .x = 304, .y = 288},
    {.kind = "custom_cancel", .icon = "eraser", .tool = 15, .x = 24, .y = 288},
    {.kind = "custom_gasi2_1", .icon = "gasi3", .tool = 16, .x = 344, .y = 336},
    {.kind = "custom_gasi3_1", .icon = "gasi4", .tool = 17, .x = 384, .y = 336, .iconScale = 0.2},
    {.kind = "custom_moveLR1", .icon = "moveLR", .tool = 19, .x = 424, .y = 336, .dy = -8},
    {.kind = "custom_moveUD1", .icon = "moveUD", .tool = 20, .x = 464, .y = 336},
    {.kind = "custom_fruit1", .icon = "fruit1", .tool = 23, .x = 104, .y = 288},
    {.kind = "custom_brick1", .icon = "brick", .tool = 24, .x = 144, .y = 336, .own = true},
    {.kind = "custom_ladder1", .icon = "ladder", .tool = 25, .x = 184, .y = 336, .own = true},
    {.kind = "custom_lava1", .icon = "lava", .tool = 26, .x = 264, .y = 336, .own = true},
    {.kind = "custom_bug1", .icon = "bug", .tool = 0, .x = 24, .y = 24, .dx = 1, .dy = -1},
    {.kind = "custom_bugwall1",
     .icon = "bugblock",
     .tool = 22,
     .x = 64,
     .y = 24,
     .dx = 1,
     .dy = -1},
}};

constexpr PaletteEntry kChoice{.kind = "custom_bug2", .icon = "bug", .dx = 1, .dy = -1};

double frameScaleX(const Scene& sc) {
    return sc.camera.width / kFrameW;
}
double frameScaleY(const Scene& sc) {
    return sc.camera.height / kFrameH;
}

}  // namespace

const PaletteEntry* paletteEntry(std::string_view kind) {
    if (kind == kChoice.kind) return &kChoice;
    for (const PaletteEntry& e : kPalette)
        if (e.kind == kind) return &e;
    return nullptr;
}

std::span<const PaletteEntry> paletteEntries() {
    return kPalette;
}

void removeBugTypeChoices(Scene& scene) {
    scene.removeAll("custom_bug2");
}

void clearPaletteSelection(Scene& scene, GameState& s, bool disarm) {
    for (Entity* b : scene.all("button")) b->alpha = 0.5;
    s.block = 0;
    if (disarm) s.blocking = 0;
    removeBugTypeChoices(scene);
}

void PaletteButton::onCreate() {
    entry_ = paletteEntry(kindName());
    alpha = 0.5;
    depth = -10000;
    if (!entry_) return;
    icon_ = game().sprites().numberOf(entry_->icon);
    // A button is its own icon, or wears the square frame as its tap area.
    setSprite(entry_->own ? entry_->icon : std::string_view("box3"));
    frameSpeed = entry_->own ? entry_->frameSpeed : 0;
}

Vec PaletteButton::framePlace() const {
    return entry_ ? Vec{entry_->x, entry_->y} : Vec{};
}

void PaletteButton::onLateUpdate() {
    const Vec p = framePlace();
    const Vec at = framePoint(p.x, p.y, kFrameW, kFrameH);
    setPosition(at.x, at.y);
    setScale(frameScaleX(scene()), frameScaleY(scene()));
}

void PaletteButton::drawButton(Canvas& canvas, int frameSprite) {
    if (!entry_) return;
    const double sx = xscale(), sy = yscale();
    if (entry_->own) {
        drawSelf(canvas);
    } else if (icon_ >= 0) {
        const double is = entry_->iconScale;
        const double ix = x() + entry_->dx * sx, iy = y() + entry_->dy * sy;
        canvas.sprite(icon_, 0, ix, iy, sx * is * (entry_->mirrored ? -1 : 1), sy * is, kTilt,
                      kWhite, alpha);
    }
    const int box = game().sprites().numberOf(frameSprite == 2 ? "box2" : "box1");
    if (box >= 0) canvas.sprite(box, 0, x(), y(), sx * 17 / 16, sy * 17 / 16, kTilt, kWhite, alpha);
}

void PaletteButton::onDraw(Canvas& canvas) {
    drawButton(canvas, alpha < 1 ? 1 : 2);
}

void PaletteButton::onPress(int /*touch*/) {
    GameState& s = gs();
    const bool selected = alpha >= 1;
    clearPaletteSelection(scene(), s, false);
    if (!selected) {
        alpha = 1;
        s.block = entry_ ? entry_->tool : 0;
        s.blocking = 0;
    }
}

void BugSwitchButton::onPress(int /*touch*/) {
    GameState& s = gs();
    const bool selected = alpha >= 1;
    clearPaletteSelection(scene(), s, false);
    if (selected) return;
    // Opening the chooser selects no tool yet: the map still scrolls under it.
    alpha = 1;
    s.blocking = 0;
    for (int n = 1; n <= 10; ++n) {
        auto* choice = scene().create<BugTypeChoice>("custom_bug2", x(), y());
        if (!choice) continue;
        choice->num = n;
        choice->onLateUpdate();
    }
}

void BugSwitchButton::onDraw(Canvas& canvas) {
    PaletteButton::onDraw(canvas);
    drawBugTypeLabel(canvas, gs().bugtypesave, x(), y() + 22 * yscale(), yscale() / 3, alpha);
}

void BugTypeChoice::onCreate() {
    PaletteButton::onCreate();
    alpha = 1;
}

void BugTypeChoice::onPress(int /*touch*/) {
    GameState& s = gs();
    Scene& sc = scene();
    for (Entity* b : sc.all("button")) b->alpha = 0.5;
    for (Entity* b : sc.all("custom_bug1")) b->alpha = 1;
    s.block = 21;
    s.bugtypesave = num;
    s.blocking = 0;
    removeBugTypeChoices(sc);
}

void BugTypeChoice::onDraw(Canvas& canvas) {
    drawButton(canvas, 1);
    drawBugTypeLabel(canvas, num, x(), y() + 22 * yscale(), yscale() / 3, alpha);
}

void SaveButton::onCreate() {
    setSprite("map_save");
    alpha = 0.5;
    depth = -10000;
}

void SaveButton::onLateUpdate() {
    const Vec at = framePoint(600, 320, kFrameW, kFrameH);
    setPosition(at.x, at.y);
    setScale(frameScaleX(scene()), frameScaleY(scene()));
}

void SaveButton::onPress(int /*touch*/) {
    Scene& sc = scene();
    clearPaletteSelection(sc, gs(), true);
    alpha = 0.5;
    BugstageGame& g = bg();
    g.openDialog({.code = 11, .onYes = [&g, &sc] { g.saved(saveEditorMap(g, sc)); }});
}

}  // namespace bs
