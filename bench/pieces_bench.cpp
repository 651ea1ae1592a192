// Building a stage: every piece made, the column tops filling their columns, and
// the first tick, on which every single block looks above itself for its surface.
// A stage is built on every entry and every restart, so this is a wait the player
// sees between the intro and play.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "shell/app.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace bs {
namespace {

// The largest built-in stage, made and ticked once.
void BM_BuildTheLargestStage(benchmark::State& state) {
    const testing::TempDir folder("bench-pieces");
    App app;
    if (!openBenchGame(app, folder, state)) return;
    BugstageGame& g = app.game();
    testing::RecordingCanvas canvas;
    g.state.mode = MODE_NORMAL2;
    g.state.stage = g.state.load = 29;
    for (auto _ : state) {
        if (!app.start("r_nb29")) {
            state.SkipWithError("r_nb29 did not build");
            return;
        }
        g.setRealFps(60);
        g.tick({}, canvas);
    }
}
BENCHMARK(BM_BuildTheLargestStage)->Unit(benchmark::kMillisecond);

// A 7000 x 720 stage of nothing but column tops in its top row: each builds a
// whole column of 22 cells below itself, probing every cell through the index.
void BM_ColumnTopsFillAWholeStage(benchmark::State& state) {
    const testing::TempDir folder("bench-columns");
    App app;
    if (!openBenchGame(app, folder, state)) return;
    BugstageGame& g = app.game();
    testing::RecordingCanvas canvas;
    g.setSceneBuilder([](const std::string&, Scene& s) {
        s.setSize(7000, 720);
        const char* tops[] = {"autowall", "autobeinviwall", "autowater", "autoglass"};
        for (int c = 0; c < 218; ++c) s.create(tops[c % 4], 32.0 * c + 16, 16);
        return true;
    });
    for (auto _ : state) {
        app.start("columns");
        g.setRealFps(60);
        g.tick({}, canvas);
    }
}
BENCHMARK(BM_ColumnTopsFillAWholeStage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bs
