/*
 * Compares each tick's raw input with what the last one left, so a second advance on the same
 * input would wipe out its presses. tapAt writes over that result afterwards, until the next
 * advance.
 */
#include "platform/engine/input.h"

namespace bs {

void InputState::advance(const RawInput& raw) {
    for (int i = 0; i < kTouchPoints; ++i) {
        TouchPoint& t = touches_[i];
        const bool was = t.down;
        t.down = raw.touchDown[i];
        t.pressed = t.down && !was;
        t.released = !t.down && was;
        // A lifted touch keeps its last place, as a finger's last contact point.
        if (t.down) {
            t.sx = raw.touchX[i];
            t.sy = raw.touchY[i];
        }
    }
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        // held_ still has the last tick's keys here; were it written first, no press would ever
        // show.
        pressed_[k] = raw.key[k] && !held_[k];
        held_[k] = raw.key[k];
    }
    back_ = raw.back;
    wheel_ = raw.wheel;
    right_ = raw.rightButton;
    pointerX_ = raw.pointerX;
    pointerY_ = raw.pointerY;
    export_ = raw.exportKey;
    dropped_ = raw.dropped;
    copy_ = raw.copyKey;
    pasted_ = raw.pasted;
    gamepad_ = raw.gamepad;
    stickX_ = raw.stickX;
    stickY_ = raw.stickY;
    navX_ = raw.navX;
    navY_ = raw.navY;
    confirm_ = raw.confirm;
}

void InputState::tapAt(int i, double sx, double sy) {
    if (i < 0 || i >= kTouchPoints) return;
    TouchPoint& t = touches_[i];
    // A point already down reads as still held, not as a new press.
    t.pressed = !t.down;
    t.down = true;
    t.released = false;
    t.sx = sx;
    t.sy = sy;
}

}  // namespace bs
