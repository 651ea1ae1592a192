#pragma once
// Reading a custom map's slot file for play, and building the custom play scene
// from it.
#include <string>
#include <vector>

#include "editor/map_kinds.h"
#include "platform/storage/ini_file.h"
#include "state/bugstage_game.h"

namespace bs {

// The grid points of the 7000 x 720 map the editor places pieces on: 219 columns
// (x = 0 to 6976) by 23 rows (y = 0 to 704). The editor keeps one hero, and on
// each point one piece and one cell of water; the reader holds a slot file to the
// same, taking the first pieces in its order (docs/reliability.md).
inline constexpr int kMapGridColumns = 219, kMapGridRows = 23;
inline constexpr int kMapGridPoints = kMapGridColumns * kMapGridRows;

struct MapPiece {
    int kind = 0;  // index into kMapPieceKinds
    double x = 1, y = 1;
};

struct CustomMap {
    double viewx = 0, viewy = 0;  // the editor's camera when the map was saved
    double bugtypesave = 1;
    // Kind by kind in table order, within a kind in index order.
    std::vector<MapPiece> pieces;
};

// Reads slot `slot` from the storage folder: "bugtypesave" (default 1), the 28
// counts (default 0), then each piece's x and y (default 1), bounded as above. A
// slot never saved reads as a map without pieces.
CustomMap readCustomMap(const std::string& storageFolder, int slot);
// The same from a slot file already open, its keys under `section`.
CustomMap readCustomMap(const IniFile& file, const std::string& section);

// Builds the custom play scene for slot `load`: a 7000 x 720 stage, the camera at
// 480 x 270, the map's bug type into `bugtypesave`, the playing pieces in table
// order, then the controller. Kinds the game does not have are skipped, each
// named once on stderr.
bool buildCustomPlay(BugstageGame& g, Scene& scene);

}  // namespace bs
