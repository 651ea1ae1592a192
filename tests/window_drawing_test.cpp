// A window as a player's (shown, 1280x720, on the software renderer a machine
// without a graphics card draws with): the canvas scales the camera onto the
// window's surface itself and draws scaled see-through copies from copies kept at
// their size, and the window shows what SDL's own drawing shows, pixel for pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/sdl/font_set.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/measure_canvas.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_window.h"
#include "shell/app.h"
#include "state/font_roles.h"
#include "support/temp_dir.h"
#include "support/test_game.h"
#include "support/test_sprites.h"

namespace bs {
namespace {

const std::string kFonts = std::string(BUGSTAGE_CONTENT_DIR) + "/fonts";

// A colour of its own for each pixel, so that a pixel sampled from a neighbouring
// texel shows; `clear` says which pixels are clear and `alpha` the others' opacity.
uint32_t noise(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

class WindowDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fonts_ = new FontSet(kFonts, gameFontFaces()); }
    static void TearDownTestSuite() { delete fonts_, fonts_ = nullptr; }

    void SetUp() override {
        ASSERT_TRUE(fonts_->ok()) << fonts_->error();
        opaque_ = sprites_.add(
            makeSprite("opaque", 40, 30, 20, 15, [](int x, int y) { return noise(x, y) | 0xFF; }));
        // Each pixel clear or opaque, as the game's own art.
        twoLevel_ = sprites_.add(makeSprite("two_level", 24, 20, 12, 10, [](int x, int y) {
            const uint32_t n = noise(x, y);
            return (n & 0x100) ? (n | 0xFF) : (n & 0xFFFFFF00);
        }));
        // Pixels of every opacity, as a text's edges.
        halfClear_ = sprites_.add(
            makeSprite("half_clear", 24, 20, 12, 10, [](int x, int y) { return noise(x, y); }));
        // Clear rows, see-through ones of clear and opaque pixels, then solid ones.
        hills_ = sprites_.add(makeSprite("hills", 16, 12, 0, 0, [](int x, int y) -> uint32_t {
            if (y < 3) return 0;
            if (y < 7) return (x + y) % 3 ? noise(x, y) | 0xFF : 0;
            return noise(x, y) | 0xFF;
        }));
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        player_ = std::make_unique<SdlWindow>(
            sprites_, *fonts_, WindowOptions{.title = "player", .graphicsCard = false});
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        ASSERT_TRUE(player_->ok()) << player_->error();
        SDL_SetWindowSize(player_->window(), kScreenWidth, kScreenHeight);
        player_->pollEvents();
        int w = 0, h = 0;
        SDL_GetWindowSize(player_->window(), &w, &h);
        if (w != kScreenWidth || h != kScreenHeight)
            GTEST_SKIP() << "the video driver keeps its window size";
        shown([](SdlCanvas&) {});  // the window chooses its way of drawing at a frame's end
        ASSERT_TRUE(canvas().drawsOntoTheWindow());
    }

    SdlCanvas& canvas() { return player_->canvas(); }

    // What the window shows once `draw` has drawn a frame and it was shown, as
    // 0xRRGGBB00 (the window has no alpha of its own).
    std::vector<uint32_t> shown(const std::function<void(SdlCanvas&)>& draw) {
        player_->beginFrame();
        draw(canvas());
        player_->present();
        SDL_SetRenderTarget(player_->renderer(), nullptr);
        std::vector<uint32_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
        EXPECT_EQ(SDL_RenderReadPixels(player_->renderer(), nullptr, SDL_PIXELFORMAT_RGBA8888,
                                       pixels.data(), kScreenWidth * 4),
                  0)
            << SDL_GetError();
        for (uint32_t& p : pixels) p &= 0xFFFFFF00;
        canvas().begin();
        return pixels;
    }

    static int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        EXPECT_EQ(a.size(), b.size());
        int n = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
        return n;
    }

    static FontSet* fonts_;
    SpriteCatalogue sprites_;
    int opaque_ = -1, twoLevel_ = -1, halfClear_ = -1, hills_ = -1;
    std::unique_ptr<SdlWindow> player_;
};

FontSet* WindowDrawing::fonts_ = nullptr;

