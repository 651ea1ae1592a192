// Every spatial query through the index against a plain look at every entity, at
// 500, 5,000 and 50,000 entities spread over a stage of matching width (the
// density of a built-in stage: about one block in every other grid cell).
// "indexed:1" is the game's way; "indexed:0" is the scan it must beat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/game.h"
#include "platform/engine/rng.h"
#include "support/fakes.h"

namespace bs {
namespace {

// Block adds nothing to Entity, so what a block is comes down to its kind, sprite and place.
class Block : public Entity {};

// Both ways of querying get a stage built by this one constructor, so they differ only in how they
// search it.
struct Spread {
    SpriteCatalogue sprites;
    testing::MuteAudio audio;
    // The game is constructed from the two members above, so it must stay declared after them.
    Game game{sprites, audio, 1};
    std::vector<Entity*> everyone;  // for the scan, gathered once
    double width = 0;
    KindId wall = kNoKind;

    explicit Spread(int count) {
        Sprite s;
        s.name = "block";
        s.width = s.height = 32;
        s.box = {-16, -16, 16, 16};
        s.frames.resize(1);
        const int sprite = sprites.add(s);
        // Dirt belongs to the wall group and cloud to none, so a query for walls also has entities
        // to turn down.
        game.kinds().group("wall");
        game.kinds().add<Block>("dirt", "wall");
        game.kinds().add<Block>("cloud");
        game.kinds().finalize();
        // 720 pixels high is 22 cells; one block in every other cell.
        width = std::ceil(count / 11.0) * 32;
        // The builder captures the constructor's own count and sprite by reference, so the stage
        // has to be built while the constructor is still running.
        game.setSceneBuilder([&](const std::string&, Scene& sc) {
            // For 500 entities, 500 / 11 rounds up to 46 columns, so the stage is 1472 pixels wide
            // and has 46 x 22 = 1012 cells.
            sc.setSize(width, 720);
            // A fixed seed repeats the same layout for a given count, so the indexed run and the
            // scan search equal stages.
            Rng rng(3);
            for (int i = 0; i < count; ++i) {
                Entity* e = sc.create(rng.oneIn(4) ? "cloud" : "dirt", rng.uniform(0, width),
                                      rng.uniform(0, 720));
                e->setSprite(sprite);
            }
            return true;
        });
        game.start("bench");
        // The pointers can be gathered only once the stage has been built.
        everyone = game.scene().everyEntity();
        wall = game.scene().kindId("wall");
    }
    // The scan's own filter: isA accepts a member of the group as well as the group itself, so
    // dirt passes for wall and cloud does not.
    bool seen(const Entity* e, KindId group) {
        return e->active() && !e->removed() && game.kinds().isA(e->kind(), group);
    }
};

// Probe places drawn in advance, so both ways answer the same questions.
std::vector<Vec> probes(double width) {
    Rng rng(11);
    std::vector<Vec> out(1024);
    // Braces evaluate from left to right, so x is always drawn before y.
    for (Vec& p : out) p = {rng.uniform(0, width), rng.uniform(0, 720)};
    return out;
}

// Whether the segment meets the box, by clipping it to the box's slabs.
bool segmentMeets(Vec a, Vec b, const Box& box) {
    // From t0 to t1 runs the part of the segment still inside every slab so far. From (0, 0) to
    // (150, 60) against a box of x 30 to 62 and y -16 to 16, x leaves 0.2 to 0.41 and y cuts that
    // to 0.2 to 0.27, so they meet.
    double t0 = 0, t1 = 1;
    const double d[2] = {b.x - a.x, b.y - a.y}, from[2] = {a.x, a.y};
    const double lo[2] = {box.left, box.top}, hi[2] = {box.right, box.bottom};
    for (int k = 0; k < 2; ++k) {
        // A segment parallel to this slab would divide by zero; it lies either wholly within the
        // slab or wholly outside.
        if (d[k] == 0) {
            if (from[k] < lo[k] || from[k] > hi[k]) return false;
            continue;
        }
        double ta = (lo[k] - from[k]) / d[k], tb = (hi[k] - from[k]) / d[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        // The test is strict, so a segment that only touches an edge or corner still meets the
        // box.
        if (t0 > t1) return false;
    }
    return true;
}

enum class Query { Meets, InBox, AtPoint, InCircle, OnLine };

void BM_SpatialQuery(benchmark::State& state, Query query) {
    Spread w(static_cast<int>(state.range(0)));
    const bool indexed = state.range(1) != 0;
    Scene& sc = w.game.scene();
    const std::vector<Vec> at = probes(w.width);
    Entity* mover = w.everyone.front();
    std::vector<Entity*> found;
    std::size_t i = 0;
    for (auto _ : state) {
        const Vec p = at[i++ % at.size()];
        const Box box{p.x - 40, p.y - 40, p.x + 40, p.y + 40};
        const Vec end{p.x + 150, p.y + 60};
        if (indexed) {
            switch (query) {
                case Query::Meets:
                    // Moving the mover is part of the time measured, here and in the scan alike.
                    mover->setPosition(p.x, p.y);
                    benchmark::DoNotOptimize(sc.meets(*mover, 0, 1, w.wall));
                    break;
                case Query::InBox:
                    benchmark::DoNotOptimize(sc.inBox(box, w.wall));
                    break;
                case Query::AtPoint:
                    benchmark::DoNotOptimize(sc.atPoint(p.x, p.y, w.wall));
                    break;
                case Query::InCircle:
                    benchmark::DoNotOptimize(sc.inCircle(p.x, p.y, 40, w.wall));
                    break;
                case Query::OnLine:
                    benchmark::DoNotOptimize(sc.onLine(p.x, p.y, end.x, end.y, w.wall));
                    break;
            }
            continue;
        }
        found.clear();
        if (query == Query::Meets) mover->setPosition(p.x, p.y);
        // One pixel down, the same offset the indexed call passes to meets.
        const Box moved = mover->boxAt(0, 1);
        for (Entity* e : w.everyone) {
            if (!w.seen(e, w.wall)) continue;
            const Box& b = e->box();
            bool hit = false;
            switch (query) {
                case Query::Meets:
                    // The mover is in the list too and would otherwise overlap its own shifted
                    // box.
                    hit = e != mover && b.overlaps(moved);
                    break;
                case Query::InBox:
                    hit = b.overlaps(box);
                    break;
                case Query::AtPoint:
                    hit = b.contains(p.x, p.y);
                    break;
                case Query::InCircle: {
                    // Clamping the centre to the box gives the box's nearest point. If that is 30
                    // away on both axes, 1800 is not below 1600, so the circle misses.
                    const double cx = std::clamp(p.x, b.left, b.right);
                    const double cy = std::clamp(p.y, b.top, b.bottom);
                    hit = (cx - p.x) * (cx - p.x) + (cy - p.y) * (cy - p.y) < 40 * 40;
                    break;
                }
                case Query::OnLine:
                    hit = segmentMeets(p, end, b);
                    break;
            }
            if (hit) {
                found.push_back(e);
                // This leaves the loop over the entities, not a switch: one hit is enough for this
                // query.
                if (query == Query::Meets) break;
            }
        }
        benchmark::DoNotOptimize(found.data());
    }
    state.SetLabel(indexed ? "through the index" : "plain scan");
}

void sizes(benchmark::internal::Benchmark* b) {
    // The names follow the order of the arguments, which the benchmark reads back as range(0) and
    // range(1).
    b->ArgNames({"entities", "indexed"});
    for (int n : {500, 5000, 50000})
        for (int indexed : {1, 0}) b->Args({n, indexed});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(BM_SpatialQuery, meets, Query::Meets)->Apply(sizes);
BENCHMARK_CAPTURE(BM_SpatialQuery, in_box, Query::InBox)->Apply(sizes);
BENCHMARK_CAPTURE(BM_SpatialQuery, at_point, Query::AtPoint)->Apply(sizes);
BENCHMARK_CAPTURE(BM_SpatialQuery, in_circle, Query::InCircle)->Apply(sizes);
BENCHMARK_CAPTURE(BM_SpatialQuery, on_line, Query::OnLine)->Apply(sizes);

}  // namespace
}  // namespace bs
