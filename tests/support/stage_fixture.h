#pragma once
// A small stage made of a few rows of characters, played tick by tick with the
// game's real kinds and sprites, a temporary storage folder and a fixed seed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/hero.h"
#include "shell/app.h"
#include "shell/scene_directory.h"
#include "support/fakes.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace bs::testing {

// '#' dirt, '~' water, 'L' lava, 'H' ladder, 'o' stone, '^' spike, '+' heart,
// 'S' checkpoint, 'F' flag, 'm' monster, '1'..'9' the monsters `mob1`..`mob9`,
// '@' the hero; 'w' and 'l' the hero in water or lava, 'O' a stone in water,
// 'f' a monster in water (`mob5`). Pieces are made row by row, then the hero,
// then (if asked) the stage controller.
inline const std::map<char, std::string>& fixtureLegend() {
    static const std::map<char, std::string> legend = {
        {'#', "dirt"},   {'~', "waters"}, {'L', "lava"},   {'H', "ladder"}, {'o', "stone"},
        {'^', "gasi2"},  {'+', "heart2"}, {'S', "save"},   {'F', "flag"},   {'m', "mob1"},
        {'w', "waters"}, {'l', "lava"},   {'O', "waters"}, {'1', "mob1"},   {'2', "mob2"},
        {'3', "mob3"},   {'4', "mob4"},   {'5', "mob5"},   {'6', "mob6"},   {'7', "mob7"},
        {'8', "mob8"},   {'9', "mob9"},   {'f', "waters"}};
    return legend;
}

class StageFixture : public GameFixture {
protected:
    std::vector<std::string> rows;
    bool withController = false;
    std::string heroKind = "hero2";
    // Where the top-left cell's corner lies; set it off the 64-pixel lines of the
    // spatial index to show that nothing hangs on them.
    Vec origin{};
    std::vector<std::string> sounds;  // started during the last tick(s) run

    // Builds the rows as a scene named "fixture".
    void build(std::vector<std::string> map) {
        rows = std::move(map);
        g().setSceneBuilder([this](const std::string& name, Scene& s) {
            if (name != "fixture") return buildScene(g(), name, s);
            s.setSize(origin.x + 32.0 * rows[0].size(), origin.y + 32.0 * rows.size());
            s.camera = {0, 0, 480, 270};
            double hx = -1, hy = -1;
            for (size_t r = 0; r < rows.size(); ++r) {
                for (size_t c = 0; c < rows[r].size(); ++c) {
                    const char ch = rows[r][c];
                    const double x = origin.x + 32.0 * c + 16, y = origin.y + 32.0 * r + 16;
                    if (ch == '@' || ch == 'w' || ch == 'l') hx = x, hy = y;
                    if (auto it = fixtureLegend().find(ch); it != fixtureLegend().end()) {
                        EXPECT_NE(s.create(it->second, x, y), nullptr) << it->second;
                    }
                    if (ch == 'O') s.create("stone", x, y);
                    if (ch == 'f') s.create("mob5", x, y);
                }
            }
            if (hx >= 0) s.create(heroKind, hx, hy);
            if (withController) s.create("sys", 0, 0);
            return true;
        });
        ASSERT_TRUE(g().start("fixture"));
    }

    Hero* hero() {
        auto heroes = scene().all(g().k.hero);
        return heroes.empty() ? nullptr : as<Hero>(heroes.front());
    }
    Entity* first(const char* kind) {
        auto all = scene().all(kind);
        return all.empty() ? nullptr : all.front();
    }

    // At the real frame rate `fps` (a lagging device: 35 or less).
    void tick(const RawInput& raw = {}, double fps = 60) {
        g().setRealFps(fps);
        g().tick(raw, canvas);
        for (auto& s : g().audio().takeStarted()) sounds.push_back(s);
    }
    void ticks(int n, const RawInput& raw = {}) {
        for (int i = 0; i < n; ++i) tick(raw);
    }
    bool played(const std::string& name) const {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }

    static RawInput keys(std::initializer_list<Key> held) {
        RawInput raw;
        for (Key k : held) raw.key[static_cast<int>(k)] = true;
        return raw;
    }
    static RawInput touches(std::initializer_list<std::tuple<int, double, double>> held) {
        RawInput raw;
        for (auto [i, x, y] : held) {
            raw.touchDown[i] = true;
            raw.touchX[i] = x;
            raw.touchY[i] = y;
        }
        return raw;
    }
    // The joystick's centre on the screen, where the controls lay it out.
    static constexpr double kStickX = 70 * 1280.0 / 480, kStickY = 210 * 720.0 / 270;
    static constexpr double kJumpX = 420 * 1280.0 / 480, kJumpY = 220 * 720.0 / 270;
    // A touch `screenPixels` from the stick's centre in direction `degrees`.
    static std::tuple<int, double, double> stickAt(int touch, double degrees,
                                                   double screenPixels = 60) {
        const Vec d = along(screenPixels, degrees);
        return {touch, kStickX + d.x, kStickY + d.y};
    }
};

}  // namespace bs::testing
