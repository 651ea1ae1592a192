// Types 8 and 10: blocks hop by a grid cell every ninety working ticks, and the
// rainbow makes the whole stage swell, drift and change colour every tick.
#include <iterator>

#include "bugs/bug_engine.h"

namespace bs {

// ---- 8: hops of one cell ----------------------------------------------------
void BugEngine::hopBlocks() {
    if (--s_->bugtype8delay > 0) return;
    s_->bugtype8delay = 90;
    for (Entity* e : around(kAnyKind)) {
        const KindId kind = e->kind();
        if (isHero(*e) || isControl(*e) || isMonster(*e) || kind == k_.save || kind == k_.gasi4 ||
            isPlatform(*e) || looksLikeLava(*e) || kind == k_.broken)
            continue;
        // Near a checkpoint or a spinning spike only liquids hop, so that the
        // way to them stays as it was built.
        if (!isLiquid(*e) && (near(*e, k_.gasi4, 180) || near(*e, k_.save, 80))) continue;
        const bool sideways = rng_->oneIn(2);
        const double offset = 32 * rng_->sign();
        const double dx = sideways ? offset : 0, dy = sideways ? 0 : offset;
        if (hops(*e, dx, dy)) e->moveBy(dx, dy);
    }
}

bool BugEngine::hops(Entity& e, double dx, double dy) {
    Scene& sc = controller_->scene();
    if (isLiquid(e)) return true;  // whoever stands where
    auto othersInCircle = [&](double r, KindId group) {
        return sc.anyInCircle(e.x(), e.y(), r, group, [&](const Entity* o) { return o != &e; });
    };
    if (e.kind() == k_.ladder && othersInCircle(32, k_.ladder)) return true;
    // A block among blocks, with nobody in the cell on top of it and nobody
    // where it lands.
    return othersInCircle(64, k_.wall) && !sc.meets(e, 0, -32, k_.hero) &&
           !sc.meets(e, dx, dy, k_.hero) && !sc.meets(e, dx, dy, k_.mob);
}

// ---- 10: the rainbow ----------------------------------------------------------
void BugEngine::rainbow() {
    if (--s_->bugtype10delay <= 0) {
        s_->bugtype10delay = 120;
        markForRainbow();
    }
    wobble();
}

void BugEngine::markForRainbow() {
    fresh_.clear();
    for (Entity* e : around(kAnyKind)) {
        if (isHero(*e) || isControl(*e) || e->kind() == k_.save || e->kind() == k_.save2 ||
            isLiquid(*e))
            continue;
        if (near(*e, k_.stone, 250) || near(*e, k_.gasi4, 180) || near(*e, k_.gasi3, 80) ||
            near(*e, k_.ladder, 50))
            continue;
        fresh_.push_back(e->serial());  // in creation order, as `around` gives them
    }
    merged_.clear();
    std::set_union(marked_.begin(), marked_.end(), fresh_.begin(), fresh_.end(),
                   std::back_inserter(merged_));
    marked_.swap(merged_);
}

void BugEngine::wobble() {
    // The entities come in creation order, the marks in the same order: one walk
    // along the marks answers for them all.
    // Each entity's wobble moves only itself (its box, its cells): the walk needs
    // no list of its own.
    auto mark = marked_.begin();
    eachAround([&](Entity* e) {
        if (isHero(*e) || isControl(*e) || e->kind() == k_.save || e->kind() == k_.save2) return;
        while (mark != marked_.end() && *mark < e->serial()) ++mark;
        const bool isMarked = mark != marked_.end() && *mark == e->serial();
        const bool liquid = isLiquid(*e);
        double k = 1.005, a = 1;  // marked, ladders, lava
        if (!isMarked && !liquid && e->kind() != k_.ladder) {
            k = 1.000125, a = 0.025;
        } else if (isPlatform(*e) || e->kind() == k_.broken || isSteady(*e)) {
            k = 1.00125, a = 0.25;
        } else if (liquid && !looksLikeLava(*e)) {
            k = 1.015, a = 3;
        }
        // Positive factors only: a mirrored sprite stays mirrored. The six draws
        // come one after another before anything is written, so the generator's
        // state can stay in registers from the first to the last.
        Rng& rng = *rng_;
        const double fx = rng.uniform(1 / k, k);
        const double fy = rng.uniform(1 / k, k);
        const double dx = rng.uniform(-a, a);
        const auto r = static_cast<uint8_t>(rng.byte());
        const auto g = static_cast<uint8_t>(rng.byte());
        const auto b = static_cast<uint8_t>(rng.byte());
        // A move by (dx, 0), y + 0 and all, with the box worked out once.
        e->setScaleAndPosition(e->xscale() * fx, e->yscale() * fy, e->x() + dx, e->y() + 0.0);
        e->holdLook();
        e->tint = {r, g, b};
    });
}

}  // namespace bs
