/*
 * Gathers SDL events into the state one tick reads. handle() offers each event to the gamepad
 * first, then maps mouse and finger places through the letterbox and files what happened in touch
 * slots, key aliases, flags and queues. collect() copies that into a RawInput and clears the
 * one-shots, so several events may arrive between two ticks. A press sets both "down", which a
 * release ends, and "struck", which lasts until collect(), so a press and release within one tick
 * still shows as held once.
 */
#include "platform/sdl/window_input.h"

#include <algorithm>
#include <iterator>

namespace bs {

namespace {

// Each key the game reads, by its place on the keyboard (so WASD works on every
// layout), with the arrow keys as a second way to press the same four.
constexpr SDL_Scancode kKeyCodes[static_cast<int>(Key::Count)][2] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_LEFT},        {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT},
    {SDL_SCANCODE_W, SDL_SCANCODE_UP},          {SDL_SCANCODE_S, SDL_SCANCODE_DOWN},
    {SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN},
};

}  // namespace

Letterbox letterboxFor(int windowWidth, int windowHeight) {
    Letterbox box;
    // A window without area keeps the default scale of 1, so windowToCanvas() does not divide by
    // zero.
    if (windowWidth <= 0 || windowHeight <= 0) return box;
    // The smaller ratio lets the whole canvas fit. A 1600x720 window gives min(1.25, 1) = 1, so x
    // = (1600 - 1280) / 2 = 160 and y = 0, and window point (160, 0) becomes canvas point (0, 0).
    box.scale = std::min(static_cast<double>(windowWidth) / kScreenWidth,
                         static_cast<double>(windowHeight) / kScreenHeight);
    box.x = (windowWidth - kScreenWidth * box.scale) / 2;
    box.y = (windowHeight - kScreenHeight * box.scale) / 2;
    return box;
}

Vec windowToCanvas(const Letterbox& box, double windowX, double windowY) {
    return {(windowX - box.x) / box.scale, (windowY - box.y) / box.scale};
}

// Matches only touches still down: a lifted finger may keep its id in a slot until collect(), and
// must not be moved or lifted again there.
int WindowInput::slotOf(SDL_FingerID finger) const {
    for (int i = 0; i < kTouchPoints; ++i)
        if (touches_[i].down && touches_[i].finger == finger) return i;
    return -1;
}

int WindowInput::freeSlot() const {
    // A slot whose tap this tick has not seen yet is taken only when nothing else is free.
    for (int i = 0; i < kTouchPoints; ++i)
        if (!touches_[i].down && !touches_[i].struck) return i;
    for (int i = 0; i < kTouchPoints; ++i)
        if (!touches_[i].down) return i;
    // Every slot is held. press() then ignores the new finger, and its later moves and lift find
    // no slot either.
    return -1;
}

void WindowInput::press(int slot, SDL_FingerID finger, Vec at) {
    pad_.touched();  // the on-screen controls come back at the next touch
    if (slot < 0) return;
    touches_[slot] = {finger, true, true, at.x, at.y};
}

void WindowInput::move(SDL_FingerID finger, Vec at) {
    const int slot = slotOf(finger);
    if (slot < 0) return;
    touches_[slot].x = at.x;
    touches_[slot].y = at.y;
}

void WindowInput::lift(SDL_FingerID finger, Vec at) {
    const int slot = slotOf(finger);
    if (slot < 0) return;
    // Where a quick tap lifted is where it is seen; a held touch keeps its place.
    if (touches_[slot].struck) touches_[slot].x = at.x, touches_[slot].y = at.y;
    // The struck mark stays, so collect() still reports a tap that has already ended; only after
    // that is the slot free for the first choice in freeSlot().
    touches_[slot].down = false;
}

void WindowInput::key(SDL_Scancode code, bool down, bool repeat, Uint16 modifiers) {
    if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) {
        // Key repeats are left out, so holding the key down goes back once.
        if (down && !repeat) back_ = true;
        return;
    }
    // Ctrl+E (Cmd+E on a Mac) exports the map being edited, Ctrl+C copies it as a
    // code and Ctrl+V pastes one; the letters alone are no keys of the game.
    const bool shortcut = down && !repeat && (modifiers & (KMOD_CTRL | KMOD_GUI));
    if (code == SDL_SCANCODE_E || code == SDL_SCANCODE_C || code == SDL_SCANCODE_V) {
        if (shortcut && code == SDL_SCANCODE_E) export_ = true;
        if (shortcut && code == SDL_SCANCODE_C) copy_ = true;
        if (shortcut && code == SDL_SCANCODE_V) pasteClipboard();
        return;
    }
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        for (int a = 0; a < kAliases; ++a) {
            // Space has no second key and holds SDL_SCANCODE_UNKNOWN in that place; without this
            // check a key SDL cannot identify would press Space.
            if (kKeyCodes[k][a] != code || code == SDL_SCANCODE_UNKNOWN) continue;
            // Only the change from up to down strikes, so key repeats add nothing. Each alias has
            // its own flag: with A and Left both held, letting go of A leaves the game's key held.
            if (down && !keys_[k].down[a]) keys_[k].struck = true;
            keys_[k].down[a] = down;
        }
    }
}

