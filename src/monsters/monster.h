#pragma once
// What every monster shares: the hits it takes, whether its top is spiky and
// whether it hides in a shell. Each monster kind builds its walking on this.
#include "core/actor.h"

namespace bs {

class Monster : public Actor {
public:
    double hp = 1;  // hits left
    int gasi = 0;   // 1: spiky on top, cannot be stomped
    int hide = 0;   // 1: hidden in its shell, harmless to touch
    double hsp = 0, vsp = 0;
};

}  // namespace bs
