/*
 * Builds and runs the stage lists of the four modes. StageList writes its mode into the game
 * state, reads the stored progress, places the camera and then creates a panel and a play button
 * per row, each told its stage through load. A page turn takes two steps that share the state's
 * reload flag: PageButton removes the old rows, changes stagepage and raises the flag, and
 * StageList builds the new rows in its late update.
 */
#include "shell/stage_lists.h"

#include "platform/storage/ini_file.h"
#include "shell/progress_records.h"
#include "state/font_roles.h"

namespace bs {

namespace {
constexpr double kRowGap = 300;
// Rows, the list's own texts and buttons in front of the page's sky.
constexpr double kRowDepth = 10, kButtonDepth = 0;
}  // namespace

// The default serves MODE_BUG2 and MODE_NORMAL2; its 30 must agree with the first + 29 in the
// heading drawn by onDraw.
int StageList::rowsOf(int mode) {
    switch (mode) {
        case MODE_BUG:
            return 4;
        case MODE_NORMAL:
            return 10;
        default:
            return 30;
    }
}

int StageList::firstStageShown(const GameState& s) {
    return s.mode == MODE_BUG2 ? firstStageOfPage(s.stagepage) : 1;
}

// Cleared stages are counted, wherever they stand in the list. With stages 1 and 2 of the bug list
// cleared, top is 600, so the third row at y 900 appears 300 below the top of the screen.
double StageList::cameraStart(const GameState& s) {
    const int first = firstStageShown(s);
    double top = 0;
    for (int i = 0; i + 1 < rowsOf(s.mode); ++i)
        if (s.clearOf(first + i) > 0) top += kRowGap;
    return top;
}

void StageList::onCreate() {
    GameState& s = state();
    s.mode = mode_;
    // A page turn still pending from an earlier visit would make onLateUpdate build a second set
    // of rows over the ones built below.
    if (mode_ == MODE_BUG2) s.reload = 0;
    // This comes before cameraStart and buildRows because both work from the progress and page
    // held in the state.
    readListProgress(game().storageFolder, s, BugPage::FromMaxStage);
    scene().camera.top = cameraStart(s);
    buildRows();
    if (!game().audio().isPlaying("title")) bugstage().music("title");
    s.revroom = scene().name();
    sky_ = scene().addLayer(
        {.sprite = game().sprites().numberOf("layer_back"), .scale = 3, .depth = 10002});
}

void StageList::buildRows() {
    Scene& sc = scene();
    const int n = rowsOf(mode_);
    const int first = firstStageShown(state());
    // The scene is one screen plus 300 per row, so 4 rows add 1200 to the height.
    sc.setSize(sc.width(), kScreenHeight + kRowGap * n);
    for (int i = 0; i < n; ++i) {
        if (auto* row = sc.create<StageRow>("stage", 544, 300 + kRowGap * i)) row->load = first + i;
        if (auto* play = sc.create<PlayButton>("play", 744, 350 + kRowGap * i))
            play->load = first + i;
    }
}

void StageList::onLateUpdate() {
    GameState& s = state();
    if (s.reload == 1) {
        // A page turn: the rows of the new page, the camera where it stood.
        s.reload = 0;
        scene().setSize(scene().width(), kScreenHeight);
        // AsSet keeps the page PageButton has just chosen; deriving it from maxstage again would
        // undo the turn.
        readListProgress(game().storageFolder, s, BugPage::AsSet);
        buildRows();
    }
    // The sky stays behind the page however far it scrolls.
    if (sky_ >= 0) scene().layer(sky_).offsetY = scene().camera.top;
}

void StageList::onDraw(Canvas& canvas) {
    if (mode_ != MODE_BUG2) return;
    // Between the page buttons: which stages the page holds.
    const int first = firstStageShown(state());
    const TextStyle style{.font = Font::List,
                          .halign = HAlign::Center,
                          .valign = VAlign::Middle,
                          .scale = 1.2,
                          .color = kWhite};
    if (heading_.empty() || headingFor_ != first) {
        headingFor_ = first;
        heading_ = "Stage " + std::to_string(first) + " ~ " + std::to_string(first + 29);
    }
    canvas.text(heading_, 640, 150, style);
}

void StageRow::onCreate() {
    setSprite("stage");
    depth = kRowDepth;
}

void StageRow::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    const GameState& s = state();
    const double opacity = load > s.maxstage ? 0.5 : 1;
    // The name can't be made in onCreate, since buildRows assigns load after create has returned.
    if (name_.empty() || nameFor_ != load) {
        nameFor_ = load;
        name_ = "Stage" + std::to_string(load);
    }
    const double clears = s.clearOf(load);
    if (clears_.empty() || clearsFor_ != clears) {
        clearsFor_ = clears;
        clears_ = "클리어 횟수: " + formatNumber(clears);
    }
    canvas.text(name_, x(), y() - 60,
                {.font = Font::Display, .scale = 0.3, .color = kWhite, .alpha = opacity});
    canvas.text(clears_, x() - 180, y() + 25,
                {.font = Font::List, .color = kWhite, .alpha = opacity});
}

void PlayButton::onCreate() {
    setSprite("play");
    depth = kButtonDepth;
}

// The lock waits for the first update because load is assigned after creation. Until then onPress
// ignores taps, and a later change of maxstage does not reach this button.
void PlayButton::onUpdate() {
    // Locked or open as the list stood on the tick after the button was made.
    if (++age_ != 1) return;
    locked_ = load > state().maxstage;
    alpha = locked_ ? 0.5 : 1;
}

void PlayButton::onPress(int) {
    if (age_ < 1 || locked_) return;
    bugstage().openDialog({.code = 2, .load = load});
}

void PageButton::onCreate() {
    setSprite(kindName());
    // Both images point left: the one that turns forward is mirrored.
    if (kindName() == "pageup")
        setScale(-2, 2);
    else
        setScale(2, 2);
    depth = kButtonDepth;
}

// On page 0 pagedown does nothing, so stagepage never goes below zero here. The page buttons
// themselves stay; the rows alone are replaced.
void PageButton::onPress(int) {
    GameState& s = state();
    const bool up = kindName() == "pageup";
    if (!up && s.stagepage <= 0) return;
    scene().removeAll("stage");
    scene().removeAll("play");
    s.reload = 1;
    s.stagepage += up ? 1 : -1;
}

}  // namespace bs
