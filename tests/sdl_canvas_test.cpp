// The SDL back ends, headless: fonts, the canvas's drawing read back pixel by
// pixel, screenshots, the letterbox and the window's events.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/sprite_catalogue.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/measure_canvas.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_input.h"
#include "state/font_roles.h"
#include "support/temp_dir.h"
#include "support/test_sprites.h"

namespace bs {
namespace {

constexpr uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kWhitePixel = 0xFFFFFFFF;

const std::string kFonts = std::string(BUGSTAGE_CONTENT_DIR) + "/fonts";

constexpr FontRole kRoles[] = {Font::Display,    Font::List,     Font::Dialog,  Font::Banner,
                               Font::Checkpoint, Font::Settings, Font::Heading, Font::Caption};

struct Rgb {
    int r, g, b;
};

class SdlCanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fonts_ = new FontSet(kFonts, gameFontFaces()); }
    static void TearDownTestSuite() { delete fonts_, fonts_ = nullptr; }

    void SetUp() override {
        ASSERT_TRUE(fonts_->ok()) << fonts_->error();
        red_ = sprites_.add(makeSprite("red", 32, 32, 16, 16, [](int, int) { return kRed; }));
        // Red on the left half, blue on the right; its origin is off centre.
        halves_ = sprites_.add(
            makeSprite("halves", 32, 32, 8, 16, [](int x, int) { return x < 16 ? kRed : kBlue; }));
        // Red on the top half, blue on the bottom.
        topBottom_ = sprites_.add(makeSprite("top_bottom", 32, 32, 16, 16,
                                             [](int, int y) { return y < 16 ? kRed : kBlue; }));
        white_ =
            sprites_.add(makeSprite("white", 32, 32, 16, 16, [](int, int) { return kWhitePixel; }));
        window_ = std::make_unique<SdlWindow>(sprites_, *fonts_, WindowOptions{true, "test"});
        ASSERT_TRUE(window_->ok()) << window_->error();
        canvas().setView(0, 0, 480, 270);
        canvas().clear(kBlack);
    }

    SdlCanvas& canvas() { return window_->canvas(); }

    Rgb at(int x, int y) {
        // Read once after drawing; a test that draws again clears pixels_ first.
        if (pixels_.empty()) {
            EXPECT_TRUE(canvas().readPixels(pixels_));
        }
        const uint32_t p = pixels_[y * kScreenWidth + x];
        return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255),
                static_cast<int>((p >> 8) & 255)};
    }
    void expectColour(int x, int y, Rgb want, int tolerance = 0) {
        const Rgb got = at(x, y);
        EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
    }
    // The smallest screen rectangle holding every pixel that is not black.
    SDL_Rect litBounds() {
        int l = kScreenWidth, t = kScreenHeight, r = -1, b = -1;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                const Rgb c = at(x, y);
                if (c.r + c.g + c.b == 0) continue;
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
            }
        return {l, t, r - l + 1, b - t + 1};
    }

    static FontSet* fonts_;
    SpriteCatalogue sprites_;
    int red_ = -1, halves_ = -1, topBottom_ = -1, white_ = -1;
    std::unique_ptr<SdlWindow> window_;
    std::vector<uint32_t> pixels_;
};

FontSet* SdlCanvasTest::fonts_ = nullptr;

TEST(FontSetTest, WidthsArePositiveAndGrowWithTheText) {
    FontSet fonts(kFonts, gameFontFaces());
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    for (FontRole role : kRoles) {
        SCOPED_TRACE(static_cast<int>(role));
        const double one = fonts.width("가", role);
        EXPECT_GT(one, 0);
        EXPECT_GT(fonts.width("가나다", role), one);
        EXPECT_GT(fonts.width("Stage 30", role), fonts.width("Stage 3", role));
        EXPECT_EQ(fonts.width("", role), 0);
        // The widest line of a text with line breaks is its width.
        EXPECT_EQ(fonts.width("가\n가나다", role), fonts.width("가나다", role));
    }
    // Widths are the font's own: a larger role measures the same text wider.
    EXPECT_GT(fonts.width("설정", Font::Display), fonts.width("설정", Font::Caption));
}

TEST(FontSetTest, AFileIsMappedWhenItsFirstRoleIsUsed) {
    FontSet fonts(kFonts, gameFontFaces());
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    EXPECT_EQ(fonts.bytesMapped(), 0u);
    const auto sizeOf = [&](FontRole role) {
        return std::filesystem::file_size(kFonts + "/" + gameFontFaces()[role].file);
    };
    fonts.width("가", Font::List);
    EXPECT_EQ(fonts.bytesMapped(), sizeOf(Font::List));
    // Dialog and Banner share one file with Display: it is mapped once.
    fonts.width("가", Font::Dialog);
    fonts.width("가", Font::Banner);
    fonts.width("가", Font::Display);
    EXPECT_EQ(fonts.bytesMapped(), sizeOf(Font::List) + sizeOf(Font::Dialog));
}

TEST(FontSetTest, AMissingFontFolderIsReportedByName) {
    FontSet fonts("/nonexistent/fonts", gameFontFaces());
    EXPECT_FALSE(fonts.ok());
    EXPECT_NE(fonts.error().find("/nonexistent/fonts/"), std::string::npos) << fonts.error();
    EXPECT_EQ(fonts.width("가", Font::List), 0);
}

TEST_F(SdlCanvasTest, MeasureCanvasMeasuresWithTheFonts) {
    MeasureCanvas measure(*fonts_);
    for (FontRole role : kRoles)
        EXPECT_EQ(measure.textWidth("버그가 가동됩니다!!", role),
                  fonts_->width("버그가 가동됩니다!!", role));
    EXPECT_EQ(canvas().textWidth("세이브!", Font::Checkpoint),
              fonts_->width("세이브!", Font::Checkpoint));
}

