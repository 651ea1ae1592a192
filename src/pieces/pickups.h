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

// The "세이브!" burst where a checkpoint was taken: it swells and fades over 95
// updates while its text rises above it.
class CheckpointPopup : public Actor {
public:
    void onCreate() override;
    void onUpdate() override;
    void onDraw(Canvas& canvas) override;
};

class GoalFlag : public Actor {
public:
    void onCreate() override { setSprite("flag"); }
};

// A ladder cell. A row of ladder cells lies down, one tick after the stage is
// made; single cells and columns stand upright.
class Ladder : public Actor {
public:
    static constexpr int kLieDownTimer = 0;
    void onCreate() override;
    void onTimer(int timer) override;
};

}  // namespace bs
