#pragma once
// The ground that stages are built from: earth, brick, the broken block of custom
// maps and the bug block that the bug switch opens. All of them are solid; the
// growing surface and the column fills come with the ground's own rules.
#include "core/actor.h"

namespace bs {

class Dirt : public Actor {
public:
    void onCreate() override;
};

class Brick : public Actor {
public:
    void onCreate() override;
};

// The broken block a custom map places; it looks like crumbled ground.
class Broken : public Actor {
public:
    void onCreate() override;
};

// Bars the way in the endless bug series until the bug switch is pressed.
class BugBlock : public Actor {
public:
    void onCreate() override;
};

}  // namespace bs
