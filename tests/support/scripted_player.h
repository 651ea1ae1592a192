#pragma once
// A simple scripted player that plays a stage to its flag: it holds right, jumps
// at walls, holes, lava, spikes and monsters, walks off drops to lower ground,
// stops over ground when coming down short of a hole, rides shuttle platforms,
// climbs ladders and strokes in water. In the air it steers by where its fall would
// end, with the jump it really has (the jump bug's strong one too); it never swims
// out over a hole; and near the end it goes after a flag that the bugs have moved
// behind it or above it. It sees the stage as the rules do: hidden and hiding
// ground is ground to it and fake ground a hole. Hints help it where it cannot
// judge by itself. The clear test plays the built-in stages with it, and the stage
// tool records the trap stages' replays with it and searches from its runs.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/hero.h"
#include "pieces/platforms.h"
#include "shell/app.h"

namespace bs::testing {

// Help for the player, one per line of a hints file:
//   wait X T        stand still for T ticks the first time the hero reaches x >= X
//   jump X          jump the first time the hero, standing, reaches x >= X
//   hold X0 X1      walk on without jumping while the hero's x lies in [X0, X1)
struct PlayerHints {
    struct Wait {
        double x = 0;
        int ticks = 0;
        bool done = false;
    };
    struct Jump {
        double x = 0;
        bool done = false;
    };
    std::vector<Wait> waits;
    std::vector<Jump> jumps;
    std::vector<std::pair<double, double>> holds;

    // Lines it does not know are left out; a file that cannot be opened gives none.
    static PlayerHints read(const std::string& path) {
        PlayerHints h;
        if (path.empty()) return h;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            std::istringstream w(line);
            std::string what;
            w >> what;
            if (what == "wait") {
                Wait x;
                if (w >> x.x >> x.ticks) h.waits.push_back(x);
            } else if (what == "jump") {
                Jump j;
                if (w >> j.x) h.jumps.push_back(j);
            } else if (what == "hold") {
                double a = 0, b = 0;
                if (w >> a >> b) h.holds.push_back({a, b});
            }
        }
        return h;
    }
};

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(BugstageGame& g, PlayerHints hints = {})
        : g_(g), hints_(std::move(hints)) {}

    // This tick's keys for the hero as it stands (none while there is no hero).
    RawInput next() {
        RawInput raw;
        Scene& s = g_.scene();
        auto heroes = s.all(g_.kindIds.hero);
        if (heroes.empty()) return raw;
        const Hero& h = as<Hero>(*heroes.front());
        ++t_;
        auto press = [&](Key k) { raw.key[static_cast<int>(k)] = true; };
        auto release = [&](Key k) { raw.key[static_cast<int>(k)] = false; };
        auto wallAt = [&](double dx, double dy) {
            return s.firstAtPoint(h.x() + dx, h.y() + dy, g_.kindIds.wall) != nullptr;
        };
        auto harmAhead = [&](double from, double to) {
            const Box b = h.box();
            const Box ahead{b.right + from, b.top - 8, b.right + to, b.bottom};
            return !s.inBox(ahead, g_.kindIds.gasi).empty() ||
                   !s.inBox(ahead, g_.kindIds.mob).empty() ||
                   !s.inBox(ahead, g_.kindIds.lava).empty();
        };
        for (auto& w : hints_.waits) {
            if (!w.done && h.x() >= w.x) {
                if (w.ticks-- > 0) return raw;
                w.done = true;
            }
        }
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
            for (Entity* w : s.inBox(area, g_.kindIds.wall))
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
        if (seekFlag(s, h, raw)) return raw;
        const bool onLadder = s.meets(h, 0, 0, g_.kindIds.ladder);
        const bool wallAhead = s.meets(h, 8, 0, g_.kindIds.wall);  // a climber steps 7
        if (onLadder && wallAhead) {
            press(Key::W);  // up the ladder until the wall's top
            return raw;
        }
        press(Key::D);
        if (h.inwater == 1) {
            if (t_ % 10 == 0) press(Key::Space);
            // A swimmer cannot jump: it never swims out over a hole (ground that the
            // water bug turned to water comes back, or the water does).
            if (!s.firstAtPoint(h.x() + 24, h.y(), g_.kindIds.water) && !wallAt(24, 0) &&
                !safeGroundBelow(s, h, 24, 0, s.height(), wallAt))
                release(Key::D);
            return raw;
        }
        if (h.landing != 1) {
            // Coming down short of a hole: stop over the ground rather than fall in.
            const bool holeBelowAhead = !safeGroundBelow(s, h, 20, 48, h.y() + 112, wallAt);
            bool groundBelow = false;
            for (double dy = 32; dy <= 128; dy += 16) groundBelow |= wallAt(0, dy);
            if (h.vsp > 0 && holeBelowAhead && groundBelow) release(Key::D);
            // Where the fall ends, ahead at full speed or straight down: a strong jump
            // carries the hero over a hole before the ground under it comes in sight.
            if (raw.key[static_cast<int>(Key::D)] && landsBadly(s, h, 7) && !landsBadly(s, h, 0))
                release(Key::D);
            return raw;
        }
        for (auto& j : hints_.jumps) {
            if (!j.done && h.x() >= j.x) {
                j.done = true;
                press(Key::Space);
                jumpedLast_ = true;
                return raw;
            }
        }
        for (auto [x0, x1] : hints_.holds) {
            if (h.x() >= x0 && h.x() < x1) {
                jumpedLast_ = false;
                return raw;
            }
        }
        // A hole goes down to the bottom of the stage, or down onto spikes or into
        // lava; lower ground ahead is a drop, walked off rather than jumped (a jump
        // would carry the hero past it). A platform passing through a hole does not
        // fill it.
        auto groundAt = [&](double dx, double dy) {
            for (Entity* w : s.atPoint(h.x() + dx, h.y() + dy, g_.kindIds.wall))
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
                release(Key::D);
                const Box behind{b.left - 48, b.top - 8, b.left, b.bottom};
                const Box around{b.left - 64, b.top - 32, b.right + 64, b.bottom + 8};
                if (h.vsp >= 0 && (!s.inBox(behind, g_.kindIds.mob).empty() ||
                                   !s.inBox(around, s.kindId("fire")).empty())) {
                    press(Key::Space);
                    hopping_ = true;
                }
                return raw;
            }
        }
        const bool lowWall = s.meets(h, 12, 0, g_.kindIds.wall);
        if ((hole || lowWall || harmAhead(0, 40)) && !jumpedLast_) {
            press(Key::Space);
            jumpedLast_ = true;
        } else {
            jumpedLast_ = false;
        }
        return raw;
    }

