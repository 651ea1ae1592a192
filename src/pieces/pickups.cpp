#include "pieces/pickups.h"

#include <string>

namespace bs {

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

}  // namespace bs
