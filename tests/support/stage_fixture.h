#pragma once
// A small stage made of a few rows of characters, played tick by tick with the
// game's real kinds and sprites, a temporary storage folder and a fixed seed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/hero.h"
#include "core/stage_layout.h"
#include "platform/text/text_file.h"
#include "shell/app.h"
#include "shell/scene_directory.h"
#include "support/fakes.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace bs::testing {

using FixtureLegend = std::map<char, std::vector<std::string>>;

// The game's own legend, content/stages/default.legend, as each stage reads it.
inline const FixtureLegend& gameLegend(const KindRegistry& kinds) {
    static const FixtureLegend legend = [&] {
        FixtureLegend out;
        std::string text, error;
        const std::string path = std::string(BUGSTAGE_CONTENT_DIR) + "/stages/default.legend";
        Legend read;
        if (!text::readWholeFile(path, &text, &error) ||
            !parseLegend(text, "default.legend", kinds, &read, &error))
            ADD_FAILURE() << error;
        for (const LegendEntry& e : read) out[e.symbol] = e.kinds;
        return out;
    }();
    return legend;
}

// The characters of a fixture's rows: the game's own legend, with the fixture's
// own on top for what no stage needs: 'O' a stone in water, 'q' a fish (`mob5`) in
// water, 'a' and 'r' the hero in water or in lava. The word "hero" marks the
// hero's cell ('@' in the game's legend); the hero is made after every piece.
inline FixtureLegend fixtureLegend(const KindRegistry& kinds, const FixtureLegend& overrides = {}) {
    FixtureLegend legend = gameLegend(kinds);
    const FixtureLegend own = {{'O', {"waters", "stone"}},
                               {'q', {"waters", "mob5"}},
                               {'a', {"waters", std::string(kHeroWord)}},
                               {'r', {"lava", std::string(kHeroWord)}}};
    for (const FixtureLegend* layer : {&own, &overrides})
        for (const auto& [symbol, made] : *layer) legend[symbol] = made;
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
    // Characters of this fixture's own, over the game's legend.
    FixtureLegend legendOverrides;

    // Builds the rows as a scene named "fixture".
    void build(std::vector<std::string> map) {
        rows = std::move(map);
        g().setSceneBuilder([this](const std::string& name, Scene& s) {
            if (name != "fixture") return buildScene(g(), name, s);
            s.setSize(origin.x + 32.0 * rows[0].size(), origin.y + 32.0 * rows.size());
            s.camera = {0, 0, 480, 270};
            double hx = -1, hy = -1;
            const FixtureLegend legend = fixtureLegend(g().kinds(), legendOverrides);
            for (size_t r = 0; r < rows.size(); ++r) {
                for (size_t c = 0; c < rows[r].size(); ++c) {
                    const auto it = legend.find(rows[r][c]);
                    if (it == legend.end()) continue;
                    const double x = origin.x + 32.0 * c + 16, y = origin.y + 32.0 * r + 16;
                    for (const std::string& kind : it->second) {
                        if (kind == kHeroWord) {
                            hx = x, hy = y;
                            continue;
                        }
                        EXPECT_NE(s.create(kind, x, y), nullptr) << kind;
                    }
                }
            }
            if (hx >= 0) s.create(heroKind, hx, hy);
            if (withController) s.create("sys", 0, 0);
            return true;
        });
        ASSERT_TRUE(g().start("fixture"));
    }

    Hero* hero() {
        auto heroes = scene().all(g().kindIds.hero);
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
