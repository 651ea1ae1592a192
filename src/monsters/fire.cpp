// Fire: a fire-breather looks for the hero every 90 ticks and, when the hero is
// near, not above it and in plain sight, turns to it and sends a fireball.
#include <cmath>

#include "core/stage_extras.h"
#include "monsters/monster.h"

namespace bs {

namespace {
constexpr int kFirePeriod = 90;
constexpr double kFireReach = 300;
constexpr double kFireHeard = 600;  // farther from the camera's centre, fire is silent
}  // namespace

void Monster::breatheFire() {
    firedelay -= 1;
    if (firedelay <= 0) {
        firedelay = kFirePeriod;  // whether or not a fireball follows
        Entity* hero = scene().nearest(x(), y(), kindIds().hero, this);
        if (hero && distance(x(), y(), hero->x(), hero->y()) < kFireReach) {
            const double d = directionTo(x(), y(), hero->x(), hero->y());
            const bool above = d >= 45 && d <= 135;
            if (!above && scene().onLine(x(), y(), hero->x(), hero->y(), kindIds().wall).empty()) {
                if (Entity* ball = scene().create("fire", x(), y())) {
                    ball->speed = 4;
                    ball->direction = d;
                }
                turn = (d > 90 && d <= 270) ? -1 : 1;
                const Camera& c = scene().camera;
                const double s = distance(c.centerX(), c.centerY(), x(), y());
                if (s < kFireHeard) {
                    Audio& audio = game().audio();
                    audio.setGain(audio.play("fire", false), state().sfxv * (1 - s / kFireHeard));
                }
                frame = 1;  // the mouth opens
            }
        }
    }
    if (frame == 1 && firedelay == kFirePeriod - 30) frame = 0;
}

void Fireball::onCreate() {
    setSprite("fire");
    depth = -9;
    frameSpeed = 0.25;
}

void Fireball::onUpdate() {
    delay -= 1;
    if (delay <= 0) remove();
}

// A fireball looks at no clear: it still knocks the hero back after the flag.
void Fireball::onContact(Entity& other) {
    Entity& hero = other;
    filledHook(bugstage().hooks.burnHero, "burnHero")(hero, x(), y());
    if (auto* puff = scene().create<Effect>("effect", (x() + hero.x()) / 2, (y() + hero.y()) / 2))
        puff->size = 0.7;
    remove();
}

}  // namespace bs
