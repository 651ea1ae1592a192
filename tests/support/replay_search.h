#pragma once
// Finds an input script that clears a stage when the scripted player alone does not
// (or no longer does, after a change to the rules): a small beam search over the
// scripted player's own runs with a few keys of its own laid over them. Each run is
// played afresh from the stage's start (a fresh game, the same seed), so a script
// found is the run it was judged by. Where a run loses the hero, or stops getting
// on, the search tries, a little before that tick, to wait, to jump, to walk on
// without jumping or to step back, and keeps the runs that got farthest before
// their first death; a run that clears with the fewest deaths wins.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/canvas.h"
#include "shell/app.h"
#include "support/scripted_player.h"

namespace bs::testing {

// Keys held over the player's own from tick `from` for `ticks` ticks.
struct KeyOverride {
    long from = 0;
    long ticks = 0;
    bool left = false, right = false, jump = false;
};

struct SearchRun {
    std::vector<KeyOverride> overrides;
    bool cleared = false;  // the flag reached (and the switch pressed where it must be)
    int deaths = 0;
    long ticks = 0;
    double progress = 0;  // the hero's greatest x before its first death
    long failTick = 0;    // the tick of the first death, or of the last step on
    std::string script;   // the keys it pressed, as an input script
};

struct SearchOptions {
    int mostDeaths = 1;     // a run losing the hero more often is stopped
    long mostTicks = 9000;  // and so is one that is not through by then
    long stallTicks = 900;  // or one whose hero has not got farther for so long
    int beam = 3;           // runs kept each round
    int rounds = 12;        // rounds of variations at most
    int maxRuns = 4000;     // runs played at most in all
    bool mustArm = false;   // a clear counts only with the bug switch pressed
};

struct SearchResult {
    SearchRun best;  // the best run found, cleared or not
    int runs = 0;    // how many were played
};

// The keys of an input script line for `raw` (" d space"), as bugstage-sim reads them.
inline std::string scriptKeys(const RawInput& raw) {
    std::string out;
    const char* names[] = {"a", "d", "w", "s", "space"};
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (raw.key[k]) out += std::string(" ") + names[k];
    return out;
}

// `start` opens a fresh game in `app` and starts the stage in it (false: it could
// not); it is called once for every run.
class ReplaySearch {
public:
    using Start = std::function<bool(App& app)>;

    ReplaySearch(Start start, SearchOptions options)
        : start_(std::move(start)), options_(options) {}

    // Plays the scripted player with `overrides` over its keys from the stage's start.
    SearchRun play(const std::vector<KeyOverride>& overrides) {
        ++runs_;
        SearchRun run;
        run.overrides = overrides;
        App app;
        if (!start_(app)) return run;
        BugstageGame& g = app.game();
        BlankCanvas canvas;  // played, not shown
        ScriptedPlayer player(g);
        double farthest = 0;
        long lastGain = 0;
        std::string last = "-";
        bool armed = false;
        while (run.ticks < options_.mostTicks && g.state.goal == 0) {
            g.setRealFps(60);
            RawInput raw = player.next();  // every tick, so the player keeps its own count
            const long tick = ++run.ticks;
            for (const KeyOverride& o : overrides) {
                if (tick < o.from || tick >= o.from + o.ticks) continue;
                raw = {};
                raw.key[static_cast<int>(Key::A)] = o.left;
                raw.key[static_cast<int>(Key::D)] = o.right;
                raw.key[static_cast<int>(Key::Space)] = o.jump;
            }
            const std::string keys = scriptKeys(raw);
            if (keys != last) run.script += std::to_string(tick) + keys + "\n";
            last = keys;
            const bool wasDead = g.state.dead != 0;
            g.tick(raw, canvas);
            armed = armed || g.state.bug != 0;
            if (g.state.dead && !wasDead) {
                if (run.deaths++ == 0) run.failTick = tick;
                if (run.deaths > options_.mostDeaths) break;
            }
            for (Entity* e : g.scene().all(g.kindIds.hero))
                if (e->x() > farthest + 1) farthest = e->x(), lastGain = tick;
            if (run.deaths == 0) run.progress = farthest;
            if (tick - lastGain > options_.stallTicks) break;
        }
        run.cleared = g.state.goal != 0 && (armed || !options_.mustArm);
        if (run.failTick == 0) run.failTick = lastGain;
        run.script += std::to_string(run.ticks + 1) + "\n";
        return run;
    }

    SearchResult find() {
        std::vector<SearchRun> beam{play({})};
        SearchRun best = beam.front();
        std::set<std::tuple<double, long, int, bool>> seen{key(best)};
        for (int round = 0; round < options_.rounds && !done(best); ++round) {
            std::vector<SearchRun> next = beam;
            for (const SearchRun& parent : beam) {
                if (parent.cleared && parent.deaths == 0) continue;
                for (const KeyOverride& o : variations(parent.failTick)) {
                    if (runs_ >= options_.maxRuns) break;
                    std::vector<KeyOverride> overrides = parent.overrides;
                    overrides.push_back(o);
                    SearchRun r = play(overrides);
                    if (!seen.insert(key(r)).second) continue;
                    if (better(r, best)) best = r;
                    next.push_back(std::move(r));
                    if (done(best)) return {best, runs_};
                }
            }
            std::sort(next.begin(), next.end(),
                      [&](const SearchRun& a, const SearchRun& b) { return better(a, b); });
            if (next.size() > static_cast<size_t>(options_.beam)) next.resize(options_.beam);
            beam = std::move(next);
        }
        return {best, runs_};
    }

    // A clear with fewer deaths first, then the farther before the first death,
    // then the later first death, then the quicker.
    static bool better(const SearchRun& a, const SearchRun& b) {
        if (a.cleared != b.cleared) return a.cleared;
        if (a.cleared && a.deaths != b.deaths) return a.deaths < b.deaths;
        if (a.progress != b.progress) return a.progress > b.progress;
        if (a.failTick != b.failTick) return a.failTick > b.failTick;
        return a.ticks < b.ticks;
    }

private:
    static std::tuple<double, long, int, bool> key(const SearchRun& r) {
        return {r.progress, r.failTick, r.deaths, r.cleared};
    }
    static bool done(const SearchRun& r) { return r.cleared && r.deaths == 0; }

    // What to try a little before `tick`: wait, jump, walk on without jumping, step back.
    static std::vector<KeyOverride> variations(long tick) {
        std::vector<KeyOverride> out;
        for (long back : {4, 8, 14, 22, 34, 50, 75, 110}) {
            const long from = std::max(1L, tick - back);
            for (long wait : {12, 40, 100}) out.push_back({from, wait, false, false, false});
            out.push_back({from, 1, false, true, true});   // a jump forward now
            out.push_back({from, 1, false, false, true});  // a jump straight up
            for (long walk : {8, 20}) out.push_back({from, walk, false, true, false});
            out.push_back({from, 16, true, false, false});  // a step back
        }
        return out;
    }

    Start start_;
    SearchOptions options_;
    int runs_ = 0;
};

}  // namespace bs::testing