TEST_F(SdlCanvasTest, KoreanTextShowsInEveryRole) {
    canvas().setView(0, 0, 1280, 720);
    for (FontRole role : kRoles) {
        SCOPED_TRACE(static_cast<int>(role));
        canvas().clear(kBlack);
        TextStyle style;
        style.font = role;
        style.scale = 32.0 / fonts_->size(role);  // every role about 32 pixels high
        canvas().text("버그가 가동됩니다", 100, 100, style);
        pixels_.clear();
        const SDL_Rect lit = litBounds();
        EXPECT_GT(lit.w, 100);
        EXPECT_GT(lit.h, 10);
    }
}

TEST_F(SdlCanvasTest, TextIsPlacedByItsAlignmentAndMeasuredWidth) {
    // Text at scale 1.5 in the stage camera: each font pixel covers 1.5 x 8/3 = 4 screen pixels.
    const double zoom = 1280.0 / 480;
    const double width = fonts_->width("스테이지", Font::Dialog) * 1.5 * zoom;
    struct Case {
        HAlign h;
        VAlign v;
        double wantLeft, wantTop;  // where the lit text should start, roughly
    };
    const double lineHeight = fonts_->lineHeight(Font::Dialog) * 1.5 * zoom;
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, 640, 360},
        {HAlign::Center, VAlign::Middle, 640 - width / 2, 360 - lineHeight / 2},
        {HAlign::Right, VAlign::Bottom, 640 - width, 360 - lineHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        canvas().clear(kBlack);
        TextStyle style;
        style.font = Font::Dialog;
        style.halign = c.h;
        style.valign = c.v;
        style.scale = 1.5;
        canvas().text("스테이지", 240, 135, style);
        pixels_.clear();
        const SDL_Rect lit = litBounds();
        // The glyphs sit inside their line box, a few pixels in from its edges.
        EXPECT_NEAR(lit.x, c.wantLeft, 12);
        EXPECT_NEAR(lit.w, width, 24);
        EXPECT_GE(lit.y, c.wantTop);
        EXPECT_LE(lit.y + lit.h, c.wantTop + lineHeight + 1);
        EXPECT_GT(lit.h, lineHeight / 2);
    }
}

TEST_F(SdlCanvasTest, TextTakesColourAndOpacity) {
    canvas().setView(0, 0, 1280, 720);
    TextStyle style;
    style.font = Font::Display;
    style.color = {255, 160, 64};
    canvas().text("가나다", 0, 0, style);
    style.alpha = 0.5;
    canvas().text("가나다", 0, 300, style);
    // Inside the strokes the letters are solid in their colour; the second text
    // is half as bright.
    const auto brightest = [&](int top) {
        Rgb best{0, 0, 0};
        for (int y = top; y < top + 150; ++y)
            for (int x = 0; x < 400; ++x)
                if (at(x, y).r > best.r) best = at(x, y);
        return best;
    };
    const Rgb solid = brightest(0), faded = brightest(300);
    EXPECT_EQ(solid.r, 255);
    EXPECT_EQ(solid.g, 160);
    EXPECT_EQ(solid.b, 64);
    EXPECT_NEAR(faded.r, 128, 2);
    EXPECT_NEAR(faded.g, 80, 2);
    EXPECT_NEAR(faded.b, 32, 2);
}

TEST_F(SdlCanvasTest, SpriteLandsWhereTheViewPutsIt) {
    // The view starts at (30, 20): the sprite's 32 scene pixels from (84, 34) become
    // screen pixels from (84 - 30) * 8/3 = 144 to 229.33 and (34 - 20) * 8/3 = 37.33 to 122.67,
    // drawn straight at the canvas's resolution or at the camera's and scaled.
    for (const bool camera : {true, false}) {
        SCOPED_TRACE(camera ? "at the camera's resolution" : "at the canvas's");
        canvas().setCameraResolution(camera);
        canvas().setView(30, 20, 480, 270);
        canvas().clear(kBlack);
        EXPECT_EQ(canvas().atCameraResolution(), camera);
        canvas().sprite(red_, 0, 100, 50, 1, 1, 0, kWhite, 1);
        pixels_.clear();
        expectColour(144, 38, {255, 0, 0});
        expectColour(228, 122, {255, 0, 0});
        expectColour(143, 60, {0, 0, 0});
        expectColour(230, 60, {0, 0, 0});
        expectColour(180, 36, {0, 0, 0});
        expectColour(180, 124, {0, 0, 0});
    }
}

TEST_F(SdlCanvasTest, NegativeScalesMirrorAboutTheOrigin) {
    // Origin 8 pixels from the left edge: mirrored, the image reaches 24 pixels left
    // of the origin and 8 to its right, blue now on the left.
    canvas().setView(0, 0, 1280, 720);
    canvas().sprite(halves_, 0, 100, 100, -2, 2, 0, kWhite, 1);
    expectColour(100 - 47, 100, {0, 0, 255});
    expectColour(100 - 17, 100, {0, 0, 255});
    expectColour(100 - 15, 100, {255, 0, 0});
    expectColour(100 + 15, 100, {255, 0, 0});
    expectColour(100 + 17, 100, {0, 0, 0});
    expectColour(100 - 49, 100, {0, 0, 0});
    // Upside down: the blue bottom half is now above the origin.
    canvas().sprite(topBottom_, 0, 300, 100, 1, -1, 0, kWhite, 1);
    pixels_.clear();
    expectColour(300, 90, {0, 0, 255});
    expectColour(300, 110, {255, 0, 0});
}

TEST_F(SdlCanvasTest, RotationTurnsCounterClockwiseAboutTheOrigin) {
    canvas().setView(0, 0, 1280, 720);
    // Turned a quarter to the left, the red top half faces left.
    canvas().sprite(topBottom_, 0, 200, 200, 2, 2, 90, kWhite, 1);
    pixels_.clear();
    expectColour(200 - 16, 200, {255, 0, 0});
    expectColour(200 + 16, 200, {0, 0, 255});
    expectColour(200, 200 - 40, {0, 0, 0});
}

