/*
 * Scrolls the scene by moving the camera's top. onEarlyUpdate copies the camera, and onUpdate
 * measures the finger against that copy, drags the page, and at release passes the motion to the
 * actor's own speed and direction, which the camera then follows.
 */
#include "shell/scroller.h"

#include <algorithm>

namespace bs {

void Scroller::onCreate() {
    start_ = scene().camera;
    pressPoint = lastPoint = touchAtTickStart();
}

void Scroller::onEarlyUpdate() {
    start_ = scene().camera;
}

Vec Scroller::touchAtTickStart() const {
    const TouchPoint& t = game().input().touch(0);
    return {start_.left + t.sx * start_.width / kScreenWidth,
            start_.top + t.sy * start_.height / kScreenHeight};
}

void Scroller::clampCamera() {
    Scene& sc = scene();
    Camera& c = sc.camera;
    // The inner max keeps the upper bound from falling below 0 when the scene is smaller than the
    // view, which std::clamp does not allow.
    c.left = std::clamp(c.left, 0.0, std::max(0.0, sc.width() - c.width));
    c.top = std::clamp(c.top, 0.0, std::max(0.0, sc.height() - c.height));
}

void Scroller::onUpdate() {
    const TouchPoint& finger = game().input().touch(0);
    Camera& c = scene().camera;
    if (released == 1) {
        const Vec at = touchAtTickStart();
        // Nothing under an open dialog takes a touch: no drag starts there.
        if (finger.pressed && !bugstage().dialogOpen()) {
            press = 1;
            speed = 0;
            pressPoint = at;
        }
        if (finger.down && press == 1) {
            lastPoint = at;
            // Keeps the pressed point under the finger: pressed at 300 and now at 280, top rises
            // by 20, and a still finger reads 300 again next tick.
            c.top += pressPoint.y - at.y;
            clampCamera();
        }
        if (finger.released && press == 1) {
            press = 0;
            direction = wrapDegrees(
                directionTo(pressPoint.x, pressPoint.y, lastPoint.x, lastPoint.y) + 180);
            speed = 2 * distance(pressPoint.x, pressPoint.y, lastPoint.x, lastPoint.y);
            setY(c.top + c.height / 2);
        }
        if (speed > 0) {
            c.top = y() - c.height / 2;
            clampCamera();
            speed /= 1.2;
        }
    }
    if (!finger.down) released = 1;
}

}  // namespace bs
