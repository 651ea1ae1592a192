#pragma once
// The game opened for a benchmark, in a storage folder of its own; a benchmark
// whose game will not open is skipped with the reason.
#include <benchmark/benchmark.h>

#include <string>

#include "shell/app.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

namespace bs {

inline bool openBenchGame(App& app, const testing::TempDir& folder, benchmark::State& state) {
    std::string error;
    if (testing::openTestGame(app, folder.path(), &error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

}  // namespace bs
