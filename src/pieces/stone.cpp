#include "pieces/stone.h"

#include <algorithm>

#include "monsters/monster.h"
#include "state/collision.h"
#include "state/motion_steps.h"

namespace bs {

void Stone::onCreate() {
    setSprite("stone");
    // Mirrored both ways at random, so that stones do not all look alike.
    const int sx = rng().sign();
    const int sy = rng().sign();
    setScale(sx, sy);
}

void Stone::onUpdate() {
    if (game().realFps() <= 35) return;  // resting on slow ticks, like the monsters
    vsp = fallOrSink(vsp, grav, liquidUnderOrigin(*this), Sinking::PastCap);

    if (vsp != 0 && meets(0, vsp, kindIds().wall2)) {
        const double s = signOf(vsp);
        for (int i = 0; i < kApproachSteps && !meets(0, s, kindIds().wall2); ++i) moveBy(0, s);
        vsp = 0;
    }
    const Camera& c = scene().camera;
    if (x() > c.left - c.width && x() < c.left + 2 * c.width) moveBy(0, vsp);
    if (y() > scene().height()) remove();
}

void Stone::onLateUpdate() {
    crushMonsterUnder(*this, vsp);
}

}  // namespace bs
