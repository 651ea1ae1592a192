// The hero's motion step, late step and culling.
#include <cmath>

#include "core/hero.h"
#include "core/stage_extras.h"
#include "pieces/stone.h"
#include "state/collision.h"
#include "state/motion_steps.h"

namespace bs {

double runSpeed(double movespeed, double lean) {
    const double q = lean / 90.0;
    return std::round(movespeed * (1 - q * q * q * q));
}

void Hero::motionStep() {
    GameState& s = state();
    // The red flash of a hit whitens over seven ticks.
    if (g < 255) {
        g = std::min(255.0, g + 255.0 / 8);
        tint = {255, static_cast<uint8_t>(g), static_cast<uint8_t>(g)};
    }
    // Whether the hero stands on something, before anything moves it.
    landing = meetsWall(0, 1) ? 1 : 0;
    // Gravity, or the slow sinking of a liquid.
    const bool liquid = inLiquid();
    vsp = fallOrSink(vsp, s.grav, liquid, Sinking::WithinCap);
    if (!liquid) {
        inwater = 0;
    } else {
        // Rising through a liquid is held to a stroke's speed.
        vsp = std::max(vsp, -jumpspeed / 9);
        if (inwater == 0) {
            inwater = 1;
            sfx("water");
        }
    }
    // The controls count only outside knock-back; a pending jump waits meanwhile.
    if (damaged <= 0) {
        if (s.goal2 > 90) {
            moving = 1;
            direction = 0;
        }
        const double mirrored = (direction > 90 && direction <= 270) ? 1 : -1;
        setXScale(mirrored * yscale());
        if (meets(0, 0, kindIds().ladder))
            climb();
        else
            run();
    }
    // The controls set `moving` again next tick; then the hero moves, across first.
    moving = 0;
    moveHorizontally();
    moveVertically();
    // Standing keeps the hero on whole pixels.
    if (landing == 1) setY(std::round(y()));
    if (!checkBoundsAndLife()) return;
    // Knock-back runs down only while invulnerability does.
    if (damaged2 > 0) {
        damaged2 -= 1;
        if (damaged > 0) {
            damaged -= 1;
            frame = 0;
            frameSpeed = 0;
            hsp /= 1.05;
        }
    }
}

void Hero::climb() {
    hsp = 0;
    if (vsp > 0) vsp = 0;  // the hero never falls on a ladder
    if (jumping == 1) {
        if (vsp == 0) {
            if (inwater == 0) {
                sfx("jump");
                vsp = -jumpspeed / 1.5;
            } else {
                vsp = -jumpspeed / 9 / 1.5;
            }
        }
        jumping = 0;
    }
    if (moving == 1) {
        frameSpeed = 0.4;
        // Climbing goes straight along the nearer axis, by exact whole steps.
        double dx = 0, dy = 0;
        if (direction > 45 && direction <= 135) {
            direction = 90;
            dy = -movespeed;
        } else if (direction > 135 && direction <= 225) {
            direction = 180;
            dx = -movespeed;
        } else if (direction > 225 && direction <= 315) {
            direction = 270;
            dy = movespeed;
        } else {
            direction = 0;
            dx = movespeed;
        }
        if (!meetsWall(dx, dy)) moveBy(dx, dy);
    } else {
        frame = 0;
        frameSpeed = 0;
    }
}

void Hero::run() {
    if (jumping == 1) {
        if (inwater == 0) {
            if (landing == 1) {
                sfx("jump");
                vsp = -jumpspeed;
            }
        } else {
            vsp = -jumpspeed / 9;  // a stroke, ground or not
        }
        jumping = 0;  // a jump asked for in mid-air is lost
    }
    if (moving == 1) {
        const double lean =
            facingLeft() ? angleDifference(direction, 180) : angleDifference(direction, 0);
        const double speed = runSpeed(movespeed, lean);
        hsp = facingLeft() ? -speed : speed;
        if (landing == 1) {
            frameSpeed = 0.4 * std::sqrt(std::fabs(hsp) / movespeed);
        } else {
            frame = 1;
            frameSpeed = 0;
        }
        pushStone();
    } else {
        hsp = 0;
        frame = 0;
        frameSpeed = 0;
    }
}

void Hero::pushStone() {
    const double ahead = 17 * yscale() * (facingLeft() ? -1 : 1);
    auto* stone = as<Stone>(scene().firstAtPoint(x() + ahead, y(), kindIds().stone));
    if (!stone) return;
    stone->hsp = std::round(hsp / 5);
    stopAtWall(*stone, Axis::X, stone->hsp);
    if (scene().firstAtPoint(stone->x(), stone->y() + 15, kindIds().water)) stone->hsp /= 2;
    stone->moveBy(stone->hsp, 0);
    sfx("stone");
}

void Hero::moveHorizontally() {
    if (hsp == 0) return;
    stopAtWall(*this, Axis::X, hsp);
    // The wall test above used the full speed, so the hero stops flush in a liquid too.
    if (inwater == 1) hsp /= 2;
    moveBy(hsp, 0);
}

void Hero::moveVertically() {
    // Stops falls and head bumps alike; a step taken up to the wall counts as landing.
    if (stopAtWall(*this, Axis::Y, vsp) > 0) landed = 1;
    moveBy(0, vsp);
}

bool Hero::checkBoundsAndLife() {
    GameState& s = state();
    if (s.goal != 0) return true;
    setPosition(std::clamp(x(), 0.0, scene().width()), std::max(y(), -8.0));
    if (y() > scene().height()) {
        // A fall leaves no body, no puff and no sound.
        bugstage().stopAllSound();
        s.dead = 1;
        scene().removeAll("button");
        beforeRemoval();
        remove();
        return false;
    }
    if (s.hp <= 0) {
        bugstage().stopAllSound();
        s.dead = 1;
        if (auto* body = scene().create<HeroBody>("hero_dead", x(), y())) {
            body->depth = depth;
            body->setSprite("hero_dead");
            body->setScale(xscale(), yscale());
            body->vsp = vsp;
        }
        scene().create("effect", x(), y());
        sfx("dead");
        scene().removeAll("button");
        beforeRemoval();
        remove();
        return false;
    }
    return true;
}

void Hero::lateStep() {
    touchMonster();
    landed = 0;
    touchLava();
    pushOutOfWalls(*this);
    if (state().goal2 < 20) followWithCamera();
}

void Hero::followWithCamera() {
    Scene& sc = scene();
    Camera& cam = sc.camera;
    const double oldLeft = cam.left, oldTop = cam.top;
    cam.left = std::max(0.0, std::min(x() - cam.width / 2, sc.width() - cam.width));
    cam.top = std::max(0.0, std::min(y() - cam.height / 2, sc.height() - cam.height));
    const double dl = cam.left - oldLeft, dt = cam.top - oldTop;
    if (dl == 0 && dt == 0) return;
    // Parallax: the front layer scrolls at 0.4 of the stage, the middle at 0.2,
    // the back one stands still but for its own drift.
    const GameState& s = state();
    const std::pair<LayerId, double> layers[] = {{s.layer1, 0.6}, {s.layer2, 0.8}, {s.layer3, 1.0}};
    for (auto [id, f] : layers) {
        if (id < 0) continue;
        sc.layer(id).offsetX += f * dl;
        sc.layer(id).offsetY += f * dt;
    }
    for (Entity* c : sc.all(kindIds().cloud)) c->moveBy(0.6 * dl, 0.6 * dt);
}

void Hero::onTimer(int timer) {
    if (timer == kCullTimer) cull();
}

// Far from the camera everything freezes; the controller and the controls never do.
void Hero::cull() {
    Scene& sc = scene();
    sc.deactivateAllExcept({this});
    sc.activate(kindIds().sys);
    if (is(kindIds().hero2) && kindIds().custom_sys != kNoKind) sc.activate(kindIds().custom_sys);
    sc.activate(kindIds().button);
    const Camera& c = sc.camera;
    sc.activateInside(
        {c.left - 720, c.top - 2160, c.left + c.width + 720, c.top + c.height + 2160});
    setTimer(kCullTimer, 30);
}

}  // namespace bs
