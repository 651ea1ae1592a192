/*
 * Turns SDL's controller events into one tick's share of input. handle() updates the state as
 * events come, and collect() later merges it into a RawInput. Held state (keys down, stick
 * position) lasts from tick to tick, while one-shots (struck keys, focus moves, confirm, back) are
 * cleared once collected. All open gamepads share this one state.
 */
#include "platform/sdl/gamepad_input.h"

#include <algorithm>
#include <cmath>

namespace bs {

GamepadInput::~GamepadInput() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

bool GamepadInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // When a device is added, `which` is a device index, fit for opening it; when one is
            // removed it is an instance id, so the search below compares joystick instance ids.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
                pads_.push_back(pad);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto gone = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* p) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) ==
                       event.cdevice.which;
            });
            if (gone != pads_.end()) {
                SDL_GameControllerClose(*gone);
                pads_.erase(gone);
            }
            // A gamepad unplugged mid-run holds nothing any more.
            if (pads_.empty()) releaseAll();
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // Raw values run from -32768 to 32767, so the far negative end divides to slightly
            // below -1; axis() clamps it.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                axis(0, event.caxis.value / 32767.0);
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                axis(1, event.caxis.value / 32767.0);
            return true;
        default:
            return false;
    }
}

void GamepadInput::key(Key k, bool down) {
    const int i = static_cast<int>(k);
    // Marked only on the change from up to down, so a press released before the next tick still
    // shows as held for that one tick.
    if (down && !down_[i]) struck_[i] = true;
    down_[i] = down;
}

void GamepadInput::button(Uint8 button, bool down) {
    // Any press counts, even of a button with no use below; a release does not.
    if (down) inUse_ = true;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            key(Key::A, down);
            if (down) navX_ = -1;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            key(Key::D, down);
            if (down) navX_ = 1;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            key(Key::W, down);
            if (down) navY_ = -1;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            key(Key::S, down);
            if (down) navY_ = 1;
            break;
        case SDL_CONTROLLER_BUTTON_A:  // the south button, whatever its label
            key(Key::Space, down);
            if (down) confirm_ = true;
            break;
        case SDL_CONTROLLER_BUTTON_B:  // the east button
            if (down) back_ = true;
            break;
        default:
            break;
    }
}

void GamepadInput::axis(int which, double value) {
    value = std::clamp(value, -1.0, 1.0);
    const double size = std::fabs(value);
    // Not rescaled past the dead zone: 0.24 gives 0, while 0.25 gives 0.25.
    stick_[which] = size < kDeadZone ? 0 : value;
    if (size >= kDeadZone) inUse_ = true;
    // Two thresholds keep a wavering stick from repeating. Pushed to 0.7 it moves the focus once;
    // easing to 0.4 and returning to 0.7 does nothing, and only a drop below 0.3 arms it again.
    if (!flicked_[which] && size >= kFlickOut) {
        flicked_[which] = true;
        (which == 0 ? navX_ : navY_) = value < 0 ? -1 : 1;
    } else if (flicked_[which] && size < kFlickBack) {
        flicked_[which] = false;
    }
}

void GamepadInput::collect(RawInput& raw) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        // Keys and Back are or-ed onto what `raw` already holds, so the keyboard's survive; the
        // stick, focus and confirm fields are overwritten.
        raw.key[k] = raw.key[k] || down_[k] || struck_[k];
        struck_[k] = false;
    }
    raw.back = raw.back || back_;
    raw.gamepad = inUse_;
    raw.stickX = stick_[0];
    raw.stickY = stick_[1];
    raw.navX = navX_;
    raw.navY = navY_;
    raw.confirm = confirm_;
    back_ = confirm_ = false;
    navX_ = navY_ = 0;
}

// One-shots are left alone, so a press made before the release still reaches the next collect().
void GamepadInput::releaseAll() {
    for (bool& d : down_) d = false;
    stick_[0] = stick_[1] = 0;
    flicked_[0] = flicked_[1] = false;
}

}  // namespace bs
