// From launch to the title drawn: content, sounds, fonts, the window and the
// title's first frame. Players feel this every time; keep it under 0.25 s.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/sdl/font_set.h"
#include "platform/sdl/sdl_window.h"
#include "shell/app.h"
#include "state/font_roles.h"
#include "support/temp_dir.h"

namespace bs {
namespace {

void BM_LaunchToTitleDrawn(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    const testing::TempDir folder("bench-startup");
    const std::string& storage = folder.path();
    for (auto _ : state) {
        App app;
        std::string error;
        if (!app.open({.contentDir = BUGSTAGE_CONTENT_DIR,
                       .storageDir = storage,
                       .seed = 1,
                       .audioDevice = true},
                      &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        FontSet fonts(std::string(BUGSTAGE_CONTENT_DIR) + "/fonts", gameFontFaces());
        SdlWindow window(app.sprites(), fonts, WindowOptions{.headless = true});
        app.start("title");
        window.beginFrame();
        app.game().tick(RawInput{}, window.canvas());
        window.canvas().flush();
        window.present();
    }
}
BENCHMARK(BM_LaunchToTitleDrawn)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace bs
