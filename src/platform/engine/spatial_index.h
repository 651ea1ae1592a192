#pragma once
// A uniform grid over the scene. Every entity with a box sits in the cells its box
// covers (boxes beyond the scene's edge go to the edge cells), so a query visits
// only the cells it covers, never every entity.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/geometry.h"

namespace bs {

class Entity;

class SpatialIndex {
public:
    static constexpr double kCell = 64;
    // Room every cell has from the start, so that what moves into a cell it has
    // not been in before (the clouds, the on-screen controls following the
    // camera, the hero) finds a place there without asking the heap.
    static constexpr size_t kCellRoom = 8;

    void resize(double width, double height);
    void insert(Entity* e);
    void erase(Entity* e);
    // After its box changed. Inline, as the cells' arithmetic is: most changes
    // (a wobble, a step) leave an entity in the cells it was in.
    void update(Entity* e);

    // Calls fn(Entity*) once for every entity whose cells meet `area`, until fn
    // returns true. The caller filters by exact geometry, kind and activity; fn may
    // not change the index (queries collect first and call out after).
    template <class Fn>
    void visit(const Box& area, Fn&& fn);

private:
    void cellRange(const Box& b, int* x0, int* y0, int* x1, int* y1) const;
    std::vector<Entity*>& cell(int cx, int cy) { return cells_[cy * cols_ + cx]; }
    static Box filedBox(const Entity* e);
    void place(Entity* e);
    void unplace(Entity* e);
    void refile(Entity* e);
    // The entity's place in cell (cx, cy), one of the cells it covers.
    static uint32_t& slotIn(Entity* e, int cx, int cy);

    int cols_ = 1, rows_ = 1;
    std::vector<std::vector<Entity*>> cells_{1};
    std::vector<Entity*> all_;  // for resize only
    uint64_t stamp_ = 0;
};

}  // namespace bs

#include "platform/engine/entity.h"

namespace bs {

// Inline: every box that changes asks for its cells, thousands of times a tick.
inline void SpatialIndex::cellRange(const Box& b, int* x0, int* y0, int* x1, int* y1) const {
    // `v` is an edge in cells (a division by a power of two, exact).
    auto clampCell = [](double v, int n) {
        if (!(v > 0)) return 0;  // also catches NaN
        if (v >= n) return n - 1;
        return static_cast<int>(v);
    };
    // The right and bottom edges are open: a box ending exactly on a cell line
    // stays left of it, in the cell of the last point before the edge.
    auto clampCellBefore = [](double v, int n) {
        if (!(v > 0)) return 0;
        if (v >= n) return n - 1;
        const int i = static_cast<int>(v);
        return i == v ? i - 1 : i;
    };
    *x0 = clampCell(b.left / kCell, cols_);
    *y0 = clampCell(b.top / kCell, rows_);
    *x1 = clampCellBefore(b.right / kCell, cols_);
    *y1 = clampCellBefore(b.bottom / kCell, rows_);
    if (*x1 < *x0) *x1 = *x0;
    if (*y1 < *y0) *y1 = *y0;
}

inline Box SpatialIndex::filedBox(const Entity* e) {
    // An entity without a box is filed at its origin, so that reactivation by area
    // still finds it.
    if (!e->box_.empty()) return e->box_;
    return {e->x_, e->y_, std::nextafter(e->x_, 1e300), std::nextafter(e->y_, 1e300)};
}

inline void SpatialIndex::update(Entity* e) {
    if (e->indexSlot_ < 0) return;
    // Most changes (a wobble, a step) leave every edge of the box in the cell it
    // was filed by, which four pairs of comparisons tell. A box with no area (it
    // is filed by its origin) or with a NaN edge takes the long way.
    const Box& b = e->box_;
    const auto& lo = e->cellEdgeLo_;
    const auto& hi = e->cellEdgeHi_;
    if (!b.empty() && b.left >= lo[0] && b.left < hi[0] && b.top >= lo[1] && b.top < hi[1] &&
        b.right > lo[2] && b.right <= hi[2] && b.bottom > lo[3] && b.bottom <= hi[3])
        return;
    int x0, y0, x1, y1;
    cellRange(filedBox(e), &x0, &y0, &x1, &y1);
    if (x0 == e->cellX0_ && y0 == e->cellY0_ && x1 == e->cellX1_ && y1 == e->cellY1_) return;
    refile(e);
}

template <class Fn>
void SpatialIndex::visit(const Box& area, Fn&& fn) {
    int x0, y0, x1, y1;
    cellRange(area, &x0, &y0, &x1, &y1);
    const uint64_t stamp = ++stamp_;
    for (int cy = y0; cy <= y1; ++cy) {
        for (int cx = x0; cx <= x1; ++cx) {
            for (Entity* e : cell(cx, cy)) {
                if (e->queryStamp_ == stamp) continue;
                e->queryStamp_ = stamp;
                if (fn(e)) return;
            }
        }
    }
}

}  // namespace bs
