#pragma once
// Whether a stage is fair to a player who sees it for the first time, read from
// its layout cell by cell (docs/stages.md, "Fair stages", says what each word
// means here):
//
// - a walker never stands on floating ground narrower than six cells, so that
//   landing on an island does not mean landing on a monster;
// - no monster stands within four cells of a landing, the cell where a
//   full-speed jump over a hole or a hazard comes down;
// - no two hazards stand within the reach of one full-speed jump, so that
//   clearing one never throws the hero onto the next;
// - a kind of hazard or monster the player has not met in an earlier stage is
//   first met on ground with no pit near it.
//
// Each check returns one line per fault, naming the cell, so a failing stage
// says where it is unfair.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/stage_layout.h"
#include "platform/engine/kinds.h"

namespace bs::testing {

class StageFairness {
public:
    // How far a full-speed jump over level ground carries the hero (7 px a tick
    // for the 21 ticks it is up, about four and a half cells), and how high it
    // rises (110 px, three cells and a bit).
    static constexpr int kJumpCells = 5, kJumpRise = 3;
    static constexpr int kIslandCells = 6, kLandingClearance = 4, kPitSearch = 6;

    StageFairness(const StageLayout& layout, const KindRegistry& kinds)
        : columns_(static_cast<int>((layout.width + 31) / 32)),
          rows_(static_cast<int>((layout.height + 31) / 32)),
          cells_(columns_ * rows_) {
        const KindId wall = kinds.id("wall"), lava = kinds.id("lava"), gasi = kinds.id("gasi"),
                     mob = kinds.id("mob"), bugblock = kinds.id("bugblock"),
                     moveLR = kinds.id("moveLR"), moveUD = kinds.id("moveUD");
        for (const LayoutPiece& p : layout.pieces) {
            const int c = static_cast<int>(p.x / 32), r = static_cast<int>(p.y / 32);
            if (c < 0 || c >= columns_ || r < 0 || r >= rows_) continue;
            const KindId k = kinds.id(p.kind);
            Cell& cell = cells_[r * columns_ + c];
            // A shuttle platform is not ground one can stand on for good, and the
            // bug blocks go once the switch is pressed.
            if (k == bugblock || k == moveLR || k == moveUD) continue;
            if (kinds.isA(k, mob)) {
                monsters_.push_back({c, r, p.kind});
                cell.harm = p.kind;
            } else if (kinds.isA(k, gasi) || kinds.isA(k, lava)) {
                cell.harm = kinds.isA(k, lava) ? std::string("lava") : p.kind;
            } else if (kinds.isA(k, wall)) {
                cell.solid = true;
            }
        }
        heroC_ = static_cast<int>(layout.heroX / 32);
        heroR_ = static_cast<int>(layout.heroY / 32);
    }

    struct Hazard {
        int c, r;
        std::string kind;
    };

    // Walkers on floating ground narrower than six cells.
    std::vector<std::string> walkersOnNarrowIslands() const {
        std::vector<std::string> faults;
        for (const Hazard& m : monsters_) {
            if (!isWalker(m.kind) || !solid(m.c, m.r + 1)) continue;
            int left = m.c, right = m.c;
            while (surface(left - 1, m.r)) --left;
            while (surface(right + 1, m.r)) ++right;
            bool floating = false;
            for (int c = left; c <= right; ++c) floating |= !solid(c, m.r + 2);
            const int width = right - left + 1;
            if (floating && width < kIslandCells)
                faults.push_back(at(m) + " stands on floating ground " + std::to_string(width) +
                                 " cells wide");
        }
        return faults;
    }

    // Monsters within four cells of a landing.
    std::vector<std::string> monstersByLandings() const {
        std::vector<std::string> faults;
        std::set<std::pair<int, int>> told;
        for (const auto& [c, r] : landings())
            for (const Hazard& m : monsters_)
                if (std::abs(m.c - c) <= kLandingClearance &&
                    std::abs(m.r - r) <= kLandingClearance && told.insert({m.c, m.r}).second)
                    faults.push_back(at(m) + " is near the landing at " + cell(c, r));
        return faults;
    }

    // Pairs of hazards within the reach of one full-speed jump.
    std::vector<std::string> hazardsTooClose() const {
        const std::vector<std::vector<Hazard>> groups = hazardGroups();
        std::vector<std::string> faults;
        for (size_t i = 0; i < groups.size(); ++i)
            for (size_t j = i + 1; j < groups.size(); ++j)
                for (const Hazard& a : groups[i]) {
                    const auto near =
                        std::find_if(groups[j].begin(), groups[j].end(), [&](const Hazard& b) {
                            return std::abs(a.c - b.c) <= kJumpCells &&
                                   std::abs(a.r - b.r) <= kJumpRise;
                        });
                    if (near != groups[j].end()) {
                        faults.push_back(at(a) + " and " + at(*near) + " lie within one jump");
                        break;
                    }
                }
        return faults;
    }

    // The kinds of hazard on this stage (spike kinds, "lava", monster kinds).
    std::set<std::string> hazardKinds() const {
        std::set<std::string> kinds;
        for (const auto& g : hazardGroups())
            for (const Hazard& h : g) kinds.insert(h.kind);
        return kinds;
    }