TEST_F(SdlCanvasTest, TintAndOpacityModulateTheImage) {
    canvas().setView(0, 0, 1280, 720);
    canvas().clear({0, 0, 100});
    canvas().sprite(white_, 0, 100, 100, 1, 1, 0, {0, 255, 0}, 1);
    canvas().sprite(red_, 0, 200, 100, 1, 1, 0, kWhite, 0.5);
    canvas().sprite(red_, 0, 300, 100, 1, 1, 0, kWhite, 0);
    expectColour(100, 100, {0, 255, 0});
    expectColour(200, 100, {128, 0, 50}, 2);
    expectColour(300, 100, {0, 0, 100});
}

TEST_F(SdlCanvasTest, FramesWrapAroundTheirCount) {
    Sprite s = makeSprite("two_frames", 4, 4, 0, 0, [](int, int) { return kRed; });
    s.frames.push_back(s.frames[0]);
    std::fill(s.frames[1].pixels.begin(), s.frames[1].pixels.end(), kBlue);
    const int number = sprites_.add(s);
    canvas().setView(0, 0, 1280, 720);
    canvas().sprite(number, 3, 10, 10, 1, 1, 0, kWhite, 1);
    canvas().sprite(number, -2, 20, 10, 1, 1, 0, kWhite, 1);
    expectColour(11, 11, {0, 0, 255});
    expectColour(21, 11, {255, 0, 0});
}

// The game's sprites are kept as drawn, palette indices on a coarse grid: the
// canvas draws the pixels the catalogue makes of them.
TEST_F(SdlCanvasTest, SpritesKeptAsDrawnAreDrawnWithTheirPixels) {
    sprites_.setPalette({kRed, kBlue});
    Sprite s;
    s.name = "kept";
    s.width = s.height = 8;
    // Red top left, blue top right, clear at the bottom, each drawn pixel 4 x 4.
    s.drawn.push_back({.width = 2, .height = 2, .scale = 4, .keys = {0, 1, -1, -1}});
    s.frames.push_back(Image{.width = 8, .height = 8, .pixels = {}});
    const int kept = sprites_.add(s);
    canvas().setView(0, 0, 1280, 720);
    canvas().sprite(kept, 0, 10, 10, 1, 1, 0, kWhite, 1);
    expectColour(11, 11, {255, 0, 0});
    expectColour(16, 13, {0, 0, 255});
    expectColour(11, 16, {0, 0, 0});
}

TEST_F(SdlCanvasTest, SpritePartDrawsOnlyThePartFromItsCorner) {
    canvas().setView(0, 0, 1280, 720);
    // The right half of "halves" (blue), its corner at (100, 100), doubled.
    canvas().spritePart(halves_, 0, 16, 0, 16, 32, 100, 100, 2, 2, kWhite, 1);
    expectColour(100, 100, {0, 0, 255});
    expectColour(131, 163, {0, 0, 255});
    expectColour(132, 120, {0, 0, 0});
    expectColour(99, 120, {0, 0, 0});
    // A part reaching past the frame shows what lies inside, where it would be.
    canvas().spritePart(halves_, 0, 24, 0, 16, 8, 300, 100, 1, 1, kWhite, 1);
    pixels_.clear();
    expectColour(300, 100, {0, 0, 255});
    expectColour(307, 100, {0, 0, 255});
    expectColour(308, 100, {0, 0, 0});
}

TEST_F(SdlCanvasTest, RectanglesBlendAndOutlinesStayInside) {
    canvas().setView(0, 0, 1280, 720);
    canvas().clear({0, 0, 200});
    canvas().fillRect({10, 10, 50, 50}, {255, 255, 255}, 0.5);
    expectColour(10, 10, {128, 128, 228}, 2);
    expectColour(49, 49, {128, 128, 228}, 2);
    expectColour(50, 50, {0, 0, 200});
    canvas().outlineRect({100, 100, 200, 160}, {255, 0, 0}, 1, 3);
    pixels_.clear();
    expectColour(100, 100, {255, 0, 0});
    expectColour(102, 130, {255, 0, 0});
    expectColour(103, 130, {0, 0, 200});
    expectColour(199, 159, {255, 0, 0});
    expectColour(150, 130, {0, 0, 200});
    expectColour(200, 130, {0, 0, 200});
}

TEST_F(SdlCanvasTest, TilesAndLayersLeaveNoSeams) {
    // At a zoom of 8/3 and a view that starts between pixels, every tile edge is
    // fractional; neighbours must still meet exactly, and the canvas's edges too when
    // the camera's pixels are scaled up.
    for (const bool camera : {true, false}) {
        SCOPED_TRACE(camera ? "at the camera's resolution" : "at the canvas's");
        canvas().setCameraResolution(camera);
        canvas().setView(0.3, 0.7, 480, 270);
        canvas().clear(kBlack);
        for (int i = 0; i < 16; ++i) canvas().sprite(red_, 0, 16 + 32 * i, 16, 1, 1, 0, kWhite, 1);
        canvas().layer(white_, 0.75, 5.5, 100);
        pixels_.clear();
        for (int x = 0; x < kScreenWidth; ++x) {
            ASSERT_EQ(at(x, 40).r, 255) << "tile gap at " << x;
            ASSERT_EQ(at(x, 300).g, 255) << "layer gap at " << x;
        }
        for (int y = 0; y < 80; ++y) ASSERT_EQ(at(0, y).r, 255) << "edge gap at " << y;
        // A layer is one row high: 24 scene pixels from y = 100.
        expectColour(640, static_cast<int>((124 - 0.7) * 8 / 3) + 2, {0, 0, 0});
    }
}

