#pragma once
// The on-screen controls: a joystick in the lower left and a jump button in the
// lower right, laid out in a 480x270 frame over the camera. They write the hero's
// input in their early update; the hero consumes it in its main update.
#include "core/actor.h"

namespace bs {

// What both controls share: their look, their place in the frame and their reach.
class OnScreenControl : public Actor {
public:
    double touchRadius() const { return 24 * yscale(); }

protected:
    void setUpLook(std::string_view spriteName, Color color);
    // Centres the control on frame point (px, py), at `size` in the frame.
    void placeInFrame(double px, double py, double size);
    // Whether a touch must lie in the control's half of the screen; the wandering
    // twins need no half and let go only when lifted.
    virtual bool halfRule() const { return true; }
};

class Joystick : public OnScreenControl {
public:
    double size = 2.5;
    int di = -1;  // the touch point that holds the joystick, -1 for none
    int clicking = 0;
    double mx = 0, my = 0;
    double mdir = 0, mdist = 0;

    void onCreate() override;
    void onEarlyUpdate() override;
    void onLateUpdate() override;
    void onDraw(Canvas& canvas) override;
};

class JumpButton : public OnScreenControl {
public:
    double size = 1.5;

    void onCreate() override;
    void onEarlyUpdate() override;
    void onLateUpdate() override;
};

}  // namespace bs
