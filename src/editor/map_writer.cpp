/*
 * Carries a map from the live editor scene into its slot file. Saving runs in one direction:
 * editorMap gathers the scene into a CustomMap, writeCustomMap turns that into keys, and
 * storeCustomMap commits them. Committing is left out of writeCustomMap, so a caller can set the
 * same keys in a file of another kind.
 */
#include "editor/map_writer.h"

#include <array>
#include <vector>

namespace bs {

bool storeCustomMap(const std::string& storageFolder, int slot, const CustomMap& map) {
    const std::string name = slotFileName(slot);
    // Opening the slot's existing file, not a fresh one, is what preserves its unrelated keys.
    IniFile file = IniFile::open(storageFolder, name);
    writeCustomMap(file, name, map);
    return file.commit();
}

void writeCustomMap(IniFile& file, const std::string& name, const CustomMap& map) {
    file.setNumber(name, "viewx", map.viewx);
    file.setNumber(name, "viewy", map.viewy);
    file.setNumber(name, "bugtypesave", map.bugtypesave);
    // Kind by kind, the count and then its pieces, which take their indices in the
    // order the map holds them.
    std::array<std::vector<const MapPiece*>, kMapPieceKinds.size()> byKind;
    // The kind is used as an index unchecked, so it must be a row of kMapPieceKinds.
    for (const MapPiece& p : map.pieces) byKind[p.kind].push_back(&p);
    for (size_t k = 0; k < kMapPieceKinds.size(); ++k) {
        const MapPieceKind& kind = kMapPieceKinds[k];
        // Written even when zero, or a kind erased since the last save would come back with its
        // old count.
        file.setNumber(name, std::string(kind.countKey), static_cast<double>(byKind[k].size()));
        for (size_t i = 0; i < byKind[k].size(); ++i) {
            file.setNumber(name, xKey(kind, static_cast<int>(i)), byKind[k][i]->x);
            file.setNumber(name, yKey(kind, static_cast<int>(i)), byKind[k][i]->y);
        }
    }
}

CustomMap editorMap(const BugstageGame& g, Scene& editor) {
    CustomMap map;
    map.viewx = editor.camera.left;
    map.viewy = editor.camera.top;
    map.bugtypesave = g.state.bugtypesave;
    for (size_t k = 0; k < kMapPieceKinds.size(); ++k)
        for (Entity* e : editor.all(kMapPieceKinds[k].editorPiece))
            map.pieces.push_back({static_cast<int>(k), e->x(), e->y()});
    return map;
}

bool saveEditorMap(BugstageGame& g, Scene& editor) {
    return storeCustomMap(g.storageFolder, g.state.load, editorMap(g, editor));
}

}  // namespace bs
