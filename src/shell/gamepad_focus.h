#pragma once
// Menus and dialogs walked with a gamepad: the d-pad (or a flick of the stick)
// moves a visible focus from button to button, the south button chooses the one in
// focus. Choosing is a tap the game makes on the button's middle, so a button
// chosen with the gamepad goes down every path a finger takes (a dialog's buttons
// still wait to be drawn, nothing under a dialog answers). In a stage the gamepad
// steers instead, and only an open dialog takes the focus.
#include "platform/engine/canvas.h"
#include "platform/engine/entity.h"
#include "platform/engine/input.h"

namespace bs {

class BugstageGame;
class Scene;

class GamepadFocus {
public:
    // The touch point the game's own taps use; five fingers at once leave it free.
    static constexpr int kTapPoint = kTouchPoints - 1;

    // Once a tick, after its input is read and before the scene runs.
    void read(BugstageGame& game, InputState& input);
    // A frame round the button in focus while the gamepad is in use.
    void draw(BugstageGame& game, Canvas& canvas);

    // The button in focus in `scene`, nullptr for none.
    Entity* focused(Scene& scene) const;

private:
    EntityRef focus_;
};

}  // namespace bs