// Cameras of every kind the game has, and the menus' layers gathered at their own
// resolution: what the canvas's own scaling shows is what SDL's shows.
TEST_F(WindowDrawing, TheCamerasPictureIsScaledOntoTheWindowAsSdlWouldScaleIt) {
    struct Case {
        const char* what;
        double left, top, width, height;
        double layerScale;  // a layer at the back, 0 for none
    };
    const Case cases[] = {
        {"the stage camera on whole pixels", 0, 0, 480, 270, 0},
        {"the stage camera between pixels", 3.37, 1.61, 480, 270, 2},
        {"left of and above the stage", -7.5, -2.25, 480, 270, 0},
        {"a magnified camera", 10.2, 5.9, 120, 67.5, 2},
        {"a larger camera", 0.3, 0.7, 960, 540, 0},
        {"nearly the canvas", 0.5, 0.25, 1279, 719.5, 0},
        {"a menu's layers at three times", 0, 0, 1280, 720, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto draw = [&](SdlCanvas& canvas) {
            canvas.setView(c.left, c.top, c.width, c.height);
            canvas.clear({20, 40, 60});
            if (c.layerScale > 0) canvas.layer(hills_, c.layerScale, 5, 20);
            for (int i = 0; i < 12; ++i)
                canvas.sprite(opaque_, 0, c.left + c.width * (i - 1) / 10,
                              c.top + c.height * ((i * 7) % 12 - 1) / 10, 1, 1, 0, kWhite, 1);
            canvas.sprite(twoLevel_, 0, c.left + c.width / 2, c.top + c.height / 2, 1, 1, 0, kWhite,
                          1);
            // Drawn after the camera's picture is scaled, at the canvas's resolution.
            canvas.text("가나다", c.left + c.width / 3, c.top + c.height / 3, {});
        };
        canvas().setOwnMagnifying(false);
        const std::vector<uint32_t> bySdl = shown(draw);
        canvas().setOwnMagnifying(true);
        const std::vector<uint32_t> own = shown(draw);
        EXPECT_EQ(differing(bySdl, own), 0);
        EXPECT_NE(own[kScreenWidth * 360 + 640], 0u) << "nothing was drawn";
    }
}

// On the software renderer the canvas draws in the window's own format (no alpha),
// so that SDL copies it onto the window without taking each pixel apart: whether
// the window shows the canvas pixel for pixel or letterboxed, with bars or without,
// it shows what a canvas in its own format would.
TEST_F(WindowDrawing, TheCanvasInTheWindowsFormatShowsWhatItsOwnWould) {
    const auto draw = [&](SdlCanvas& canvas) {
        canvas.setView(3.37, 1.61, 480, 270);
        canvas.clear({20, 40, 60});
        canvas.layer(hills_, 2, 5.5, 150);
        for (int i = 0; i < 8; ++i)
            canvas.sprite(opaque_, 0, 60 * i, 30 + 25 * i, 1, 1, 0, kWhite, 1);
        canvas.sprite(halfClear_, 0, 300, 200, 2.5, 2.5, 0, {200, 255, 120}, 0.5);
        canvas.sprite(halfClear_, 0, 100, 200, 1, 1, 30, kWhite, 1);
        canvas.fillRect({10, 10, 90, 50}, {255, 200, 0}, 0.4);
        canvas.text("세이브!", 240, 120, {});
        canvas.setView(0, 0, kScreenWidth, kScreenHeight);
        canvas.outlineRect({100, 500, 400, 600}, {0, 255, 255}, 0.7, 3);
    };
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{1280, 720}, {1152, 648}, {1280, 1024}, {1000, 700}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.width);
        std::vector<uint32_t> shownBy[2];
        for (const bool windowFormat : {true, false}) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            SdlWindow window(sprites_, *fonts_,
                             WindowOptions{.graphicsCard = false, .windowFormat = windowFormat});
            SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
            ASSERT_TRUE(window.ok()) << window.error();
            SDL_SetWindowSize(window.window(), size.width, size.height);
            window.pollEvents();
            int w = 0, h = 0;
            SDL_GetWindowSize(window.window(), &w, &h);
            if (w != size.width || h != size.height) GTEST_SKIP() << "the window keeps its size";
            for (int frame = 0; frame < 3; ++frame) {  // the screen chosen, the copies kept
                window.beginFrame();
                draw(window.canvas());
                window.present();
            }
            Uint32 format = 0;
            SDL_QueryTexture(window.canvas().target(), &format, nullptr, nullptr, nullptr);
            EXPECT_EQ(format == SDL_PIXELFORMAT_ARGB8888, !windowFormat);
            std::vector<uint32_t>& pixels = shownBy[windowFormat];
            pixels.resize(static_cast<std::size_t>(size.width) * size.height);
            SDL_SetRenderTarget(window.renderer(), nullptr);
            ASSERT_EQ(SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_RGBA8888,
                                           pixels.data(), size.width * 4),
                      0);
            for (uint32_t& p : pixels) p &= 0xFFFFFF00;
        }
        EXPECT_EQ(differing(shownBy[0], shownBy[1]), 0);
    }
}

