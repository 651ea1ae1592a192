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
    bg().saved(saveVolumes(game().storageFolder, gs()));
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
        game().audio().setGain(testSound, gs().sfxv);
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
        audio.setGain(gs().bgm, gs().bgmv);
        return;
    }
    if (!audio.isPlaying(testSound)) testSound = audio.play("jump", false);
    audio.setGain(testSound, gs().sfxv);
}

void VolumeSlider::onDraw(Canvas& canvas) {
    const double value = volume();
    canvas.fillRect({x() + 4, y() - 24, x() + 596, y() + 24}, kWhite, 1);
    canvas.fillRect({x() + 4, y() - 24, x() + 4 + value * kBarLength, y() + 24}, {0, 255, 0}, 1);
    drawSelf(canvas);
    const std::string label = std::string(music() ? "배경음 " : "효과음 ") +
                              std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
    canvas.text(label, x(), y() - 80, {.font = Font::Settings, .color = kBlack});
}

void VolumeSlider::onBack() {
    if (music()) game().goTo(gs().revroom);
}

void BackButton::onCreate() {
    setSprite("back");
}

void BackButton::onPress(int) {
    sfx("pop2");
    game().goTo(gs().revroom);
}

}  // namespace bs
