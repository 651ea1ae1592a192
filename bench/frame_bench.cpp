// A whole frame as a player's machine pays it with the software renderer: one tick
// of the stage and its drawing at 1280x720, read back complete. Also the tick
// alone, as headless runs and slow frames' extra ticks pay it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "budget.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/measure_canvas.h"
#include "platform/sdl/sdl_window.h"
#include "shell/app.h"
#include "state/font_roles.h"
#include "support/temp_dir.h"

namespace bs {
namespace {

// The game opened headless on a stage, a few seconds into it.
struct Stage {
    explicit Stage(const std::string& name, const std::string& content = BUGSTAGE_CONTENT_DIR)
        : fonts(content + "/fonts", gameFontFaces()), measure(fonts) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!app.open({.contentDir = content,
                       .storageDir = storage.path(),
                       .seed = 1,
                       .audioDevice = false},
                      &error))
            return;
        window = std::make_unique<SdlWindow>(app.sprites(), fonts, WindowOptions{.headless = true});
        if (!window->ok()) {
            error = window->error();
            return;
        }
        if (!app.start(name)) {
            error = "no stage " + name;
            return;
        }
        // Past the intro's fades, the hero standing; the camera at the start.
        for (int i = 0; i < 120; ++i) app.game().tick(RawInput{}, measure);
        ok = true;
    }
    bool frame() {
        window->beginFrame();
        const bool on = app.game().tick(RawInput{}, window->canvas());
        window->canvas().finish();
        return on;
    }
    testing::TempDir storage{"bugstage-bench-frame"};
    App app;
    FontSet fonts;
    MeasureCanvas measure;
    std::unique_ptr<SdlWindow> window;
    std::string error;
    bool ok = false;
};

// Stages are at most this wide (the layout reader's bound).
constexpr double kWidestStage = 32768;

// The built-in stage with the most entities among those at most `widest` pixels
// wide: the heaviest to tick and to draw.
std::string heaviestStage(double widest = kWidestStage) {
    static std::map<double, std::string> found;
    if (auto it = found.find(widest); it != found.end()) return it->second;
    const std::string name = [&] {
        std::string best = "r_n1";
        int most = -1;
        for (const auto& f :
             std::filesystem::directory_iterator(std::string(BUGSTAGE_CONTENT_DIR) + "/stages")) {
            if (f.path().extension() != ".stage") continue;
            const std::string stage = f.path().stem().string();
            Stage s(stage);
            if (!s.ok) continue;
            const int n = s.app.game().scene().entityCount();
            if (n > most && s.app.game().scene().width() <= widest) most = n, best = stage;
        }
        return best;
    }();
    found[widest] = name;
    return name;
}

void runFrames(benchmark::State& state, const std::string& name, bool draw) {
    Stage s(name);
    if (!s.ok) return state.SkipWithError(s.error.c_str());
    state.SetLabel(name + ", " + std::to_string(s.app.game().scene().entityCount()) + " entities");
    BudgetClock clock;
    for (auto _ : state) {
        clock.start();
        const bool on = draw ? s.frame() : s.app.game().tick(RawInput{}, s.measure);
        clock.stop(state);
        if (!on) return state.SkipWithError("the stage ended");
    }
    clock.report(state);
}

void BM_FrameFirstStage(benchmark::State& state) {
    runFrames(state, "r_n1", true);
}
BENCHMARK(BM_FrameFirstStage)->Unit(benchmark::kMillisecond)->UseManualTime();

// The title: menus see the whole 1280x720 canvas, so they gain nothing from the
// camera's resolution; the window shows this frame while a player decides.
void BM_FrameTitle(benchmark::State& state) {
    runFrames(state, "title", true);
}
BENCHMARK(BM_FrameTitle)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_FrameHeaviestStage(benchmark::State& state) {
    runFrames(state, heaviestStage(), true);
}
BENCHMARK(BM_FrameHeaviestStage)->Unit(benchmark::kMillisecond)->UseManualTime();