// Scaled see-through copies asked for frame after frame are drawn from copies kept
// at their size, with the same picture; those whose picture would change (scaled
// past the edge between whole pixels, half-clear pixels without tint, mirrored)
// are scaled each time.
TEST_F(WindowDrawing, ScaledCopiesKeptAtTheirSizeShowTheSamePicture) {
    const Color tint{200, 255, 120};
    const auto draw = [&](SdlCanvas& canvas) {
        canvas.setView(3.37, 1.61, 480, 270);
        canvas.clear({20, 40, 60});
        canvas.layer(hills_, 2, 5.5, 150);                              // kept: every tile alike
        canvas.sprite(twoLevel_, 0, 200, 100, 1.5, 1.5, 0, kWhite, 1);  // kept
        canvas.sprite(twoLevel_, 0, 8, 60, 2, 2, 0, kWhite, 1);  // kept: past the edge, whole
        canvas.sprite(halfClear_, 0, 300, 200, 2.5, 2.5, 0, tint, 0.5);    // kept: tinted
        canvas.sprite(twoLevel_, 0, 5.37, 200, 1.25, 1.25, 0, kWhite, 1);  // past, not whole
        canvas.sprite(halfClear_, 0, 100, 200, 1.5, 1.5, 0, kWhite, 1);    // half-clear, no tint
        canvas.sprite(twoLevel_, 0, 400, 100, -1.5, 1.5, 0, kWhite, 1);    // mirrored
        canvas.sprite(twoLevel_, 0, 400, 200, 1, 1, 0, kWhite, 1);         // not scaled
    };
    canvas().setPrescaling(false);
    const std::vector<uint32_t> scaledEachTime = shown(draw);
    EXPECT_EQ(canvas().prescaledCount(), 0u);
    canvas().setPrescaling(true);
    EXPECT_EQ(differing(scaledEachTime, shown(draw)), 0) << "asked for once";
    EXPECT_EQ(canvas().prescaledCount(), 0u);
    EXPECT_EQ(differing(scaledEachTime, shown(draw)), 0) << "made, and drawn from";
    EXPECT_EQ(canvas().prescaledCount(), 4u);
    EXPECT_EQ(differing(scaledEachTime, shown(draw)), 0) << "drawn from";
    EXPECT_EQ(canvas().prescaledCount(), 4u);
}

// A copy no longer asked for goes at the next frame that asks for any; the copies
// kept stay within half a megabyte, and those past it are scaled each time.
TEST_F(WindowDrawing, ScaledCopiesGoWhenNoLongerAskedForAndStayWithinTheirBound) {
    const auto frameOf = [&](int copies, double scale) {
        return [this, copies, scale](SdlCanvas& canvas) {
            canvas.setView(0, 0, kScreenWidth, kScreenHeight);
            canvas.clear({20, 40, 60});
            for (int i = 0; i < copies; ++i)
                canvas.sprite(twoLevel_, 0, 300 + 4 * i, 300, scale + i / 64.0, scale, 0, kWhite,
                              1);
        };
    };
    for (int i = 0; i < 2; ++i) shown(frameOf(1, 2));
    EXPECT_EQ(canvas().prescaledCount(), 1u);
    shown([](SdlCanvas&) {});  // asks for nothing: not a frame the copies count
    EXPECT_EQ(canvas().prescaledCount(), 1u);
    for (int i = 0; i < 2; ++i) shown(frameOf(1, 3));
    EXPECT_EQ(canvas().prescaledCount(), 1u) << "the one at 2 goes";
    EXPECT_EQ(canvas().prescaledBytes(), 72u * 60 * 4);

    // Twenty copies about 240 x 200, 190 KB each: two fit.
    for (int i = 0; i < 3; ++i) shown(frameOf(20, 10));
    EXPECT_EQ(canvas().prescaledCount(), 2u);
    EXPECT_LE(canvas().prescaledBytes(), 512u * 1024);
}

