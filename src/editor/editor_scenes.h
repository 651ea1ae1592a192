#pragma once
// The scenes of the map editor: the editor itself and the custom map list.
#include <string>

#include "state/bugstage_game.h"

namespace bs {

// Builds `editor` or `list_custom` into `scene`; false for any other name.
bool buildEditorScene(BugstageGame& g, const std::string& name, Scene& scene);

}  // namespace bs
