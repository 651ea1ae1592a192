// What the canvas keeps, and what a single drawing call may ask SDL for, stays
// bounded however a stage magnifies what is drawn: the fourth trap stage's replay
// shrinks the hero and zooms the camera in to 120x67.5 while checkpoints swell
// their "세이브!" to thousands of pixels, photographed as it is played.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/sdl/font_set.h"
#include "platform/sdl/scaled_copy.h"
#include "platform/sdl/sdl_window.h"
#include "shell/app.h"
#include "shell/input_script.h"
#include "state/font_roles.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

namespace bs {
namespace {

constexpr std::size_t kMB = 1u << 20;
constexpr std::size_t kCanvasPixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CanvasBounds, TheZoomingTrapStageKeepsItsTexturesAndScratchWithinBounds) {
    testing::TempDir storage;
    App app;
    std::string error;
    ASSERT_TRUE(testing::openTestGame(app, storage.path(), &error)) << error;
    FontSet fonts(std::string(BUGSTAGE_CONTENT_DIR) + "/fonts", gameFontFaces());
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    SdlWindow window(app.sprites(), fonts, WindowOptions{.headless = true});
    ASSERT_TRUE(window.ok()) << window.error();
    const std::string replay = std::string(BUGSTAGE_SOURCE_DIR) + "/tests/replays/r_b4.input";
    InputScript script;
    ASSERT_TRUE(script.parse(readAll(replay), replay, &error)) << error;

    BugstageGame& g = app.game();
    g.state.mode = MODE_BUG;
    g.state.stage = g.state.load = 4;
    g.state.hp = 2;
    g.state.grav = 2;
    ASSERT_TRUE(app.start("r_b4"));
    SdlCanvas& canvas = window.canvas();
    double narrowest = kScreenWidth;
    std::size_t textsAtMost = 0, textBytesAtMost = 0, frameBytesAtMost = 0;
    for (long t = 1; t <= 1319 && g.hasScene(); ++t) {
        window.beginFrame();
        canvas.resetLargestScratch();
        g.tick(script.at(t), canvas);
        canvas.flush();
        if (t % 10 == 0) {
            ASSERT_TRUE(window.screenshot(storage.file("shot.png"), &error)) << error;
        }
        narrowest = std::min(narrowest, g.scene().camera.width);
        textsAtMost = std::max(textsAtMost, canvas.textTextureCount());
        textBytesAtMost = std::max(textBytesAtMost, canvas.textTextureBytes());
        frameBytesAtMost = std::max(frameBytesAtMost, canvas.frameTextureBytes());
        // No call makes SDL scale into a scratch surface larger than the canvas.
        ASSERT_LE(canvas.largestScratchPixels(), kCanvasPixels) << "tick " << t;
    }
    EXPECT_EQ(narrowest, 120) << "the replay no longer zooms the camera in";
    EXPECT_LE(textsAtMost, 512u);
    EXPECT_LE(textBytesAtMost, 1 * kMB);
    // Past 6 MB the frames drawn longest ago go; the last two frames' stay.
    EXPECT_LE(frameBytesAtMost, 12 * kMB);
    // A text is rendered with at most an eighth of the canvas's pixels.
    EXPECT_LE(canvas.largestTextPixels(), kCanvasPixels / 8);
}

// A scaled copy cut at the surface's edges: every piece lies inside it, the pieces
// cover exactly the part of the copy on the surface, and each texel lands on the
// surface pixels it would have covered uncut (mirrored ones from the far end).
TEST(CanvasBounds, ScaledCopiesPastTheEdgeAreCutOnWholeTexels) {
    struct Case {
        const char* what;
        SDL_Rect src, dst;
        int flip;
    };
    const Case cases[] = {
        {"magnified 100 times over the whole surface",
         {0, 0, 32, 32},
         {-1500, -900, 3200, 3200},
         0},
        {"mirrored both ways", {0, 0, 32, 32}, {-1500, -900, 3200, 3200}, 3},
        {"a camera a fraction of a pixel off", {0, 0, 121, 69}, {-5, -3, 1291, 736}, 0},
        {"one texel larger than the surface", {4, 4, 1, 1}, {-10, -10, 400, 400}, 0},
        {"a part of a sheet, cut on the right", {8, 0, 16, 16}, {200, 20, 160, 160}, 1},
        {"minified, cut on the left", {0, 0, 64, 64}, {-20, 10, 40, 40}, 0},
    };
    constexpr int kWidth = 300, kHeight = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(scalesPastTheEdge(c.src, c.dst, kWidth, kHeight));
        const CopyPieces cut = visiblePieces(c.src, c.dst, c.flip, kWidth, kHeight);
        ASSERT_GT(cut.count, 0);
        // Which source texel each surface pixel shows, by the pieces and uncut.
        std::vector<int> shown(kWidth * kHeight, -1);
        for (int i = 0; i < cut.count; ++i) {
            const CopyPiece& p = cut.piece[i];
            ASSERT_FALSE(scalesPastTheEdge(p.src, p.dst, kWidth, kHeight)) << "piece " << i;
            for (int y = p.dst.y; y < p.dst.y + p.dst.h; ++y)
                for (int x = p.dst.x; x < p.dst.x + p.dst.w; ++x) {
                    ASSERT_EQ(shown[y * kWidth + x], -1) << "pieces overlap at " << x << "," << y;
                    // Nearest sampling of the piece, at the pixel's centre.
                    int u = (2 * (x - p.dst.x) + 1) * p.src.w / (2 * p.dst.w);
                    int v = (2 * (y - p.dst.y) + 1) * p.src.h / (2 * p.dst.h);
                    if (c.flip & 1) u = p.src.w - 1 - u;
                    if (c.flip & 2) v = p.src.h - 1 - v;
                    shown[y * kWidth + x] = (p.src.y + v) * 10000 + p.src.x + u;
                }
        }
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool covered =
                    x >= c.dst.x && x < c.dst.x + c.dst.w && y >= c.dst.y && y < c.dst.y + c.dst.h;
                int u = (2 * (x - c.dst.x) + 1) * c.src.w / (2 * c.dst.w);
                int v = (2 * (y - c.dst.y) + 1) * c.src.h / (2 * c.dst.h);
                if (c.flip & 1) u = c.src.w - 1 - u;
                if (c.flip & 2) v = c.src.h - 1 - v;
                const int want = covered ? (c.src.y + v) * 10000 + c.src.x + u : -1;
                const int got = shown[y * kWidth + x];
                if (want == -1 || got == -1) {
                    ASSERT_EQ(got, want) << "at " << x << "," << y;
                    continue;
                }
                // A texel's edge may move by a pixel where the pieces meet.
                EXPECT_LE(std::abs(got % 10000 - want % 10000), 1) << "at " << x << "," << y;
                EXPECT_LE(std::abs(got / 10000 - want / 10000), 1) << "at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace bs
