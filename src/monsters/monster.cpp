// The tick every monster shares: it wakes near the camera, looks ahead, moves as a
// walker, swimmer or flyer, falls, and dies into a body.
#include "monsters/monster.h"

#include <algorithm>
#include <cmath>

#include "state/collision.h"
#include "state/motion_steps.h"

namespace bs {

void Monster::onCreate() {
    turn = rng().sign();
    ranx = rng().uniform(-150, 150);
    movespeed = traits_.movespeed;
    jumpspeed = traits_.jumpspeed;
    hp = traits_.hp;
    gasi = traits_.gasi;
    marine = traits_.marine;
    fire = traits_.fire;
    fly = traits_.fly;
    setSprite(kindName());
    depth = traits_.depth;
    frameSpeed = 0;
    setYScale(traits_.scale);
    face();
    if (traits_.shiftX != 0) moveBy(traits_.shiftX, 0);
}

void Monster::onUpdate() {
    if (keepsUp()) act();
}

bool Monster::keepsUp() const {
    // The real rate the last tick would allow, not the capped 60.
    return game().realFps() > 35;
}

bool Monster::inWindow() const {
    const Camera& c = scene().camera;
    return x() > c.left - c.width - ranx && x() < c.left + 2 * c.width + ranx;
}

void Monster::act() {
    if (!inWindow()) {
        turn = rng().sign();  // so that it wakes up facing a random way
        return;
    }
    landing = scene().firstAtPoint(x(), y() + 17, kindIds().wall) ? 1 : 0;
    if (fly == 0) {
        // Taken before the decisions: a turn made now shows in the next tick's step.
        hsp = turn * movespeed;
        if (movespeed > 0) {
            if (marine == 0) {
                frameSpeed = vsp == 0 ? movespeed / 10 : 0;
                walkerDecisions();
                if (key_jump == 1 && jumpspeed == 0) {
                    key_jump = 0;  // one that cannot jump turns back instead
                    reverse();
                }
            } else {
                if (vsp > 0) frame = 0;
                swimmerDecisions();
            }
        }
    } else {
        frameSpeed = movespeed / 10;
        flyerMovement();
    }
    if (fire == 1) breatheFire();
    if (fly == 0) physics();
    face();
    setX(std::clamp(x(), 0.0, scene().width()));
    if (y() > scene().height()) {
        remove();  // fell out of the stage: no body
        return;
    }
    if (hp <= 0) die();
}

bool Monster::wallAhead(double ahead, double dy) {
    return scene().firstAtPoint(x() + ahead * turn, y() + dy, kindIds().wall) != nullptr;
}

bool Monster::reverseAtStageEdge() {
    if ((turn == 1 && x() > scene().width() - 10) || (turn == -1 && x() < 10)) {
        reverse();
        return true;
    }
    return false;
}

// The probes sit a cell ahead, pulled in by the inset w: the slower and weaker a
// jumper, the closer to it they look.
void Monster::walkerDecisions() {
    if (landing != 1) return;
    const double w = jumpspeed == 0 ? 12 : 300 / (movespeed * jumpspeed);
    if (wallAhead(32 - w, 0)) {
        if (wallAhead(32 - w, -32))
            reverse();  // two cells high or more
        else if (!wallAhead(0, -32))
            key_jump = 1;  // a single block with room over the monster
        else
            reverse();  // a ceiling over it
        return;
    }
    if (!wallAhead(32 - 2 * w, 32) && !wallAhead(32 - 2 * w, 64)) {
        // The floor drops by more than a cell; a drop of just one is walked down.
        if (!wallAhead(64 - 2 * w, 32)) {
            reverse();  // no floor beyond a one-cell gap
            return;
        }
        const double far = x() + (64 - 2 * w) * turn, top = y() - 6 * jumpspeed;
        const Box leap{std::min(x(), far), top, std::max(x(), far), y()};
        if (scene().inBox(leap, kindIds().wall, this).empty())
            key_jump = 1;
        else
            reverse();  // no room overhead for the leap
        return;
    }
    reverseAtStageEdge();
}

// A swimmer sinks slowly and strokes up now and then, but only where liquid lies
// above it, so it stays under the surface; it turns at walls only now and then.
void Monster::swimmerDecisions() {
    if (rng().oneIn(50) || y() > scene().height() - 24 || landing == 1) {
        if (scene().firstAtPoint(x(), y() - 32, kindIds().water)) {
            frame = 1;
            key_jump = 1;
        }
        return;
    }
    if (rng().oneIn(25)) {
        if (wallAhead(20, 0)) reverse();
        return;
    }
    reverseAtStageEdge();
}

// A flyer hangs still until its first new heading, then drifts along it.
void Monster::flyerMovement() {
    if (rng().oneIn(30)) {
        spd = rng().uniform(0, movespeed);
        direction = rng().uniform(0, 360);
    }
    const Vec step = along(spd, direction);
    if (!meetsWall(step.x, step.y)) moveBy(step.x, step.y);
    turn = (direction > 90 && direction <= 270) ? -1 : 1;
}

void Monster::physics() {
    const bool liquid = liquidUnderOrigin(*this);
    vsp = fallOrSink(vsp, state().grav, liquid, Sinking::WithinCap);
    if (!liquid) {
        if (key_jump == 1 && landing == 1) {
            vsp = -jumpspeed;
            key_jump = 0;  // in mid-air the request waits for the ground
        }
        inwater = 0;
    } else {
        if (key_jump == 1) {
            vsp = -jumpspeed / 7;
            key_jump = 0;
        }
        vsp = std::max(vsp, -jumpspeed / 7);
        inwater = 1;
    }
    // Sideways a monster stops short of a wall rather than creeping up to it.
    if (meetsWall(hsp, 0)) hsp = 0;
    if (inwater == 1) hsp /= 2;
    moveBy(hsp, 0);
    stopAtWall(*this, Axis::Y, vsp);
    moveBy(0, vsp);
    if (landing == 1) setY(std::round(y()));
    stuckCheck();
}

// Tested for being inside a solid only every 30 ticks; once found inside, pushed
// out for up to 30 ticks.
void Monster::stuckCheck() {
    coldelay -= 1;
    if (coldelay <= 0) {
        coldelay = 30;
        if (meetsWall(0, 0)) colactive = 30;
    }
    if (colactive > 0) {
        colactive -= 1;
        pushOutOfWalls(*this);
    }
}

void Monster::die() {
    if (auto* body = scene().create<MonsterBody>("mob_dead", x(), y())) {
        body->depth = depth;
        body->setSprite(sprite());
        body->setScale(xscale(), yscale());
        body->frame = frame;
        body->setRotation(rotation());
        body->tint = tint;
        // A tint the bugs gave the monster is drawn on its body as it was drawn on it.
        if (lookHeld()) body->holdLookOf(*this);
        body->vsp = inwater == 1 ? -4 : -20;
    }
    remove();
}

void Turtle::onUpdate() {
    if (!keepsUp()) return;
    shellStep();
    act();
}

// Runs while one hit is left, outside the activity window too.
void Turtle::shellStep() {
    if (hp != 1) return;
    if (hideset == 0) {
        hideset = 1;
        hide = 1;
        moveBy(0, 2);  // it sinks into its shell, which rests on the same floor
        setSprite("mob7_2");
        movespeed = 0;
    } else if (rng().oneIn(150)) {
        // Out again; it never hides a second time, a later success only lifts it.
        moveBy(0, -2);
        setSprite("mob7");
        movespeed = 0.5;
        hide = 0;
    }
}

void MonsterBody::onUpdate() {
    delay -= 1;
    if (delay <= 0) {
        remove();
        return;
    }
    frameSpeed = 0;
    vsp = fallOrSink(vsp, state().grav, liquidUnderOrigin(*this), Sinking::PastCap);
    moveBy(0, vsp);  // through walls and all
}

void crushMonsterUnder(Actor& falling, double vsp) {
    if (vsp <= 0) return;
    Entity* under = falling.scene().firstMeeting(falling, 0, 0, falling.kindIds().mob);
    if (!under) return;
    as<Monster>(*under).hp = 0;
    falling.scene().create("effect", (falling.x() + under->x()) / 2,
                           (falling.y() + under->y()) / 2);
    falling.sfx("dead");
    falling.sfx("dead2");
}

}  // namespace bs