// A layer skips its clear rows and copies its solid bottom rows unblended: hills
// over a sky. Clear top rows leave what is behind, the see-through band mixes,
// the solid band covers; the bands meet without a gap.
TEST_F(SdlCanvasTest, LayersDrawTheirClearSeeThroughAndSolidRows) {
    const int hills = sprites_.add(makeSprite("hills", 4, 6, 0, 0, [](int, int y) -> uint32_t {
        if (y < 2) return 0x0000FF00;  // clear (blue, never shown)
        if (y < 4) return 0xFFFFFF80;  // half see-through white
        return 0x00FF00FF;             // solid green
    }));
    canvas().setCameraResolution(false);
    canvas().setView(0, 0, 1280, 720);
    canvas().clear(kBlack);
    canvas().fillRect({0, 0, 1280, 720}, {255, 0, 0}, 1);
    canvas().layer(hills, 10, 0, 100);  // rows of 10 screen pixels from y = 100
    for (int x : {0, 37, 1279}) {
        SCOPED_TRACE(x);
        expectColour(x, 105, {255, 0, 0});
        expectColour(x, 119, {255, 0, 0});
        expectColour(x, 120, {255, 128, 128}, 2);
        expectColour(x, 139, {255, 128, 128}, 2);
        expectColour(x, 140, {0, 255, 0});
        expectColour(x, 159, {0, 255, 0});
        expectColour(x, 160, {255, 0, 0});
    }
}

