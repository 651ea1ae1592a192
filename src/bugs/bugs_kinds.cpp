// The bug switch and blocks, and what the bugs make while they run.
#include "bugs/bugs_kinds.h"

#include "bugs/bug_pieces.h"

namespace bs {

void declareBugKinds(KindRegistry& k) {
    k.add<BugSwitch>("bugbutton");
    // Solid like the ground: a falling stone lands on them.
    k.add<BugBlock>("bugblock", "wall2");
    k.add<BugWall>("bugwall", "wall2");
    k.add<BugWater>("bugwater", "water");
    // What a solid that the bugs turned to water comes back as, whatever it was:
    // solid, with no rule of its own, and floor for a falling stone like the
    // ground it mostly was.
    k.add<Actor>("plainwall", "wall2");
    k.add<Shadow>("shadow");
}

}  // namespace bs
