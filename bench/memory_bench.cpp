// Peak memory of the game as a fresh process: the headless runner (the same game,
// fonts, sprites and canvas as the window; no sound device, so no music is
// decoded) on the title and on stages, each drawing a frame at the end. The figure
// is the process's peak resident size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace bs {
namespace {

// The peak resident size (VmHWM) of a running process in kilobytes, or -1. The
// kernel's own figure for a child (wait4's ru_maxrss) would count this benchmark's
// memory too: a spawned child starts from its parent's.
long peakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Runs the runner with `args`; its peak resident size in megabytes, or -1. The
// figure is read while it runs, every millisecond, up to its last moment.
double peakMegabytes(std::vector<std::string> args) {
    args.insert(args.begin(), BUGSTAGE_SIM);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, BUGSTAGE_SIM, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) return -1;
    long peak = -1;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        peak = std::max(peak, peakKilobytes(child));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || peak < 0) return -1;
    return peak / 1024.0;
}

void BM_PeakMemory(benchmark::State& state, const std::string& scene, int ticks) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const testing::TempDir folder("bench-memory");
    double peak = 0;
    for (auto _ : state) {
        peak = peakMegabytes({"--scene", scene, "--ticks", std::to_string(ticks), "--screenshot",
                              std::to_string(ticks) + ":" + folder.file("shot.png")});
        if (peak < 0) return state.SkipWithError(("the runner failed on " + scene).c_str());
    }
    state.counters["peak_MB"] = peak;
    state.SetLabel(scene);
}
// A player's path drawn as the window draws it: from launch by taps through the
// title and the lists into the first stage and out to its leave prompt
// (docs/examples/into-a-stage.input), every other tick drawn on the canvas. The
// canvas keeps the textures of what it drew on the way.
void BM_PeakMemoryIntoAStage(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const testing::TempDir folder("bench-memory");
    constexpr int kTicks = 220;
    std::vector<std::string> args{"--ticks", std::to_string(kTicks), "--input",
                                  BUGSTAGE_SOURCE_DIR "/docs/examples/into-a-stage.input"};
    for (int t = 2; t <= kTicks; t += 2) {
        args.push_back("--screenshot");
        args.push_back(std::to_string(t) + ":" + folder.file("shot.png"));
    }
    double peak = 0;
    for (auto _ : state) {
        peak = peakMegabytes(args);
        if (peak < 0) return state.SkipWithError("the runner failed on the path into a stage");
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_PeakMemoryIntoAStage)->Iterations(1)->Unit(benchmark::kMillisecond);

// Paths that magnify what is drawn or keep drawing new things, each drawn every
// tick: the trap stage whose camera zooms in to 120x67.5 while checkpoints swell,
// photographed every tick; the editor zoomed in and out; an endless layout with
// every bug type armed (tools/peak-memory.sh plays every such path in full).
void BM_PeakMemoryDrawn(benchmark::State& state, const std::string& path) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const testing::TempDir folder("bench-memory");
    const std::string source = BUGSTAGE_SOURCE_DIR;
    std::vector<std::string> args;
    if (path == "zooming_stage") {
        args = {"--scene", "r_b4",    "--ticks",
                "300",     "--input", source + "/tests/replays/r_b4.input"};
        for (int t = 1; t <= 300; ++t) {
            args.push_back("--screenshot");
            args.push_back(std::to_string(t) + ":" + folder.file("shot.png"));
        }
    } else if (path == "editor_zoom") {
        args = {"--scene",
                "editor",
                "--ticks",
                "494",
                "--draw",
                "--input",
                source + "/tools/paths/editor-zoom.input"};
    } else {
        args = {"--scene", "r_nb6",   "--stage",
                "2706",    "--ticks", "1500",
                "--draw",  "--input", source + "/tools/paths/run-and-jump.input"};
    }
    args.insert(args.end(), {"--data", folder.file("data")});
    double peak = 0;
    for (auto _ : state) {
        peak = peakMegabytes(args);
        if (peak < 0) return state.SkipWithError(("the runner failed on " + path).c_str());
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK_CAPTURE(BM_PeakMemoryDrawn, zooming_stage, std::string("zooming_stage"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemoryDrawn, editor_zoom, std::string("editor_zoom"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemoryDrawn, armed_endless, std::string("armed_endless"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_PeakMemory, title, std::string("title"), 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, first_stage, std::string("r_n1"), 300)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The built-in stage with the most entities (BM_FrameHeaviestStage names it).
BENCHMARK_CAPTURE(BM_PeakMemory, heaviest_stage, std::string("r_b4"), 300)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The screen that draws with the most font files (three); the title at its second
// tick shows no text yet.
BENCHMARK_CAPTURE(BM_PeakMemory, most_fonts, std::string("settings"), 120)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bs
