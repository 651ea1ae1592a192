#pragma once
// `set_scroll`: the drag-and-fling scroller of the settings scene and the lists.
// During a drag the page follows the finger (touch point 0); after a release it
// glides on at twice the finger's last movement, slowing by 1.2 every tick. The
// scroller's own place carries the glide: the engine moves it along its direction.
#include "state/actor.h"

namespace bs {

class Scroller : public Actor {
public:
    Vec pressPoint, lastPoint;
    int released = 0;  // 1 once the finger has been up since the scroller began or was reset
    int press = 0;     // 1 while a drag it accepted is under way

    void onCreate() override;
    void onEarlyUpdate() override;
    void onUpdate() override;
    void onDraw(Canvas&) override {}

    // A slider or a new map row stops the glide, and the page stays until the
    // finger has been lifted.
    void stop() {
        speed = 0;
        released = 0;
    }

private:
    // Touch 0 in the scene, with the camera as it stood when the tick began.
    Vec touchAtTickStart() const;
    void clampCamera();
    Camera start_;
};

}  // namespace bs
