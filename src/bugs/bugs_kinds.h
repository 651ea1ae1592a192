#pragma once
// The kinds of the bug engine and its arming.
#include "platform/engine/kinds.h"

namespace bs {

// Declares this folder's kinds below the shared groups and the pieces' own
// (see shell/kind_catalogue.h).
void declareBugKinds(KindRegistry& k);

}  // namespace bs
