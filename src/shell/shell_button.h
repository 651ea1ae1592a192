#pragma once
// The buttons of the screens between stages. A tap on one counts as a press only
// while no dialog is open, so nothing under a dialog ever takes a touch.
#include "state/actor.h"

namespace bs {

class ShellButton : public Actor {
public:
    void onTap(int touch) final {
        if (!blockedByDialog()) onPress(touch);
    }

protected:
    // A tap on the button's area; its area is its drawn image.
    virtual void onPress(int /*touch*/) {}
    // The captioned store links keep answering while a dialog is open; every other
    // button waits until it is answered.
    virtual bool answersUnderDialog() const { return false; }
    bool blockedByDialog() const { return !answersUnderDialog() && bugstage().dialogOpen(); }
};

}  // namespace bs
