#pragma once
// The game opened as tests and benchmarks play it: the built content, a storage
// folder of the caller's own, a fixed seed and no sound device.
#include <cstdint>
#include <string>

#include "shell/app.h"

namespace bs::testing {

inline bool openTestGame(App& app, const std::string& storage, std::string* error,
                         uint64_t seed = 1) {
    return app.open({.contentDir = BUGSTAGE_CONTENT_DIR,
                     .storageDir = storage,
                     .seed = seed,
                     .audioDevice = false},
                    error);
}

}  // namespace bs::testing
