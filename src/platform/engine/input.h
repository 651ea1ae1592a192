#pragma once
// One tick's input: five touch points and the few keys the game reads.
#include <string>

namespace bs {

constexpr int kTouchPoints = 5;

enum class Key { A, D, W, S, Space, Count };

struct TouchPoint {
    bool down = false;      // held this tick
    bool pressed = false;   // down this tick and not the tick before
    bool released = false;  // up this tick and down the tick before
    double sx = 0, sy = 0;  // position on the 1280x720 screen
};

// What a source (window events, input script) says is held during a tick.
struct RawInput {
    bool touchDown[kTouchPoints] = {};
    double touchX[kTouchPoints] = {};
    double touchY[kTouchPoints] = {};
    bool key[static_cast<int>(Key::Count)] = {};
    bool back = false;  // a single press of the Back key this tick
    // A desktop's mouse beside the touches: wheel notches turned this tick (away
    // from the player is positive), the right button, and where the pointer is on
    // the 1280x720 screen.
    double wheel = 0;
    bool rightButton = false;
    double pointerX = 0, pointerY = 0;
    // A desktop's way to share maps: one press of Ctrl+E this tick, and the path of
    // a file dropped onto the window this tick ("" for none).
    bool exportKey = false;
    std::string dropped = {};
    // A map shared as a line of text: one press of Ctrl+C this tick, and text
    // pasted this tick (Ctrl+V, or the clipboard the paste button asked for; ""
    // for none).
    bool copyKey = false;
    std::string pasted = {};
    // A gamepad: whether it is the one in use (from its last button or stick
    // until the next touch), the left stick (-1 to 1, y downward) while held, one
    // press of the d-pad or a flick of the stick this tick (-1, 0 or 1 a side),
    // and one press of its south button this tick, which chooses in menus. Its
    // d-pad and south button also hold the keys W A S D and Space, its east button
    // is the Back key.
    bool gamepad = false;
    double stickX = 0, stickY = 0;
    int navX = 0, navY = 0;
    bool confirm = false;
};

class InputState {
public:
    // Takes this tick's raw input and derives the edges from the last tick's.
    void advance(const RawInput& raw);

    const TouchPoint& touch(int i) const { return touches_[i]; }
    bool held(Key k) const { return held_[static_cast<int>(k)]; }
    bool pressed(Key k) const { return pressed_[static_cast<int>(k)]; }
    bool back() const { return back_; }
    double wheel() const { return wheel_; }
    bool rightHeld() const { return right_; }
    double pointerX() const { return pointerX_; }
    double pointerY() const { return pointerY_; }
    bool exportPressed() const { return export_; }
    const std::string& dropped() const { return dropped_; }
    bool copyPressed() const { return copy_; }
    const std::string& pasted() const { return pasted_; }
    bool gamepadInUse() const { return gamepad_; }
    double stickX() const { return stickX_; }
    double stickY() const { return stickY_; }
    int navX() const { return navX_; }
    int navY() const { return navY_; }
    bool confirm() const { return confirm_; }
    // A tap made by the game itself this tick, on touch point `i` at screen point
    // (sx, sy): the gamepad choosing a button goes down every path a finger takes.
    // The next tick lifts it (its touch point reads as released there).
    void tapAt(int i, double sx, double sy);
    void clear() { *this = InputState(); }

private:
    TouchPoint touches_[kTouchPoints];
    bool held_[static_cast<int>(Key::Count)] = {};
    bool pressed_[static_cast<int>(Key::Count)] = {};
    bool back_ = false;
    double wheel_ = 0;
    bool right_ = false;
    double pointerX_ = 0, pointerY_ = 0;
    bool export_ = false;
    std::string dropped_;
    bool copy_ = false;
    std::string pasted_;
    bool gamepad_ = false;
    double stickX_ = 0, stickY_ = 0;
    int navX_ = 0, navY_ = 0;
    bool confirm_ = false;
};

}  // namespace bs