bool WindowInput::handle(const SDL_Event& event, int windowWidth, int windowHeight) {
    if (pad_.handle(event)) return false;
    const Letterbox box = letterboxFor(windowWidth, windowHeight);
    switch (event.type) {
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key.keysym.scancode, event.type == SDL_KEYDOWN, event.key.repeat != 0,
                event.key.keysym.mod);
            return false;
        case SDL_DROPFILE:
            // SDL leaves the dropped path to the receiver, so it is copied into the queue and then
            // freed.
            if (event.drop.file) {
                drops_.emplace_back(event.drop.file);
                SDL_free(event.drop.file);
            }
            return false;
        // Fingers already arrive as finger events; their mouse copies are skipped.
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID)
                wheel_ += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                          : event.wheel.y;
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            pointer_ = windowToCanvas(box, event.button.x, event.button.y);
            if (event.button.button == SDL_BUTTON_RIGHT) right_ = true;
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            // The mouse uses slot 0 and no other. While a finger holds that slot the click is
            // dropped, rather than cutting the finger's touch short.
            if (!touches_[0].down || touches_[0].finger == kMouse)
                press(0, kMouse, windowToCanvas(box, event.button.x, event.button.y));
            return false;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                pointer_ = windowToCanvas(box, event.motion.x, event.motion.y);
                // Without the left button down there is no mouse touch to move, and only pointer_
                // follows the mouse.
                move(kMouse, pointer_);
            }
            return false;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_RIGHT)
                right_ = false;
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                lift(kMouse, windowToCanvas(box, event.button.x, event.button.y));
            return false;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Where SDL turns the mouse into a finger too, the mouse counts once.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            // Finger places come as fractions of the window.
            const Vec at =
                windowToCanvas(box, event.tfinger.x * windowWidth, event.tfinger.y * windowHeight);
            const SDL_FingerID finger = event.tfinger.fingerId;
            // A finger that is already down keeps its slot, so a second down event does not fill
            // two.
            if (event.type == SDL_FINGERDOWN)
                press(slotOf(finger) >= 0 ? slotOf(finger) : freeSlot(), finger, at);
            else if (event.type == SDL_FINGERMOTION)
                move(finger, at);
            else
                lift(finger, at);
            return false;
        }
        default:
            return false;
    }
}

void WindowInput::collect(RawInput& raw) {
    for (int i = 0; i < kTouchPoints; ++i) {
        Touch& t = touches_[i];
        raw.touchDown[i] = t.down || t.struck;
        raw.touchX[i] = t.x;
        raw.touchY[i] = t.y;
        t.struck = false;
        // Once its last position has been reported, a lifted touch gives up its finger id. Its
        // place stays in x and y, with touchDown false from the next tick on.
        if (!t.down) t.finger = kNoFinger;
    }
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        HeldKey& h = keys_[k];
        // A key counts as held when either alias is down, or when it was struck and released since
        // the last call.
        raw.key[k] =
            h.struck || std::any_of(std::begin(h.down), std::end(h.down), [](bool d) { return d; });
        h.struck = false;
    }
    raw.back = back_;
    back_ = false;
    raw.wheel = wheel_;
    wheel_ = 0;
    raw.rightButton = right_;
    raw.pointerX = pointer_.x;
    raw.pointerY = pointer_.y;
    raw.exportKey = export_;
    export_ = false;
    // Cleared first, so that a RawInput used again does not repeat the path of an earlier tick.
    // Further drops wait in the queue for later ticks.
    raw.dropped.clear();
    if (!drops_.empty()) {
        raw.dropped = std::move(drops_.front());
        drops_.pop_front();
    }
    raw.copyKey = copy_;
    copy_ = false;
    pad_.collect(raw);
    raw.pasted.clear();
    if (!pastes_.empty()) {
        raw.pasted = std::move(pastes_.front());
        pastes_.pop_front();
    }
}

void WindowInput::pasteClipboard() {
    if (!SDL_HasClipboardText()) return;
    char* text = SDL_GetClipboardText();
    // paste() takes its own std::string, so SDL's buffer can be freed straight after.
    if (text) paste(text);
    SDL_free(text);
}

void WindowInput::paste(std::string text) {
    // A clipboard holding nothing pastes nothing.
    if (!text.empty()) pastes_.push_back(std::move(text));
}

// The releases may go to another window once focus is lost, which would leave keys and touches
// held. Struck marks, one-shot flags and queues are kept, so what happened just before still
// reaches the next tick.
void WindowInput::releaseAll() {
    pad_.releaseAll();
    for (Touch& t : touches_) t.down = false;
    right_ = false;
    for (HeldKey& h : keys_)
        for (bool& d : h.down) d = false;
}

}  // namespace bs
