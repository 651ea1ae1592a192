// The custom map list built with every slot the list keeps (999): the rows are made
// when the list opens, and a player who made many maps waits for them. Keep it under
// 50 ms. Also the tick after, when each play button looks at its slot's file.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.h"
#include "budget.h"
#include "shell/progress_records.h"

namespace bs {
namespace {

// A storage folder whose slot count is the most the list keeps.
void storeMostSlots(const testing::TempDir& folder) {
    GameState s;
    s.loadnum = kMostMapSlots;
    storeSlotCount(folder.path(), s);
}

void BM_CustomListBuilt(benchmark::State& state) {
    const testing::TempDir folder("bench-custom-list");
    storeMostSlots(folder);
    BudgetClock clock;
    for (auto _ : state) {
        App app;
        if (!openBenchGame(app, folder, state)) break;
        clock.start();
        app.start("list_custom");
        clock.stop(state);
        if (app.game().scene().count("custom_stage") != kMostMapSlots) {
            state.SkipWithError("the list did not hold every slot");
            break;
        }
    }
    clock.report(state);
}
BENCHMARK(BM_CustomListBuilt)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

void BM_CustomListFirstTick(benchmark::State& state) {
    const testing::TempDir folder("bench-custom-list-tick");
    storeMostSlots(folder);
    BudgetClock clock;
    for (auto _ : state) {
        App app;
        if (!openBenchGame(app, folder, state)) break;
        app.start("list_custom");
        BlankCanvas canvas;
        clock.start();
        app.game().tick(RawInput{}, canvas);
        clock.stop(state);
    }
    clock.report(state);
}
BENCHMARK(BM_CustomListFirstTick)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

}  // namespace
}  // namespace bs
