// The kinds of the play core: the heroes, their controls, the stage controller
// and what only a stage in play uses.
#include "core/core_kinds.h"

#include "core/controls.h"
#include "core/hero.h"
#include "core/stage_controller.h"
#include "core/stage_extras.h"

namespace bs {

void declareCoreKinds(KindRegistry& k) {
    // Which contact runs first when several kinds are touched in one tick: hearts,
    // then spikes, then checkpoints, then the flag.
    const KindOptions heroContacts{.contacts = {"heart", "gasi", "save", "flag"}};
    k.add<Hero2>("hero2", "hero", heroContacts);
    k.add<Hero3>("hero3", "hero", heroContacts);
    k.add<Joystick>("btn1", "button");
    k.add<JumpButton>("btn2", "button");
    k.add<WanderingJoystick>("btn11", "button");
    k.add<WanderingJumpButton>("btn21", "button");
    k.add<StageController>("sys", "", {.back = true});
    k.add<HeroBody>("hero_dead");
    k.add<Cloud>("cloud");
    k.add<Effect>("effect");
}

}  // namespace bs
