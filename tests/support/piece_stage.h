#pragma once
// A few cells of stage made of any kinds, for the stage pieces' own rules. Cells
// are 32 px, set 8 px off the spatial index's lines; the stage's bottom edge is the
// grid's last row's floor. Pieces are made as a stage layout makes them: legend
// entry by entry, kind by kind within an entry, row by row within a kind.
#include <map>
#include <string>
#include <vector>

#include "support/stage_fixture.h"

namespace bs::testing {

constexpr double kOff = 8;

using PieceLegend = std::vector<std::pair<char, std::vector<std::string>>>;

class PieceStage : public StageFixture {
protected:
    static double cellX(int col) { return 32.0 * col + 16 + kOff; }
    static double cellY(int row) { return 32.0 * row + 16 + kOff; }

    // Builds the rows; '.' and ' ' are empty, '@' is the hero on top of the
    // cell's own pieces (if the legend names '@').
    void place(std::vector<std::string> map, PieceLegend legend, double fps = 60) {
        rows = std::move(map);
        legend_ = std::move(legend);
        fps_ = fps;
        g().setSceneBuilder([this](const std::string& name, Scene& s) {
            if (name != "fixture") return buildScene(g(), name, s);
            size_t width = 0;
            for (auto& r : rows) width = std::max(width, r.size());
            s.setSize(32.0 * width + 2 * kOff, 32.0 * rows.size() + kOff);
            s.camera = {0, 0, 480, 270};
            double hx = -1, hy = -1;
            for (size_t r = 0; r < rows.size(); ++r)
                for (size_t c = 0; c < rows[r].size(); ++c)
                    if (rows[r][c] == '@') hx = cellX(c), hy = cellY(r);
            for (const auto& [ch, kinds] : legend_)
                for (const std::string& kind : kinds)
                    for (size_t r = 0; r < rows.size(); ++r)
                        for (size_t c = 0; c < rows[r].size(); ++c)
                            if (rows[r][c] == ch) {
                                EXPECT_NE(s.create(kind, cellX(c), cellY(r)), nullptr) << kind;
                            }
            if (hx >= 0) s.create(heroKind, hx, hy);
            return true;
        });
        ASSERT_TRUE(g().start("fixture"));
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            g().setRealFps(fps_);
            g().tick({}, canvas);
            for (auto& s : g().audio().takeStarted()) sounds.push_back(s);
        }
    }

    // The kinds whose box holds the cell's centre, in creation order, joined by '+'.
    std::string at(int col, int row) {
        std::string out;
        for (Entity* e : scene().atPoint(cellX(col), cellY(row), kAnyKind)) {
            if (e->is(g().kindIds.hero)) continue;
            if (!out.empty()) out += "+";
            out += e->kindName();
        }
        return out;
    }
    // The same for every cell of a column from `row0` down to one row below the grid.
    std::vector<std::string> column(int col, int row0 = 0) {
        std::vector<std::string> out;
        for (int r = row0; r <= static_cast<int>(rows.size()); ++r) out.push_back(at(col, r));
        return out;
    }
    Entity* firstAt(int col, int row, const char* kind) {
        return scene().firstAtPoint(cellX(col), cellY(row), scene().kindId(kind));
    }
    std::string lookOf(const Entity* e) {
        return e ? g().sprites().at(e->sprite()).name : "(none)";
    }

    double fps_ = 60;

private:
    PieceLegend legend_;
};

}  // namespace bs::testing
