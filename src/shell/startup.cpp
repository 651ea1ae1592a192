/*
 * Carries the player from launch to the title, and from a chosen stage into its scene. Init loads
 * the settings and moves to the logo, where TapPrompt waits for a touch and FlashWarning may show
 * its notice. TitleKeeper then resets the parts of the state a new choice starts from, and
 * TitleButton leads on. StageIntro stands before each play and asks stageSceneOf where to go
 * unless a restart scene was left for it.
 */
#include "shell/startup.h"

#include <utility>

#include "core/stage_extras.h"
#include "shell/settings_store.h"
#include "state/font_roles.h"

namespace bs {

void Init::onCreate() {
    // Taps are always ordinary presses here: the input layer never reports double taps.
    GameState& s = state();
    loadSettings(game().storageFolder, s);
    s.rate2 = 0;
    game().goTo("logo");
}

void Logo::onCreate() {
    game().setSmoothFiltering(true);
    setSprite("logo");
    setScale(2, 2);
    alpha = 0;
}

void Logo::onUpdate() {
    if (t_ >= 30) return;
    ++t_;
    const double s = 2 - 1.4 * t_ / 30;
    setScale(s, s);
    alpha = t_ / 30.0;
}

void TapPrompt::onCreate() {
    setSprite("logo4");
    visible = false;
}

// Hidden through tick 60, the prompt reaches full opacity at tick 75 and pulses from tick 76. A
// full round of 40 ticks has ten steps of growth, to about 1.05 times, ten that undo them and
// twenty at rest.
void TapPrompt::onUpdate() {
    ++t_;
    if (t_ <= 60) return;
    visible = true;
    alpha = std::min(1.0, (t_ - 60) / 15.0);
    if (t_ < 76) return;
    if (++cycle_ >= 40) cycle_ = 0;
    if (cycle_ < 10)
        setScale(xscale() * 1.005, yscale() * 1.005);
    else if (cycle_ < 20)
        setScale(xscale() / 1.005, yscale() / 1.005);
}

// Presses are ignored until the fade is complete, so a touch made while the logo is still
// appearing does not skip it.
void TapPrompt::onEarlyUpdate() {
    // The prompt asks for a touch anywhere on the screen, so any press counts.
    if (t_ <= 75) return;
    for (int i = 0; i < kTouchPoints; ++i)
        if (game().input().touch(i).pressed) game().goTo("title");
}

void FlashWarning::onCreate() {
    if (state().flashwarned == 1) remove();
}

void FlashWarning::onDraw(Canvas& canvas) {
    canvas.fillRect({x() - 500, y() - 42, x() + 500, y() + 42}, {30, 20, 40}, 0.75);
    const TextStyle line{
        .font = Font::Dialog, .halign = HAlign::Center, .valign = VAlign::Middle, .scale = 0.6};
    canvas.text("주의: 버그 스테이지에서는 화면이 빠르게 깜빡입니다.", x(), y() - 17, line);
    canvas.text("빛에 민감하다면 설정에서 '깜빡임 줄이기'를 켜 주세요.", x(), y() + 17, line);
}

// The flag in the state keeps the warning away when back leads from the title to the logo within
// this run; the saved one does so for later launches.
void FlashWarning::onSceneEnd() {
    GameState& s = state();
    s.flashwarned = 1;
    saveFlashWarned(game().storageFolder);
}

void TitleKeeper::onCreate() {
    GameState& s = state();
    game().setSmoothFiltering(false);
    rng().reseed();
    s.stage = 1;
    s.grav = 2;
    // Coming back from a list leaves the title music running instead of starting it over.
    if (!game().audio().isPlaying("title")) bugstage().music("title");
    s.savezone = 0;
    s.revroom = "title";
    setSprite("title");
    // The stages' own sky and hills behind the title, the far one drifting slowly.
    const SpriteCatalogue& cat = game().sprites();
    Scene& sc = scene();
    // A larger depth lies further back, so these layers go from the sky to the nearest hills.
    sc.addLayer(
        {.sprite = cat.numberOf("layer_back"), .scale = 3, .driftX = -0.25, .depth = 10002});
    sc.addLayer(
        {.sprite = cat.numberOf("layer_middle"), .scale = 3, .offsetY = -40, .depth = 10001});
    sc.addLayer(
        {.sprite = cat.numberOf("layer_front"), .scale = 3, .offsetY = -90, .depth = 10000});
}

void TitleKeeper::onBack() {
    bugstage().stopAllSound();
    game().goTo("logo");
}

void TitleButton::onCreate() {
    setSprite(kindName());
}

void TitleButton::onPress(int) {
    game().goTo(kindName() == "start2" ? "list_custom" : "mode");
}

// The endless bug list reuses 30 scenes: stage 30 plays r_nb30, stage 31 r_nb1 and stage 45
// r_nb15. The default case needs no wrap for MODE_NORMAL2, whose list shows stages 1 to 30.
std::string stageSceneOf(const GameState& s) {
    switch (s.mode) {
        case MODE_BUG:
            return "r_b" + std::to_string(s.stage);
        case MODE_NORMAL:
            return "r_n" + std::to_string(s.stage);
        case MODE_CUSTOM:
            return "custom";
        case MODE_BUG2:
            return "r_nb" + std::to_string(1 + (s.stage - 1) % 30);
        default:
            return "r_nb" + std::to_string(s.stage);
    }
}

void StageIntro::onCreate() {
    setTimer(0, 60);
    // A light sky under the black, white-edged number.
    scene().addLayer(
        {.sprite = game().sprites().numberOf("layer_back"), .scale = 3, .depth = 10002});
}

// The exchange empties restartScene as it reads it, so a restart applies to one intro and the next
// follows the state again.
void StageIntro::onTimer(int) {
    // After a death the stage that was played comes again; on every other way in,
    // the stage of the record.
    const std::string again = std::exchange(bugstage().restartScene, std::string());
    game().goTo(again.empty() ? stageSceneOf(state()) : again);
}

void StageIntro::onDraw(Canvas& canvas) {
    const GameState& s = state();
    const int number = s.mode == MODE_CUSTOM ? s.load : s.stage;
    // Placing the number through the camera keeps it at the middle of the screen wherever the
    // camera stands.
    const Vec p = framePoint(640, 360, kScreenWidth, kScreenHeight);
    const TextStyle style{
        .font = Font::Display, .halign = HAlign::Center, .valign = VAlign::Middle, .color = kBlack};
    drawOutlinedText(canvas, "Stage " + std::to_string(number), p.x, p.y, style, 5, kWhite, 16);
}

}  // namespace bs
