#pragma once
// The keys of a custom map's slot file. The kinds of piece a map holds, and the
// order the file stores them in, are the rows of the editor's one table of pieces
// (editor_pieces.h): the map writer, the editor and the play reader all go
// through it, so that they agree key for key.
#include <string>

#include "editor/editor_pieces.h"

namespace bs {

// The slot file of slot N, which is also its section: "save" + N, no extension.
inline std::string slotFileName(int slot) {
    return "save" + std::to_string(slot);
}

inline std::string xKey(const MapPieceKind& kind, int index) {
    return std::string(kind.prefix) + "x" + std::to_string(index);
}
inline std::string yKey(const MapPieceKind& kind, int index) {
    return std::string(kind.prefix) + "y" + std::to_string(index);
}

}  // namespace bs
