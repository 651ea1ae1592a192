#pragma once
// The monsters `mob1` to `mob9`. They share one creation routine and one tick and
// differ only in the few traits each kind is declared with: how fast they walk and
// jump, whether they walk, swim or fly, a spiky top, their hits, fire.
#include "state/actor.h"

namespace bs {

// What a monster kind is made of, on top of what every monster shares.
struct MonsterTraits {
    double movespeed = 0;  // walking speed, pixels per tick
    double jumpspeed = 0;  // jump strength; 0: cannot jump (a jump request turns it back)
    double hp = 1;         // hits it takes
    int gasi = 0;          // 1: spiky on top, cannot be stomped
    int marine = 0;        // 1: a swimmer
    int fire = 0;          // 1: breathes fireballs at the hero
    int fly = 0;           // 1: a flyer, not pulled by gravity
    double scale = 1;
    double depth = -1;
    double shiftX = 0;  // placed this far right of its spot
};

// A falling piece (a stone, a crumbling block) that meets a monster while it
// drops kills it, with a puff between the two and both death sounds.
void crushMonsterUnder(Actor& falling, double vsp);

class Monster : public Actor {
public:
    explicit Monster(const MonsterTraits& traits = {}) : traits_(traits) {}

    int turn = 1;  // walking sense and facing: 1 right, -1 left
    double hsp = 0, vsp = 0;
    double movespeed = 0;
    double jumpspeed = 0;
    int key_jump = 0;  // a jump its decisions asked for, done when it can
    int landing = 0;   // the point 17 pixels below the origin lies in a wall
    int inwater = 0;
    int coldelay = 0;   // ticks until the next test for being stuck in a wall
    int colactive = 0;  // ticks of pushing out of a wall left
    double ranx = 0;    // widens (or narrows) this monster's activity window
    int gasi = 0;       // 1: spiky on top, cannot be stomped
    int marine = 0;
    double hp = 1;  // hits left; stones and falling blocks set it to 0
    int hide = 0;   // 1: hidden in its shell, harmless to touch
    int hideset = 0;
    int fire = 0;
    int firedelay = 0;  // ticks until the next look for the hero
    int fly = 0;
    double spd = 0;  // a flyer's speed; its heading is `direction`

    void onCreate() override;
    void onUpdate() override;

protected:
    // Whether the device keeps up this tick; a monster does nothing on a lagging one.
    bool keepsUp() const;
    // The whole tick, after the load guard.
    void act();

private:
    bool inWindow() const;
    void walkerDecisions();
    void swimmerDecisions();
    void flyerMovement();
    void breatheFire();  // fire.cpp
    void physics();
    void stuckCheck();
    bool reverseAtStageEdge();
    void die();
    // Whether the point `ahead` pixels in the walking sense and `dy` below the origin
    // lies in a wall.
    bool wallAhead(double ahead, double dy);
    void reverse() { turn = -turn; }
    void face() { setXScale(-yscale() * turn); }

    MonsterTraits traits_;
};

// `mob7`, the turtle: the first stomp sends it into its shell, where it neither
// walks nor hurts; it comes out again at random and never hides a second time.
class Turtle : public Monster {
public:
    using Monster::Monster;
    void onUpdate() override;

private:
    void shellStep();
};

// What is left of a killed monster: it hops up (or drifts up in a liquid), falls
// through everything and is gone after 30 ticks.
class MonsterBody : public Actor {
public:
    double vsp = 0;
    int delay = 30;
    void onUpdate() override;
};

// A fireball: flies straight for 90 ticks through everything; touching the hero
// knocks it back and costs a heart like a monster's touch.
class Fireball : public Actor {
public:
    int delay = 90;
    void onCreate() override;
    void onUpdate() override;
    void onContact(Entity& other) override;
};

}  // namespace bs
