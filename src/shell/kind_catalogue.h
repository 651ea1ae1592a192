#pragma once
// Every kind of the game, declared once: the stage-layout loader, the custom map
// reader and the editor all create pieces through this one table.
#include "platform/engine/kinds.h"

namespace bs {

// Declares the groups and every kind, then resolves the tree.
void declareAllKinds(KindRegistry& k);

}  // namespace bs
