#include "bugs/bug_engine.h"

#include "core/controls.h"
#include "core/hero.h"

namespace bs {

namespace {
// How far round the camera the bugs look for active entities: the hero keeps
// everything within 720 px sideways and 2160 px up and down of the camera
// active, and what it left active may have moved a little since it last looked.
constexpr double kReachX = 720 + 256, kReachY = 2160 + 256;
}  // namespace

void BugEngine::tick(Actor& controller, int& delay) {
    GameState& s = controller.state();
    if (s.bug != 1) return;
    Audio& audio = controller.game().audio();
    // The stage music comes back once the switch's alarm has ended.
    if (s.pausebgm == 1 && !audio.isPlaying("bug")) {
        audio.resume(s.bgm);
        s.pausebgm = 0;
    }
    delay -= 1;
    if (delay > 0) return;
    if (controller.game().realFps() <= kSlowFps) return;

    begin(controller);
    if (s.bugtype[1]) blink();
    if (s.bugtype[2]) shuffleCharacters();
    if (s.bugtype[3]) shuffleWalls();
    if (s.bugtype[4]) strengthenJumps();
    if (s.bugtype[5]) swapWallsAndWater();
    if (s.bugtype[6]) narrowSight();
    if (s.bugtype[7]) hideHero();
    if (s.bugtype[8]) hopBlocks();
    if (s.bugtype[9]) wanderControls();
    if (s.bugtype[10]) rainbow();
}

void BugEngine::begin(Actor& controller) {
    controller_ = &controller;
    s_ = &controller.state();
    rng_ = &controller.rng();
    if (resolved_) return;
    const KindRegistry& r = controller.game().kinds();
    // Every kind the engine works on must exist (a misspelt name stops the game);
    // the grass tufts and the self-building lava come with the ground and liquid
    // pieces that build themselves, and until then there are none to work on.
    auto id = [&](const char* name) { return r.require(name); };
    auto later = [&](const char* name) { return r.id(name); };
    k_ = {.hero = id("hero"),
          .hero2 = id("hero2"),
          .button = id("button"),
          .mob = id("mob"),
          .wall = id("wall"),
          .water = id("water"),
          .heart = id("heart"),
          .grass = later("grass"),
          .ladder = id("ladder"),
          .stone = id("stone"),
          .gasi3 = id("gasi3"),
          .gasi4 = id("gasi4"),
          .save = id("save"),
          .save2 = id("save2"),
          .effect = id("effect"),
          .lava = id("lava"),
          .autolava = later("autolava"),
          .moveLR = id("moveLR"),
          .moveUD = id("moveUD"),
          .broken = id("broken"),
          .bugwall = id("bugwall"),
          .bugwater = id("bugwater"),
          .ground = id("ground"),
          .plainwall = id("plainwall"),
          .waters = id("waters"),
          .shadow = id("shadow"),
          .btn11 = id("btn11"),
          .btn21 = id("btn21"),
          .pop = id("pop"),
          .pop2 = id("pop2"),
          .pop3 = id("pop3")};
    traits_.assign(static_cast<size_t>(r.size()), 0);
    for (KindId kind = 0; kind < r.size(); ++kind) {
        const KindId parent = r.info(kind).parent;
        const auto one = [&](bool yes, Trait t) { return yes ? t : 0; };
        auto either = [&](KindId a, KindId b) { return kind == a || kind == b; };
        traits_[kind] = static_cast<uint8_t>(
            one(r.isA(kind, k_.hero), kHero) | one(parent == k_.button, kControl) |
            one(parent == k_.water, kLiquid) | one(parent == k_.mob, kMonster) |
            one(parent == k_.ground, kSteady) | one(either(k_.lava, k_.autolava), kLavaLook) |
            one(either(k_.moveLR, k_.moveUD), kPlatform) |
            one(either(k_.pop, k_.pop2) || kind == k_.pop3, kPuff));
    }
    resolved_ = true;
}

Box BugEngine::reach() const {
    const Camera& c = controller_->scene().camera;
    return {c.left - kReachX, c.top - kReachY, c.left + c.width + kReachX,
            c.top + c.height + kReachY};
}

EntityList BugEngine::around(KindId group) const {
    if (group == kNoKind) return EntityList(controller_->game().lists());
    const Box area = reach();
    // The scene's kept lists of active entities, not the index: the reach round
    // the camera covers most of what is active, and the lists are in creation
    // order already.
    return controller_->scene().allThat(
        group, [&](const Entity* e) { return !has(*e, kPuff) && e->box().overlaps(area); });
}

bool BugEngine::near(const Entity& e, KindId group, double r) const {
    if (group == kNoKind) return false;
    // Every box holds its own origin, so a member whose origin is within reach
    // has a box within reach too; the query finds those, the origins decide.
    return controller_->scene().anyInCircle(e.x(), e.y(), r, group, [&](const Entity* o) {
        return distance(e.x(), e.y(), o->x(), o->y()) < r;
    });
}

Entity* BugEngine::firstHero() const {
    for (Entity* h : controller_->scene().all(k_.hero)) return h;
    return nullptr;
}

int BugEngine::drawSprite(int maxW, int maxH) {
    const std::vector<int>& pool = s_->sprlist;
    const SpriteCatalogue& cat = controller_->game().sprites();
    auto fits = [&](int n) {
        const Sprite& sp = cat.at(n);
        return sp.width <= maxW && sp.height <= maxH;
    };
    // Drawing again until one fits would never end on a pool without one.
    if (std::none_of(pool.begin(), pool.end(), fits)) return -1;
    while (true) {
        const int n = pool[rng_->below(static_cast<int>(pool.size()))];
        if (fits(n)) return n;
    }
}

void BugEngine::swapSprite(Entity& e, int maxW, int maxH) {
    const int n = drawSprite(maxW, maxH);
    if (n >= 0) e.setSprite(n);
}

// ---- 1: one in three blinks out, every seven working ticks -----------------
void BugEngine::blink() {
    if (--s_->bugtype1delay > 0) return;
    s_->bugtype1delay = 7;
    for (Entity* e : around(kAnyKind)) {
        if (isHero(*e) || isControl(*e) || e->kind() == k_.save2 || e->kind() == k_.effect)
            continue;
        e->holdLook();
        if (rng_->oneIn(3))
            e->alpha = 0;
        else
            e->alpha = looksLikeLava(*e) ? 0.85 : 1;
    }
}

// ---- 2: the hero, the monsters and the hearts take random sprites ----------
void BugEngine::shuffleCharacters() {
    for (Entity* e : around(k_.hero)) {
        if (!rng_->oneIn(60) || near(*e, k_.stone, 40)) continue;
        Hero& hero = as<Hero>(*e);
        if (hero.inwater == 1) {
            const double dx = rng_->uniform(-5, 5);
            const double dy = rng_->uniform(-5, 5);
            hero.moveBy(dx, dy);
        }
        swapSprite(hero);
    }
    for (Entity* e : around(k_.mob))
        if (rng_->oneIn(60)) swapSprite(*e);
    const KindId heart2 = controller_->game().kinds().require("heart2");
    for (Entity* e : around(k_.heart)) {
        if (!rng_->oneIn(60)) continue;
        if (e->kind() == heart2) e->setScale(1, 1);  // drawn at 1.5 until now
        swapSprite(*e);
    }
}

// ---- 3: solids, liquids, grass and ladders take random sprites -------------
void BugEngine::shuffleWalls() {
    // A swap changes only the wall in hand (its sprite and box): the walk over
    // every solid, most of a stage, takes no list first.
    eachAround(k_.wall, [&](Entity* e) {
        if (!rng_->oneIn(601) || e->kind() == k_.stone) return;
        if (isPlatform(*e)) {
            e->setXScale(2 * rng_->sign());
            swapSprite(*e, 64, 32);
        } else if (!near(*e, k_.stone, 250) && !near(*e, k_.gasi4, 180) &&
                   !near(*e, k_.gasi3, 80)) {
            swapSprite(*e);
        }
    });
    for (Entity* e : around(k_.water)) {
        if (!rng_->oneIn(601)) continue;
        e->holdLook();
        e->alpha = 0.5;
        swapSprite(*e);
    }
    for (Entity* e : around(k_.grass)) {
        if (!rng_->oneIn(601)) continue;
        e->depth = 0;  // out from behind the ground's edge
        swapSprite(*e);
    }
    for (Entity* e : around(k_.ladder))
        if (rng_->oneIn(601)) swapSprite(*e);
}

// ---- 4: stronger jumps, stronger still in water ----------------------------
void BugEngine::strengthenJumps() {
    for (Entity* e : around(k_.hero)) {
        Hero& hero = as<Hero>(*e);
        if (hero.inwater == 1) {
            hero.jumpspeed = 50;
        } else {
            hero.jumpspeed = 30;
            if (hero.vsp < -30) hero.vsp = -30;
        }
    }
}

// ---- 6: sight shrinks to a circle round the hero ---------------------------
void BugEngine::narrowSight() {
    const Entity* hero = firstHero();
    if (!hero) return;
    // Each entity's look is its own: the walk needs no list of its own.
    eachAround([&](Entity* e) {
        if (isHero(*e) || isControl(*e) || e->kind() == k_.save2 || e->kind() == k_.effect) return;
        const double d = distance(e->x(), e->y(), hero->x(), hero->y());
        e->holdLook();
        // What moves by itself is seen from a little farther.
        if (isPlatform(*e) || e->kind() == k_.broken || isMonster(*e))
            e->alpha = d < 190 ? 1 : 0;
        else if (d < 140)
            e->alpha = looksLikeLava(*e) ? 0.85 : 1;
        else
            e->alpha = 0;
    });
}

// ---- 7: the hero is unseen and leaves frozen afterimages -------------------
void BugEngine::hideHero() {
    for (Entity* e : around(k_.hero)) {
        e->holdLook();
        e->alpha = 0;
        if (!rng_->oneIn(15)) continue;
        Entity* shadow = controller_->scene().create(k_.shadow, e->x(), e->y());
        if (!shadow) continue;
        shadow->depth = e->depth;
        shadow->setSprite(e->sprite());
        shadow->frame = e->frame;
        shadow->setScale(e->xscale(), e->yscale());
        shadow->tint = e->tint;
        shadow->setRotation(e->rotation());
        shadow->frameSpeed = 0;
        // An afterimage pops up: it shows from the next look moment on.
        shadow->holdLookHidden();
    }
}

// ---- 9: the controls are swapped for wandering ones, once a stage ----------
void BugEngine::wanderControls() {
    if (s_->bugtype9set != 0) return;
    s_->bugtype9set = 1;
    Scene& sc = controller_->scene();
    sc.removeAll("button");
    const double x = controller_->x(), y = controller_->y();
    Entity* stick = sc.create(k_.btn11, x, y);
    Entity* jump = sc.create(k_.btn21, x, y);
    for (Entity* e : {stick, jump})
        if (e) e->depth = -20000;
    // They stand in their first places from this tick on.
    if (stick) as<WanderingJoystick>(*stick).wander();
}

}  // namespace bs
