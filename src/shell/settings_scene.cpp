#include "shell/settings_scene.h"

#include <algorithm>
#include <cmath>

#include "shell/scroller.h"
#include "shell/settings_store.h"
#include "shell/version.h"
#include "state/font_roles.h"

namespace bs {

namespace {
constexpr double kSliderReach = 584;  // the value reaches 1 this far right of the slider
constexpr double kBarLength = 592;
// The menus' own colours: the outline, the panels' white, greys and the teal.
constexpr Color kOutline{30, 20, 40}, kPanelWhite{255, 248, 238}, kGrey{116, 106, 133},
    kPale{211, 204, 216}, kTeal{46, 154, 152};

// The handle, a small upright panel with three grip lines; drawn rather than taken
// from the catalogue, whose order the stages' random swaps depend on.
void drawHandle(Canvas& canvas, double x, double y) {
    canvas.fillRect({x - 15, y - 33, x + 15, y + 33}, kOutline, 1);
    canvas.fillRect({x - 12, y - 30, x + 12, y + 30}, kPanelWhite, 1);
    for (double gy : {-9.0, 0.0, 9.0})
        canvas.fillRect({x - 6, y + gy - 1.5, x + 6, y + gy + 1.5}, kGrey, 1);
}

// The tick box at (x, y), its centre: empty, or teal with a white tick.
void drawTickBox(Canvas& canvas, double x, double y, bool ticked) {
    canvas.fillRect({x - 21, y - 21, x + 21, y + 21}, kOutline, 1);
    canvas.fillRect({x - 18, y - 18, x + 18, y + 18}, ticked ? kTeal : kPale, 1);
    if (!ticked) return;
    // The tick in the art's own coarse pixels, six screen pixels each.
    const double dots[][2] = {{-12, 0}, {-6, 6}, {0, 12}, {6, 6}, {12, 0}, {18, -6}};
    for (const auto& d : dots)
        canvas.fillRect({x + d[0] - 6, y + d[1] - 6, x + d[0], y + d[1]}, kPanelWhite, 1);
}
}  // namespace

void SettingsButton::onCreate() {
    setSprite("toset");
}

void SettingsButton::onPress(int) {
    sfx("pop2");
    game().goTo("settings");
}

void SettingsHeading::onCreate() {
    setSprite("set");
}

void SettingsHeading::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    canvas.text("설정", x() + 64, y() + 10,
                {.font = Font::Heading, .valign = VAlign::Middle, .color = kBlack});
    // Below the links, further down the page: which game this is.
    static const std::string credit =
        std::string("버그 스테이지 ") + kVersion + "  ·  만든 곳: 파도솜";
    canvas.text(credit, 640, 860,
                {.font = Font::Caption, .halign = HAlign::Center, .color = kBlack});
}

void SettingsHeading::onSceneEnd() {
    bugstage().saved(saveVolumes(game().storageFolder, state()));
}

void VolumeSlider::onCreate() {
    setSprite(kindName());
}

double VolumeSlider::valueAt(double sliderX, double touchX) {
    return std::clamp((touchX - sliderX) / kSliderReach, 0.0, 1.0);
}

void VolumeSlider::onPress(int touch) {
    dragging = 1;
    finger_ = touch;
    // The page holds still under a slider until the finger has been lifted.
    for (Entity* e : scene().all("set_scroll")) as<Scroller>(*e).stop();
    if (!music()) {
        testSound = game().audio().play("jump", false);
        game().audio().setGain(testSound, state().sfxv);
    }
}

void VolumeSlider::onUpdate() {
    if (!dragging) return;
    if (!game().input().touch(finger_).down) {
        dragging = 0;
        return;
    }
    volume() = valueAt(x(), touchPoint(finger_).x);
    Audio& audio = game().audio();
    if (music()) {
        audio.setGain(state().bgm, state().bgmv);
        return;
    }
    if (!audio.isPlaying(testSound)) testSound = audio.play("jump", false);
    audio.setGain(testSound, state().sfxv);
}

void VolumeSlider::onDraw(Canvas& canvas) {
    const double value = volume();
    canvas.fillRect({x() + 4, y() - 24, x() + 596, y() + 24}, kWhite, 1);
    canvas.fillRect({x() + 4, y() - 24, x() + 4 + value * kBarLength, y() + 24}, {0, 255, 0}, 1);
    drawSelf(canvas);
    // The handle stands where the volume is, so the bar reads as something to drag.
    drawHandle(canvas, x() + 4 + value * kBarLength, y());
    const std::string label = std::string(music() ? "배경음 " : "효과음 ") +
                              std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
    canvas.text(label, x(), y() - 80, {.font = Font::Settings, .color = kBlack});
}

void VolumeSlider::onBack() {
    if (music()) game().goTo(state().revroom);
}

void FlashToggle::onCreate() {
    // The sliders' frame, so that the row is as wide and as easy to hit as they are.
    setSprite("slider1");
}

void FlashToggle::onPress(int) {
    sfx("pop2");
    GameState& s = state();
    s.flashsoft = s.flashsoft == 1 ? 0 : 1;
}

void FlashToggle::onDraw(Canvas& canvas) {
    canvas.fillRect({x() + 4, y() - 24, x() + 596, y() + 24}, kPanelWhite, 1);
    drawSelf(canvas);
    drawTickBox(canvas, x() + 36, y(), state().flashsoft == 1);
    canvas.text("깜빡임 줄이기", x() + 72, y(),
                {.font = Font::Settings, .valign = VAlign::Middle, .color = kBlack});
}

void BackButton::onCreate() {
    setSprite("back");
}

void BackButton::onPress(int) {
    sfx("pop2");
    game().goTo(state().revroom);
}

}  // namespace bs
