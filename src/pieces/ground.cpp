#include "pieces/ground.h"

#include "pieces/piece_look.h"

namespace bs {

void Dirt::onCreate() {
    setSprite("dirt");
    depth = 5;
    randomMirror(*this);
}

void Brick::onCreate() {
    setSprite("brick");
    depth = 5;
}

void Broken::onCreate() {
    setSprite("broken");
    depth = 5;
}

}  // namespace bs
