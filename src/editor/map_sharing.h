#pragma once
// Sharing maps: a map written to a file of its own, which a player can read, edit
// by hand and pass on, and such a file imported into the first slot of the map
// list that holds no map.
#include <string>

#include "editor/map_reader.h"
#include "state/game_state.h"

namespace bs {

// A shared map file is an INI text whose one section holds exactly a slot's map
// keys: "viewx", "viewy", "bugtypesave", then kind by kind each count and the
// pieces' coordinates.
inline constexpr const char* kSharedMapSection = "map";
// Where the editor exports to, inside the storage folder.
inline constexpr const char* kExportFolder = "exports";

// The text of a shared map file holding `map`.
std::string sharedMapText(const CustomMap& map);

// Writes `map` as a shared map file at `path`, whole, through a temporary renamed
// over it; false when the write failed, the path then holding what it held.
bool writeSharedMap(const std::string& path, const CustomMap& map);

// Exports `map`, the map of slot `slot`, into the exports folder as "StageN.ini",
// the name the list shows the slot by, or as "StageN-2.ini", "StageN-3.ini" and on
// when a different file already has that name. The path written, or "" when none
// could be.
std::string exportSharedMap(const std::string& storageFolder, int slot, const CustomMap& map);

enum class ImportFault {
    None,
    NotAFile,     // missing, a folder, or something else than a regular file
    NoMap,        // unreadable, or no map key in its section
    NoSlotLeft,   // every slot the list can number holds a map
    WriteFailed,  // the slot file or the slot count could not be written
};

// Reads a shared map file, bounded as a slot file is (docs/reliability.md).
ImportFault readSharedMap(const std::string& path, CustomMap* map);

struct ImportResult {
    ImportFault fault = ImportFault::None;
    int slot = 0;  // the slot it went into, when imported
};

// Imports the shared map file at `path` into the first slot whose file holds no
// map (slot 1's file may hold only the progress), whatever "global.loadnum" says:
// the file is read and bounded first, then the map is stored in that slot, and
// then the count is raised to reach it if it did not, into `state` too. No map is
// ever written over, and a refused file writes nothing.
ImportResult importSharedMap(const std::string& storageFolder, const std::string& path,
                             GameState& state);

// Stores `map`, read from a shared file or a map code, in the first slot without a
// map as importSharedMap does.
ImportResult importCustomMap(const std::string& storageFolder, const CustomMap& map,
                             GameState& state);

// One line on what went wrong, for the runner.
std::string importFaultText(ImportFault fault);

}  // namespace bs
