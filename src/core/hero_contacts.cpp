// The hero's creation (with the checkpoint restart) and everything it touches
// that is not merely solid: hearts, spikes, monsters, lava, checkpoints, the flag.
#include <cmath>

#include "core/hero.h"
#include "core/stage_extras.h"
#include "monsters/monster.h"
#include "pieces/checkpoint.h"

namespace bs {

std::string_view heroKindFor(const GameState& s) {
    return s.mode == MODE_BUG ? "hero3" : "hero2";
}

void Hero::onCreate() {
    GameState& s = state();
    setSprite("hero");
    frameSpeed = 0;
    tint = kWhite;
    if (is(kindIds().hero2)) depth = -1;
    scene().create("btn1", x(), y());
    scene().create("btn2", x(), y());
    if (s.savezone == 1) {
        if (isTrapHero() && s.savespr >= 0) setSprite(s.savespr);
        setPosition(s.savezonex, s.savezoney);
        // Each restart costs one heart of the saved count, but the hero gets at least 2: a
        // checkpoint taken with 5 restarts at 4, 3, 2, then 2 again while savehp keeps falling.
        s.savehp -= 1;
        s.hp = std::max(s.savehp, 2.0);
        // The rebuilt scene holds the checkpoint again; it is not taken twice.
        if (Entity* cp = scene().firstMeeting(*this, 0, 0, kindIds().save)) cp->remove();
    } else {
        s.hp = 2;
    }
    setTimer(kCullTimer, 2);
}

void Hero::onContact(Entity& other) {
    if (other.is(kindIds().heart))
        touchHeart(other);
    else if (other.is(kindIds().gasi))
        touchSpike();
    else if (other.is(kindIds().save))
        touchCheckpoint(other);
    else if (other.is(kindIds().flag))
        touchFlag();
}

void Hero::touchHeart(Entity& heart) {
    state().hp += as<Heart>(heart).hp;
    sfx("heart");
    heart.remove();
}

void Hero::hurt(double hitHsp, double hitVsp, std::string_view sound) {
    hsp = hitHsp;
    vsp = hitVsp;
    // Water turns the throw sideways: with jumpspeed 20, a spike's (-5, -16.7) becomes (-25,
    // -3.3).
    if (inwater == 1) {
        hsp *= 5;
        vsp /= 5;
    }
    state().hp -= 1;
    sfx(sound);
    damaged = 10;
    damaged2 = 30;
    flashRed();
}

void Hero::burn(double fromX, double fromY) {
    if (damaged2 > 0) return;
    // The angle points from the hero to the fire, so 90 up to 270 means fire on the left and a
    // throw to the right, the positive hsp.
    const double d = directionTo(x(), y(), fromX, fromY);
    const double away = (d >= 90 && d < 270) ? 1 : -1;
    hurt(away * jumpspeed / 3, -jumpspeed / 1.2, "fire2");
}

void Hero::touchSpike() {
    if (damaged2 > 0 || state().goal != 0) return;
    // Always thrown to the left, whichever side the spike is on.
    hurt(-jumpspeed / 4, -jumpspeed / 1.2);
}

void Hero::touchMonster() {
    if (state().goal != 0) return;
    auto* mob = as<Monster>(scene().firstMeeting(*this, 0, 0, kindIds().mob));
    if (!mob) return;
    const double d = directionTo(x(), y(), mob->x(), mob->y());
    const bool mobOnLeft = d >= 90 && d < 270;
    // y grows downward, so a falling hero counts as above only when its origin is more than 1
    // pixel higher than the monster's; a fall stopped this tick counts at any height.
    const bool fromAbove = landed == 1 || (vsp > 0 && y() < mob->y() - 1);
    if (fromAbove && mob->gasi == 0) {
        if (damaged > 0) return;  // a stomp during knock-back does nothing at all
        mob->hp -= 1;
        // A monster that survives throws the hero off it; on the killing stomp the hero keeps its
        // speed and gains no invulnerable ticks.
        if (mob->hp > 0) {
            damaged = 10;
            damaged2 = 30;
            hsp = mobOnLeft ? jumpspeed / 4 : -jumpspeed / 4;
            vsp = -jumpspeed / 1.4;
            sfx("hit2");
        } else {
            scene().create("effect", (x() + mob->x()) / 2, (y() + mob->y()) / 2);
            sfx("dead");
            sfx("dead2");
        }
        return;
    }
    // A monster with gasi set gets here even when stomped, so landing on it hurts the hero.
    if (damaged2 <= 0 && mob->hide == 0)
        hurt(mobOnLeft ? jumpspeed / 3 : -jumpspeed / 3, -jumpspeed / 1.2);
}

void Hero::touchLava() {
    if (damaged2 > 0 || state().goal != 0) return;
    if (!scene().firstMeeting(*this, 0, 0, kindIds().lava)) return;
    // Four touches cost one heart, and as damaged is left alone, lava does not lock the controls.
    state().hp -= 0.25;
    sfx("hit");
    damaged2 = 15;
    flashRed();
}

void Hero::touchCheckpoint(Entity& save) {
    GameState& s = state();
    s.savezone = 1;
    s.savezonex = save.x();
    s.savezoney = save.y();
    s.savehp = s.hp;
    if (isTrapHero())
        s.savespr = sprite();
    else
        s.savebug = s.bug;
    sfx("save");
    const double bob = as<Checkpoint>(save).a;
    scene().create("save2", save.x(), save.y() + bob);
    save.remove();
}

void Hero::touchFlag() {
    GameState& s = state();
    // Once goal is set a further touch does nothing, so rate2 does not rise again.
    if (s.goal != 0) return;
    s.goal = 1;
    scene().removeAll("button");
    hsp = 0;
    frame = 0;
    frameSpeed = 0;
    // Silence comes first, or it would cut off the win sound too.
    bugstage().stopAllSound();
    sfx("win");
    s.rate2 += 1;
    const bool records =
        isTrapHero() ? s.mode == MODE_BUG
                     : (s.mode == MODE_NORMAL || s.mode == MODE_BUG2 || s.mode == MODE_NORMAL2);
    // The hook gets the state before the lines below change load, bug and savezone.
    if (records)
        bugstage().saved(
            filledHook(bugstage().hooks.storeClear, "storeClear")(bugstage().storageFolder, s));
    if (!isTrapHero() && s.mode == MODE_CUSTOM) s.load += 1;
    if (!isTrapHero()) s.bug = 0;
    s.savezone = 0;
}

}  // namespace bs
