#pragma once
// The on-screen controls: a joystick in the lower left and a jump button in the
// lower right, laid out in a 480x270 frame over the camera. They write the hero's
// input in their early update; the hero consumes it in its main update. They
// stand in their places from the tick they are made, so that a touch in the very
// first tick of a stage is caught.
//
// When the bugs swap the controls, wandering twins take their place: any touch
// within reach works them, wherever on the screen, and every 300 ticks of the hero
// standing or swimming they jump to new places.
#include "state/actor.h"

namespace bs {

// What both controls share: their look, their place in the frame and their reach.
class OnScreenControl : public Actor {
public:
    double touchRadius() const { return 24 * yscale(); }
    // While a gamepad steers, the fixed controls are not drawn (they still take
    // touches, and the next touch brings them back); the wandering twins stay, they
    // are the bug.
    bool hiddenForGamepad() const { return halfRule() && game().input().gamepadInUse(); }
    void onDraw(Canvas& canvas) override {
        if (!hiddenForGamepad()) drawSelf(canvas);
    }

protected:
    void setUpLook(std::string_view spriteName, Color color);
    // Centres the control on frame point (px, py), at `size` in the frame.
    void placeInFrame(double px, double py, double size);
    // Centres the control at (xx, yy) from the camera's top-left, at `size` in the frame.
    void placeOverCamera(double xx, double yy, double size);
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

// The wandering joystick `btn11`; it also chooses the wandering jump button's places.
class WanderingJoystick : public Joystick {
public:
    double xx = 0, yy = 0;  // its place, from the camera's top-left in stage pixels
    int delay = 0;          // ticks of the hero standing or swimming until both move

    void onCreate() override;
    void onLateUpdate() override;
    // New places for both wandering controls, at once, and the countdown anew.
    void wander();

protected:
    bool halfRule() const override { return false; }
};

// The wandering jump button `btn21`; the wandering joystick moves it.
class WanderingJumpButton : public JumpButton {
public:
    double xx = 0, yy = 0;

    void onCreate() override;
    void onLateUpdate() override;
    void place();

protected:
    bool halfRule() const override { return false; }
};

}  // namespace bs
