#pragma once
// A pushable stone: solid, falls onto the ground (the `wall2` group), sinks in
// liquids, crushes monsters as it falls, and creeps along when the hero pushes it.
// Far from the camera a stone over a deep gap hangs until the camera comes near.
#include "state/actor.h"

namespace bs {

class Stone : public Actor {
public:
    double hsp = 0;
    double vsp = 0;
    double grav = 2;
    void onCreate() override;
    void onUpdate() override;
    void onLateUpdate() override;
};

}  // namespace bs
