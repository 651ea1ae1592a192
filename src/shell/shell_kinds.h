#pragma once
// The kinds of the screens between stages.
#include "platform/engine/kinds.h"

namespace bs {

// Declares this folder's kinds below the shared groups (see shell/kind_catalogue.h).
void declareShellKinds(KindRegistry& k);

}  // namespace bs
