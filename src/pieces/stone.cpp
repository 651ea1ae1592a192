#include "pieces/stone.h"

#include <algorithm>

#include "monsters/monster.h"
#include "state/collision.h"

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
    if (!scene().firstAtPoint(x(), y() + 15, k().water))
        vsp = std::min(vsp + grav, 60.0);
    else
        vsp = std::min(vsp, 2.5) + grav / 40;

    if (vsp != 0 && meets(0, vsp, k().wall2)) {
        const double s = signOf(vsp);
        for (int i = 0; i < kApproachSteps && !meets(0, s, k().wall2); ++i) moveBy(0, s);
        vsp = 0;
    }
    const Camera& c = scene().camera;
    if (x() > c.left - c.width && x() < c.left + 2 * c.width) moveBy(0, vsp);
    if (y() > scene().height()) remove();
}

void Stone::onLateUpdate() {
    if (vsp <= 0) return;
    Entity* under = scene().firstMeeting(*this, 0, 0, k().mob);
    if (!under) return;
    as<Monster>(*under).hp = 0;
    scene().create("effect", (x() + under->x()) / 2, (y() + under->y()) / 2);
    sfx("dead");
    sfx("dead2");
}

}  // namespace bs
