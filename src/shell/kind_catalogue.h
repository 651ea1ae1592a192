#pragma once
// Every kind of the game, declared once: the stage-layout loader, the custom map
// reader and the editor all create pieces through this one table.
#include "platform/kinds.h"

namespace bs {

// Declares the groups and every kind, then resolves the tree.
void declareAllKinds(KindRegistry& k);

// Each subsystem declares its own kinds below the shared groups.
void declareCoreKinds(KindRegistry& k);
void declarePieceKinds(KindRegistry& k);
void declareShellKinds(KindRegistry& k);

}  // namespace bs
