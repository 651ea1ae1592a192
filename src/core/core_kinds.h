#pragma once
// The kinds of the play core: the heroes, their controls, the stage controller.
#include "platform/engine/kinds.h"

namespace bs {

// Declares this folder's kinds below the shared groups (see shell/kind_catalogue.h).
void declareCoreKinds(KindRegistry& k);

}  // namespace bs
