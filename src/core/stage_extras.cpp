/*
 * Moves a fallen body, the clouds and the puff by their own updates, and outlines text by drawing
 * it repeatedly.
 */
#include "core/stage_extras.h"

#include <cmath>

#include "state/collision.h"
#include "state/motion_steps.h"

namespace bs {

void HeroBody::onUpdate() {
    vsp = fallOrSink(vsp, state().grav, liquidUnderOrigin(*this), Sinking::PastCap);
    stopAtWall(*this, Axis::Y, vsp);
    moveBy(0, vsp);
}

void HeroBody::onLateUpdate() {
    pushOutOfWalls(*this);
}

void Cloud::onCreate() {
    setSprite("cloud");
    depth = 10000;
    double xs = rng().uniform(1, 2);
    // The sign of the x scale mirrors the cloud and also picks its drift: positive goes left.
    if (rng().oneIn(2)) xs = -xs;
    setScale(xs, std::fabs(xs));
    spd = rng().uniform(1, 5) / 5;
}

void Cloud::onUpdate() {
    moveBy(xscale() > 0 ? -spd : spd, 0);
    const Camera& c = scene().camera;
    if (!(x() > c.left - c.width && x() < c.left + 2 * c.width)) remove();
}

void Effect::onCreate() {
    setSprite("effect");
    mirror_ = rng().sign();
    setRotation(rng().uniform(0, 360));
    depth = -9;
    applyScale();
}

void Effect::applyScale() {
    const double s = (1 + t_ / 8.0) * 0.75 * size;
    setScale(s * mirror_, s);
}

void Effect::onUpdate() {
    ++t_;
    applyScale();
    setRotation(rotation() + 4 * mirror_);
    // From alpha 1 the fade starts on the fifth update and ends in removal on the tenth.
    if (t_ > 4) alpha -= 0.2;
    if (alpha < 0) remove();
}

void drawOutlinedText(Canvas& canvas, std::string_view text, double x, double y,
                      const TextStyle& style, double r, Color outline, int n) {
    TextStyle copy = style;
    copy.color = outline;
    // The 1e-9 keeps rounding in the summed angles from adding a copy on top of the first; n = 16
    // steps by 22.5 degrees.
    for (double a = 45; a < 405 - 1e-9; a += 360.0 / n) {
        const Vec d = along(r, a);
        canvas.text(text, x + d.x, y + d.y, copy);
    }
    canvas.text(text, x, y, style);
}

}  // namespace bs
