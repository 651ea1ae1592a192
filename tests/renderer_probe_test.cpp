// Asking in a second process whether there is a graphics card: only a clear yes
// counts, the answer is taken as soon as it is said, and a child that fails,
// hangs or says anything else leaves the game on the software renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "platform/sdl/renderer_probe.h"
#include "support/sim_run.h"
#include "support/temp_dir.h"

namespace bs {
namespace {

TEST(RendererProbe, OnlyAClearYesInTimeCounts) {
    struct Case {
        const char* what;
        std::vector<std::string> command;
        bool card;
    };
    const Case cases[] = {
        {"yes", {"/bin/sh", "-c", "echo graphics-card"}, true},
        // The answer is taken when said, not when the process ends.
        {"yes, then slow to close", {"/bin/sh", "-c", "echo graphics-card; sleep 30"}, true},
        {"no", {"/bin/sh", "-c", "echo processor"}, false},
        {"something else", {"/bin/sh", "-c", "echo graphics-card-ish"}, false},
        {"yes without a line's end", {"/bin/sh", "-c", "printf graphics-card"}, false},
        {"nothing", {"/bin/sh", "-c", "exit 3"}, false},
        {"no answer in time", {"/bin/sh", "-c", "sleep 30"}, false},
        {"no such program", {"/nonexistent/bugstage", "--probe-renderer"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RendererProbe probe(c.command);
        EXPECT_EQ(probe.graphicsCard(1500), c.card);
        EXPECT_EQ(probe.graphicsCard(0), c.card) << "asked again";
    }
}

// The game's own answer, on the offscreen driver: one of the two words, one line.
TEST(RendererProbe, TheGameAnswersInOneWord) {
    const testing::SimRun run = testing::runCommand(
        "SDL_VIDEODRIVER=offscreen " + std::string(BUGSTAGE_GAME) + " --probe-renderer");
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_TRUE(run.lines[0] == kGraphicsCard || run.lines[0] == kProcessor) << run.lines[0];
}

// Only a device a graphics card's driver draws through makes the game ask at all.
TEST(RendererProbe, AGraphicsDeviceIsADrmCardARenderNodeOrNvidiasOwn) {
    struct Case {
        const char* what;
        std::vector<std::string> files;  // under the device folder
        bool present;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"an empty dri folder", {"dri/"}, false},
        {"a card", {"dri/card0"}, true},
        {"a render node alone", {"dri/renderD128"}, true},
        {"only dri's links by path", {"dri/by-path/"}, false},
        {"NVIDIA's control device", {"nvidiactl"}, true},
        {"other devices", {"null", "tty0", "input/"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir dev;
        for (const std::string& f : c.files) {
            const std::filesystem::path p = dev.file(f);
            if (f.back() == '/') {
                std::filesystem::create_directories(p);
            } else {
                std::filesystem::create_directories(p.parent_path());
                std::ofstream(p.string()) << "";
            }
        }
        EXPECT_EQ(graphicsDevicePresent(dev.path()), c.present);
    }
    EXPECT_FALSE(graphicsDevicePresent("/nonexistent/dev"));
}

}  // namespace
}  // namespace bs
