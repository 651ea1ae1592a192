#pragma once
// A gamepad's part of a tick's input. The left stick steers as the on-screen
// joystick does and the d-pad as the arrow keys do; the south button jumps (it is
// Space) and chooses the button in focus in menus; the east button is the Back
// key. A press of the d-pad or a flick of the stick moves the menus' focus. The
// gamepad is "in use" from its last button or stick until the next touch, so the
// on-screen controls can step aside while it steers.
#include <SDL.h>

#include <vector>

#include "platform/engine/input.h"

namespace bs {

class GamepadInput {
public:
    GamepadInput() = default;
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;
    ~GamepadInput();

    // Takes a game controller event; false when the event was no such one.
    bool handle(const SDL_Event& event);
    // Adds what the gamepad holds to `raw` (its keys to the keyboard's, Back to
    // Back) and hands on its one-shots, which are then gone.
    void collect(RawInput& raw);
    // A finger or the mouse came down: the gamepad is no longer the one in use.
    void touched() { inUse_ = false; }
    void releaseAll();

    // Stick values past these count: a resting stick drifts a little, and a flick
    // must go most of the way and come back before it counts again.
    static constexpr double kDeadZone = 0.25, kFlickOut = 0.6, kFlickBack = 0.3;

private:
    void button(Uint8 button, bool down);
    void axis(int which, double value);
    void key(Key k, bool down);

    std::vector<SDL_GameController*> pads_;
    bool down_[static_cast<int>(Key::Count)] = {};
    bool struck_[static_cast<int>(Key::Count)] = {};
    double stick_[2] = {};
    bool flicked_[2] = {};
    int navX_ = 0, navY_ = 0;
    bool confirm_ = false, back_ = false, inUse_ = false;
};

}  // namespace bs
