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

TEST(RendererProbe, OnlyAClearYesCounts) {
    struct Case {
        const char* what;
        std::vector<std::string> command;
        bool card;
    };
    // Each child answers, or ends, and is waited for until it has: no case hangs
    // on how fast the machine is. A probe that waited for the child's end would
    // take its later "processor" and say no.
    const Case cases[] = {
        {"yes", {"/bin/sh", "-c", "echo graphics-card"}, true},
        {"yes, then slow to close",
         {"/bin/sh", "-c", "echo graphics-card; sleep 30; echo processor"},
         true},
        {"no", {"/bin/sh", "-c", "echo processor"}, false},
        {"something else", {"/bin/sh", "-c", "echo graphics-card-ish"}, false},
        {"yes without a line's end", {"/bin/sh", "-c", "printf graphics-card"}, false},
        {"nothing", {"/bin/sh", "-c", "exit 3"}, false},
        {"no such program", {"/nonexistent/bugstage", "--probe-renderer"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RendererProbe probe(c.command);
        EXPECT_EQ(probe.graphicsCard(RendererProbe::kUntilAnswered), c.card);
        EXPECT_EQ(probe.graphicsCard(0), c.card) << "asked again";
    }
}

// A child that never answers is given up on when its time is out, and stays
// given up on.
TEST(RendererProbe, AChildThatNeverAnswersIsNoCard) {
    for (const int ms : {0, 20}) {
        SCOPED_TRACE(ms);
        RendererProbe probe({"/bin/sh", "-c", "exec sleep 3600"});
        EXPECT_FALSE(probe.graphicsCard(ms));
        EXPECT_FALSE(probe.graphicsCard(RendererProbe::kUntilAnswered)) << "asked again";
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