// The simulation alone: every handler, drawing ones on a canvas that draws nothing.
void BM_TickHeaviestStage(benchmark::State& state) {
    runFrames(state, heaviestStage(), false);
}
BENCHMARK(BM_TickHeaviestStage)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Every built-in stage's frame, one benchmark each ("BM_FrameStage/r_b4"): the
// frame goal holds for every one of them, not only the first and the heaviest.
const bool everyStageRegistered = [] {
    std::vector<std::string> names;
    for (const auto& f :
         std::filesystem::directory_iterator(std::string(BUGSTAGE_CONTENT_DIR) + "/stages"))
        if (f.path().extension() == ".stage") names.push_back(f.path().stem().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        benchmark::RegisterBenchmark(
            ("BM_FrameStage/" + name).c_str(),
            [name](benchmark::State& state) { runFrames(state, name, true); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->MinTime(0.2);
    return true;
}();

// A content folder like the game's, but with the stage `name` four times as wide:
// four copies of its grid side by side, one hero at the left and one flag at the right.
class WideContent {
public:
    explicit WideContent(const std::string& name) {
        namespace fs = std::filesystem;
        const fs::path from = BUGSTAGE_CONTENT_DIR;
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.path().filename() != "stages")
                fs::create_symlink(entry.path(), path() / entry.path().filename());
        fs::create_directory(path() / "stages");
        for (const auto& entry : fs::directory_iterator(from / "stages"))
            if (entry.path().extension() != ".stage")
                fs::copy_file(entry.path(), path() / "stages" / entry.path().filename());
        std::ifstream in(from / "stages" / (name + ".stage"));
        std::ofstream out(path() / "stages" / (name + ".stage"));
        std::string line;
        int columns = 0;
        bool grid = false;
        while (std::getline(in, line)) {
            if (!grid && line.rfind("size ", 0) == 0) {
                std::istringstream size(line.substr(5));
                double w = 0, h = 0;
                size >> w >> h;
                columns = static_cast<int>(w / 32);
                out << "size " << 4 * w << " " << h << "\n";
                continue;
            }
            if (line == "grid" || line == "end") {
                grid = line == "grid";
                out << line << "\n";
                continue;
            }
            if (!grid) {
                out << line << "\n";
                continue;
            }
            line.resize(std::max<std::size_t>(line.size(), columns), '.');
            for (int copy = 0; copy < 4; ++copy) {
                std::string part = line;
                for (char& c : part)
                    if ((c == '@' && copy > 0) || (c == 'F' && copy < 3)) c = '.';
                out << part;
            }
            out << "\n";
        }
    }
    std::filesystem::path path() const { return dir_.path(); }

private:
    testing::TempDir dir_{"bench-wide"};
};

// A heavy stage's tick against the same stage four times as wide, at the same
// density: the engine's passes see the active entities only, so the cost should
// barely grow. The stage is the heaviest that still fits four times over in the
// widest stage. Ticks of the two are taken in turns; "wider_costs" is the ratio.
void BM_TickFourTimesWider(benchmark::State& state) {
    const std::string name = heaviestStage(kWidestStage / 4);
    const WideContent wide(name);
    Stage narrow(name), broad(name, wide.path().string());
    if (!narrow.ok || !broad.ok) return state.SkipWithError((narrow.error + broad.error).c_str());
    state.SetLabel(name + ": " + std::to_string(narrow.app.game().scene().entityCount()) +
                   " against " + std::to_string(broad.app.game().scene().entityCount()) +
                   " entities");
    BudgetClock wideClock, narrowClock;
    for (auto _ : state) {
        narrowClock.start();
        narrow.app.game().tick(RawInput{}, narrow.measure);
        narrowClock.stop(state);
        wideClock.start();
        broad.app.game().tick(RawInput{}, broad.measure);
        wideClock.stop(state);
    }
    wideClock.report(state);
    const double narrowMedian = narrowClock.median();
    if (narrowMedian > 0) state.counters["wider_costs"] = wideClock.median() / narrowMedian;
}
BENCHMARK(BM_TickFourTimesWider)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
}  // namespace bs