// The menus' layers at the back of a frame on the canvas, at a whole magnification,
// are gathered at their own resolution and scaled up once: on their own pixel grid
// the picture is the one drawing them straight gives, and whatever is drawn before
// or after them, or a layer of another magnification, lands as it would.
TEST_F(SdlCanvasTest, BackLayersAtAWholeMagnificationAreDrawnAtTheirOwnResolution) {
    const int sky = sprites_.add(makeSprite("sky", 20, 12, 0, 0, [](int x, int y) -> uint32_t {
        return (x + y) % 2 ? 0x3060C0FF : 0x4080E0FF;  // a solid checker
    }));
    const int hills = sprites_.add(makeSprite("hills", 8, 6, 0, 0, [](int x, int y) -> uint32_t {
        if (y < 2) return 0x0000FF00;                       // clear
        if (y < 4) return x % 2 ? 0xFFFFFF80 : 0xFF000040;  // see-through
        return 0x00A000FF;                                  // solid
    }));
    struct Layer {
        int sprite;
        double scale, x, y;
    };
    struct Case {
        const char* what;
        std::vector<Layer> layers;
        bool spriteFirst;     // a sprite drawn before the layers
        bool gatheredAtLast;  // whether the last layer was gathered
    };
    const Case cases[] = {
        {"sky and hills at 3", {{sky, 3, 0, 0}, {hills, 3, 9, 240}}, false, true},
        {"three at 4, one moved",
         {{sky, 4, -8, 0}, {hills, 4, 0, 300}, {hills, 4, 16, 400}},
         false,
         true},
        {"a sprite first", {{sky, 3, 0, 0}, {hills, 3, 9, 240}}, true, false},
        {"another magnification next", {{sky, 3, 0, 0}, {hills, 2, 0, 250}}, false, false},
        {"not a whole magnification", {{sky, 2.5, 0, 0}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> picture[2];
        for (const bool gather : {false, true}) {
            canvas().setLayerResolution(gather);
            canvas().setView(0, 0, kScreenWidth, kScreenHeight);
            canvas().clear({10, 20, 30});
            if (c.spriteFirst) canvas().sprite(red_, 0, 640, 300, 8, 8, 0, kWhite, 1);
            for (const Layer& l : c.layers) canvas().layer(l.sprite, l.scale, l.x, l.y);
            EXPECT_EQ(canvas().atLayerResolution(), gather && c.gatheredAtLast);
            // Drawn after the layers, in front of them.
            canvas().sprite(halves_, 0, 100, 600, 2, 2, 0, kWhite, 1);
            EXPECT_FALSE(canvas().atLayerResolution());
            EXPECT_TRUE(canvas().readPixels(picture[gather]));
        }
        ASSERT_EQ(picture[0].size(), picture[1].size());
        int differing = 0;  // colour channels more than one apart
        // The software renderer rounds a magnified blend and a plain one apart by one.
        for (std::size_t i = 0; i < picture[0].size(); ++i)
            for (const int shift : {8, 16, 24}) {
                const int a = (picture[0][i] >> shift) & 255, b = (picture[1][i] >> shift) & 255;
                differing += std::abs(a - b) > 1;
            }
        EXPECT_EQ(differing, 0);
    }
}

// A camera smaller than the canvas is drawn at its own resolution and scaled once:
// crisp, with nearest sampling unless smooth filtering is on; texts, and whatever
// comes after them, at the canvas's resolution; a camera wider than the canvas
// straight onto it.
TEST_F(SdlCanvasTest, SmallCamerasAreDrawnAtTheirOwnResolution) {
    struct Case {
        double width, height;
        bool smooth, atCamera, mixedColours;
    };
    const Case cases[] = {{480, 270, false, true, false},
                          {480, 270, true, true, true},
                          {960, 540, false, true, false},  // a larger camera: a larger target
                          {1280, 720, false, false, false},
                          {1600, 900, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SCOPED_TRACE(c.smooth);
        canvas().setSmoothFiltering(c.smooth);
        canvas().setView(0, 0, c.width, c.height);
        canvas().clear(kBlack);
        EXPECT_EQ(canvas().atCameraResolution(), c.atCamera);
        // Red and blue halves side by side, magnified: mixed colours only if smooth.
        canvas().sprite(halves_, 0, 40, 40, 1, 1, 0, kWhite, 1);
        canvas().text("가", 200, 40, {});
        EXPECT_FALSE(canvas().atCameraResolution());
        pixels_.clear();
        const double zoom = kScreenWidth / c.width;
        bool mixed = false;
        for (int x = static_cast<int>(33 * zoom); x < static_cast<int>(63 * zoom); ++x) {
            const Rgb p = at(x, static_cast<int>(40 * zoom));
            mixed = mixed || (p.r > 0 && p.b > 0);
        }
        EXPECT_EQ(mixed, c.mixedColours);
    }
}

TEST_F(SdlCanvasTest, BatchedAndSingleDrawingAgree) {
    const auto draw = [&] {
        canvas().clear({10, 20, 30});
        canvas().setView(3.5, 0, 480, 270);
        for (int i = 0; i < 20; ++i)
            canvas().sprite(i % 3 ? red_ : white_, 0, 16 + 24 * i, 50 + (i % 4), 1, 1, 0,
                            i % 2 ? kWhite : Color{0, 200, 0}, i % 5 ? 1 : 0.4);
        canvas().sprite(halves_, 0, 200, 150, -1, 1, 0, kWhite, 1);
        canvas().layer(white_, 0.5, 0, 200);
        TextStyle style;
        style.font = Font::Banner;
        style.halign = HAlign::Center;
        canvas().text("버그가 가동됩니다!!", 240, 100, style);
        canvas().text("버그가 가동됩니다!!", 242, 102, style);
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(canvas().readPixels(pixels));
        return pixels;
    };
    // At the canvas's resolution: the software renderer's triangles, one texel to a
    // pixel, reach a column further than its copies (one more reason it never batches).
    canvas().setCameraResolution(false);
    canvas().setBatching(false);
    const std::vector<uint32_t> single = draw();
    canvas().setBatching(true);
    const std::vector<uint32_t> batched = draw();
    ASSERT_EQ(single.size(), batched.size());
    int differing = 0;
    for (std::size_t i = 0; i < single.size(); ++i) differing += single[i] != batched[i];
    EXPECT_EQ(differing, 0);
}

TEST_F(SdlCanvasTest, SmoothFilteringBlendsNeighbouringPixels) {
    const int number = sprites_.add(
        makeSprite("pair", 2, 1, 0, 0, [](int x, int) { return x == 0 ? kRed : kBlue; }));
    canvas().setView(0, 0, 40, 22.5);  // 32 screen pixels a scene pixel
    const auto mixedPixels = [&] {
        pixels_.clear();
        int mixed = 0;
        for (int x = 0; x < 64; ++x) {
            const Rgb c = at(x, 16);
            mixed += c.r > 0 && c.b > 0;
        }
        return mixed;
    };
    canvas().sprite(number, 0, 0, 0, 1, 1, 0, kWhite, 1);
    EXPECT_EQ(mixedPixels(), 0);
    canvas().setSmoothFiltering(true);
    canvas().sprite(number, 0, 0, 0, 1, 1, 0, kWhite, 1);
    EXPECT_GT(mixedPixels(), 0);
}

TEST_F(SdlCanvasTest, ScreenshotWritesAPngOfTheCanvas) {
    canvas().setView(0, 0, 1280, 720);
    canvas().clear({0, 64, 0});
    canvas().sprite(red_, 0, 640, 360, 1, 1, 0, kWhite, 1);
    canvas().sprite(halves_, 0, 300, 38, 3, 3, 0, kWhite, 1);  // across the first bands
    canvas().text("버그", 900, 600, {});
    const bs::testing::TempDir folder("screenshot");
    const std::string path = folder.file("shot.png");
    std::string error;
    ASSERT_TRUE(window_->screenshot(path, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 1280);
    EXPECT_EQ(loaded->h, 720);
    const auto colourAt = [&](int x, int y) {
        Uint8 r, g, b;
        const auto* row = static_cast<const Uint8*>(loaded->pixels) + y * loaded->pitch;
        Uint32 p = 0;
        std::memcpy(&p, row + x * loaded->format->BytesPerPixel, loaded->format->BytesPerPixel);
        SDL_GetRGB(p, loaded->format, &r, &g, &b);
        return Rgb{r, g, b};
    };
    EXPECT_EQ(colourAt(640, 360).r, 255);
    EXPECT_EQ(colourAt(10, 10).g, 64);
    // Every pixel as the canvas holds it, across the bands the picture is written in.
    int differing = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const Rgb want = at(x, y), got = colourAt(x, y);
            differing += want.r != got.r || want.g != got.g || want.b != got.b;
        }
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(loaded);
    // A folder that is not there, and a full disk: an error naming the file.
    for (const std::string bad : {"/nonexistent/dir/shot.png", "/dev/full"}) {
        error.clear();
        EXPECT_FALSE(window_->screenshot(bad, &error)) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

TEST(LetterboxTest, WindowPointsMapOntoTheCanvas) {
    struct Case {
        int windowW, windowH;
        double windowX, windowY;
        double canvasX, canvasY;
    };
    const Case cases[] = {
        {1280, 720, 100, 200, 100, 200},    // its own size
        {1920, 1080, 960, 540, 640, 360},   // larger, same shape
        {640, 360, 10, 20, 20, 40},         // smaller
        {1280, 1024, 640, 152, 640, 0},     // taller: bars above and below
        {1280, 1024, 0, 871, 0, 719},       //
        {2560, 720, 640, 0, 0, 0},          // wider: bars left and right
        {2560, 720, 1919, 719, 1279, 719},  //
        {2560, 720, 100, 100, -540, 100},   // on a bar: off the canvas
        {1000, 1000, 500, 500, 640, 360},   // square: the centre stays the centre
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.windowW << "x" << c.windowH << " at " << c.windowX << "," << c.windowY);
        const Vec p = windowToCanvas(letterboxFor(c.windowW, c.windowH), c.windowX, c.windowY);
        EXPECT_NEAR(p.x, c.canvasX, 1e-9);
        EXPECT_NEAR(p.y, c.canvasY, 1e-9);
    }
}

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

TEST(WindowInputTest, TheMouseIsTouchPointZeroThroughTheLetterbox) {
    WindowInput input;
    RawInput raw;
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540), 1920, 1080);
    input.collect(raw);
    EXPECT_TRUE(raw.touchDown[0]);
    EXPECT_DOUBLE_EQ(raw.touchX[0], 640);
    EXPECT_DOUBLE_EQ(raw.touchY[0], 360);
    input.handle(mouseMotion(30, 60), 1920, 1080);
    input.collect(raw);
    EXPECT_TRUE(raw.touchDown[0]) << "held between ticks";
    EXPECT_DOUBLE_EQ(raw.touchX[0], 20);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 30, 60), 1920, 1080);
    input.collect(raw);
    EXPECT_FALSE(raw.touchDown[0]);
    // The right button and mice made up from fingers are not touches.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), 1280, 720);
    SDL_Event fromFinger = mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    fromFinger.button.which = SDL_TOUCH_MOUSEID;
    input.handle(fromFinger, 1280, 720);
    input.collect(raw);
    EXPECT_FALSE(raw.touchDown[0]);
    // Moving without the button does not press.
    input.handle(mouseMotion(50, 50), 1280, 720);
    input.collect(raw);
    EXPECT_FALSE(raw.touchDown[0]);
}

