#pragma once
// The custom map list and the editor come in a later version of the game. Until
// then their scenes say so on the screen, and the Back key leads out again.
#include "core/actor.h"

namespace bs {

class ComingSoon : public Actor {
public:
    void onCreate() override;
    void onDraw(Canvas& canvas) override;
    void onBack() override;
};

}  // namespace bs
