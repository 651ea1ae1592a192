/*
 * Keeps two records in step: the list of filed entities, and the grid cells each one's box covers.
 * Each entity carries its place in the list and its slot in each of its cells, so removal swaps
 * the last element into the gap and corrects that element's stored position.
 */
#include "platform/engine/spatial_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bs {

void SpatialIndex::resize(double width, double height) {
    const int cols = std::max(1, static_cast<int>(std::ceil(width / kCell)));
    const int rows = std::max(1, static_cast<int>(std::ceil(height / kCell)));
    if (cols == cols_ && rows == rows_) return;
    // Entities must leave while cols_ still has its old value, since cell() uses it to find their
    // vectors.
    for (Entity* e : all_) unplace(e);
    cols_ = cols;
    rows_ = rows;
    cells_.assign(static_cast<size_t>(cols_) * rows_, {});
    for (auto& c : cells_) c.reserve(kCellRoom);
    for (Entity* e : all_) place(e);
}

void SpatialIndex::place(Entity* e) {
    cellRange(filedBox(e), &e->cellX0_, &e->cellY0_, &e->cellX1_, &e->cellY1_);
    const float inf = std::numeric_limits<float>::infinity();
    const int cells[4] = {e->cellX0_, e->cellY0_, e->cellX1_, e->cellY1_};
    const int counts[4] = {cols_, rows_, cols_, rows_};
    // In order left, top, right, bottom: the limits update() tests against. With 10 columns, cell
    // 2 spans 128 to 192, while cell 9 runs from 576 to infinity because boxes beyond the edge are
    // clamped into it.
    for (int i = 0; i < 4; ++i) {
        const int c = cells[i], n = counts[i];
        e->cellEdgeLo_[i] = c == 0 ? -inf : static_cast<float>(c * kCell);
        e->cellEdgeHi_[i] = c == n - 1 ? inf : static_cast<float>((c + 1) * kCell);
    }
    e->cellSlots_.clear();
    // Row by row, the order slotIn() counts in.
    for (int cy = e->cellY0_; cy <= e->cellY1_; ++cy) {
        for (int cx = e->cellX0_; cx <= e->cellX1_; ++cx) {
            auto& c = cell(cx, cy);
            e->cellSlots_.push_back(static_cast<uint32_t>(c.size()));
            c.push_back(e);
        }
    }
}

// For columns 3 to 5 and rows 2 to 3, cell (4, 3) is entry 1 * 3 + 1 = 4.
uint32_t& SpatialIndex::slotIn(Entity* e, int cx, int cy) {
    const int width = e->cellX1_ - e->cellX0_ + 1;
    return e->cellSlots_[static_cast<size_t>(cy - e->cellY0_) * width + (cx - e->cellX0_)];
}

void SpatialIndex::unplace(Entity* e) {
    // Each cell gives up the entity by moving its last one into the gap: no search,
    // however crowded the cell.
    for (int cy = e->cellY0_; cy <= e->cellY1_; ++cy) {
        for (int cx = e->cellX0_; cx <= e->cellX1_; ++cx) {
            auto& c = cell(cx, cy);
            const uint32_t at = slotIn(e, cx, cy);
            Entity* last = c.back();
            c[at] = last;
            // `last` may be `e` itself; the write is then harmless.
            slotIn(last, cx, cy) = at;
            c.pop_back();
        }
    }
    // An empty column range makes a repeated unplace() do nothing.
    e->cellX1_ = e->cellX0_ - 1;
    e->cellSlots_.clear();
}

void SpatialIndex::insert(Entity* e) {
    e->indexSlot_ = static_cast<int>(all_.size());
    all_.push_back(e);
    place(e);
}

void SpatialIndex::erase(Entity* e) {
    if (e->indexSlot_ < 0) return;
    unplace(e);
    Entity* last = all_.back();
    all_[e->indexSlot_] = last;
    last->indexSlot_ = e->indexSlot_;
    all_.pop_back();
    // Comes last, as `last` may be `e`.
    e->indexSlot_ = -1;
}

void SpatialIndex::refile(Entity* e) {
    unplace(e);
    place(e);
}

}  // namespace bs