TEST(WindowInputTest, AQuickTapIsHeldForOneTick) {
    WindowInput input;
    RawInput raw;
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), 1280, 720);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 100), 1280, 720);
    input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), 1280, 720);
    input.handle(key(SDL_KEYUP, SDL_SCANCODE_SPACE), 1280, 720);
    input.collect(raw);
    EXPECT_TRUE(raw.touchDown[0]);
    EXPECT_DOUBLE_EQ(raw.touchX[0], 100);
    EXPECT_TRUE(raw.key[static_cast<int>(Key::Space)]);
    input.collect(raw);
    EXPECT_FALSE(raw.touchDown[0]);
    EXPECT_FALSE(raw.key[static_cast<int>(Key::Space)]);
}

TEST(WindowInputTest, FingersTakeTheLowestFreeSlots) {
    WindowInput input;
    RawInput raw;
    input.handle(finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f), 2560, 720);
    input.handle(finger(SDL_FINGERDOWN, 72, 0.25f, 0.0f), 2560, 720);
    input.collect(raw);
    EXPECT_TRUE(raw.touchDown[0]);
    EXPECT_TRUE(raw.touchDown[1]);
    EXPECT_DOUBLE_EQ(raw.touchX[0], 640);
    EXPECT_DOUBLE_EQ(raw.touchY[0], 360);
    EXPECT_DOUBLE_EQ(raw.touchX[1], 0);
    // The first finger lifts; the next new one takes its slot, the second stays put.
    input.handle(finger(SDL_FINGERUP, 71, 0.5f, 0.5f), 2560, 720);
    input.collect(raw);
    EXPECT_FALSE(raw.touchDown[0]);
    input.handle(finger(SDL_FINGERDOWN, 73, 0.75f, 1.0f), 2560, 720);
    input.handle(finger(SDL_FINGERMOTION, 72, 0.5f, 0.5f), 2560, 720);
    input.collect(raw);
    EXPECT_TRUE(raw.touchDown[0]);
    EXPECT_DOUBLE_EQ(raw.touchX[0], 1280);
    EXPECT_DOUBLE_EQ(raw.touchY[0], 720);
    EXPECT_DOUBLE_EQ(raw.touchX[1], 640);
    // Fingers that SDL makes up from the mouse are not touches of their own.
    SDL_Event fromMouse = finger(SDL_FINGERDOWN, 90, 0.5f, 0.5f);
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    input.handle(fromMouse, 2560, 720);
    input.collect(raw);
    EXPECT_FALSE(raw.touchDown[2]);
    // Five slots; a sixth finger finds none and is not seen.
    for (SDL_FingerID id = 80; id < 84; ++id)
        input.handle(finger(SDL_FINGERDOWN, id, 0.5f, 0.5f), 1280, 720);
    input.collect(raw);
    for (int i = 0; i < kTouchPoints; ++i) EXPECT_TRUE(raw.touchDown[i]) << i;
    input.handle(finger(SDL_FINGERUP, 83, 0.5f, 0.5f), 1280, 720);
    input.collect(raw);
    for (int i = 0; i < kTouchPoints; ++i) EXPECT_TRUE(raw.touchDown[i]) << i;
}

TEST(WindowInputTest, ArrowKeysAreAliasesAndBackIsOnePress) {
    WindowInput input;
    RawInput raw;
    const auto held = [&](Key k) { return raw.key[static_cast<int>(k)]; };
    input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT), 1280, 720);
    input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_A), 1280, 720);
    input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_UP), 1280, 720);
    input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), 1280, 720);
    input.collect(raw);
    EXPECT_TRUE(held(Key::A));
    EXPECT_TRUE(held(Key::W));
    EXPECT_FALSE(held(Key::D));
    EXPECT_TRUE(raw.back);
    // Letting go of one of two keys for A keeps A held; Back lasts one tick, and
    // the keyboard's repeat does not press it again.
    input.handle(key(SDL_KEYUP, SDL_SCANCODE_LEFT), 1280, 720);
    input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true), 1280, 720);
    input.collect(raw);
    EXPECT_TRUE(held(Key::A));
    EXPECT_FALSE(raw.back);
    input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK), 1280, 720);
    input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT), 1280, 720);
    input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_DOWN), 1280, 720);
    input.collect(raw);
    EXPECT_TRUE(raw.back);
    EXPECT_TRUE(held(Key::D));
    EXPECT_TRUE(held(Key::S));
    // Losing focus lets go of everything.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(input.handle(focus, 1280, 720));
    input.collect(raw);
    EXPECT_FALSE(held(Key::A));
    EXPECT_FALSE(held(Key::D));
}

TEST(WindowInputTest, CtrlEIsOnePressAndDroppedFilesComeOneATick) {
    WindowInput input;
    RawInput raw;
    SDL_Event e = key(SDL_KEYDOWN, SDL_SCANCODE_E);
    input.handle(e, 1280, 720);  // E alone is no key of the game
    input.collect(raw);
    EXPECT_FALSE(raw.exportKey);
    e.key.keysym.mod = KMOD_LCTRL;
    input.handle(e, 1280, 720);
    SDL_Event held = e;
    held.key.repeat = 1;
    input.handle(held, 1280, 720);
    input.collect(raw);
    EXPECT_TRUE(raw.exportKey);
    input.handle(held, 1280, 720);  // the key's own repeats press nothing
    input.collect(raw);
    EXPECT_FALSE(raw.exportKey);

    for (const char* name : {"/maps/one.ini", "/maps/two.ini"}) {
        SDL_Event drop{};
        drop.type = SDL_DROPFILE;
        drop.drop.file = SDL_strdup(name);  // the input owns it and frees it
        input.handle(drop, 1280, 720);
    }
    std::vector<std::string> dropped;
    for (int tick = 0; tick < 3; ++tick) {
        input.collect(raw);
        dropped.push_back(raw.dropped);
    }
    EXPECT_EQ(dropped, (std::vector<std::string>{"/maps/one.ini", "/maps/two.ini", ""}));
}

