#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/renderer_probe.h"

namespace bs {

namespace {

// The window opens at the canvas's own size unless the desktop is smaller; then
// at the largest 16:9 size that leaves room for the desktop's bars.
void initialSize(int& width, int& height) {
    width = kScreenWidth;
    height = kScreenHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const double fit =
        std::min({1.0, 0.95 * usable.w / kScreenWidth, 0.9 * usable.h / kScreenHeight});
    width = static_cast<int>(kScreenWidth * fit);
    height = static_cast<int>(kScreenHeight * fit);
}

}  // namespace

SdlWindow::SdlWindow(const SpriteCatalogue& sprites, FontSet& fonts, const WindowOptions& options)
    : headless_(options.headless) {
    if (headless_) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Without this the offscreen window's surface is itself drawn through a
        // second renderer, which doubles the cost of every frame.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return;
    }
    videoStarted_ = true;

    int width = kScreenWidth, height = kScreenHeight;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!headless_) {
        initialSize(width, height);
        flags = SDL_WINDOW_RESIZABLE;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error_ = std::string("cannot open the window: ") + SDL_GetError();
        return;
    }
    if (!headless_ && options.graphicsCard) {
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (renderer_ && drawsOnTheProcessor(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    // The software renderer's frames reach the window directly, not through
    // another renderer (which, without a graphics card, is one on the processor).
    if (!headless_ && !renderer_)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    if (!renderer_) {
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) {
        error_ = std::string("cannot make a renderer: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    canvas_ = std::make_unique<SdlCanvas>(
        renderer_, sprites, fonts,
        options.windowFormat ? canvasFormat() : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    if (!canvas_->ok()) {
        error_ = std::string("cannot make the 1280x720 canvas: ") + SDL_GetError();
        return;
    }
    // The canvas is scaled to the window smoothly; inside it each texture has its own filter.
    SDL_SetTextureScaleMode(canvas_->target(), SDL_ScaleModeLinear);
    chooseScreen();
    canvas_->begin();
}

// Between two formats SDL's software renderer copies a target onto the window pixel
// by pixel through its slowest loops, and a smooth copy (the letterbox) through a
// surface of the window's size made and freed every frame: half of the window's
// processor time in a stage on a display too small for the whole canvas. On the
// software renderer the canvas therefore draws in the window's own format when that
// is one of four bytes with red, green and blue where the canvas's have them; the
// colours it mixes are the same. Headless and on a graphics card it keeps its own.
Uint32 SdlWindow::canvasFormat() const {
    if (headless_ || !software_) return SDL_PIXELFORMAT_ARGB8888;
    const Uint32 format = SDL_GetWindowPixelFormat(window_);
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format) ||
        !SDL_PixelFormatEnumToMasks(format, &bits, &r, &g, &b, &a))
        return SDL_PIXELFORMAT_ARGB8888;
    const bool alike = bits == 32 && r == 0xFF0000 && g == 0xFF00 && b == 0xFF && a == 0;
    return alike ? format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

// The software renderer draws into the window's own surface, which keeps the last
// frame until another is drawn over it; while the window shows the canvas pixel for
// pixel, frames are drawn straight into it rather than into the canvas's target and
// then copied, a whole screen of pixels a frame. A graphics card's back buffer is
// not kept after it is shown, and a window of another size needs the letterbox.
void SdlWindow::chooseScreen() {
    if (headless_ || !software_) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const bool pixelForPixel = width == kScreenWidth && height == kScreenHeight;
    canvas_->drawOnto(pixelForPixel ? nullptr : canvas_->target());
}

SdlWindow::~SdlWindow() {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::present() {
    // A frame that asks for what the last one did is neither drawn nor shown again,
    // unless the window lost or changed what it showed.
    const bool changed = canvas_->flushUnlessUnchanged();
    if (headless_) return;
    if (changed || repaint_) show();
    repaint_ = false;
    chooseScreen();
    canvas_->begin();
}

void SdlWindow::show() {
    if (canvas_->drawsOntoTheWindow()) {
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const Letterbox box = letterboxFor(width, height);
    const int left = static_cast<int>(std::lround(box.x));
    const int top = static_cast<int>(std::lround(box.y));
    const SDL_Rect dst{left, top,
                       static_cast<int>(std::lround(box.x + kScreenWidth * box.scale)) - left,
                       static_cast<int>(std::lround(box.y + kScreenHeight * box.scale)) - top};
    // Black bars only where the canvas leaves some.
    if (dst.x > 0 || dst.y > 0 || dst.w < width || dst.h < height) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, canvas_->target(), nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

// Full screen is a borderless window over the whole display. The desktop
// full-screen mode asks the window manager, and without one (a bare X server) the
// window stayed as it was while the picture was drawn for the whole display:
// cropped, and cropped still after the way back.
void SdlWindow::toggleFullscreen() {
    if (!fullscreen_) {
        SDL_Rect display;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) return;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowResizable(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowResizable(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullscreen_ = !fullscreen_;
    repaint_ = true;
}

bool SdlWindow::pollEvents() {
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat &&
            event.key.keysym.scancode == SDL_SCANCODE_F11) {
            toggleFullscreen();
            continue;
        }
        // What the window showed was covered, resized or lost: show it again.
        if (event.type == SDL_WINDOWEVENT && event.window.event != SDL_WINDOWEVENT_MOVED &&
            event.window.event != SDL_WINDOWEVENT_ENTER &&
            event.window.event != SDL_WINDOWEVENT_LEAVE)
            repaint_ = true;
        int width = kScreenWidth, height = kScreenHeight;
        SDL_GetWindowSize(window_, &width, &height);
        quit = input_.handle(event, width, height) || quit;
    }
    return quit;
}

}  // namespace bs
