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
// Whether `section` holds any key a map is made of; coordinates alone are not a
// map, since every reader stops at the counts.
bool holdsMapKeys(const IniFile& file, const std::string& section);

// The map area the editor and custom play share, which the minimap's proportions
// show undistorted.
inline constexpr double kCustomMapWidth = 7000, kCustomMapHeight = 720;

// Whether a slot can be played: its map holds a hero and a flag ("nnum" and
// "hnum", each default 0). `exactlyOne` asks for one of each, as the list's play
// button shows it; otherwise neither may be missing.
bool slotPlayable(const std::string& storageFolder, int slot, bool exactlyOne);

// The stored bug type as the game record holds it: a type that is not a whole
// number from 1 to 10 switches no type on, so it is kept as 0.
int bugTypeOf(double stored);

// The playing pieces of a map, kind by kind in table order. Kinds the game does
// not have are skipped, each named once on stderr.
void createPlayingPieces(BugstageGame& g, Scene& scene, const CustomMap& map);

// Builds the custom play scene for slot `load`: the map area with a 480 x 270
// camera and the custom stage controller, which builds the rest.
bool buildCustomPlay(BugstageGame& g, Scene& scene);

}  // namespace bs
