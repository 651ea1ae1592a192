#pragma once
// Every kind of the game, declared once: the stage-layout loader, the custom map
// reader and the editor all create pieces through this one table.
#include <string>
#include <vector>

#include "platform/engine/kinds.h"

namespace bs {

// Declares the groups and every kind, then resolves the tree. Returns the problems
// of the declarations (KindRegistry::finalize); the game does not start with any.
std::vector<std::string> declareAllKinds(KindRegistry& k);

}  // namespace bs
