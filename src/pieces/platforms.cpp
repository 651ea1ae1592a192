/*
 * Moves the shuttle platforms and the hero with them, turning on a fixed count of ticks.
 */
#include "pieces/platforms.h"

#include "pieces/piece_look.h"

namespace bs {

void Platform::onCreate() {
    setSprite(kindName());  // each platform has its own look
    depth = -5;
    randomMirror(*this);
    turn = rng().sign();
    delay = 0;
    spd = 2;
}

void Platform::onUpdate() {
    delay += 1;
    // Two turns in each 240-tick cycle leave the direction as it began, so the cycle repeats.
    if (delay == 60 || delay == 180) turn = -turn;
    if (delay == 240) delay = 0;

    const double step = spd * turn;
    const Vec d = stepOf(step);
    // Both probes use the platform's old place, so they precede its move; the else keeps a rider
    // from being moved twice.
    if (Entity* rider = scene().firstMeeting(*this, 0, -1, kindIds().hero)) {
        carry(*rider, step);
    } else if (Entity* inTheWay = scene().firstMeeting(*this, d.x, d.y, kindIds().hero)) {
        inTheWay->moveBy(d.x, d.y);
    }
    // Nothing stops a platform.
    moveBy(d.x, d.y);
}

void PlatformLR::carry(Entity& hero, double step) {
    if (!scene().meets(hero, step, 0, kindIds().wall)) hero.moveBy(step, 0);
}

}  // namespace bs
