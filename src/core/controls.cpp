#include "core/controls.h"

#include "core/hero.h"

namespace bs {

namespace {
constexpr double kFrameW = 480, kFrameH = 270;
constexpr double kMaxKnob = 40;

template <class Fn>
void eachHero(Actor& from, Fn&& fn) {
    from.scene().forEach(from.kindIds().hero, [&](Entity* e) { fn(as<Hero>(*e)); });
}
}  // namespace

void OnScreenControl::setUpLook(std::string_view spriteName, Color color) {
    setSprite(spriteName);
    tint = color;
    alpha = 0.5;
    depth = -20000;  // over everything else
}

void OnScreenControl::placeInFrame(double px, double py, double size) {
    const Vec p = framePoint(px, py, kFrameW, kFrameH);
    setPosition(p.x, p.y);
    const Camera& c = scene().camera;
    setScale(size * c.width / kFrameW, size * c.height / kFrameH);
}

void OnScreenControl::placeOverCamera(double xx, double yy, double size) {
    const Camera& c = scene().camera;
    setPosition(c.left + xx, c.top + yy);
    setScale(size * c.width / kFrameW, size * c.height / kFrameH);
}

void Joystick::onCreate() {
    setUpLook("joystick", {0, 255, 255});
    placeInFrame(70, 210, size);
}

void Joystick::onEarlyUpdate() {
    const InputState& in = game().input();
    const double middle = scene().camera.centerX();
    for (int i = 0; i < kTouchPoints; ++i) {
        // Catch: any touch held within reach takes a free joystick.
        const TouchPoint& t = in.touch(i);
        if (di == -1 && t.down) {
            const Vec p = touchPoint(i);
            // A touch on an open dialog is the dialog's alone.
            if (bugstage().dialogs.covers(scene(), p.x, p.y)) continue;
            if ((!halfRule() || p.x < middle) && distance(x(), y(), p.x, p.y) < touchRadius()) {
                di = i;
                eachHero(*this, [](Hero& h) { h.frame = 1; });
            }
        }
        // Follow: the holding touch steers by its direction alone.
        if (di != -1) {
            const Vec p = touchPoint(di);
            if (in.touch(di).down && (!halfRule() || p.x < middle)) {
                clicking = 1;
                mx = p.x;
                my = p.y;
                mdir = directionTo(x(), y(), p.x, p.y);
                mdist = std::min(distance(x(), y(), p.x, p.y), kMaxKnob);
                eachHero(*this, [&](Hero& h) {
                    h.moving = 1;
                    h.direction = mdir;
                });
            } else {
                di = -1;
                clicking = 0;
            }
        }
    }
    // The keyboard: a later key overrides the direction of an earlier one.
    const std::pair<Key, double> keys[] = {{Key::A, 180}, {Key::D, 0}, {Key::W, 90}, {Key::S, 270}};
    eachHero(*this, [&](Hero& h) {
        for (auto [key, dir] : keys) {
            if (!in.held(key)) continue;
            h.moving = 1;
            h.direction = dir;
        }
    });
    // A gamepad's stick steers by its direction alone, as a finger on the joystick.
    if (in.stickX() != 0 || in.stickY() != 0) {
        const double dir = directionTo(0, 0, in.stickX(), in.stickY());
        eachHero(*this, [&](Hero& h) {
            h.moving = 1;
            h.direction = dir;
        });
    }
}

void Joystick::onLateUpdate() {
    placeInFrame(70, 210, size);
}

void Joystick::onDraw(Canvas& canvas) {
    if (hiddenForGamepad()) return;
    drawSelf(canvas);
    if (clicking != 1) return;
    const Vec knob = along(mdist, mdir);
    const double s = 0.6 * xscale();
    canvas.sprite(game().sprites().numberOf("joystick2"), 0, x() + knob.x, y() + knob.y, s, s, 0,
                  tint, 0.5);
}

void JumpButton::onCreate() {
    setUpLook("jumpbutton", {255, 255, 0});
    placeInFrame(420, 220, size);
}

void JumpButton::onEarlyUpdate() {
    const InputState& in = game().input();
    if (alpha < 0.5) alpha += 1.0 / 6;
    const double middle = scene().camera.centerX();
    for (int i = 0; i < kTouchPoints; ++i) {
        // Only a touch that goes down within reach presses the button.
        if (!in.touch(i).pressed) continue;
        const Vec p = touchPoint(i);
        if (bugstage().dialogs.covers(scene(), p.x, p.y)) continue;
        if ((!halfRule() || p.x > middle) && distance(x(), y(), p.x, p.y) < touchRadius()) {
            alpha = 0;
            eachHero(*this, [](Hero& h) { h.jumping = 1; });
        }
    }
    if (in.pressed(Key::Space)) eachHero(*this, [](Hero& h) { h.jumping = 1; });
}

void JumpButton::onLateUpdate() {
    placeInFrame(420, 220, size);
}

void WanderingJoystick::onCreate() {
    setUpLook("joystick", {0, 255, 255});
}

void WanderingJoystick::onLateUpdate() {
    // The countdown stands still while the hero is in the air or hangs on a ladder.
    for (Entity* e : scene().all(kindIds().hero2)) {
        const Hero& h = as<Hero>(*e);
        if (h.landing == 1 || h.inwater == 1) delay -= 1;
    }
    if (delay <= 0) wander();
    placeOverCamera(xx, yy, size);
}

void WanderingJoystick::wander() {
    delay = 300;
    const Camera& c = scene().camera;
    const double w = c.width, h = c.height;
    auto nearMiddle = [&](double px, double py) { return distance(px, py, w / 2, h / 2) < 70; };
    // The joystick keeps to the left part of the screen, the button to the right,
    // and neither comes near the middle where the hero is.
    do {
        xx = 70 + rng().uniform(0, w - 140);
        yy = 210 - rng().uniform(0, h - 120);
    } while (nearMiddle(xx, yy) || xx > w / 2 - 50);
    for (Entity* e : scene().all("btn21")) {
        auto& button = as<WanderingJumpButton>(*e);
        button.xx = 420 - rng().uniform(0, w - 120);
        button.yy = 220 - rng().uniform(0, h - 100);
        while (nearMiddle(button.xx, button.yy) || button.xx < w / 2 + 50) {
            button.xx = 420 - rng().uniform(0, w - 120);
            button.yy = 220 - rng().uniform(0, h - 120);
        }
        button.place();
    }
    placeOverCamera(xx, yy, size);
}

void WanderingJumpButton::onCreate() {
    setUpLook("jumpbutton", {255, 255, 0});
}

void WanderingJumpButton::onLateUpdate() {
    place();
}

void WanderingJumpButton::place() {
    placeOverCamera(xx, yy, size);
}

}  // namespace bs