    // Each kind not in `known` must first be met (the nearest of its kind to the
    // hero's start) with no pit within six columns of it.
    std::vector<std::string> newKindsByPits(const std::set<std::string>& known) const {
        std::vector<std::string> faults;
        for (const std::string& kind : hazardKinds()) {
            if (known.count(kind)) continue;
            Hazard first{0, 0, kind};
            double best = 1e9;
            for (const auto& g : hazardGroups())
                for (const Hazard& h : g)
                    if (h.kind == kind && distanceFromStart(h) < best)
                        best = distanceFromStart(h), first = h;
            for (int c = first.c - kPitSearch; c <= first.c + kPitSearch; ++c)
                if (pitAt(c, first.r)) {
                    faults.push_back("the first " + kind + " at " + cell(first.c, first.r) +
                                     " is met beside a pit at column " + std::to_string(c));
                    break;
                }
        }
        return faults;
    }

private:
    struct Cell {
        bool solid = false;
        std::string harm;  // the kind of hazard in the cell, or empty
    };

    static bool isWalker(const std::string& kind) {
        return kind == "mob1" || kind == "mob2" || kind == "mob3" || kind == "mob4" ||
               kind == "mob7";
    }
    const Cell* get(int c, int r) const {
        if (c < 0 || c >= columns_ || r < 0 || r >= rows_) return nullptr;
        return &cells_[r * columns_ + c];
    }
    // Below the stage counts as solid here: the lowest row is the stage's floor.
    bool solid(int c, int r) const {
        if (r >= rows_) return true;
        const Cell* x = get(c, r);
        return x && x->solid;
    }
    bool harm(int c, int r) const {
        const Cell* x = get(c, r);
        return x && !x->harm.empty();
    }
    bool monster(int c, int r) const { return harm(c, r) && get(c, r)->harm.rfind("mob", 0) == 0; }
    // Ground one can stand on in row r: free itself, solid below.
    bool surface(int c, int r) const {
        return c >= 0 && c < columns_ && !solid(c, r) && solid(c, r + 1);
    }
    // A pit: a column where a fall from row r ends below the stage, in a hazard,
    // or more than three cells down.
    bool pitAt(int c, int r) const {
        if (c < 0 || c >= columns_ || solid(c, r)) return false;
        for (int y = r; y + 1 < rows_; ++y) {
            if (harm(c, y) && !monster(c, y)) return y > r + 1;
            if (solid(c, y + 1)) return y > r + kJumpRise;
        }
        return true;  // down to the stage's bottom
    }
    double distanceFromStart(const Hazard& h) const {
        return std::hypot(h.c - heroC_, h.r - heroR_);
    }

    // Where a full-speed jump comes down, jumped from every edge that stands
    // before a hole or a spike or lava on the ground ahead, in both directions: the
    // hero's middle flies 7 px a tick with a rise of 20 less 2 each tick, and
    // lands in the first free cell it falls into that has ground under it.
    std::vector<std::pair<int, int>> landings() const {
        std::vector<std::pair<int, int>> out;
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < columns_; ++c) {
                if (!surface(c, r) || harm(c, r)) continue;
                for (int dir : {-1, 1}) {
                    const int n = c + dir;
                    if (n < 0 || n >= columns_ || solid(n, r)) continue;
                    const bool hole =
                        !solid(n, r + 1) || (harm(n, r) && !monster(n, r)) || harm(n, r + 1);
                    if (!hole) continue;
                    double x = 32.0 * c + 16, y = 32.0 * r + 16, vsp = -20;
                    for (int t = 0; t < 60; ++t) {
                        x += 7 * dir;
                        vsp += 2;
                        y += vsp;
                        const int lc = static_cast<int>(std::floor(x / 32)),
                                  lr = static_cast<int>(std::floor(y / 32));
                        if (lr >= rows_ || lc < 0 || lc >= columns_) break;
                        if (solid(lc, lr)) break;  // into a wall or a ceiling
                        if (vsp > 0 && surface(lc, lr)) {
                            if (!harm(lc, lr)) out.push_back({lc, lr});
                            break;
                        }
                    }
                }
            }
        return out;
    }

    // Hazards that touch (spikes side by side, a pool of lava) are one hazard;
    // every monster is a hazard of its own.
    std::vector<std::vector<Hazard>> hazardGroups() const {
        std::vector<std::vector<Hazard>> groups;
        std::vector<bool> seen(cells_.size(), false);
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < columns_; ++c) {
                const Cell& x = cells_[r * columns_ + c];
                if (x.harm.empty() || x.harm.rfind("mob", 0) == 0 || seen[r * columns_ + c])
                    continue;
                std::vector<Hazard> group;
                std::vector<std::pair<int, int>> todo{{c, r}};
                seen[r * columns_ + c] = true;
                while (!todo.empty()) {
                    auto [pc, pr] = todo.back();
                    todo.pop_back();
                    group.push_back({pc, pr, get(pc, pr)->harm});
                    for (int dc = -1; dc <= 1; ++dc)
                        for (int dr = -1; dr <= 1; ++dr) {
                            const Cell* y = get(pc + dc, pr + dr);
                            if (!y || y->harm.empty() || y->harm.rfind("mob", 0) == 0) continue;
                            const int i = (pr + dr) * columns_ + pc + dc;
                            if (!seen[i]) seen[i] = true, todo.push_back({pc + dc, pr + dr});
                        }
                }
                groups.push_back(group);
            }
        for (const Hazard& m : monsters_) groups.push_back({m});
        return groups;
    }

    static std::string cell(int c, int r) {
        return "(" + std::to_string(c) + "," + std::to_string(r) + ")";
    }
    static std::string at(const Hazard& h) { return h.kind + " at " + cell(h.c, h.r); }

    int columns_, rows_;
    std::vector<Cell> cells_;
    std::vector<Hazard> monsters_;
    int heroC_ = 0, heroR_ = 0;
};

}  // namespace bs::testing
