// The kinds of the play core: the heroes, their controls, the stage controller
// and what only a stage in play uses.
#include "core/core_kinds.h"

#include "core/controls.h"
#include "core/hero.h"
#include "core/stage_controller.h"
#include "core/stage_extras.h"
#include "core/trap_hero.h"
#include "core/trap_triggers.h"

namespace bs {

void declareCoreKinds(KindRegistry& k) {
    // Which contact runs first when several kinds are touched in one tick: hearts,
    // then spikes, then checkpoints, then the flag.
    const KindOptions heroContacts{.contacts = {"heart", "gasi", "save", "flag"}};
    k.add<Hero2>("hero2", "hero", heroContacts);
    // The trap hero touches the trap pieces and trigger zones after all of those,
    // so that a checkpoint taken in the tick of a trigger keeps the look from before.
    KindOptions trapHeroContacts = heroContacts;
    for (const char* trap : {"fake1all", "fake2all", "bevi", "makevi", "makeinvi", "makebig",
                             "makenormal", "makesmall", "fakemob", "legs_trap", "hero_restore"})
        trapHeroContacts.contacts.push_back(trap);
    k.add<Hero3>("hero3", "hero", trapHeroContacts);
    k.add<Joystick>("btn1", "button");
    k.add<JumpButton>("btn2", "button");
    k.add<WanderingJoystick>("btn11", "button");
    k.add<WanderingJumpButton>("btn21", "button");
    k.add<StageController>("sys", "", {.back = true});
    k.add<HeroBody>("hero_dead");
    k.add<Cloud>("cloud");
    k.add<Effect>("effect");
    // The trap stages' hidden trigger zones; `legs_trap`, which shows itself once
    // sprung, is a piece of its own.
    for (const char* trigger : {"bevi", "makevi", "makeinvi", "makebig", "makenormal", "makesmall",
                                "fakemob", "hero_restore"})
        k.add<TrapTrigger>(trigger);
}

}  // namespace bs
