/*
 * Runs the small animations and looks of the things the hero reaches. The checkpoint and its popup
 * advance their state in onUpdate and only read it in onDraw. The ladder settles its direction
 * once, by timer.
 */
#include "pieces/pickups.h"

#include <string>

#include "state/font_roles.h"

namespace bs {

void Checkpoint::onCreate() {
    setSprite("save");
    frameSpeed = 0.1;  // the pennant waves
    a = 0;
    b = 0;
    delay = 0;
}

void Checkpoint::onUpdate() {
    delay += 1;
    if (delay == 30) b = 3;
    if (delay > 30) {
        // b counts upward speed while a is negative upward, hence the subtraction. The first step
        // gives b 2.8 and a -2.8; at delay 45 b is about 0 and a about -21, and the fall begins.
        b -= 0.2;
        a -= b;
        if (a > 0) a = b = delay = 0;
    }
}

void Checkpoint::onDraw(Canvas& canvas) {
    // Plainly, whatever tint or opacity the stage's bugs give it.
    canvas.sprite(sprite(), static_cast<int>(frame), x(), y() + a, 1, 1, 0, kWhite, 1);
}

void Heart2::onCreate() {
    Heart::onCreate();
    depth = 1;
    setScale(1.5, 1.5);
    hp = 1;
}

void Fruit::onCreate() {
    setSprite("fruit" + std::to_string(1 + rng().below(4)));
    depth = 1;
    setScale(1, 1);
    hp = 0.25;
}

void CheckpointPopup::onCreate() {
    setSprite("save2");
    frameSpeed = 0;
    depth = -50;
}

void CheckpointPopup::onUpdate() {
    setScale(xscale() * 1.05, yscale() * 1.05);
    alpha /= 1.05;
    // From an alpha of 1, 94 updates leave about 0.0102 and the 95th about 0.0097, which removes
    // the popup.
    if (alpha < 0.01) remove();
}

void CheckpointPopup::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    const TextStyle style{.font = Font::Checkpoint,
                          .halign = HAlign::Center,
                          .valign = VAlign::Top,
                          .scale = yscale() / 8,
                          .color = {255, 160, 64},
                          .alpha = alpha};
    // The offset grows with the scale, 12.8 px at 1 and 25.6 px at 2, which makes the text rise.
    canvas.text("세이브!", x(), y() - 64 * yscale() / 5, style);
}

void Ladder::onCreate() {
    setSprite("ladder");
    // Waiting a tick lets the neighbouring cells be created before they are probed.
    setTimer(kLieDownTimer, 1);
}

void Ladder::onTimer(int timer) {
    if (timer != kLieDownTimer) return;
    Scene& sc = scene();
    if (sc.firstAtPoint(x() + 32, y(), kindIds().ladder) ||
        sc.firstAtPoint(x() - 32, y(), kindIds().ladder))
        setRotation(90);
}

}  // namespace bs
