#pragma once
// A uniform grid over the scene. Every entity with a box sits in the cells its box
// covers (boxes beyond the scene's edge go to the edge cells), so a query visits
// only the cells it covers, never every entity.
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
    void update(Entity* e);  // after its box changed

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
