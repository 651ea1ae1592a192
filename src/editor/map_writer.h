#pragma once
// Storing a custom map into its slot file, the way the editor's save does.
#include <string>

#include "editor/map_reader.h"

namespace bs {

// Writes `map` into slot `slot` of the storage folder: "viewx", "viewy" and
// "bugtypesave", then kind by kind in table order the count and each piece's x and
// y. Only those keys are set: every other key of the file stays, so slot 1 keeps
// the progress it shares the file with, and the records of a bigger earlier save
// stay above the new counts, never read again. False when the write failed; the
// file is then what it was.
bool storeCustomMap(const std::string& storageFolder, int slot, const CustomMap& map);
// The same keys set in a slot file already open, under `section`, uncommitted.
void writeCustomMap(IniFile& file, const std::string& section, const CustomMap& map);

// The editor's current map: its camera, `bugtypesave` and every placed piece of
// the scene, kind by kind in table order.
CustomMap editorMap(const BugstageGame& g, Scene& editor);

// `map_save`: the editor's current map (its camera, `bugtypesave` and every placed
// piece of the scene) into the slot file of slot `load`.
bool saveEditorMap(BugstageGame& g, Scene& editor);

}  // namespace bs
