#pragma once
// The monsters.
#include "platform/engine/kinds.h"

namespace bs {

// Declares this folder's kinds below the shared groups (see shell/kind_catalogue.h).
void declareMonsterKinds(KindRegistry& k);

}  // namespace bs