TEST(WindowInputTest, ClosingTheWindowAsksToQuit) {
    WindowInput input;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(input.handle(quit, 1280, 720));
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_TRUE(input.handle(close, 1280, 720));
    EXPECT_FALSE(input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_A), 1280, 720));
}

// A frame that asks for exactly the calls of the last frame is not drawn again,
// and the canvas still holds that frame; any change that reaches a pixel, a frame
// read back half-way, or a texture thrown out of the cache draws it again.
TEST_F(SdlCanvasTest, AFrameLikeTheLastIsNotDrawnAgain) {
    struct Frame {
        double x = 100.25;  // the sprite's place, in canvas pixels
        Color tint = kWhite;
        const char* text = "가";
        bool readHalfway = false;
        bool cleared = true;
    };
    struct Case {
        const char* what;
        Frame first, second;
        bool drawn;
        bool canvasDrewBetween = false;  // the canvas itself drew between the two
    };
    const Case cases[] = {
        {"the same", {}, {}, false},
        {"moved within its pixel", {}, {.x = 100.375}, false},
        {"moved a pixel", {}, {.x = 101.25}, true},
        {"another tint", {}, {.tint = {0, 255, 0}}, true},
        {"another text", {}, {.text = "나"}, true},
        {"read back half-way", {}, {.readHalfway = true}, true},
        // Drawn over what the canvas held: the same calls need not give the same picture.
        {"not cleared", {.cleared = false}, {.cleared = false}, true},
        {"the canvas drew between", {}, {}, true, true},
    };
    const auto draw = [&](const Frame& f) {
        canvas().begin();
        canvas().setView(0, 0, kScreenWidth, kScreenHeight);
        if (f.cleared) canvas().clear({10, 20, 30});
        canvas().sprite(red_, 0, f.x, 200, 2, 2, 0, f.tint, 1);
        std::vector<uint32_t> ignored;
        if (f.readHalfway) canvas().readPixels(ignored);
        canvas().text(f.text, 400, 300, {});
        return canvas().flushUnlessUnchanged();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draw(c.first);
        // The canvas, painted over (mostly behind the frames' back): a frame drawn
        // again covers it, one not drawn leaves it.
        if (c.canvasDrewBetween) {
            canvas().fillRect({0, 0, 1280, 720}, {255, 255, 0}, 1);
            canvas().flush();
        } else {
            SDL_SetRenderTarget(window_->renderer(), canvas().target());
            SDL_SetRenderDrawColor(window_->renderer(), 255, 255, 0, 255);
            SDL_RenderClear(window_->renderer());
        }
        EXPECT_EQ(draw(c.second), c.drawn);
        pixels_.clear();
        if (c.drawn) {
            if (c.second.cleared) expectColour(5, 5, {10, 20, 30});
            expectColour(static_cast<int>(c.second.x) + 2, 200, {c.second.tint.r, 0, 0});
        } else {
            expectColour(5, 5, {255, 255, 0});
        }
    }
}

// Textures of sprite frames are kept within a bound: past it, the ones not drawn
// for the longest go, never one drawn in the frame just ended, and a frame drawn
// again after it went looks as before.
TEST_F(SdlCanvasTest, FramesNotDrawnForLongestAreLetGoPastTheBound) {
    const auto big = [&](const char* name, uint32_t colour) {
        return sprites_.add(makeSprite(name, 1024, 1024, 0, 0, [=](int, int) { return colour; }));
    };
    const int blue = big("big_blue", kBlue), red = big("big_red", kRed);  // 4 MB each
    const auto frame = [&](int number) {
        canvas().begin();
        canvas().setView(0, 0, kScreenWidth, kScreenHeight);
        canvas().clear(kBlack);
        canvas().sprite(number, 0, 0, 0, 1, 1, 0, kWhite, 1);
        canvas().flush();
    };
    constexpr std::size_t kOne = 1024u * 1024 * 4;
    frame(blue);
    frame(red);
    EXPECT_EQ(canvas().frameTextureBytes(), 2 * kOne) << "both drawn in the last two frames";
    frame(red);
    EXPECT_EQ(canvas().frameTextureBytes(), kOne) << "blue, drawn longest ago, let go";
    frame(blue);
    pixels_.clear();
    expectColour(500, 500, {0, 0, 255});
}

// The window shows a frame again when it changed, and also when what it showed was
// lost (covered, resized), even if the frame is the same.
TEST_F(SdlCanvasTest, TheWindowShowsAgainOnlyWhatChangedOrWasLost) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlWindow player(sprites_, *fonts_, WindowOptions{false, "player"});
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    ASSERT_TRUE(player.ok()) << player.error();
    int w = 0, h = 0;
    SDL_GetWindowSize(player.window(), &w, &h);
    const auto frame = [&](Color colour) {
        player.beginFrame();
        player.canvas().setView(0, 0, 1280, 720);
        player.canvas().clear(colour);
        player.present();
    };
    // Paints the window's own pixels, as a window over it would leave them.
    const auto spoil = [&] {
        SDL_SetRenderTarget(player.renderer(), nullptr);
        SDL_SetRenderDrawColor(player.renderer(), 255, 0, 255, 255);
        SDL_RenderClear(player.renderer());
        player.canvas().begin();
    };
    const auto shownGreen = [&] {
        SDL_SetRenderTarget(player.renderer(), nullptr);
        uint32_t pixel = 0;
        const SDL_Rect middle{w / 2, h / 2, 1, 1};
        EXPECT_EQ(
            SDL_RenderReadPixels(player.renderer(), &middle, SDL_PIXELFORMAT_RGBA8888, &pixel, 4),
            0);
        player.canvas().begin();
        return static_cast<int>((pixel >> 16) & 255);
    };
    frame({0, 200, 0});
    EXPECT_EQ(shownGreen(), 200);
    spoil();
    frame({0, 200, 0});
    EXPECT_EQ(shownGreen(), 0) << "the same frame was shown again";
    frame({0, 201, 0});
    EXPECT_EQ(shownGreen(), 201) << "a changed frame was not shown";
    spoil();
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(player.window());
    SDL_PushEvent(&exposed);
    player.pollEvents();
    frame({0, 201, 0});
    EXPECT_EQ(shownGreen(), 201) << "a lost frame was not shown again";
}

