#pragma once
// From a window's events to what is held each tick: the mouse and fingers as
// touch points on the 1280x720 canvas, the few keys the game reads, Back, quit.
#include <SDL.h>

#include <deque>
#include <string>

#include "platform/engine/canvas.h"
#include "platform/engine/geometry.h"
#include "platform/engine/input.h"
#include "platform/sdl/gamepad_input.h"

namespace bs {

// Where the 1280x720 canvas lies in a window: as large as fits whole, centred,
// with bars on the two sides it does not fill.
struct Letterbox {
    double x = 0, y = 0;  // the canvas's top-left corner in the window
    double scale = 1;     // window pixels per canvas pixel
};

Letterbox letterboxFor(int windowWidth, int windowHeight);
// A window point on the canvas. Points on the bars land outside 0..1280 x 0..720,
// where no button lies, rather than being pulled onto the canvas's edge.
Vec windowToCanvas(const Letterbox& box, double windowX, double windowY);

class WindowInput {
public:
    // Takes one event of a window of the given size; true when it asks to quit.
    bool handle(const SDL_Event& event, int windowWidth, int windowHeight);
    // What is held this tick. A touch or key that went down and up again since the
    // last call counts as held for this tick, so that a quick tap is never lost.
    void collect(RawInput& raw);
    // Lets go of everything (the window lost the keyboard and mouse).
    void releaseAll();
    // Text to hand to a coming tick as pasted, as Ctrl+V does with the clipboard.
    void paste(std::string text);
    // What the clipboard holds, pasted so (nothing when it holds no text).
    void pasteClipboard();

private:
    static constexpr SDL_FingerID kNoFinger = -1;
    static constexpr SDL_FingerID kMouse = -2;
    static constexpr int kAliases = 2;

    struct Touch {
        SDL_FingerID finger = kNoFinger;
        bool down = false;
        bool struck = false;  // went down since the last collect
        double x = 0, y = 0;
    };
    struct HeldKey {
        bool down[kAliases] = {};
        bool struck = false;
    };

    void press(int slot, SDL_FingerID finger, Vec at);
    void move(SDL_FingerID finger, Vec at);
    void lift(SDL_FingerID finger, Vec at);
    int slotOf(SDL_FingerID finger) const;
    int freeSlot() const;
    void key(SDL_Scancode code, bool down, bool repeat, Uint16 modifiers);

    Touch touches_[kTouchPoints];
    HeldKey keys_[static_cast<int>(Key::Count)];
    bool back_ = false;
    double wheel_ = 0;  // notches since the last collect
    bool right_ = false;
    Vec pointer_;
    bool export_ = false;
    bool copy_ = false;
    // Files dropped onto the window and texts pasted, each handed on one a tick so
    // that none is lost.
    std::deque<std::string> drops_;
    std::deque<std::string> pastes_;
    GamepadInput pad_;
};

}  // namespace bs
