/*
 * Runs the editor's palette, where a button's alpha doubles as its selection flag: 1 is selected,
 * 0.5 dimmed. A press first clears the whole selection, then lights one button and sets the tool
 * in the game state. The bug switch goes through an extra step: it creates ten choices, and
 * pressing one of them sets the bug type and arms the switch's tool. Positions and scales are
 * worked out again from the camera in each late update.
 */
#include "editor/palette.h"

#include "editor/map_writer.h"
#include "editor/placed_pieces.h"

namespace bs {

namespace {

constexpr double kFrameW = 640, kFrameH = 360;
constexpr double kTilt = 1;  // degrees: the palette leans a little, like stickers

// The chooser's buttons wear the bug switch, each with its type's label.
constexpr ButtonLook kChoiceLook{.icon = "bug", .dx = 1, .dy = -1};

// A camera 480 wide gives 480 / 640 = 0.75, so a button shrinks in the scene as the view zooms in.
double frameScaleX(const Scene& sc) {
    return sc.camera.width / kFrameW;
}
double frameScaleY(const Scene& sc) {
    return sc.camera.height / kFrameH;
}

}  // namespace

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
    // The chooser's kind may have no row in the table; such a button falls back to the shared bug
    // look and tool 0.
    const EditorPiece* piece = pieceOfButton(kindName());
    look_ = piece ? &piece->look : &kChoiceLook;
    tool_ = piece ? piece->tool : 0;
    alpha = 0.5;
    depth = -10000;
    icon_ = game().sprites().numberOf(look_->icon);
    // A button is its own icon, or wears the square frame as its tap area.
    setSprite(look_->own ? look_->icon : std::string_view("box3"));
    frameSpeed = look_->own ? look_->frameSpeed : 0;
}

Vec PaletteButton::framePlace() const {
    return {look_->x, look_->y};
}

void PaletteButton::onLateUpdate() {
    const Vec p = framePlace();
    const Vec at = framePoint(p.x, p.y, kFrameW, kFrameH);
    setPosition(at.x, at.y);
    setScale(frameScaleX(scene()), frameScaleY(scene()));
}

void PaletteButton::drawButton(Canvas& canvas, int frameSprite) {
    const double sx = xscale(), sy = yscale();
    if (look_->own) {
        drawSelf(canvas);
    } else if (icon_ >= 0) {
        const double is = look_->iconScale;
        const double ix = x() + look_->dx * sx, iy = y() + look_->dy * sy;
        // Mirroring negates the horizontal scale alone; the offset in ix is not flipped.
        canvas.sprite(icon_, 0, ix, iy, sx * is * (look_->mirrored ? -1 : 1), sy * is, kTilt,
                      kWhite, alpha);
    }
    const int box = game().sprites().numberOf(frameSprite == 2 ? "box2" : "box1");
    if (box >= 0) canvas.sprite(box, 0, x(), y(), sx * 17 / 16, sy * 17 / 16, kTilt, kWhite, alpha);
}

void PaletteButton::onDraw(Canvas& canvas) {
    drawButton(canvas, alpha < 1 ? 1 : 2);
}

void PaletteButton::onPress(int /*touch*/) {
    GameState& s = state();
    // Read before clearing, which dims this button too. Pressing a selected button therefore just
    // deselects it.
    const bool selected = alpha >= 1;
    clearPaletteSelection(scene(), s, false);
    if (!selected) {
        alpha = 1;
        s.block = tool_;
        s.blocking = 0;
    }
}

void BugSwitchButton::onPress(int /*touch*/) {
    GameState& s = state();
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
        // Each choice is created on top of the switch, and its place depends on num, set only
        // afterwards. Placing it now puts number 3 at 24 + 40 * 2 = 104 in the frame without
        // waiting for the next update.
        choice->onLateUpdate();
    }
}

void BugSwitchButton::onDraw(Canvas& canvas) {
    PaletteButton::onDraw(canvas);
    drawBugTypeLabel(canvas, state().bugtypesave, x(), y() + 22 * yscale(), yscale() / 3, alpha);
}

void BugTypeChoice::onCreate() {
    PaletteButton::onCreate();
    alpha = 1;
}

void BugTypeChoice::onPress(int /*touch*/) {
    GameState& s = state();
    Scene& sc = scene();
    for (Entity* b : sc.all("button")) b->alpha = 0.5;
    // Must follow the dimming loop, so that the bug switch ends up as the lit button.
    for (Entity* b : sc.all("custom_bug1")) b->alpha = 1;
    s.block = bugSwitchPiece().tool;
    s.bugtypesave = num;
    s.blocking = 0;
    // This choice is removed along with the others, so its num is read first.
    removeBugTypeChoices(sc);
}

void BugTypeChoice::onDraw(Canvas& canvas) {
    // Choices keep alpha 1, which the inherited drawing would show with the selected frame; frame
    // 1 is asked for outright.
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
    // The selection is dropped at the press, whatever the dialog's answer.
    clearPaletteSelection(sc, state(), true);
    alpha = 0.5;
    BugstageGame& g = bugstage();
    // The map is gathered when the answer is yes, not at the press; the game and scene are held by
    // reference and must still exist then.
    g.openDialog({.code = 11, .onYes = [&g, &sc] { g.saved(saveEditorMap(g, sc)); }});
}

}  // namespace bs
