#pragma once
// The kinds stages are made of.
#include "platform/engine/kinds.h"

namespace bs {

// Declares this folder's kinds below the shared groups (see shell/kind_catalogue.h).
void declarePieceKinds(KindRegistry& k);

}  // namespace bs
