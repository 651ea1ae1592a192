#pragma once
// Whether a stage layout can be played from the hero's cell to the flag, by a
// cautious model of what the hero can do, one 32-pixel cell at a time:
//
// - walk into a free cell beside it and fall straight down from there; a fall
//   ends on solid ground, on a ladder or in a liquid, and past the stage's bottom
//   it ends the hero;
// - jump from solid ground (not from a liquid): up by h cells and across by d,
//   with d at most 4, 3, 2, 1 for h = 0, 1, 2, 3 (a jump of 20 under a gravity of
//   2 rises 110 pixels and stays up 21 ticks at 7 pixels a tick). The way rises in
//   the start column to at least two cells up, goes across at that height with a
//   free row above it, then falls straight down in the landing column;
// - climb up and down a ladder column, and step off it sideways;
// - swim in any direction within a liquid, and out of it only sideways or onto
//   a bank that lies level with the surface (a swimmer cannot rise out of the
//   water higher than that).
//
// Spikes, lava and monsters are never touched. The model leaves out every
// harder move (running jumps off ledges that start above the landing, jumps off
// ladders, diving sideways while falling), so a stage it passes is playable.
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "core/stage_layout.h"
#include "platform/engine/kinds.h"

namespace bs::testing {

class StageReach {
public:
    // `bugBlocksStand`: the bug blocks are in place (the endless bug series before
    // its switch is pressed); otherwise they are gone.
    StageReach(const StageLayout& layout, const KindRegistry& kinds, bool bugBlocksStand)
        : columns_(static_cast<int>((layout.width + 31) / 32)),
          rows_(static_cast<int>((layout.height + 31) / 32)),
          height_(layout.height),
          cells_(columns_ * rows_, 0) {
        const KindId wall = kinds.id("wall"), water = kinds.id("water"), lava = kinds.id("lava"),
                     ladder = kinds.id("ladder"), gasi = kinds.id("gasi"), mob = kinds.id("mob"),
                     bugblock = kinds.id("bugblock");
        for (const LayoutPiece& p : layout.pieces) {
            const int c = static_cast<int>(p.x / 32), r = static_cast<int>(p.y / 32);
            if (c < 0 || c >= columns_ || r < 0 || r >= rows_) continue;
            const KindId k = kinds.id(p.kind);
            int& cell = cells_[r * columns_ + c];
            if (k == bugblock && !bugBlocksStand) continue;
            if (kinds.isA(k, lava) || kinds.isA(k, gasi) || kinds.isA(k, mob))
                cell |= kHarm;
            else if (kinds.isA(k, wall))
                cell |= kSolid;
            else if (kinds.isA(k, water))
                cell |= kLiquid;
            else if (kinds.isA(k, ladder))
                cell |= kLadder;
        }
        start_ = {static_cast<int>(layout.heroX / 32), static_cast<int>(layout.heroY / 32)};
    }

    struct Cell {
        int c = 0, r = 0;
        bool operator<(const Cell& o) const { return c != o.c ? c < o.c : r < o.r; }
        bool operator==(const Cell& o) const { return c == o.c && r == o.r; }
    };

    // Every cell the hero can be in, starting from its own.
    std::set<Cell> reachable() const {
        std::set<Cell> seen;
        std::deque<Cell> todo;
        auto visit = [&](Cell at) {
            Cell rest;
            if (settle(at, &rest) && seen.insert(rest).second) todo.push_back(rest);
        };
        visit(start_);
        while (!todo.empty()) {
            const Cell at = todo.front();
            todo.pop_front();
            for (int dir : {-1, 1}) {
                if (free({at.c + dir, at.r})) visit({at.c + dir, at.r});
                if (has(at, kLiquid) && bankAhead(at, dir)) visit({at.c + dir, at.r - 1});
                if (onGround(at) && !has(at, kLiquid))
                    for (const Cell& land : jumpsFrom(at, dir)) visit(land);
            }
            if (has(at, kLadder) || has(at, kLiquid)) {
                const Cell up{at.c, at.r - 1}, down{at.c, at.r + 1};
                const int carries = has(at, kLadder) ? kLadder : kLiquid;
                if (free(up) && has(up, carries)) visit(up);
                if (free(down)) visit(down);
            }
        }
        return seen;
    }

    bool reaches(const std::vector<LayoutPiece>& pieces, const std::string& kind) const {
        const std::set<Cell> seen = reachable();
        for (const LayoutPiece& p : pieces)
            if (p.kind == kind &&
                seen.count({static_cast<int>(p.x / 32), static_cast<int>(p.y / 32)}))
                return true;
        return false;
    }

private:
    static constexpr int kSolid = 1, kLiquid = 2, kLadder = 4, kHarm = 8;

    int at(Cell p) const {
        if (p.c < 0 || p.c >= columns_ || p.r < 0) return kSolid;  // the stage's sides and top
        if (p.r >= rows_) return 0;
        return cells_[p.r * columns_ + p.c];
    }
    bool has(Cell p, int what) const { return (at(p) & what) != 0; }
    // Low enough that the hero's origin has gone below the stage's bottom.
    bool fallenOut(Cell p) const { return 32.0 * p.r + 16 > height_ - 16; }
    // A cell the hero's body may be in.
    bool free(Cell p) const { return !has(p, kSolid | kHarm) && !fallenOut(p); }
    bool onGround(Cell p) const { return has({p.c, p.r + 1}, kSolid); }
    bool held(Cell p) const { return onGround(p) || has(p, kLadder | kLiquid); }

    // Falls straight down from `p` until something holds the hero.
    bool settle(Cell p, Cell* rest) const {
        while (true) {
            if (!free(p)) return false;
            if (held(p)) {
                *rest = p;
                return true;
            }
            ++p.r;
        }
    }

    // A bank level with the water's surface, one cell to the side.
    bool bankAhead(Cell p, int dir) const {
        const Cell above{p.c, p.r - 1}, bank{p.c + dir, p.r}, onBank{p.c + dir, p.r - 1};
        return !has(above, kLiquid) && free(above) && has(bank, kSolid) && free(onBank);
    }

    std::vector<Cell> jumpsFrom(Cell from, int dir) const {
        static constexpr int kReach[] = {4, 3, 2, 1};  // across, by cells risen
        std::vector<Cell> landings;
        for (int h = 0; h <= 3; ++h) {
            const int apex = from.r - std::max(h, 2);
            bool clear = true;
            for (int r = from.r - 1; r >= apex - 1 && clear; --r) clear = free({from.c, r});
            for (int d = 1; clear && d <= kReach[h]; ++d) {
                const int c = from.c + dir * d;
                if (!free({c, apex}) || !free({c, apex - 1})) break;
                bool down = true;
                for (int r = apex + 1; r <= from.r - h && down; ++r) down = free({c, r});
                if (down) landings.push_back({c, from.r - h});
            }
        }
        return landings;
    }

    int columns_, rows_;
    double height_;
    std::vector<int> cells_;
    Cell start_;
};

}  // namespace bs::testing
