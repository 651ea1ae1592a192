#pragma once
// The on-screen controls: a joystick in the lower left and a jump button in the
// lower right, laid out in a 480x270 frame over the camera. They write the hero's
// input in their early update; the hero consumes it in its main update.
#include "core/actor.h"

namespace bs {

class Joystick : public Actor {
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

    double touchRadius() const { return 24 * yscale(); }

protected:
    // The wandering twin needs no half of the screen and lets go only when lifted.
    virtual bool halfRule() const { return true; }
    void placeInFrame(double px, double py);
};

class JumpButton : public Actor {
public:
    double size = 1.5;

    void onCreate() override;
    void onEarlyUpdate() override;
    void onLateUpdate() override;

    double touchRadius() const { return 24 * yscale(); }

protected:
    virtual bool halfRule() const { return true; }
    void placeInFrame(double px, double py);
};

// The controls' scale in the 480x270 frame.
void scaleInFrame(Actor& control, double size);

}  // namespace bs
