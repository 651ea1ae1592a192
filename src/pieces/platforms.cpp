#include "pieces/platforms.h"

#include "pieces/piece_look.h"

namespace bs {

void Platform::onCreate() {
    setSprite(kindName());  // each platform has its own look
    depth = -5;
    randomMirror(*this);
    turn = rng().sign();
    delay = 0;
    spd = 2;
}

}  // namespace bs
