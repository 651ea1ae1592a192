// Peak memory of the game as a fresh process: the headless runner (the same game,
// fonts, sprites, sounds and canvas as the window) on the title, and on stages,
// each drawing a frame at the end. The figure is the process's peak resident size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace bs {
namespace {

// Runs the runner with `args`; its peak resident size in megabytes, or -1.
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
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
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
BENCHMARK_CAPTURE(BM_PeakMemory, title, std::string("title"), 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, first_stage, std::string("r_n1"), 300)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The built-in stage with the most entities (BM_FrameHeaviestStage names it).
BENCHMARK_CAPTURE(BM_PeakMemory, heaviest_stage, std::string("r_nb29"), 300)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bs
