#pragma once
// The pieces of the bug engine: the bug switch that arms it, the bug blocks that
// bar the way until then, the water and walls that solids and liquids turn into
// while the bugs swap them, and the hero's frozen afterimages.
#include "pieces/liquids.h"
#include "state/actor.h"

namespace bs {

// The bug switch. Stepped on, it shows its pressed look, arms the bugs, shows the
// banner, pauses the stage music for the alarm and opens every bug block. Only an
// unpressed switch reacts, so a second switch still unpressed repeats all of it.
class BugSwitch : public Actor {
public:
    static constexpr int kGrassTimer = 0;

    void onCreate() override;
    void onTimer(int timer) override;
    void onUpdate() override;
    bool pressed() const;

private:
    void press();
};

// Bars the way in the endless bug series until a bug switch is pressed.
class BugBlock : public Actor {
public:
    void onCreate() override;
};

// A liquid made from a solid; it keeps the solid's look and does nothing else.
class BugWater : public Liquid {};

// A solid made from a liquid; it keeps the liquid's look and remembers whether it
// was lava, so that it turns back into the same liquid.
class BugWall : public Actor {
public:
    int lava = 0;
};

// A frozen afterimage of the invisible hero. It fades from nothing: it lives
// 1801 ticks at full opacity and then removes itself.
class Shadow : public Actor {
public:
    int delay = 1800;
    void onUpdate() override;
};

}  // namespace bs
