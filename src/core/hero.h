#pragma once
// The hero: `hero2` in every mode but the first bug series, `hero3` there. Both
// run the same motion; the controls write `moving`, `direction` and `jumping` in
// their early update and the motion step consumes them in the main update.
#include <string_view>

#include "state/actor.h"

namespace bs {

class Hero : public Actor {
public:
    // Input written by the controls. `direction` (the entity's own) holds the last
    // stick direction in degrees; it is kept when the stick is let go.
    int moving = 0;
    int jumping = 0;

    double hsp = 0;         // pixels per tick, positive to the right
    double vsp = 0;         // pixels per tick, positive downward
    double movespeed = 7;   // full running speed
    double jumpspeed = 20;  // every jump, stroke and knock-back is a fraction of it
    int landing = 0;        // stood on something at the start of this tick
    int landed = 0;         // this tick's fall was stopped after some approach
    int inwater = 0;
    double damaged = 0;   // knock-back ticks left: the controls do nothing meanwhile
    double damaged2 = 0;  // invulnerable ticks left
    double g = 255;       // red flash: tint (255, g, g)

    static constexpr int kCullTimer = 0;

    void onCreate() override;
    void onUpdate() override { motionStep(); }
    void onLateUpdate() override { lateStep(); }
    void onTimer(int timer) override;
    void onContact(Entity& other) override;

    // Knock-back, a heart lost and the red flash after a hit.
    void hurt(double hitHsp, double hitVsp, std::string_view sound = "hit");
    // Struck by fire at (fromX, fromY): knocked back away from it, unless still
    // invulnerable from a hit before. A fireball reaches it through the game's hooks.
    void burn(double fromX, double fromY);
    void flashRed() {
        g = 50;
        tint = {255, static_cast<uint8_t>(g), static_cast<uint8_t>(g)};
    }
    bool facingLeft() const { return xscale() > 0; }
    virtual bool isTrapHero() const { return false; }

protected:
    // Called just before the hero takes itself out of the stage (a fall, the last
    // heart lost).
    virtual void beforeRemoval() {}

protected:
    void motionStep();
    void lateStep();
    void cull();

private:
    void climb();
    void run();
    void pushStone();
    void moveHorizontally();
    void moveVertically();
    bool checkBoundsAndLife();  // false when the hero ended
    void followWithCamera();

    // Contacts
    void touchHeart(Entity& heart);
    void touchSpike();
    void touchCheckpoint(Entity& save);
    void touchFlag();
    void touchMonster();
    void touchLava();
};

class Hero2 : public Hero {};

// The hero a stage of the current mode is played by: the trap hero in the first
// bug series, the plain one everywhere else.
std::string_view heroKindFor(const GameState& s);

// Run-speed law: full speed over a wide band round the horizontal, slowing
// sharply only near the vertical. `lean` is 0 to 90 degrees from the horizontal.
double runSpeed(double movespeed, double lean);

}  // namespace bs
