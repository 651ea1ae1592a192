#pragma once
// The pieces of the trap stages: ground that crumbles under the hero, blocks that
// show themselves or hide as the hero comes near, ground that is not what it
// seems, liquid columns that vanish at a touch, a disguised spike and a false
// heart. What each is to the hero (solid, liquid, harmful or nothing) is the kind
// group it belongs to; see src/pieces/pieces_kinds.cpp and docs/pieces.md.
#include "pieces/checkpoint.h"
#include "pieces/ground.h"
#include "pieces/liquids.h"

namespace bs {

// Ground that crumbles: stood on once, it falls 16 working ticks later, and falls
// again whenever the ground under it goes. A falling block crushes monsters.
class CrumblingBlock : public GroundBlock {
public:
    double grav = 2;
    double vsp = 0;
    int col = 0;   // 1 once stood on
    int col2 = 0;  // ticks counted since
    void onUpdate() override;
    void onLateUpdate() override;

protected:
    virtual void steppedOn() {}
};

// Looks like ground and takes the crumbled look as soon as it is stood on.
class FakeBroken : public CrumblingBlock {
public:
    void onCreate() override;

protected:
    void steppedOn() override;
};
// A hidden block that crumbles without changing its look.
class InviBroken : public CrumblingBlock {
public:
    void onCreate() override;
};
// The cracked block of custom maps: it crumbles like the others.
class Broken : public CrumblingBlock {
public:
    void onCreate() override;
};

// Hiding walls: shown at first, hidden and shown again by the hero's nearness.
// Their tuft hides and shows with them.
class BeinviWall : public GroundBlock {
public:
    void onCreate() override;
};
class AutoBeinviWall : public GroundBlock {
public:
    void onCreate() override;
};
// Showing walls: hidden at first and shown by the hero's nearness; their tuft is
// shown with them and stays.
class InviWall : public GroundBlock {
public:
    void onCreate() override;
};
class AutoInvi : public GroundBlock {
public:
    void onCreate() override;
};
// The hidden blocks an `autoinvi` stacks under itself.
class Invisible : public GroundBlock {
public:
    void onCreate() override;
};

// Ground that is only a picture: the hero passes through it.
class GroundPicture : public GroundBlock {
public:
    void onCreate() override;
};
class AutoGroundPicture : public GroundBlock {
public:
    void onCreate() override;
};
// Fake ground that vanishes when the hero touches it (all at once, or one by one).
class Fake : public GroundBlock {
public:
    void onCreate() override;
};
class AutoFake : public GroundBlock {
public:
    void onCreate() override;
};
class AutoFake2 : public GroundBlock {
public:
    void onCreate() override;
};
// A liquid that wears the ground's look; anything above it counts for its surface.
class FakeWater : public GroundBlock {
public:
    void onCreate() override;
};
class AutoFakeWater : public GroundBlock {
public:
    void onCreate() override;
};

// Water-looking pieces and the column tops that pour them.
class LiquidLook : public Liquid {
protected:
    void takeWaterLook(bool hidden);
};
// Looks like water and is solid as glass.
class Glass : public LiquidLook {
public:
    void onCreate() override { takeWaterLook(false); }
};
class AutoGlass : public LiquidLook {
public:
    void onCreate() override;
};
// Water that hides as the hero comes near, and water hidden until then.
class BeinviWater : public LiquidLook {
public:
    void onCreate() override { takeWaterLook(false); }
};
class AutoBeinviWater : public LiquidLook {
public:
    void onCreate() override;
};
class InviWater : public LiquidLook {
public:
    void onCreate() override { takeWaterLook(true); }
};
class AutoInviWater : public LiquidLook {
public:
    void onCreate() override;
};
// A pool that vanishes, every cell of it, as soon as the hero touches it.
class FakeWater2 : public LiquidLook {
public:
    void onCreate() override { takeWaterLook(false); }
    void onContact(Entity& hero) override;
};
class AutoFakeWater2 : public FakeWater2 {
public:
    void onCreate() override;
};

// Something harmless-looking that shows itself a spike at the first touch.
class FakeGasi : public Actor {
public:
    void onCreate() override;
    void onContact(Entity& hero) override;
};
// A spike that hides with the hiding walls.
class BeinviGasi : public Actor {
public:
    void onCreate() override;
};
// A heart that is not one: it vanishes at a touch and gives nothing.
class FakeHeart : public Heart {
public:
    void onCreate() override;
};

}  // namespace bs
