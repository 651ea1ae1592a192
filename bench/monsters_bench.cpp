// A tick of a crowded stage: every kind of monster by the hundred, all awake near
// the camera, walking, swimming, flying and breathing fire at the hero. The budget
// is one tick at 60 a second: 16.7 ms, with everything else a stage does. (The
// hero sits in the pool and stomps a fish now and then, so a few go.)
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "shell/app.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace bs {
namespace {

void BM_CrowdedMonsterTick(benchmark::State& state) {
    const int monsters = static_cast<int>(state.range(0));
    const testing::TempDir folder("bench-monsters");
    App app;
    if (!openBenchGame(app, folder, state)) return;
    BugstageGame& g = app.game();
    // 44 cells wide (all inside the monsters' window round the camera), 16 high:
    // a floor with blocks to hop and turn at, a pool along its middle third.
    constexpr int kCols = 44, kRows = 16;
    g.setSceneBuilder([&](const std::string&, Scene& s) {
        s.setSize(32.0 * kCols, 32.0 * kRows);
        s.camera = {480, 0, 480, 270};
        auto at = [](int c) { return 32.0 * c + 16; };
        for (int c = 0; c < kCols; ++c) {
            const bool pool = c >= 15 && c < 29;
            s.create("dirt", at(c), at(kRows - 1));
            for (int r = kRows - 4; r < kRows - 1; ++r)
                s.create(pool ? "waters" : "dirt", at(c), at(r));
            if (!pool && c % 7 == 3) s.create("dirt", at(c), at(kRows - 5));
        }
        const char* kinds[] = {"mob1", "mob2", "mob3", "mob4", "mob7", "mob8", "mob9"};
        for (int i = 0; i < monsters; ++i) {
            const int c = 1 + (i * 5) % (kCols - 2);
            const bool pool = c >= 15 && c < 29;
            if (pool)
                s.create(i % 2 ? "mob5" : "mob6", at(c), at(kRows - 3));
            else
                s.create(kinds[i % 7], at(c), at(kRows - 5 - (i / kCols) % 6));
        }
        s.create("hero2", at(22), at(kRows - 8));
        return true;
    });
    g.start("crowd");
    testing::RecordingCanvas canvas;
    for (auto _ : state) {
        g.state.hp = 1e9;  // the hero outlasts the fire
        g.setRealFps(60);
        g.tick(RawInput{}, canvas);
    }
    state.counters["monsters"] = g.scene().count("mob");
}
BENCHMARK(BM_CrowdedMonsterTick)
    ->Arg(100)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
}  // namespace bs
