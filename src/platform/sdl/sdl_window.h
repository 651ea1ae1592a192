#pragma once
// The game's window: the 1280x720 canvas letterboxed into a resizable window,
// the player's mouse, fingers and keys, F11 for full screen. Headless, the same
// window lives on SDL's offscreen driver and only screenshots show what it drew.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/engine/input.h"
#include "platform/engine/sprite_catalogue.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/window_input.h"

namespace bs {

struct WindowOptions {
    // Offscreen video driver and software renderer; nothing is shown.
    bool headless = false;
    std::string title = "bugstage";
    // Whether to try a graphics card's renderer before the software one (see
    // renderer_probe.h for how the game finds out without loading one).
    bool graphicsCard = true;
    // On the software renderer the canvas draws in the window's own format; off, in
    // its own (for comparing).
    bool windowFormat = true;
};

class SdlWindow {
public:
    SdlWindow(const SpriteCatalogue& sprites, FontSet& fonts, const WindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False when SDL, the window, its renderer or the canvas could not be made.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    SdlCanvas& canvas() { return *canvas_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // Points drawing at the canvas; call before a frame's drawing.
    void beginFrame() { canvas_->begin(); }
    // Shows the finished canvas letterboxed in the window (nothing to show headless).
    // A frame the same as the last one shown is not drawn or shown again.
    void present();
    // Writes what the canvas holds as a 1280x720 PNG.
    bool screenshot(const std::string& path, std::string* error = nullptr) {
        return canvas_->screenshot(path, error);
    }

    // Takes every waiting event into the window's input; true when the player asked
    // to quit. Call it on every wake-up: the input keeps what the events said.
    bool pollEvents();
    // What is held this tick, and the one-shots since the last call (which are
    // then gone): call once per tick.
    void takeInput(RawInput& raw) { input_.collect(raw); }
    // What the clipboard holds, handed to a coming tick as pasted text.
    void pasteClipboard() { input_.pasteClipboard(); }
    // Text the page was given, handed to a coming tick as pasted text.
    void paste(std::string text) { input_.paste(std::move(text)); }
    void toggleFullscreen();

private:
    void show();
    void chooseScreen();
    // The format the canvas draws in (see sdl_window.cpp).
    Uint32 canvasFormat() const;

    // Set when the window must be shown again even if the frame has not changed.
    bool repaint_ = true;
    // Where the window stood before full screen: without a window manager nothing
    // else puts it back there.
    SDL_Rect windowed_{0, 0, 0, 0};
    bool fullscreen_ = false;
    bool headless_ = false;
    bool software_ = false;  // drawing on the processor, into the window's own surface
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    WindowInput input_;
    std::string error_;
};

}  // namespace bs