// A player's way into a stage, by clicks, in a window drawn with the canvas's own
// scaling and copies kept scaled, and again with SDL's alone: the stage looks the
// same in both, tick for tick. The game is the same from the same clicks.
TEST(WindowStage, AStageInAPlayersWindowLooksAsSdlWouldDrawIt) {
    const auto walk = [](bool ownDrawing, std::vector<std::vector<uint32_t>>& pictures) {
        testing::TempDir storage{"window-stage"};
        App app;
        std::string error;
        ASSERT_TRUE(testing::openTestGame(app, storage.path(), &error)) << error;
        FontSet fonts(app.game().contentDir + "/fonts", gameFontFaces());
        ASSERT_TRUE(fonts.ok()) << fonts.error();
        MeasureCanvas measure(fonts);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SdlWindow window(app.sprites(), fonts, WindowOptions{.graphicsCard = false});
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        ASSERT_TRUE(window.ok()) << window.error();
        SDL_SetWindowSize(window.window(), kScreenWidth, kScreenHeight);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        int w = 0, h = 0;
        SDL_GetWindowSize(window.window(), &w, &h);
        if (w != kScreenWidth || h != kScreenHeight) GTEST_SKIP() << "the window keeps its size";
        window.canvas().setOwnMagnifying(ownDrawing);
        window.canvas().setPrescaling(ownDrawing);
        ASSERT_TRUE(app.start("init"));
        double now = 100;
        FrameLoop loop(app.game(), window, measure, [&now] { return now; });
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                ASSERT_TRUE(loop.frame());
                now += 1.0 / kTicksPerSecond;
            }
        };
        const auto click = [&](int x, int y) {
            for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event e{};
                e.type = type;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = x;
                e.button.y = y;
                SDL_PushEvent(&e);
            }
            frames(20);
        };
        frames(80);       // the logo's prompt takes a tap once it has shown
        click(300, 200);  // the logo
        click(640, 470);  // 게임 시작
        click(880, 380);  // 일반 스테이지
        click(400, 380);  // the first series
        click(744, 350);  // stage 1's 플레이
        click(490, 432);  // 예: "Stage 1", then the stage
        frames(60);
        ASSERT_EQ(app.game().scene().name(), "r_n1");
        EXPECT_TRUE(window.canvas().drawsOntoTheWindow());
        // The hero runs right; the camera follows between whole pixels.
        SDL_Event run{};
        run.type = SDL_KEYDOWN;
        run.key.keysym.scancode = SDL_SCANCODE_D;
        SDL_PushEvent(&run);
        for (int shot = 0; shot < 4; ++shot) {
            frames(15);
            SDL_SetRenderTarget(window.renderer(), nullptr);
            std::vector<uint32_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
            ASSERT_EQ(SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_RGBA8888,
                                           pixels.data(), kScreenWidth * 4),
                      0);
            window.canvas().begin();
            for (uint32_t& p : pixels) p &= 0xFFFFFF00;
            pictures.push_back(std::move(pixels));
        }
        EXPECT_EQ(window.canvas().prescaledCount() > 0, ownDrawing);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    };
    std::vector<std::vector<uint32_t>> own, bySdl;
    walk(true, own);
    walk(false, bySdl);
    ASSERT_EQ(own.size(), 4u);
    ASSERT_EQ(bySdl.size(), 4u);
    for (std::size_t i = 0; i < own.size(); ++i) {
        int differing = 0;
        for (std::size_t p = 0; p < own[i].size(); ++p) differing += own[i][p] != bySdl[i][p];
        EXPECT_EQ(differing, 0) << "picture " << i;
    }
    EXPECT_NE(own[0], own[3]) << "the camera did not move";
}

}  // namespace
}  // namespace bs