private:
    // Near the end of the stage: the bugs can hop the flag a cell at a time or let
    // it drift, behind the hero or up in the air. Head back for a flag left behind,
    // wait under one out of reach until it comes down, jump for one within a jump.
    // A flag still ahead is left to the plain walk. True when it chose the keys.
    bool seekFlag(Scene& s, const Hero& h, RawInput& raw) const {
        Entity* f = s.nearest(h.x(), h.y(), g_.kindIds.flag);
        if (!f) return false;
        const Box b = h.box(), fb = f->box();
        if (fb.left > b.right || b.left - fb.right > 320 || std::abs(fb.bottom - b.bottom) > 320)
            return false;
        auto press = [&](Key k) { raw.key[static_cast<int>(k)] = true; };
        if (h.landing != 1) {
            if (fb.right > b.left) return false;
            press(Key::A);  // steering back in the air
            return true;
        }
        if (fb.right <= b.left) {
            // Back to it, over what lies on the way as on the way out.
            press(Key::A);
            const Box behind{b.left - 40, b.top - 8, b.left, b.bottom};
            const bool harm = !s.inBox(behind, g_.kindIds.gasi).empty() ||
                              !s.inBox(behind, g_.kindIds.mob).empty() ||
                              !s.inBox(behind, g_.kindIds.lava).empty();
            const bool hole =
                !safeGroundBelow(s, h, -24, 32, s.height(), [&](double dx, double dy) {
                    return s.firstAtPoint(h.x() + dx, h.y() + dy, g_.kindIds.wall) != nullptr;
                });
            if ((harm || hole || s.meets(h, -12, 0, g_.kindIds.wall)) && h.vsp >= 0)
                press(Key::Space);
            return true;
        }
        // Under it: a jump rises jumpspeed² / 4 px (gravity 2). Level with it, walk on.
        if (fb.bottom > b.top) return false;
        const double rise = h.jumpspeed * h.jumpspeed / 4;
        if (b.top - fb.bottom < rise - 8) press(Key::Space);
        return true;
    }

    // Whether the hero, in the air and moving `dx` a tick from now on, comes down in a
    // hole, on spikes or in lava, as its box would move: stopped by walls sideways,
    // landing on the first ground under it (ground that moves on meanwhile aside).
    bool landsBadly(Scene& s, const Hero& h, double dx) const {
        Box b = h.box();
        const KindId wall = g_.kindIds.wall;
        auto harm = [&](const Box& at) {
            return !s.inBox(at, g_.kindIds.gasi).empty() || !s.inBox(at, g_.kindIds.lava).empty();
        };
        double vsp = h.vsp;
        for (int t = 0; t < 120; ++t) {
            vsp = std::min(vsp + 2, 60.0);
            if (dx != 0 && s.inBox(b.moved(dx, 0), wall).empty()) b = b.moved(dx, 0);
            const Box next = b.moved(0, vsp);
            if (!s.inBox(next, wall).empty()) {
                if (vsp > 0) return harm(b.moved(0, 1)) || harm(next);
                vsp = 0;  // a head bump
                continue;
            }
            b = next;
            if (harm(b)) return true;
            if (b.top > s.height()) return true;
        }
        return false;
    }

    // Whether the first thing below the hero at `dx`, from `from` pixels down to
    // the height `bottom`, is ground that `isGround` takes, rather than spikes,
    // lava or nothing.
    template <class IsGround>
    bool safeGroundBelow(Scene& s, const Hero& h, double dx, double from, double bottom,
                         IsGround isGround) const {
        for (double dy = from; h.y() + dy < bottom + 32; dy += 32) {
            const double x = h.x() + dx, y = h.y() + dy;
            if (s.firstAtPoint(x, y, g_.kindIds.gasi) || s.firstAtPoint(x, y, g_.kindIds.lava))
                return false;
            if (isGround(dx, dy)) return true;
        }
        return false;
    }

    BugstageGame& g_;
    PlayerHints hints_;
    long t_ = 0;
    bool jumpedLast_ = false;
    bool boarding_ = false;  // stepping or jumping onto a shuttle platform
    bool hopping_ = false;   // jumping in place while waiting for one
};

