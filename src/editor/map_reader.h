#pragma once
// Reading a custom map's slot file for play, and building the custom play scene
// from it.
#include <string>
#include <vector>

#include "editor/map_kinds.h"
#include "state/bugstage_game.h"

namespace bs {

struct MapPiece {
    int kind = 0;  // index into kMapPieceKinds
    double x = 1, y = 1;
};

struct CustomMap {
    double bugtypesave = 1;
    // Kind by kind in table order, within a kind in index order.
    std::vector<MapPiece> pieces;
};

// Reads slot `slot` from the storage folder: "bugtypesave" (default 1), the 28
// counts (default 0), then each piece's x and y (default 1). A slot never saved
// reads as a map without pieces.
CustomMap readCustomMap(const std::string& storageFolder, int slot);

// Builds the custom play scene for slot `load`: a 7000 x 720 stage, the camera at
// 480 x 270, the map's bug type into `bugtypesave`, the playing pieces in table
// order, then the controller. Kinds the game does not have are skipped, each
// named once on stderr.
bool buildCustomPlay(BugstageGame& g, Scene& scene);

}  // namespace bs
