#include "pieces/hazards.h"

#include "pieces/piece_look.h"

namespace bs {

void Spike::onCreate() {
    setSprite("gasi");
    randomMirror(*this);
    depth = -2;
}

void PulsingSpike::onCreate() {
    setSprite("gasi3");
    size = 1.1;
    setScale(size, size);
    depth = -4;
    start = rng().below(61);
    delay = 0;
}

void SpinningSpike::onCreate() {
    setSprite("gasi4");
    randomMirror(*this);
    depth = -4;
}

}  // namespace bs
