// The trap hero's side of the trap stages: hidden blocks it shows by coming near,
// hiding blocks it hides the same way, fake ground it falls through and the
// trigger zones that change its size, its look and whether it is seen.
#include "core/trap_hero.h"

namespace bs {

void Hero3::onCreate() {
    const KindRegistry& kinds = game().kinds();
    auto id = [&](std::string_view name) { return kinds.require(name); };
    t_ = {.invisible = id("invisible"),
          .invisible2 = id("invisible2"),
          .beinvi = id("beinvi"),
          .beinvi2 = id("beinvi2"),
          .beinvigasi = id("beinvigasi"),
          .bevi = id("bevi"),
          .fake1all = id("fake1all"),
          .fake2all = id("fake2all"),
          .makevi = id("makevi"),
          .makeinvi = id("makeinvi"),
          .makebig = id("makebig"),
          .makenormal = id("makenormal"),
          .makesmall = id("makesmall"),
          .fakemob = id("fakemob"),
          .legs_trap = id("legs_trap"),
          .hero_restore = id("hero_restore")};
    Hero::onCreate();
}

void Hero3::onUpdate() {
    motionStep();
    // A hero that ended in its motion step has nothing left to notice.
    if (!removed()) closenessChecks();
}

// The member of `group` whose origin lies nearest the hero's, if it lies within
// reach; ties go to the earlier made. Only the cells round the hero are searched.
Entity* Hero3::nearestWithinReach(KindId group) {
    // Every trap piece has its origin inside its own cell-sized box, so a box met
    // by a reach-sized square round the hero (with a cell to spare) holds them all.
    const double r = kReach + 32;
    Entity* best = nullptr;
    double bestD = 0;
    for (Entity* e : scene().inBox({x() - r, y() - r, x() + r, y() + r}, group, this)) {
        // Squared distances: exact, the same on every machine.
        const double dx = e->x() - x(), dy = e->y() - y(), d = dx * dx + dy * dy;
        if (!best || d < bestD) best = e, bestD = d;
    }
    return best && bestD < kReach * kReach ? best : nullptr;
}

void Hero3::closenessChecks() {
    // Hidden pieces show themselves one at a time, the nearest first, and stay shown.
    for (KindId group : {t_.invisible, t_.invisible2})
        if (Entity* e = nearestWithinReach(group)) e->visible = true;
    // Hiding pieces all hide at once when the hero nears any of them, except while
    // the hero stands in a zone that shows them.
    if (meets(0, 0, t_.bevi)) return;
    for (KindId group : {t_.beinvi, t_.beinvi2, t_.beinvigasi}) {
        if (nearestWithinReach(group)) {
            setHidingPiecesVisible(false);
            return;  // the later kinds would only hide them again
        }
    }
}

void Hero3::setHidingPiecesVisible(bool visible) {
    for (KindId group : {t_.beinvi, t_.beinvi2, t_.beinvigasi})
        for (Entity* e : scene().all(group)) e->visible = visible;
}

void Hero3::resize(double factor, double cameraWidth, double cameraHeight) {
    setScale(xscale() * factor, yscale() * factor);
    Camera& c = scene().camera;
    c.width = cameraWidth;
    c.height = cameraHeight;
}

void Hero3::onContact(Entity& other) {
    Camera& c = scene().camera;
    if (other.is(t_.fake1all)) {
        scene().removeAll("fake1all");  // the active ones; far ones stay for later
    } else if (other.is(t_.fake2all)) {
        other.remove();
    } else if (other.is(t_.bevi)) {
        revealHidingPieces();
    } else if (other.is(t_.makevi)) {
        visible = true;
        other.remove();
    } else if (other.is(t_.makeinvi)) {
        visible = false;  // unseen, but it plays on as before
        other.remove();
    } else if (other.is(t_.makebig)) {
        // Lifted first, so that the grown hero's feet stay where they stood.
        moveBy(0, -48);
        resize(4, c.width * 4, c.height * 4);
        jumpspeed = 30;
        other.remove();
    } else if (other.is(t_.makenormal)) {
        setScale(1, 1);  // facing left until the next motion step faces it again
        jumpspeed = 20;
        c.width = 480;
        c.height = 270;
        other.remove();
    } else if (other.is(t_.makesmall)) {
        resize(0.25, c.width / 4, c.height / 4);
        other.remove();
    } else if (other.is(t_.fakemob)) {
        setSprite("mob1");
        other.remove();
    } else if (other.is(t_.legs_trap)) {
        setSprite("hero_legs");
        other.visible = true;  // sprung, it stays to be seen
    } else if (other.is(t_.hero_restore)) {
        setSprite("hero");
        other.remove();
    } else {
        Hero::onContact(other);
    }
}

}  // namespace bs