// A built-in stage as a list starts it: its scene, the play mode and its number.
struct StagePlay {
    std::string scene;
    int mode = MODE_NORMAL;
    int stage = 1;
};

// Starts `play` in an opened game, as the stage lists would.
inline bool startStage(App& app, const StagePlay& play) {
    GameState& s = app.game().state;
    s.mode = play.mode;
    s.stage = s.load = play.stage;
    return app.start(play.scene);
}

struct PlayOutcome {
    bool cleared = false;
    long ticks = 0;       // played, the clearing one included
    int deaths = 0;       // times the hero lost its last heart
    double farthest = 0;  // the hero's greatest x
};

// Plays the stage running in `g` with the keys `next` gives each tick until the flag
// is reached or `mostTicks` have passed, at the pinned frame rate of 60. `onTick`
// sees each tick's number (from 1) and keys before the tick runs.
inline PlayOutcome playToFlag(BugstageGame& g, Canvas& canvas,
                              const std::function<RawInput()>& next, long mostTicks,
                              const std::function<void(long, const RawInput&)>& onTick = {}) {
    PlayOutcome out;
    while (out.ticks < mostTicks && g.state.goal == 0) {
        g.setRealFps(60);
        const RawInput raw = next();
        ++out.ticks;
        if (onTick) onTick(out.ticks, raw);
        const bool wasDead = g.state.dead != 0;
        g.tick(raw, canvas);
        if (g.state.dead && !wasDead) ++out.deaths;
        for (Entity* e : g.scene().all(g.kindIds.hero))
            out.farthest = std::max(out.farthest, e->x());
    }
    out.cleared = g.state.goal != 0;
    return out;
}

// The same with the scripted player's keys.
inline PlayOutcome playToFlag(BugstageGame& g, Canvas& canvas, ScriptedPlayer& player,
                              long mostTicks,
                              const std::function<void(long, const RawInput&)>& onTick = {}) {
    return playToFlag(
        g, canvas, [&] { return player.next(); }, mostTicks, onTick);
}

}  // namespace bs::testing
