// Drawing the whole sprite catalogue from its text sources, as every launch does.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/art/catalogue_loader.h"
#include "platform/engine/sprite_catalogue.h"

namespace bs {
namespace {

void BM_LoadSpriteCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        SpriteCatalogue catalogue;
        std::string error;
        if (!bs::loadSpriteCatalogue(BUGSTAGE_CONTENT_DIR "/sprites", &catalogue, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(catalogue.size());
    }
}
BENCHMARK(BM_LoadSpriteCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bs
