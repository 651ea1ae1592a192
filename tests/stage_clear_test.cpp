// The built-in stages, monsters and all, played to the flag by a simple scripted
// player: it holds right, jumps at walls, holes, lava, spikes and monsters, walks
// off drops to lower ground, stops over ground when coming down short of a hole,
// rides shuttle platforms, climbs ladders and strokes in water.
// If a change to the monsters, the hero or a stage leaves one of these stages
// beyond such a player, this test says so.
#include <gtest/gtest.h>

#include <cmath>

#include "core/hero.h"
#include "pieces/platforms.h"
#include "shell/app.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

namespace bs::testing {
namespace {

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(BugstageGame& g) : g_(g) {}

    // This tick's keys for the hero as it stands.
    RawInput next() {
        RawInput raw;
        Scene& s = g_.scene();
        auto heroes = s.all(g_.k.hero);
        if (heroes.empty()) return raw;
        const Hero& h = as<Hero>(*heroes.front());
        ++t_;
        auto press = [&](Key k) { raw.key[static_cast<int>(k)] = true; };
        auto wallAt = [&](double dx, double dy) {
            return s.firstAtPoint(h.x() + dx, h.y() + dy, g_.k.wall) != nullptr;
        };
        auto harmAhead = [&](double from, double to) {
            const Box b = h.box();
            const Box ahead{b.right + from, b.top - 8, b.right + to, b.bottom};
            return !s.inBox(ahead, g_.k.gasi).empty() || !s.inBox(ahead, g_.k.mob).empty() ||
                   !s.inBox(ahead, g_.k.lava).empty();
        };
        // Shuttle platforms shuttle across gaps of the ground: wait at the edge for
        // one, board it (walk off onto a sideways one as it leaves the edge, jump
        // for a rising one), ride it standing still, and jump off once ground comes
        // within reach ahead.
        const KindId lr = s.kindId("moveLR"), ud = s.kindId("moveUD");
        auto platformIn = [&](const Box& area) -> Entity* {
            for (KindId kind : {lr, ud})
                for (Entity* p : s.inBox(area, kind)) return p;
            return nullptr;
        };
        auto groundIn = [&](const Box& area) {
            for (Entity* w : s.inBox(area, g_.k.wall))
                if (w->kind() != lr && w->kind() != ud) return true;
            return false;
        };
        const Box b = h.box();
        if (h.landing == 1 && h.inwater == 0 && platformIn(b.moved(0, 1))) {
            boarding_ = false;
            if (!groundIn({b.right, b.bottom - 60, b.right + 130, b.bottom + 40})) return raw;
            press(Key::D);
            press(Key::Space);
            jumpedLast_ = true;
            return raw;
        }
        if (h.landing == 1 && h.vsp >= 0) hopping_ = false;
        if (hopping_) return raw;  // straight up and down again, clear of the gap
        if (boarding_ && h.landing != 1) {
            // Over the platform, come straight down onto it.
            if (!platformIn({b.left + 4, b.bottom, b.right - 4, b.bottom + 60})) press(Key::D);
            return raw;
        }
        const bool onLadder = s.meets(h, 0, 0, g_.k.ladder);
        const bool wallAhead = s.meets(h, 8, 0, g_.k.wall);  // a climber steps 7
        if (onLadder && wallAhead) {
            press(Key::W);  // up the ladder until the wall's top
            return raw;
        }
        press(Key::D);
        if (h.inwater == 1) {
            if (t_ % 10 == 0) press(Key::Space);
            return raw;
        }
        if (h.landing != 1) {
            // Coming down short of a hole: stop over the ground rather than fall in.
            const bool holeBelowAhead = !safeGroundBelow(s, h, 20, 48, h.y() + 112, wallAt);
            bool groundBelow = false;
            for (double dy = 32; dy <= 128; dy += 16) groundBelow |= wallAt(0, dy);
            if (h.vsp > 0 && holeBelowAhead && groundBelow)
                raw.key[static_cast<int>(Key::D)] = false;
            return raw;
        }
        // A hole goes down to the bottom of the stage, or down onto spikes or into
        // lava; lower ground ahead is a drop, walked off rather than jumped (a jump
        // would carry the hero past it). A platform passing through a hole does not
        // fill it.
        auto groundAt = [&](double dx, double dy) {
            for (Entity* w : s.atPoint(h.x() + dx, h.y() + dy, g_.k.wall))
                if (w->kind() != lr && w->kind() != ud) return true;
            return false;
        };
        const bool hole = !safeGroundBelow(s, h, 24, 32, s.height(), groundAt);
        if (!hole) boarding_ = false;
        if (hole && boarding_) {
            press(Key::D);  // walking off onto it
            return raw;
        }
        if (hole) {
            if (Entity* p = platformIn({b.left, b.bottom - 160, b.right + 260, b.bottom + 160})) {
                const Box pb = p->box();
                const int turn = as<Platform>(*p).turn;
                if (p->kind() == lr && turn > 0 && pb.left >= b.right - 12 &&
                    pb.left <= b.right + 4 && std::abs(pb.top - b.bottom) <= 12) {
                    boarding_ = true;
                    return raw;
                }
                if (p->kind() == ud && turn < 0 && std::abs(pb.top - b.bottom) <= 24) {
                    boarding_ = true;
                    press(Key::Space);
                    jumpedLast_ = true;
                    return raw;
                }
                // Wait for it, hopping over a monster that comes up from behind
                // or a fireball that comes near.
                raw.key[static_cast<int>(Key::D)] = false;
                const Box behind{b.left - 48, b.top - 8, b.left, b.bottom};
                const Box around{b.left - 64, b.top - 32, b.right + 64, b.bottom + 8};
                if (h.vsp >= 0 && (!s.inBox(behind, g_.k.mob).empty() ||
                                   !s.inBox(around, s.kindId("fire")).empty())) {
                    press(Key::Space);
                    hopping_ = true;
                }
                return raw;
            }
        }
        const bool lowWall = s.meets(h, 12, 0, g_.k.wall);
        if ((hole || lowWall || harmAhead(0, 40)) && !jumpedLast_) {
            press(Key::Space);
            jumpedLast_ = true;
        } else {
            jumpedLast_ = false;
        }
        return raw;
    }

private:
    // Whether the first thing below the hero at `dx`, from `from` pixels down to
    // the height `bottom`, is ground that `isGround` takes, rather than spikes,
    // lava or nothing.
    template <class IsGround>
    bool safeGroundBelow(Scene& s, const Hero& h, double dx, double from, double bottom,
                         IsGround isGround) const {
        for (double dy = from; h.y() + dy < bottom + 32; dy += 32) {
            const double x = h.x() + dx, y = h.y() + dy;
            if (s.firstAtPoint(x, y, g_.k.gasi) || s.firstAtPoint(x, y, g_.k.lava)) return false;
            if (isGround(dx, dy)) return true;
        }
        return false;
    }

