#pragma once
// `custom_sys`, the controller of custom play: the stage controller's twin for a
// map from a slot file. It builds every piece from the slot, switches on the
// map's one bug type, leaves the map's bug switch and bug walls in play, and after
// a clear leads on to the next slot while that slot holds a hero and a flag.
#include "core/stage_controller.h"

namespace bs {

class CustomStageController : public StageController {
public:
    void onCreate() override;

protected:
    std::string nextSceneAfterClear() const override;
    bool ratingDue() const override;
    std::string leaveDestination() const override { return "list_custom"; }
};

}  // namespace bs
