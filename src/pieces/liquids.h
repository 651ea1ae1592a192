#pragma once
// Water and lava cells, and the column tops that pour them down to the first
// solid that is not a stone. The hero swims in both; lava also burns (it is its
// own kind group, below water). `lava` is what the bug engine carries through its
// wall and water swaps: 0 water, 1 lava.
#include "state/actor.h"

namespace bs {

class Liquid : public Actor {
public:
    int lava = 0;
};

class Water : public Liquid {
public:
    void onCreate() override;
};

class AutoWater : public Water {
public:
    void onCreate() override;
};

class Lava : public Liquid {
public:
    void onCreate() override;
};

class AutoLava : public Lava {
public:
    void onCreate() override;
};

}  // namespace bs
