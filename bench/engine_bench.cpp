// How fast the engine answers the questions a stage asks every tick.
#include <benchmark/benchmark.h>

#include "platform/engine/game.h"
#include "support/fakes.h"

namespace bs {
namespace {

class Block : public Entity {};

struct World {
    SpriteCatalogue sprites;
    testing::MuteAudio audio;
    testing::RecordingCanvas canvas;
    Game game{sprites, audio, 1};

    // A stage-sized scene filled with `blocks` 32x32 blocks on the grid.
    explicit World(int blocks) {
        Sprite s;
        s.name = "block";
        s.width = s.height = 32;
        s.box = {-16, -16, 16, 16};
        s.frames.resize(1);
        const int sprite = sprites.add(s);
        game.kinds().group("wall");
        game.kinds().add<Block>("dirt", "wall");
        game.kinds().finalize();
        game.setSceneBuilder([=](const std::string&, Scene& sc) {
            sc.setSize(7000, 720);
            for (int i = 0; i < blocks; ++i) {
                Entity* e = sc.create("dirt", 16 + 32 * (i % 218), 16 + 32 * (i / 218 % 22));
                e->setSprite(sprite);
            }
            return true;
        });
        game.start("bench");
    }
};

void BM_BoxMeetsWall(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    Scene& sc = w.game.scene();
    Entity* probe = sc.all("dirt").front();
    const KindId wall = sc.kindId("wall");
    double dx = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sc.meets(*probe, dx, 1, wall));
        dx = dx > 3000 ? 0 : dx + 7;
    }
}
BENCHMARK(BM_BoxMeetsWall)->Arg(500)->Arg(4000);

void BM_MoveThroughIndex(benchmark::State& state) {
    World w(4000);
    Entity* e = w.game.scene().all("dirt").back();
    double x = 0;
    for (auto _ : state) {
        e->setPosition(x, 300);
        x = x > 6900 ? 0 : x + 7;
    }
}
BENCHMARK(BM_MoveThroughIndex);

void BM_TickFullStage(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    RawInput raw;
    for (auto _ : state) w.game.tick(raw, w.canvas);
}
BENCHMARK(BM_TickFullStage)->Arg(1000)->Arg(4000);

// n blocks piled on one point, all in one index cell, then removed: the time per
// block stays flat as n grows when leaving a cell takes no search.
void BM_RemoveFromACrowdedCell(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World w(0);
    Scene& sc = w.game.scene();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Entity*> pile;
        for (int i = 0; i < n; ++i) pile.push_back(sc.create("dirt", 1, 1));
        state.ResumeTiming();
        for (Entity* e : pile) e->remove();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RemoveFromACrowdedCell)->Arg(1000)->Arg(16000)->Arg(128000);

}  // namespace
}  // namespace bs
