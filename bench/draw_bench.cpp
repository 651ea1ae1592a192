// Drawing cost on the headless path (offscreen driver, software renderer): what a
// screenshot tick pays for a stage's tiles and texts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/sprite_catalogue.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/measure_canvas.h"
#include "platform/sdl/sdl_window.h"
#include "state/font_roles.h"

namespace {

using namespace bs;

struct DrawSetup {
    DrawSetup() : fonts(std::string(BUGSTAGE_CONTENT_DIR) + "/fonts", gameFontFaces()) {
        Sprite tile;
        tile.name = "bench_tile";
        tile.width = tile.height = 32;
        tile.originX = tile.originY = 16;
        Image image{32, 32, std::vector<uint32_t>(32 * 32)};
        for (int i = 0; i < 32 * 32; ++i)
            image.pixels[i] = (i / 32 + i % 32) % 3 ? 0x806040FF : 0x40A040FF;
        tile.frames.push_back(image);
        opaque = sprites.add(tile);
        // The same tile with see-through pixels (grass, ladders) must be blended.
        tile.name = "bench_tile_blended";
        for (int i = 0; i < 32 * 32; i += 3) tile.frames[0].pixels[i] = 0x40A04080;
        blended = sprites.add(tile);
        window = std::make_unique<SdlWindow>(sprites, fonts, WindowOptions{true, "bench"});
    }
    bool ok(benchmark::State& state) {
        if (fonts.ok() && window->ok()) return true;
        state.SkipWithError((fonts.ok() ? window->error() : fonts.error()).c_str());
        return false;
    }
    FontSet fonts;
    SpriteCatalogue sprites;
    int opaque = -1, blended = -1;
    int tile(benchmark::State& state) const { return state.range(1) ? blended : opaque; }
    std::unique_ptr<SdlWindow> window;
};

// 2000 tiles, all on the screen: a 40 x 50 grid at the canvas's own scale, rows
// overlapping. Arguments: batching on or off, opaque or see-through tiles.
void BM_Draw2000TilesOnScreen(benchmark::State& state) {
    DrawSetup s;
    if (!s.ok(state)) return;
    SdlCanvas& canvas = s.window->canvas();
    canvas.setBatching(state.range(0) != 0);
    const int tile = s.tile(state);
    for (auto _ : state) {
        s.window->beginFrame();
        canvas.setView(0, 0, 1280, 720);
        canvas.clear(kBlack);
        for (int i = 0; i < 2000; ++i)
            canvas.sprite(tile, 0, 16 + 32 * (i % 40), 16 + 14 * (i / 40), 1, 1, 0, kWhite, 1);
        canvas.finish();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_Draw2000TilesOnScreen)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"batched", "blended"})
    ->Unit(benchmark::kMillisecond);

// A stage of 2000 tiles (100 x 20 cells) seen through the 480 x 270 camera, which
// magnifies each tile to 85 screen pixels and shows about 140 of them.
void BM_Draw2000TilesThroughCamera(benchmark::State& state) {
    DrawSetup s;
    if (!s.ok(state)) return;
    SdlCanvas& canvas = s.window->canvas();
    canvas.setBatching(state.range(0) != 0);
    const int tile = s.tile(state);
    double left = 0;
    for (auto _ : state) {
        s.window->beginFrame();
        left = left > 2000 ? 0 : left + 3.3;
        canvas.setView(left, 370, 480, 270);
        canvas.clear(kBlack);
        for (int i = 0; i < 2000; ++i)
            canvas.sprite(tile, 0, 16 + 32 * (i % 100), 16 + 32 * (i / 100), 1, 1, 0, kWhite, 1);
        canvas.finish();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_Draw2000TilesThroughCamera)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"batched", "blended"})
    ->Unit(benchmark::kMillisecond);

// The bug banner as the game draws it: one text over 16 outline copies, each frame.
void BM_DrawOutlinedText(benchmark::State& state) {
    DrawSetup s;
    if (!s.ok(state)) return;
    SdlCanvas& canvas = s.window->canvas();
    TextStyle style;
    style.font = Font::Banner;
    style.halign = HAlign::Center;
    style.valign = VAlign::Middle;
    for (auto _ : state) {
        s.window->beginFrame();
        canvas.setView(0, 0, 480, 270);
        canvas.clear(kBlack);
        for (int i = 0; i < 17; ++i) canvas.text("버그가 가동됩니다!!", 240 + i % 3, 50, style);
        canvas.finish();
    }
}
BENCHMARK(BM_DrawOutlinedText)->Unit(benchmark::kMicrosecond);

// What a headless tick that is not photographed pays to measure a dialog text.
void BM_MeasureText(benchmark::State& state) {
    FontSet fonts(std::string(BUGSTAGE_CONTENT_DIR) + "/fonts", gameFontFaces());
    if (!fonts.ok()) return state.SkipWithError(fonts.error().c_str());
    MeasureCanvas canvas(fonts);
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas.textWidth("스테이지 3에 도전하시겠습니까?", Font::Dialog));
}
BENCHMARK(BM_MeasureText);

}  // namespace
