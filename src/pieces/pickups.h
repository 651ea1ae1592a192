#pragma once
// What the hero picks up and reaches: hearts and fruit (both in the `heart`
// group; the hero gains their `hp`), the checkpoint's popup, the goal flag and
// the ladder.
#include "pieces/checkpoint.h"

namespace bs {

class Heart2 : public Heart {
public:
    void onCreate() override;
};

// A quarter heart, in one of four looks.
class Fruit : public Heart {
public:
    void onCreate() override;
};

// The "세이브!" burst where a checkpoint was taken.
class CheckpointPopup : public Actor {
public:
    void onCreate() override;
};

class GoalFlag : public Actor {
public:
    void onCreate() override { setSprite("flag"); }
};

class Ladder : public Actor {
public:
    void onCreate() override { setSprite("ladder"); }
};

}  // namespace bs
