#pragma once
// The ground that stages are built from: earth, brick and the broken block of
// custom maps. All of them are solid; the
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

}  // namespace bs
