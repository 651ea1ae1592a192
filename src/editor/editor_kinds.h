#pragma once
// The kinds of the map editor, custom play and the custom map list.
#include "platform/engine/kinds.h"

namespace bs {

// Declares this folder's kinds below the shared groups (see shell/kind_catalogue.h).
void declareEditorKinds(KindRegistry& k);

}  // namespace bs
