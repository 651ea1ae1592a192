// A tick of every endless-series layout with all ten bug types armed, the
// heaviest work a stage asks for, against the budget of one tick at 60 a second.
// Each layout reports its median tick, the tick that 99 in 100 stay within
// (`p99_ms`) and its slowest (`worst_ms`): the blinks every 7 ticks, the water
// swaps every 30, the hops every 90 and the rainbow's marking every 120 come in
// bursts. The slowest tick of a run on a shared machine is mostly the machine's:
// a tick the system set aside for a few milliseconds counts them all. The same
// figures in processor time (`*_cpu_ms`) leave that out.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "budget.h"
#include "shell/app.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace bs {
namespace {

void BM_ArmedStageTick(benchmark::State& state) {
    const int layout = static_cast<int>(state.range(0));
    const testing::TempDir folder("bench-bugs");
    App app;
    if (!openBenchGame(app, folder, state)) return;
    BugstageGame& g = app.game();
    testing::RecordingCanvas canvas;
    const std::string scene = "r_nb" + std::to_string(layout);
    // Stage 2700 + n plays layout n, and from stage 2701 on every type is on.
    auto enter = [&] {
        g.state.mode = MODE_BUG2;
        g.state.stage = g.state.load = 2700 + layout;
        g.state.savezone = 0;
        app.start(scene);
        g.state.bug = 1;  // as if the switch had just been pressed
        for (int i = 0; i < 20; ++i) g.tick(RawInput{}, canvas);
    };
    enter();
    BudgetClock clock;
    ThreadCpuClock cpu;
    for (auto _ : state) {
        clock.start();
        cpu.start();
        g.tick(RawInput{}, canvas);
        cpu.stop();
        clock.stop(state);
        if (g.scene().name() != scene) enter();  // the hero fell: back to the armed stage
    }
    clock.report(state);
    state.counters["p99_ms"] = clock.percentile(0.99) * 1e3;
    state.counters["worst_ms"] = clock.percentile(1) * 1e3;
    state.counters["median_cpu_ms"] = cpu.percentile(0.5) * 1e3;
    state.counters["p99_cpu_ms"] = cpu.percentile(0.99) * 1e3;
    state.counters["worst_cpu_ms"] = cpu.percentile(1) * 1e3;
    state.counters["entities"] = g.scene().entityCount();
    // What the bugs visit: a tick's cost grows with the active entities, not all.
    int active = 0;
    g.scene().eachActiveThat([](const Entity*) { return true; }, [&](Entity*) { ++active; });
    state.counters["active"] = active;
    state.counters["afterimages"] = g.scene().count("shadow");
}
BENCHMARK(BM_ArmedStageTick)
    ->DenseRange(1, 30)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1200);

}  // namespace
}  // namespace bs
