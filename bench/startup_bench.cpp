// From launch to the title drawn: content, sounds, fonts, the window and the
// title's first frame. Players feel this every time; keep it under 125 ms. Only
// the way to the drawn frame is timed, not closing everything again.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "budget.h"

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
    BudgetClock clock;
    for (auto _ : state) {
        clock.start();
        auto owned = std::make_unique<App>();
        App& app = *owned;
        std::string error;
        if (!app.open({.contentDir = BUGSTAGE_CONTENT_DIR,
                       .storageDir = storage,
                       .seed = 1,
                       .audioDevice = true},
                      &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        auto fonts = std::make_unique<FontSet>(std::string(BUGSTAGE_CONTENT_DIR) + "/fonts",
                                               gameFontFaces());
        auto window =
            std::make_unique<SdlWindow>(app.sprites(), *fonts, WindowOptions{.headless = true});
        app.start("title");
        window->beginFrame();
        app.game().tick(RawInput{}, window->canvas());
        window->canvas().finish();
        window->present();
        clock.stop(state);
        window.reset();
        fonts.reset();
        owned.reset();
    }
    clock.report(state);
}
BENCHMARK(BM_LaunchToTitleDrawn)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

// From launch to the logo's first frame, as the window starts: the start-up scene
// reads the settings and goes to the logo, whose first tick draws it. The same
// wait measured from outside, from the process made to the first pixel on a
// virtual display, is tools/launch-time.sh's (docs/performance.md).
void BM_LaunchToLogoDrawn(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    const testing::TempDir folder("bench-startup");
    BudgetClock clock;
    for (auto _ : state) {
        clock.start();
        auto owned = std::make_unique<App>();
        std::string error;
        if (!owned->open({.contentDir = BUGSTAGE_CONTENT_DIR,
                          .storageDir = folder.path(),
                          .seed = 1,
                          .audioDevice = true},
                         &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        auto fonts = std::make_unique<FontSet>(std::string(BUGSTAGE_CONTENT_DIR) + "/fonts",
                                               gameFontFaces());
        auto window =
            std::make_unique<SdlWindow>(owned->sprites(), *fonts, WindowOptions{.headless = true});
        owned->start("init");
        while (owned->game().scene().name() != "logo") {
            window->beginFrame();
            owned->game().tick(RawInput{}, window->canvas());
            window->present();
        }
        window->beginFrame();
        owned->game().tick(RawInput{}, window->canvas());
        window->present();
        window->canvas().finish();
        clock.stop(state);
        window.reset();
        fonts.reset();
        owned.reset();
    }
    clock.report(state);
}
BENCHMARK(BM_LaunchToLogoDrawn)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

}  // namespace
}  // namespace bs
