#pragma once
// The ground stages are built from, and the ground that is not what it seems.
// Single blocks apply the surface rule on their timer one tick after creation, so
// they see the whole layout; a column's top piece applies it at its own creation
// and then builds its column, and so sees only what was made before it.
#include <string_view>

#include "pieces/ground_rules.h"
#include "state/actor.h"

namespace bs {

enum class SurfaceWhen { Never, NextTick, AtCreation };
// How the tuft a hiding or showing block grew follows the block.
enum class GrassFollows { No, BothWays, OnceShown };
enum class Fill { None, Ground, HidingWall, Brick };

// How one kind of ground block looks and builds itself.
struct GroundLook {
    std::string_view sprite = "dirt";
    bool mirror = true;
    bool hidden = false;
    SurfaceWhen surface = SurfaceWhen::NextTick;
    SurfaceRule rule = {};
    GrassFollows grass = GrassFollows::No;
    Fill fill = Fill::None;
    std::string_view filler = {};  // what a ground fill stacks
};

class GroundBlock : public Actor {
public:
    static constexpr int kSurfaceTimer = 0;
    void onTimer(int timer) override;
    void onUpdate() override;

protected:
    void build(const GroundLook& look);

private:
    void surface();
    SurfaceRule rule_;
    GrassFollows follows_ = GrassFollows::No;
    EntityRef grass_;
};

// Earth, the ground of every stage.
class Dirt : public GroundBlock {
public:
    void onCreate() override;
};
class Brick : public GroundBlock {
public:
    void onCreate() override;
};
// The tops of columns that build the ground below them.
class AutoWall : public GroundBlock {
public:
    void onCreate() override;
};
class AutoBrick : public GroundBlock {
public:
    void onCreate() override;
};

// A tuft over the top of a column, usually plain grass, now and then a flower.
class Grass : public Actor {
public:
    void onCreate() override;
};

}  // namespace bs