    BugstageGame& g_;
    long t_ = 0;
    bool jumpedLast_ = false;
    bool boarding_ = false;  // stepping or jumping onto a shuttle platform
    bool hopping_ = false;   // jumping in place while waiting for one
};

struct StagePlay {
    const char* scene;
    int mode;
    int stage;
};

TEST(StageClear, AScriptedPlayerClearsTheStages) {
    // A stage that comes to need more than this player knows (a trap it must see
    // through) either teaches the player the move or is left out here with its reason.
    // The trap stages are played by their own recorded replays (stage_replay_test.cpp).
    const StagePlay stages[] = {
        {"r_n1", MODE_NORMAL, 1},     {"r_n2", MODE_NORMAL, 2},     {"r_n3", MODE_NORMAL, 3},
        {"r_n4", MODE_NORMAL, 4},     {"r_n5", MODE_NORMAL, 5},     {"r_n6", MODE_NORMAL, 6},
        {"r_n7", MODE_NORMAL, 7},     {"r_n8", MODE_NORMAL, 8},     {"r_n9", MODE_NORMAL, 9},
        {"r_n10", MODE_NORMAL, 10},   {"r_nb1", MODE_NORMAL2, 1},   {"r_nb2", MODE_NORMAL2, 2},
        {"r_nb3", MODE_NORMAL2, 3},   {"r_nb4", MODE_NORMAL2, 4},   {"r_nb5", MODE_NORMAL2, 5},
        {"r_nb6", MODE_NORMAL2, 6},   {"r_nb7", MODE_NORMAL2, 7},   {"r_nb8", MODE_NORMAL2, 8},
        {"r_nb9", MODE_NORMAL2, 9},   {"r_nb10", MODE_NORMAL2, 10}, {"r_nb11", MODE_NORMAL2, 11},
        {"r_nb12", MODE_NORMAL2, 12}, {"r_nb13", MODE_NORMAL2, 13}, {"r_nb14", MODE_NORMAL2, 14},
        {"r_nb15", MODE_NORMAL2, 15}, {"r_nb16", MODE_NORMAL2, 16}, {"r_nb17", MODE_NORMAL2, 17},
        {"r_nb18", MODE_NORMAL2, 18}, {"r_nb19", MODE_NORMAL2, 19}, {"r_nb20", MODE_NORMAL2, 20},
        {"r_nb21", MODE_NORMAL2, 21}, {"r_nb22", MODE_NORMAL2, 22}, {"r_nb23", MODE_NORMAL2, 23},
        {"r_nb24", MODE_NORMAL2, 24}, {"r_nb25", MODE_NORMAL2, 25}, {"r_nb26", MODE_NORMAL2, 26},
        {"r_nb27", MODE_NORMAL2, 27}, {"r_nb28", MODE_NORMAL2, 28}, {"r_nb29", MODE_NORMAL2, 29},
        {"r_nb30", MODE_NORMAL2, 30},
    };
    for (const StagePlay& p : stages) {
        SCOPED_TRACE(p.scene);
        TempDir storage;
        App app;
        std::string error;
        ASSERT_TRUE(openTestGame(app, storage.path(), &error)) << error;
        BugstageGame& g = app.game();
        g.gs.mode = p.mode;
        g.gs.stage = g.gs.load = p.stage;
        ASSERT_TRUE(app.start(p.scene));
        RecordingCanvas canvas;
        ScriptedPlayer player(g);
        double farthest = 0;
        for (long t = 0; t < 6000 && g.gs.goal == 0; ++t) {
            g.setRealFps(60);
            const RawInput raw = player.next();
            g.tick(raw, canvas);
            for (Entity* e : g.scene().all(g.k.hero)) farthest = std::max(farthest, e->x());
        }
        EXPECT_EQ(g.gs.goal, 1) << "got as far as x " << farthest;
    }
}

}  // namespace
}  // namespace bs::testing
