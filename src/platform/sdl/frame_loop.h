#pragma once
// The window's loop: SDL events in, the game's ticks out, 60 a second by a clock.
// frame() is called whenever the program wakes (an event came, or the next tick is
// due) or, in a page, once per animation frame. Every call takes the events that
// are waiting, so none is left in SDL's queue, and runs the ticks that are due.
// What arrived between two ticks belongs to the next tick that runs: a one-shot
// input (Back, a struck key, a press and release, wheel notches, Ctrl+E, a dropped
// file) waits in the window's input until a tick takes it, and when a frame runs
// two or more ticks to catch up, it goes to the first of them only; what is held
// goes to every one.
#include <functional>

#include "platform/engine/canvas.h"
#include "platform/engine/game.h"
#include "platform/engine/input.h"
#include "platform/sdl/sdl_window.h"

namespace bs {

class FrameLoop {
public:
    // Seconds on a steady clock; tests hand in one of their own.
    using Clock = std::function<double()>;
    static double steadySeconds();

    // `measure` is the canvas of the ticks run but not shown.
    FrameLoop(Game& game, SdlWindow& window, Canvas& measure, Clock clock = steadySeconds);

    // Takes the waiting events and runs the ticks now due, showing the last of
    // them. False once the game has ended: the player closed the window (the game's
    // end handlers have run by then) or the game quit itself.
    bool frame();
    // Milliseconds until the next tick is due, from now.
    int msToNextTick() const;

private:
    static constexpr double kTick = 1.0 / kTicksPerSecond;

    Game& game_;
    SdlWindow& window_;
    Canvas& measure_;
    Clock clock_;
    double last_ = 0;    // when frame() last looked at the clock
    double behind_ = 0;  // time not yet made up for by ticks
    RawInput raw_;       // kept, so that a tick asks the heap for nothing
};

}  // namespace bs
