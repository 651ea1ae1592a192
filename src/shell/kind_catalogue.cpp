#include "shell/kind_catalogue.h"

#include "bugs/bugs_kinds.h"
#include "core/core_kinds.h"
#include "editor/editor_kinds.h"
#include "monsters/monsters_kinds.h"
#include "pieces/pieces_kinds.h"
#include "shell/shell_kinds.h"
#include "state/actor.h"

namespace bs {

std::vector<std::string> declareAllKinds(KindRegistry& k) {
    // The groups the rules test. A group test includes every kind below it. (`lava`
    // is a piece of its own below `water`, and the group of the lava that builds itself.)
    k.group("hero");
    k.group("wall");
    k.group("water");
    k.group("mob");
    k.group("heart");
    k.group("gasi");
    k.group("button");
    declareCoreKinds(k);
    declarePieceKinds(k);
    declareBugKinds(k);
    declareMonsterKinds(k);
    declareShellKinds(k);
    declareEditorKinds(k);
    return k.finalize();
}

}  // namespace bs
