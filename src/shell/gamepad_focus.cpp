#include "shell/gamepad_focus.h"

#include <cmath>

#include "shell/dialog.h"
#include "shell/shell_button.h"
#include "state/bugstage_game.h"

namespace bs {

namespace {

// Where an entity's middle lies on the 1280x720 screen.
Vec onScreen(const Scene& scene, const Entity& e) {
    const Box b = e.box();
    const Camera& c = scene.camera;
    return {((b.left + b.right) / 2 - c.left) * kScreenWidth / c.width,
            ((b.top + b.bottom) / 2 - c.top) * kScreenHeight / c.height};
}

bool onCamera(const Scene& scene, const Entity& e) {
    const Vec p = onScreen(scene, e);
    return p.x >= 0 && p.x < kScreenWidth && p.y >= 0 && p.y < kScreenHeight;
}

// The buttons the focus may rest on: a dialog's answers while one is open, else
// every menu button on screen. A stage's controls are none: there the gamepad
// steers.
EntityList candidates(BugstageGame& game) {
    Scene& scene = game.scene();
    EntityList out = scene.all(kAnyKind);
    const bool dialog = game.dialogOpen();
    std::erase_if(out.items(), [&](Entity* e) {
        const bool button = dialog ? dynamic_cast<AnswerButton*>(e) != nullptr
                                   : dynamic_cast<ShellButton*>(e) != nullptr;
        return !button || !onCamera(scene, *e);
    });
    return out;
}

// The candidate nearest the screen's middle: where the focus first lands.
Entity* middlemost(const Scene& scene, const EntityList& list) {
    Entity* best = nullptr;
    double bestDistance = 0;
    for (Entity* e : list) {
        const Vec p = onScreen(scene, *e);
        // Squared, exact on every platform: only the order matters.
        const double dx = p.x - kScreenWidth / 2.0, dy = p.y - kScreenHeight / 2.0;
        const double d = dx * dx + dy * dy;
        if (!best || d < bestDistance) best = e, bestDistance = d;
    }
    return best;
}

// The next button from `from` in direction (dx, dy): ahead of it, the nearest by
// distance ahead with the distance aside counted twice, so the focus keeps to
// its row or column.
Entity* nextFrom(const Scene& scene, const Entity& from, const EntityList& list, int dx, int dy) {
    const Vec at = onScreen(scene, from);
    Entity* best = nullptr;
    double bestScore = 0;
    for (Entity* e : list) {
        if (e == &from) continue;
        const Vec p = onScreen(scene, *e);
        const double ahead = (p.x - at.x) * dx + (p.y - at.y) * dy;
        const double aside = std::fabs((p.x - at.x) * dy - (p.y - at.y) * dx);
        if (ahead < 1) continue;
        const double score = ahead + 2 * aside;
        if (!best || score < bestScore) best = e, bestScore = score;
    }
    return best;
}

}  // namespace

Entity* GamepadFocus::focused(Scene& scene) const {
    return focus_ ? scene.find(focus_) : nullptr;
}

void GamepadFocus::read(BugstageGame& game, InputState& input) {
    if (!game.hasScene()) return;
    Scene& scene = game.scene();
    const bool moved = input.navX() != 0 || input.navY() != 0;
    if (!moved && !input.confirm()) return;
    const EntityList list = candidates(game);
    Entity* now = focused(scene);
    if (now && std::find(list.begin(), list.end(), now) == list.end()) now = nullptr;
    if (list.empty()) {
        focus_ = {};
        // A screen that waits for a touch anywhere (the logo) takes the south button
        // as a touch in its middle; a stage takes it as the jump it already is.
        const bool stage = !scene.all(game.kindIds.hero).empty();
        if (input.confirm() && !stage)
            input.tapAt(kTapPoint, kScreenWidth / 2.0, kScreenHeight / 2.0);
        return;
    }
    if (!now) {
        // The first press shows where the focus is before it moves or chooses.
        focus_ = middlemost(scene, list)->ref();
        return;
    }
    if (moved) {
        if (Entity* next = nextFrom(scene, *now, list, input.navX(), input.navY()))
            focus_ = next->ref();
        return;
    }
    const Vec p = onScreen(scene, *now);
    input.tapAt(kTapPoint, p.x, p.y);
}

void GamepadFocus::draw(BugstageGame& game, Canvas& canvas) {
    if (!game.hasScene() || !game.input().gamepadInUse()) return;
    Scene& scene = game.scene();
    Entity* e = focused(scene);
    if (!e || !onCamera(scene, *e)) return;
    const Camera& c = scene.camera;
    const Box b = e->box();
    const double sx = kScreenWidth / c.width, sy = kScreenHeight / c.height, gap = 6;
    canvas.setView(0, 0, kScreenWidth, kScreenHeight);
    canvas.outlineRect({(b.left - c.left) * sx - gap, (b.top - c.top) * sy - gap,
                        (b.right - c.left) * sx + gap, (b.bottom - c.top) * sy + gap},
                       {255, 214, 64}, 1, 5);
}

}  // namespace bs