TEST_F(SdlCanvasTest, TheWindowShowsTheCanvasLetterboxed) {
    // A player's window, taller than 16:9, on the software renderer that a machine
    // without a graphics card falls back to (the offscreen driver's own graphics
    // cannot follow a window that changes size).
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlWindow player(sprites_, *fonts_, WindowOptions{false, "player"});
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    ASSERT_TRUE(player.ok()) << player.error();
    SDL_SetWindowSize(player.window(), 1280, 1024);
    int w = 0, h = 0;
    SDL_GetWindowSize(player.window(), &w, &h);
    if (w != 1280 || h != 1024) GTEST_SKIP() << "the video driver keeps its window size";
    player.beginFrame();
    player.canvas().setView(0, 0, 1280, 720);
    player.canvas().clear({0, 200, 0});
    player.present();
    SDL_SetRenderTarget(player.renderer(), nullptr);
    std::vector<uint32_t> shown(static_cast<std::size_t>(w) * h);
    ASSERT_EQ(SDL_RenderReadPixels(player.renderer(), nullptr, SDL_PIXELFORMAT_RGBA8888,
                                   shown.data(), w * 4),
              0)
        << SDL_GetError();
    const auto green = [&](int x, int y) { return (shown[y * w + x] >> 16) & 255; };
    EXPECT_EQ(green(640, 151), 0) << "bar above";
    EXPECT_EQ(green(640, 152), 200);
    EXPECT_EQ(green(0, 871), 200);
    EXPECT_EQ(green(640, 872), 0) << "bar below";
}

// A window the size of the canvas is drawn into straight, with no copy between; a
// window of another size letterboxes the canvas again from its next frame on, even
// a frame that has not changed, and so does the way back.
TEST_F(SdlCanvasTest, AWindowTheCanvasSizeIsDrawnIntoStraightAndOthersLetterboxed) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlWindow player(sprites_, *fonts_, WindowOptions{false, "player"});
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    ASSERT_TRUE(player.ok()) << player.error();
    const auto resize = [&](int w, int h) {
        SDL_SetWindowSize(player.window(), w, h);
        player.pollEvents();
        int gotW = 0, gotH = 0;
        SDL_GetWindowSize(player.window(), &gotW, &gotH);
        return gotW == w && gotH == h;
    };
    if (!resize(1280, 720)) GTEST_SKIP() << "the video driver keeps its window size";
    const auto frame = [&] {
        player.beginFrame();
        player.canvas().setView(0, 0, 1280, 720);
        player.canvas().clear({0, 200, 0});
        player.present();
    };
    // The green of what the window shows at (x, y).
    const auto shown = [&](int x, int y) {
        SDL_SetRenderTarget(player.renderer(), nullptr);
        uint32_t pixel = 0;
        const SDL_Rect at{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(player.renderer(), &at, SDL_PIXELFORMAT_RGBA8888, &pixel, 4),
                  0);
        player.canvas().begin();
        return static_cast<int>((pixel >> 16) & 255);
    };
    frame();
    frame();  // the window chose its way of drawing at the first frame's end
    EXPECT_TRUE(player.canvas().drawsOntoTheWindow());
    EXPECT_EQ(shown(0, 0), 200);
    EXPECT_EQ(shown(1279, 719), 200);

    ASSERT_TRUE(resize(1280, 1024));
    frame();
    frame();
    EXPECT_FALSE(player.canvas().drawsOntoTheWindow());
    EXPECT_EQ(shown(640, 151), 0) << "bar above";
    EXPECT_EQ(shown(640, 152), 200) << "the same frame was not drawn again for the letterbox";
    EXPECT_EQ(shown(640, 872), 0) << "bar below";

    ASSERT_TRUE(resize(1280, 720));
    frame();
    frame();
    EXPECT_TRUE(player.canvas().drawsOntoTheWindow());
    EXPECT_EQ(shown(640, 0), 200);
    EXPECT_EQ(shown(640, 719), 200);
}

TEST_F(SdlCanvasTest, FullScreenCoversTheDisplayAndComesBackToTheWindow) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlWindow player(sprites_, *fonts_, WindowOptions{false, "player"});
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    ASSERT_TRUE(player.ok()) << player.error();
    SDL_SetWindowSize(player.window(), 900, 600);
    auto size = [&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(player.window(), &w, &h);
        return std::pair{w, h};
    };
    if (size() != std::pair{900, 600}) GTEST_SKIP() << "the video driver keeps its window size";
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(player.window()), &display), 0);
    for (int round = 0; round < 2; ++round) {
        player.toggleFullscreen();
        EXPECT_EQ(size(), (std::pair{display.w, display.h})) << round;
        player.toggleFullscreen();
        EXPECT_EQ(size(), (std::pair{900, 600})) << round;
    }
}

TEST_F(SdlCanvasTest, TheWindowPollsEventsIntoRawInput) {
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 64, 72);
    down.button.windowID = SDL_GetWindowID(window_->window());
    SDL_PushEvent(&down);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    RawInput raw;
    EXPECT_TRUE(window_->pollEvents());
    window_->takeInput(raw);
    EXPECT_TRUE(raw.touchDown[0]);
    EXPECT_FALSE(window_->pollEvents());
    window_->takeInput(raw);
    EXPECT_TRUE(raw.touchDown[0]);
}

}  // namespace
}  // namespace bs
