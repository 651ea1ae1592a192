#pragma once
// A test that plays the whole game tick by tick on a canvas that records what is
// drawn, from a temporary storage folder of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shell/app.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

namespace bs::testing {

class GameFixture : public ::testing::Test {
protected:
    TempDir storage;
    App app;
    RecordingCanvas canvas;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(openTestGame(app, storage.path(), &error)) << error;
    }

    BugstageGame& g() { return app.game(); }
    GameState& state() { return app.game().state; }
    Scene& scene() { return app.game().scene(); }
    void tick(const RawInput& raw = {}) { g().tick(raw, canvas); }
    // Whether the last tick drew `text`.
    bool shows(const std::string& text) const {
        return std::find(canvas.texts.begin(), canvas.texts.end(), text) != canvas.texts.end();
    }
};

}  // namespace bs::testing
