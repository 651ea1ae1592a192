/*
 * Runs a stage in play from its start to the scene that follows. Creation gives the shared game
 * record fresh values, builds the backdrop and then readies the bugs; after that each update
 * advances separate counters for a death, the cloud supply and a clear. The hero raises `dead` in
 * the record and reads `goal2` back from it, so a change to either touches both classes. Bugs tick
 * in the late update, and drawing takes hearts and banner from the same record.
 */
#include "core/stage_controller.h"

#include <cmath>

#include "bugs/bug_schedule.h"
#include "core/stage_extras.h"
#include "state/font_roles.h"

namespace bs {

namespace {
constexpr double kFrameW = 480, kFrameH = 270;
}

// beginStage zeroes the bug fields of the record, so it has to run before setUpBugs; the other way
// round it would clear them after the bugs were readied.
void StageController::onCreate() {
    beginStage(state().stage);
    setUpBugs();
}

void StageController::beginStage(int musicNumber) {
    GameState& s = state();
    rng().reseed();
    // In front of the stage, so that the hearts and the banner are never hidden.
    depth = -10000;
    bugstage().stopAllSound();
    buildLayers();
    bugstage().music(musicNumber % 2 == 1 ? "bgm2" : "bgm1");
    s.dead = 0;
    s.goal = 0;
    s.goal2 = 0;
    dead = 0;
    makeClouds();
    s.revroom = scene().name();
    s.bug = 0;
    s.bug2 = 0;
    s.pausebgm = 0;
    s.bugtype.fill(0);
}

void StageController::buildLayers() {
    GameState& s = state();
    Scene& sc = scene();
    const SpriteCatalogue& cat = game().sprites();
    // The ids go into the record because Hero::followWithCamera shifts these layers by them. Depth
    // grows towards the back, from 10000 for the front layer to 10002 for the last.
    s.layer1 = sc.addLayer(
        {.sprite = cat.numberOf("layer_front"), .scale = 2, .offsetY = -70, .depth = 10000});
    s.layer2 = sc.addLayer(
        {.sprite = cat.numberOf("layer_middle"), .scale = 2, .offsetY = -40, .depth = 10001});
    s.layer3 = sc.addLayer(
        {.sprite = cat.numberOf("layer_back"), .scale = 2, .driftX = -0.5, .depth = 10002});
}

void StageController::makeClouds() {
    Scene& sc = scene();
    const Camera& c = sc.camera;
    for (int i = 0; i < 7; ++i) {
        // Clouds start anywhere from one camera width left of the view to one width right of it:
        // -480 to 960 for a view 480 wide at 0. Cloud::onUpdate removes a cloud that leaves this
        // span, so the two must agree.
        const double cx = rng().uniform(c.left - c.width, c.left + 2 * c.width);
        const double cy = rng().uniform(0, 500);
        sc.create("cloud", cx, cy);
    }
    clouddelay = 0;
}

void StageController::setUpBugs() {
    GameState& s = state();
    if (s.mode != MODE_BUG2) {
        // Outside the endless bug series the switch and the blocks it opens play no part.
        scene().removeAll("bugbutton");
        scene().removeAll("bugblock");
        return;
    }
    readyBugs(s, delay, bugTypesOfStage(s.stage), game().sprites());
}

void StageController::onUpdate() {
    deathSequence();
    cloudCheck();
    clearSequence();
}

void StageController::deathSequence() {
    if (state().dead != 1) return;
    ++dead;
    if (dead == 30) sfx("lose");
    if (dead > 120) {
        // The intro brings back this very scene, not the stage the record names.
        bugstage().restartScene = scene().name();
        game().goTo("intro");
    }
}

void StageController::cloudCheck() {
    if (--clouddelay > 0) return;
    clouddelay = 30;
    Scene& sc = scene();
    // makeClouds starts with seven, so two must be gone before a new one is made, and then at most
    // one per check.
    if (sc.count(kindIds().cloud) >= 6) return;
    const Camera& c = sc.camera;
    const double cy = rng().uniform(0, 500);
    const double cx = rng().oneIn(2) ? rng().uniform(c.left - c.width, c.left - c.width / 2)
                                     : rng().uniform(c.left + 1.5 * c.width, c.left + 2 * c.width);
    sc.create("cloud", cx, cy);
}

void StageController::clearSequence() {
    GameState& s = state();
    // An open dialog holds `goal2` still, so the clear waits behind the rating prompt. The hero
    // reads the same counter: its camera stops following at 20, and past 90 it heads right without
    // the controls.
    if (s.goal != 1 || bugstage().dialogOpen()) return;
    ++s.goal2;
    if (s.goal2 > 120 && ratingDue()) {
        // Asked at most once a run, whatever the answer.
        s.rate = 1;
        bugstage().openDialog({.code = 12});
    }
    if (s.goal2 > 180) game().goTo(nextSceneAfterClear());
}

bool StageController::offersRating(const GameState& s) {
    if (s.rate != 0 || s.rate2 < 1) return false;
    if (s.mode == MODE_BUG) return true;
    return (s.mode == MODE_BUG2 || s.mode == MODE_NORMAL2) && s.maxstage >= 4;
}

std::string StageController::listOf(int mode) {
    switch (mode) {
        case MODE_BUG:
            return "list_b";
        case MODE_NORMAL:
            return "list_n";
        case MODE_BUG2:
            return "list_nb";
        case MODE_NORMAL2:
            return "list_n2";
        default:
            return "list_custom";
    }
}

// The last stages are 4, 10 and 30. Clearing stage 4 of MODE_BUG leaves `stage` at 5, which leads
// to `list_b`; clearing stage 3 leaves 4, which is not past the end and leads to `intro`.
std::string StageController::destinationAfterClear(const GameState& s) {
    const bool seriesOver = (s.mode == MODE_BUG && s.stage > 4) ||
                            (s.mode == MODE_NORMAL && s.stage > 10) ||
                            (s.mode == MODE_NORMAL2 && s.stage > 30);
    return seriesOver ? listOf(s.mode) : "intro";
}

void StageController::onLateUpdate() {
    bugs.tick(*this, delay);
}

void StageController::onDraw(Canvas& canvas) {
    drawHearts(canvas);
    drawBugBanner(canvas);
}

void StageController::drawHearts(Canvas& canvas) {
    const GameState& s = state();
    if (s.goal != 0 || s.dead != 0) return;
    const int heart = game().sprites().numberOf("heart");
    if (heart < 0) return;
    const Camera& c = scene().camera;
    const double sx = 1.5 * c.width / kFrameW, sy = 1.5 * c.height / kFrameH;
    // With hp 2.5, `last` is 2 and `fraction` 0.5: hearts 0 and 1 are drawn whole, heart 2 as the
    // left 8 of its 16 pixels. With hp 3 the fraction is 0 and all three are whole.
    const int last = static_cast<int>(std::ceil(s.hp)) - 1;
    const double fraction = s.hp - std::floor(s.hp);
    for (int i = 0; i < s.hp; ++i) {
        if (i == last && fraction > 0) {
            // A heart cut from the right: its top-left corner where a whole one's lies.
            const Vec p = framePoint(12 + 30 * i, 9, kFrameW, kFrameH);
            canvas.spritePart(heart, 0, 0, 0, static_cast<int>(std::round(fraction * 16)), 16, p.x,
                              p.y, sx, sy, kWhite, 1);
        } else {
            const Vec p = framePoint(24 + 30 * i, 21, kFrameW, kFrameH);
            canvas.sprite(heart, 0, p.x, p.y, sx, sy, 0, kWhite, 1);
        }
    }
}

void StageController::drawBugBanner(Canvas& canvas) {
    GameState& s = state();
    if (s.bug2 <= 0) return;
    // The countdown runs in the draw itself and the alpha follows it, so from 90 the banner fades
    // evenly to nothing.
    s.bug2 -= 1;
    const Camera& c = scene().camera;
    TextStyle style{.font = Font::Banner,
                    .halign = HAlign::Center,
                    .valign = VAlign::Middle,
                    .color = {255, 0, 0},
                    .alpha = s.bug2 / 90.0};
    drawOutlinedText(canvas, "버그가 가동됩니다!!", c.centerX(), c.top + 50, style, 2, kWhite, 16);
}

void StageController::onBack() {
    // The leave prompt; the host opens nothing while another dialog is open.
    bugstage().openDialog({.code = 7, .destination = leaveDestination()});
}

void StageController::cleanUp() {
    Scene& sc = scene();
    GameState& s = state();
    // Both the scene's end and the game's end come here. An id of -1 makes a second pass skip the
    // layer, as the hero's camera code does too.
    for (LayerId* id : {&s.layer1, &s.layer2, &s.layer3}) {
        if (*id >= 0) sc.removeLayer(*id);
        *id = -1;
    }
    if (s.bugtype[2] || s.bugtype[3]) s.sprlist.clear();
}

}  // namespace bs
