// The monsters.
#include "monsters/monsters_kinds.h"

#include <string>

#include "monsters/standing_monster.h"

namespace bs {

void declareMonsterKinds(KindRegistry& k) {
    // Monsters that stand still until the monsters walk.
    for (int i = 1; i <= 9; ++i) k.add<StandingMonster>("mob" + std::to_string(i), "mob");
}

}  // namespace bs
