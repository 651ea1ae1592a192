/*
 * Gives the spikes their look and makes one kind pulse, through a random wait and then a repeating
 * count.
 */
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

void PulsingSpike::onUpdate() {
    // A start of 0 pulses from the first update, a start of 60 from the 61st.
    start -= 1;
    if (start >= 0) return;
    delay += 1;
    if (delay >= 120) delay = 0;
    // Counts 60 to 69 raise the height from 1.1 to about 1.215; 70 to 79 undo it.
    constexpr double kSwell = 1.01;
    if (delay < 10)
        setXScale(xscale() * kSwell);
    else if (delay < 20)
        setXScale(xscale() / kSwell);
    else if (delay >= 60 && delay < 70)
        setYScale(yscale() * kSwell);
    else if (delay >= 70 && delay < 80)
        setYScale(yscale() / kSwell);
}

void SpinningSpike::onCreate() {
    setSprite("gasi4");
    randomMirror(*this);
    depth = -4;
}

}  // namespace bs
