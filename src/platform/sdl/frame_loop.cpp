#include "platform/sdl/frame_loop.h"

#include <chrono>
#include <cmath>

namespace bs {

double FrameLoop::steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

FrameLoop::FrameLoop(Game& game, SdlWindow& window, Canvas& measure, Clock clock)
    : game_(game), window_(window), measure_(measure), clock_(std::move(clock)) {
    last_ = clock_();
    // The game's clipboard is SDL's (a page with a clipboard of its own sets its
    // own hooks after this). What the paste button asks for comes back to the next
    // tick as Ctrl+V's text does.
    game_.copyText = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
    game_.askForPaste = [&window] { window.pasteClipboard(); };
    // The first tick is due at once: the player waits for the first picture as it is.
    behind_ = kTick;
}

bool FrameLoop::frame() {
    // Events are taken on every wake-up, tick or no tick: the window's input keeps
    // what they said until a tick collects it.
    if (window_.pollEvents()) {
        game_.shutDown();
        return false;
    }
    const double now = clock_();
    behind_ += now - last_;
    last_ = now;
    // A long stall (a dragged window) is not made up for with a burst of ticks.
    if (behind_ > 4 * kTick) behind_ = kTick;
    // Only the last of the ticks due is shown; the others run their drawing
    // handlers on a canvas that measures texts and draws nothing, as headless.
    const int due = static_cast<int>(behind_ / kTick);
    for (int i = 0; i < due; ++i) {
        behind_ -= kTick;
        // Collected once per tick: the first tick takes the one-shots, the others
        // find them gone and see only what is held.
        window_.takeInput(raw_);
        const bool shown = i == due - 1;
        if (shown) window_.beginFrame();
        const double start = clock_();
        Canvas& canvas = shown ? static_cast<Canvas&>(window_.canvas()) : measure_;
        if (!game_.tick(raw_, canvas)) return false;
        // A shown tick's work ends when its frame is drawn and shown: the canvas
        // holds its drawing until then.
        if (shown) window_.present();
        const double spent = clock_() - start;
        game_.setRealFps(spent > 0 ? 1.0 / spent : 1e6);
    }
    return true;
}

int FrameLoop::msToNextTick() const {
    const double spent = clock_() - last_;
    const double wait = kTick - behind_ - spent;
    // Rounded up: a wait cut down to 0 ms with a fraction of one left would have
    // the program spin on the event queue until the tick comes, a twentieth of a
    // core on the title. A tick is then at most a millisecond late, and made up for.
    return wait > 0 ? static_cast<int>(std::ceil(wait * 1000)) : 0;
}

}  // namespace bs
